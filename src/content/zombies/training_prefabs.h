// The props of the training yard: the straw dummy template (three kinematic parts on hinges:
// post, sack body and sack head), a dead zombie lying as decoration, the thrown club, and the
// yard's backdrop (a sliding night sky, a fence strip that never ends, a remembered fence skin
// and the snowfall).
#pragma once

#include <memory>

#include "platform/core/math.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {
class ZombieCharacteristic;
}

namespace game::content {

inline constexpr const char* kDummyTag = "Dummy";

// A template (never runs) of one dummy standing with its foot at the origin.
engine::GameObject* BuildDummyTemplate(std::shared_ptr<engine::Material> holes);
// A dead zombie of `kind` lying on the floor at `at`, with its five wounds to come.
engine::GameObject* BuildDeadZombie(engine::Vector2 at, std::shared_ptr<ZombieCharacteristic> kind,
                                    std::shared_ptr<engine::Material> holes);
// A club at `from`, thrown at `speed` along `angle` degrees, that stops on the floor at `floorY`.
engine::GameObject* ThrowCudgel(engine::Vector2 from, float speed, float angle, float floorY);
// The sky behind the camera, the fence strip along the floor, its skin and the snow over the yard.
void BuildYardBackdrop(float floorY, float left, float right);

}  // namespace game::content
