/*
 * On each activation TakeMine picks the kind and lowers its saved count, then the matching
 * template is copied, placed and switched on. The ids in kinds have to match those of the screen's
 * mines.
 */
#include "encounters/mine_layer.h"

#include <algorithm>

#include "encounters/minefiled_screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

void MineLayer::OnActivationArea() {
  MinefiledScreen* s = screen.Get();
  if (!s) return;
  const std::string id = s->TakeMine();
  if (id.empty()) {
    engine::Log::Info("MineLayer: no mine owned");
    s->ShowStore();
    return;
  }
  auto it = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.id == id; });
  const engine::GameObject* prototype = it != kinds.end() ? it->prototype.Get() : nullptr;
  if (!prototype) {
    engine::Log::Warning("MineLayer: no template for mine " + id);
    return;
  }
  // With a step of 1.2 and 4 places the offsets run 0, 1.2, 2.4, 3.6 and then 0 again. The max
  // keeps the remainder from dividing by zero.
  const float x = firstPlace.x + step * static_cast<float>(laid_ % std::max(1, places));
  engine::GameObject* mine = engine::Instantiate(prototype);
  mine->transform()->SetPosition({x, firstPlace.y, 0});
  mine->SetActive(true);
  ++laid_;
  engine::Log::Info("MineLayer: mine " + id + " laid at " + std::to_string(x));
}

}  // namespace game
