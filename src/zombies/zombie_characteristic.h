// ZombieCharacteristic: a zombie kind, shared by every zombie of that kind. At a zombie's start it
// places it with a small random offset, gives it health and strike damage, tints and re-skins its
// sprites, switches damage areas by name, hands it the kind's controller and first state, punches
// two random wounds and makes its brain. AlivePersonCharacter turns the same body into a person to
// be rescued: silent, dying when a part is cut loose, with a brain that walks past the player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "damage/area_damage.h"
#include "platform/anim/controller.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "zombies/entity_behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class DestroyBodyJoints;
class ZombieInHome;

// A sprite rule: a renderer showing `replace` (by sprite name) shows sprites[skin % count] instead.
struct RandomSpriteName {
  std::string replace;
  bool resetColor = false;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

class ZombieCharacteristic {
 public:
  virtual ~ZombieCharacteristic() = default;

  // The skin variant: the first zombie of the process uses 0, the second a random 1-399, then +1.
  static inline int randomSkin = 0;

  std::string name;  // the kind's name, for logs
  engine::Vector2 slide{};
  float damageStrike = 1;
  int health = 10;
  std::shared_ptr<const engine::Controller> animatorController;
  std::vector<std::string> animationStart;
  std::vector<engine::Color> colorsBody, colorsLegs;
  std::vector<RandomSpriteName> randomSprites;
  // Renderers showing one of these (after the rules) have their object's active flag turned over.
  std::vector<std::shared_ptr<engine::Sprite>> switchRenders;
  bool damageSkin = true;
  std::vector<AreaNameEnabled> areaDamageDisable;

  virtual void OnStartZombie(ZombieInHome& zombie);
  virtual std::unique_ptr<EntityBehaviour> GetBehaviour(ZombieInHome& zombie);
  void ChangeSprite(engine::GameObject& parent, engine::Color colorBody, engine::Color colorLegs,
                    const std::vector<engine::Ref<engine::SpriteRenderer>>& body,
                    const std::vector<engine::Ref<engine::SpriteRenderer>>& legs);
  void RandomDamageSprites(ZombieInHome& zombie);
};

class AlivePersonCharacter : public ZombieCharacteristic {
 public:
  void OnStartZombie(ZombieInHome& zombie) override;
  std::unique_ptr<EntityBehaviour> GetBehaviour(ZombieInHome& zombie) override;
};

}  // namespace game
