// SpriteRoom: a decoration sprite of the house, dressed at random when its scene first shows: a
// sprite chosen per corridor, per scene, in a loop or at random (or none), flipped, shifted and
// turned a little. The result is remembered (SpriteRoomInfo) so a corridor looks the same when the
// player comes back to it; the component removes itself once the sprite is dressed.
// SpriteCorridor: the corridor's wall skin, one of its skins per process and room skin.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Sprite;
}

namespace game {

class SpriteRoom : public engine::Component {
  ENGINE_COMPONENT(SpriteRoom)
 public:
  enum class ModeSelectSprite { Loop = 0, Corridor = 1, Random = 2, RandomScene = 3, OnceCorridor = 4 };

  static inline int corridorRandom = -1;
  static inline int idSpriteScene = -1;
  static inline int addStepScene = 0;
  static inline int randomScene = 0;

  int rotateRandom = 0;
  float slideX = 0, slideY = 0;
  bool flipX = false, flipY = false;
  bool destroy = false;  // remove the whole object when no sprite is chosen
  ModeSelectSprite modeSelect = ModeSelectSprite::Random;
  int rangeRandom = 0;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;

  void Awake() override;
  void Start() override;
  void OnDestroy() override { addStepScene = 1; }

  static void ResetStatics() {
    corridorRandom = idSpriteScene = -1;
    addStepScene = randomScene = 0;
  }

 private:
  // The chosen entry of `sprites`, or -1 for none.
  int Choose(int n);
};

class SpriteCorridor : public engine::Component {
  ENGINE_COMPONENT(SpriteCorridor)
 public:
  static inline int selectedSkin = -1;
  std::vector<std::shared_ptr<engine::Sprite>> skins;
  void Start() override;
};

}  // namespace game
