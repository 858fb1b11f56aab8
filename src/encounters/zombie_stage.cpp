/*
 * Copies the look of a list of renderers into the shared details and back. Both directions pair by
 * index, so the saving and the reading stage must list matching renderers in the same order.
 */
#include "encounters/zombie_stage.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void ZombieStage::DeclareMethods(engine::MethodTable& m) { m.Add("Save", &ZombieStage::Save); }

void ZombieStage::Awake() {
  if (action != Operation::read || details.sprites.empty()) return;
  // A look saved from another set of renderers covers only what it has; the rest keep their own.
  const size_t saved = std::min({details.sprites.size(), details.colors.size(), details.enabled.size()});
  if (saved < renders.size())
    engine::Log::Warning("ZombieStage " + objectName() + ": " + std::to_string(saved) + " saved looks for " +
                         std::to_string(renders.size()) + " renderers, the rest keep theirs");
  for (size_t i = 0; i < renders.size() && i < saved; ++i) {
    engine::SpriteRenderer* r = renders[i].Get();
    // A missing renderer is skipped but still uses up its index, which keeps the others paired.
    if (!r) continue;
    r->set_sprite(details.sprites[i].Get());
    r->set_color(details.colors[i]);
    r->set_enabled(details.enabled[i]);
  }
}

void ZombieStage::Save() {
  ZombieDetails d;
  for (const auto& ref : renders) {
    const engine::SpriteRenderer* r = ref.Get();
    // A missing renderer still gets an entry (no sprite, white, off) to keep the indexes aligned.
    d.sprites.emplace_back(r ? r->sprite() : nullptr);
    d.colors.push_back(r ? r->color() : engine::Color{1, 1, 1, 1});
    // Enabled but under an inactive object counts as off; Awake sets only the renderer's own flag.
    d.enabled.push_back(r && r->enabled() && r->gameObject()->activeInHierarchy());
  }
  details = std::move(d);
}

}  // namespace game
