/*
 * Dresses a room object once and then removes its own component. Awake settles the numbers that
 * Choose works from, so it has to run before Start. Start skips the random choices when
 * SpriteRoomInfo::Load succeeds; otherwise it picks a sprite, flips it, checks it with PassOnce,
 * shifts and turns the object, and calls SpriteRoomInfo::Add. SpriteCorridor is a simpler one-shot
 * that picks a wall skin.
 */
#include "encounters/sprite_room.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "damage/background_random.h"
#include "encounters/sprite_room_info.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {
// Brings negative values into range too: −1 with n = 4 gives 3. n must be above 0.
int Wrap(int v, int n) { return ((v % n) + n) % n; }
}  // namespace

void SpriteRoom::Awake() {
  // −1 asks for a random number; any other value is kept.
  if (corridorRandom == -1) corridorRandom = engine::Random::RangeInt(0, 100);
  if (idSpriteScene == -1) idSpriteScene = engine::Random::RangeInt(0, 100);
  randomScene = engine::Random::RangeInt(0, 200);
  idSpriteScene += addStepScene;
  addStepScene = 0;
}

int SpriteRoom::Choose(int n) {
  const int s = std::max(1, BackgroundRandom::selectedSkin), c = BackgroundRandom::corridor;
  switch (modeSelect) {
    case ModeSelectSprite::Loop:
      return Wrap(idSpriteScene, n);
    case ModeSelectSprite::Corridor:
      return Wrap(corridorRandom + s * c, n);
    case ModeSelectSprite::Random: {
      // A range wider than the list leaves room for no sprite at all: with 3 sprites and a range
      // of 10, draws 3 to 9 give −1.
      rangeRandom = std::max(rangeRandom, n);
      const int k = engine::Random::RangeInt(0, rangeRandom);
      return k < n ? k : -1;
    }
    case ModeSelectSprite::RandomScene:
      return Wrap(randomScene, n);
    // Corridor 1 takes the first sprite, and corridors past the end stay on the last.
    case ModeSelectSprite::OnceCorridor:
      return std::clamp(c, 1, n) - 1;
  }
  return -1;
}

// The first 0 in showed ends the used part. A missing sprite has id 0, so it can neither match an
// entry nor be added.
bool SpriteRoom::PassOnce(const engine::Sprite* sprite) const {
  const int32_t id = sprite ? sprite->GetInstanceID() : 0;
  size_t slot = 0;
  for (; slot < showed.size() && showed[slot] != 0; ++slot) {
    if (showed[slot] == id) {
      engine::Log::Warning("Delete:" + sprite->name());
      return false;
    }
  }
  // The last slot stays free: a full list starts over rather than remembering past its end.
  if (slot + 1 >= showed.size()) {
    engine::Log::Info("SpriteRoom: " + std::to_string(slot) + " once-only sprites were shown, the list starts over");
    // The sprite that finds the list full passes without being noted. With 4 slots, 3 ids fit.
    ResetShowed();
    return true;
  }
  const bool once = showAllOnce || std::any_of(onceSprites.begin(), onceSprites.end(),
                                               [sprite](const auto& s) { return s.get() == sprite; });
  if (id != 0 && once) {
    showed[slot] = id;
    engine::Log::Info("Add:" + sprite->name());
  }
  return true;
}

void SpriteRoom::Start() {
  engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    engine::Destroy(this);
    return;
  }
  if (!SpriteRoomInfo::Load(*renderer)) {
    std::vector<engine::Sprite*> list;
    for (const auto& s : sprites) list.push_back(s.get());
    // Falling back to the renderer's own sprite keeps the list from being empty, which Choose
    // needs for its remainders.
    if (list.empty()) list.push_back(renderer->sprite());
    const int chosen = Choose(static_cast<int>(list.size()));
    renderer->set_sprite(chosen >= 0 ? list[static_cast<size_t>(chosen)] : nullptr);
    if (flipX && engine::Random::RangeInt(0, 2) == 1) renderer->set_flipX(!renderer->flipX());
    if (flipY && engine::Random::RangeInt(0, 2) == 1) renderer->set_flipY(!renderer->flipY());
    // A once-only sprite already shown leaves the renderer empty, and the removal below deals with
    // it.
    if (!PassOnce(renderer->sprite())) renderer->set_sprite(nullptr);
    // Rounded down to hundredths: 0.237 becomes 0.23 and −0.237 becomes −0.24.
    const float dx = std::floor(engine::Random::RangeFloat(-slideX, slideX) * 100.0f) / 100.0f;
    const float dy = std::floor(engine::Random::RangeFloat(-slideY, slideY) * 100.0f) / 100.0f;
    // Counted in half degrees: rotateRandom 3 gives −6 to 6, a turn of −3° to 3°.
    const int r = engine::Random::RangeInt(-2 * rotateRandom, 2 * rotateRandom + 1);
    engine::Transform* t = transform();
    t->SetEulerZ(t->eulerZ() + static_cast<float>(r) * 0.5f);
    const engine::Vector3 at = t->position();
    t->SetPosition({at.x + dx, at.y + dy, at.z});
    SpriteRoomInfo::Add(*renderer);
  }
  if (!renderer->sprite()) {
    // An object with children outlives its missing sprite unless destroy is set; then only the
    // renderer goes.
    if (destroy || transform()->childCount() == 0) {
      engine::Destroy(gameObject());
      return;
    }
    engine::Destroy(renderer);
  }
  engine::Destroy(this);
}

void SpriteCorridor::Start() {
  if (selectedSkin == -1) selectedSkin = engine::Random::RangeInt(0, 100);
  engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
  if (skins.empty()) {
    engine::Log::Warning("SpriteCorridor " + objectName() + ": no skins, the wall keeps its sprite");
  } else if (renderer) {
    const int n = static_cast<int>(skins.size());
    // The common skin plus this wall's own offset: 2 + 5 with 3 skins gives index 1.
    renderer->set_sprite(skins[static_cast<size_t>(Wrap(BackgroundRandom::selectedSkin + selectedSkin, n))]);
  }
  engine::Destroy(this);
}

}  // namespace game
