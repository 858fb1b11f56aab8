// Hit tests of a whole body: one bullet hit tests every damage area of the entity it strikes.
#include <benchmark/benchmark.h>

#include "damage/area_damage.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "zombies/entity.h"

namespace {

// A body of `parts` nested parts with three areas each (one of them a sector), turned and scaled
// like a ragdoll so every test pays for the full inverse transform.
game::Entity* BuildBody(int parts) {
  auto* root = engine::GameObject::Create("Zombie");
  auto* entity = root->AddComponent<game::Entity>();
  engine::Transform* parent = root->transform();
  for (int i = 0; i < parts; ++i) {
    auto* part = engine::GameObject::Create("Part", parent);
    part->transform()->SetLocalPosition({0.3f, 0.1f});
    part->transform()->SetLocalEulerZ(15.0f * static_cast<float>(i));
    part->transform()->SetLocalScale({i % 2 ? -1.0f : 1.0f, 1.0f, 1.0f});
    for (int k = 0; k < 3; ++k) {
      auto* a = part->AddComponent<game::AreaDamage>();
      a->position = {0.05f * static_cast<float>(k), 0};
      a->radius = 0.12f;
      a->health = 1e9f;
      a->reuse = true;
      if (k == 2) {
        a->angle = 300;
        a->limitAngle = 120;
      }
    }
    if (i % 4 == 3) parent = part->transform();
  }
  return entity;
}

void BM_EntityHitTestArea(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine eng;
  game::Entity* body = BuildBody(static_cast<int>(state.range(0)));
  eng.Frame(0.02);
  float x = 0;
  for (auto _ : state) {
    x = x > 2.0f ? 0.0f : x + 0.013f;
    body->HitTestArea({x, 0.2f}, 1.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_EntityHitTestArea)->Arg(12)->Arg(48);

}  // namespace

BENCHMARK_MAIN();
