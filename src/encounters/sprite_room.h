// SpriteRoom: a decoration sprite of the house, dressed at random when its scene first shows: a
// sprite chosen per corridor, per scene, in a loop or at random (or none), flipped, shifted and
// turned a little. The result is remembered (SpriteRoomInfo) so a corridor looks the same when the
// player comes back to it; the component removes itself once the sprite is dressed. Once-only
// sprites (onceSprites, or all with showAllOnce) appear at one place per run: later decorations
// that draw them stay bare.
// SpriteCorridor: the corridor's wall skin, one of its skins per process and room skin.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/statics.h"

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
  // Instance ids of the once-only sprites shown in this run, packed from the front; 0 is free.
  static inline std::array<int32_t, 100> showed{};

  int rotateRandom = 0;
  float slideX = 0, slideY = 0;
  bool flipX = false, flipY = false;
  bool destroy = false;  // remove the whole object when no sprite is chosen
  ModeSelectSprite modeSelect = ModeSelectSprite::Random;
  int rangeRandom = 0;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  bool showAllOnce = false;  // every sprite this decoration shows is once-only
  std::vector<std::shared_ptr<engine::Sprite>> onceSprites;

  void Awake() override;
  void Start() override;
  void OnDestroy() override { addStepScene = 1; }

  // A new run may show the once-only sprites again.
  static void ResetShowed() { showed.fill(0); }
  static void ResetStatics() {
    corridorRandom = idSpriteScene = -1;
    addStepScene = randomScene = 0;
    ResetShowed();
  }
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  // The chosen entry of `sprites`, or -1 for none.
  int Choose(int n);
  // False when `sprite` is once-only and was shown already in this run; records it otherwise.
  bool PassOnce(const engine::Sprite* sprite) const;
};

class SpriteCorridor : public engine::Component {
  ENGINE_COMPONENT(SpriteCorridor)
 public:
  static inline int selectedSkin = -1;
  std::vector<std::shared_ptr<engine::Sprite>> skins;
  void Start() override;
};

}  // namespace game
