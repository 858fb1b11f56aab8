/*
 * Picks a skin index for the room, applies it and writes it back to the save store. Start runs
 * once: a usable saved index is restored, otherwise one is drawn, and the component then destroys
 * itself.
 */
#include "damage/background_random.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void BackgroundRandom::Start() {
  // ResetSkin builds the key it deletes from this value, so it must name the room that started
  // last.
  lastID = ID;
  const std::string key = ID + ".selectedSkin";
  const int count = static_cast<int>(skins.size());
  bool draw = !PlayerPrefsFile::HasKey(key);
  if (!draw) {
    selectedSkin = PlayerPrefsFile::GetInt(key, count);
    if (selectedSkin < 0 || selectedSkin > count) {
      engine::Log::Warning("BackgroundRandom " + ID + ": saved skin " + std::to_string(selectedSkin) +
                           " out of range, a new one is drawn");
      draw = true;
    }
  }
  // With 3 skins the draw gives 0 to 3, and 3 changes nothing.
  if (draw) selectedSkin = engine::Random::RangeInt(0, count + 1);
  if (selectedSkin < count) {
    const SkinBackgroundRandom& skin = skins[static_cast<size_t>(selectedSkin)];
    if (engine::Camera* cam = engine::Camera::main()) cam->set_backgroundColor(skin.colorCamera);
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      for (size_t j = 0; j < currentSprite.size(); ++j) {
        if (!r->sprite() || r->sprite() != currentSprite[j].get()) continue;
        if (j < skin.sprites.size() && skin.sprites[j]) r->set_sprite(skin.sprites[j]);
        // Stopping here keeps a sprite just put in from matching a later entry and being swapped
        // again.
        break;
      }
  }
  PlayerPrefsFile::SetInt(key, selectedSkin);
  engine::Destroy(this);
}

}  // namespace game
