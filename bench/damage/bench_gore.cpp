// Costs of the gore: the loading screen's damaged copies (a full 512-entry budget) against memcpy of
// the same bytes, a decal stamp per pixel against a plain alpha-blend loop over as many pixels, and
// a frame that rebuilds a holed sprite's composite (128², 8 holes, drawn and uploaded) against one
// that does not. The summary prints the ratios with their goals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "damage/list_damages_sprites.h"
#include "damage/splice_body.h"
#include "damage/sprite_with_damage.h"
#include "gore_bench_main.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/holes_program.h"
#include "platform/render/render_module.h"
#include "platform/render/sprite_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
std::map<std::string, double>& Best() {
  static std::map<std::string, double> m;
  return m;
}
void Keep(const std::string& name, double v) {
  auto it = Best().find(name);
  if (it == Best().end() || v < it->second) Best()[name] = v;
}
double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::shared_ptr<engine::Texture2D> Body(int w, int h) {
  auto t = engine::Texture2D::Create(w, h, "body");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y, {static_cast<uint8_t>(x * 3), 120, static_cast<uint8_t>(y * 2), 255});
  return t;
}
std::shared_ptr<engine::Texture2D> Decal(int size, uint8_t alpha) {
  auto t = engine::Texture2D::Create(size, size, "decal");
  t->Fill({140, 10, 10, alpha});
  return t;
}

// 16 body sprites (a part and its skins) of 64×80 pixels with five damages each: 16 × 31 = 496
// copies, the size of the shipped budget.
constexpr int kLists = 4, kSkins = 3, kDamages = 5, kW = 64, kH = 80;

void BM_LoadingCopies(benchmark::State& state) {
  engine::Log::SetStderr(false);
  size_t copies = 0;
  for (auto _ : state) {
    engine::Engine eng;
    game::SpriteWithDamage::Clear();
    std::vector<std::shared_ptr<engine::Sprite>> keep;
    std::vector<std::shared_ptr<game::ListDamagesSprites>> lists;
    auto hole = engine::Sprite::FromTexture(Decal(24, 255));
    auto blood = engine::Sprite::FromTexture(Decal(24, 160));
    for (int l = 0; l < kLists; ++l) {
      auto list = std::make_shared<game::ListDamagesSprites>();
      keep.push_back(engine::Sprite::FromTexture(Body(kW, kH)));
      list->spriteSource = keep.back().get();
      for (int s = 0; s < kSkins; ++s) {
        keep.push_back(engine::Sprite::FromTexture(Body(kW, kH)));
        list->skins.push_back(keep.back().get());
      }
      for (int d = 0; d < kDamages; ++d) {
        game::ParametersDamageSprites p;
        p.idDamage = std::string("d") + std::to_string(d);
        p.hole = hole.get();
        p.blood = blood.get();
        p.positionPixels = {10.0f + 10 * d, 12.0f + 12 * d};
        list->damages.push_back(p);
      }
      lists.push_back(list);
    }
    game::ScreenLoader loader;
    const auto t0 = Clock::now();
    for (auto& list : lists) {
      list->OnStartLoad(loader);
      while (!list->OnStepLoad(loader)) {
      }
    }
    const double s = Seconds(t0);
    copies = game::SpriteWithDamage::sprites().size();
    Keep("copies", s);
    state.SetIterationTime(s);
  }
  game::SpriteWithDamage::Clear();
  state.counters["copies"] = static_cast<double>(copies);
}
BENCHMARK(BM_LoadingCopies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);

void BM_MemcpySameBytes(benchmark::State& state) {
  constexpr size_t kCopies = static_cast<size_t>(kLists) * (kSkins + 1) * ((1 << kDamages) - 1);
  constexpr size_t kBytes = static_cast<size_t>(kW) * kH * 4;
  std::vector<uint8_t> from(kBytes, 7);
  std::vector<std::unique_ptr<uint8_t[]>> to(kCopies);
  for (auto _ : state) {
    // One fresh destination per copy, left uninitialised and all kept alive, as each damaged copy is
    // a new texture the registry holds on to.
    const auto t0 = Clock::now();
    for (auto& block : to) {
      block.reset(new uint8_t[kBytes]);
      std::memcpy(block.get(), from.data(), kBytes);
      benchmark::DoNotOptimize(block.get());
    }
    const double s = Seconds(t0);
    Keep("memcpy", s);
    state.SetIterationTime(s);
    for (auto& block : to) block.reset();
  }
}
BENCHMARK(BM_MemcpySameBytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(3);

// A 64² decal, turned 30°, stamped into a 256² texture with the blood blend: ~ (64·1.37)² pixels tested.
void BM_AddDecal(benchmark::State& state) {
  engine::Engine eng;
  auto target = Body(256, 256);
  auto decal = Decal(64, 128);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game::SpriteWithDamage::AddDecal(*target, *decal, &game::SpriteWithDamage::OverlayBlood, 128, 128, 30);
    const double s = Seconds(t0);
    Keep("add_decal", s / (64.0 * 64.0));
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_AddDecal)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a load's first stamps cost, recording included: a round hole mask and a round blood decal
// at each of the four sizes the content uses, at all 24 turns of 15°, stamped once each into a
// 64² texture with the recordings forgotten before every round.
void BM_FirstStamps(benchmark::State& state) {
  engine::Engine eng;
  auto target = Body(64, 64);
  auto round = [](int size, bool hole) {
    auto t = engine::Texture2D::Create(size, size, hole ? "hole" : "blood");
    const float c = 0.5f * static_cast<float>(size), r2 = 0.2f * static_cast<float>(size * size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float d2 = (x - c) * (x - c) + (y - c) * (y - c);
        const auto v = static_cast<uint8_t>(std::min(255.0f, 255.0f * d2 / r2));
        t->SetPixel32(
            x, y, hole ? engine::Color32{v, v, v, 255} : engine::Color32{150, 10, 10, static_cast<uint8_t>(255 - v)});
      }
    return t;
  };
  std::vector<std::shared_ptr<engine::Texture2D>> holes, bloods;
  for (int size : {12, 16, 24, 32}) {
    holes.push_back(round(size, true));
    bloods.push_back(round(size, false));
  }
  for (auto _ : state) {
    game::SpriteWithDamage::Clear();
    const auto t0 = Clock::now();
    for (int turn = 0; turn < 360; turn += 15)
      for (size_t k = 0; k < holes.size(); ++k) {
        game::SpriteWithDamage::AddHoleTexture(*target, *holes[k], 32, 32, static_cast<float>(turn));
        game::SpriteWithDamage::AddBlood(*target, *bloods[k], 32, 32, static_cast<float>(turn));
      }
    const double s = Seconds(t0);
    Keep("first_stamps", s);
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_FirstStamps)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The plain loop: blend a 64² block by the decal's alpha, in floats like the blends.
void BM_PlainBlend(benchmark::State& state) {
  engine::Engine eng;
  auto target = Body(256, 256);
  auto decal = Decal(64, 128);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto dst = target->MutablePixels();
    const auto& src = decal->GetPixels32();
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        engine::Color32& p = dst[static_cast<size_t>(y + 96) * 256 + x + 96];
        const engine::Color c = p.ToColor(), d = src[static_cast<size_t>(y) * 64 + x].ToColor();
        p = engine::Color32(engine::Color::Lerp(c, {d.r, d.g, d.b, c.a}, d.a));
      }
    benchmark::DoNotOptimize(dst.data());
    const double s = Seconds(t0);
    Keep("blend", s / (64.0 * 64.0));
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_PlainBlend)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of a 128² holed sprite whose eight slots all changed (a shotgun volley), drawn headless.
void HolesFrame(benchmark::State& state, bool change) {
  engine::Log::SetStderr(false);
  engine::Engine eng;
  eng.GetModule<engine::RenderModule>().InitHeadless(256, 256);
  auto* cam = engine::GameObject::Create("Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<engine::Camera>();
  auto* r = engine::GameObject::Create("Body")->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(engine::Sprite::FromTexture(Body(128, 128)));
  auto m = engine::Material::Create(engine::HolesProgram::kName);
  m->SetTexture("_HoleTex", Decal(16, 255));
  m->SetTexture("_BloodTex", Decal(24, 140));
  r->set_sharedMaterial(m);
  eng.Frame(0.016);
  float jitter = 0;
  for (auto _ : state) {
    jitter = jitter > 0.1f ? 0 : jitter + 0.001f;
    if (change)
      for (int n = 1; n <= 8; ++n)
        r->sharedMaterial()->SetVector("PositionHole" + std::to_string(n), {0.1f * n + jitter, 0.5f, 10.0f * n, 1});
    const auto t0 = Clock::now();
    eng.Frame(0.016);
    const double s = Seconds(t0);
    Keep(change ? "holes_frame" : "plain_frame", s);
    state.SetIterationTime(s);
  }
  state.counters["rebuilds"] = r->compositeBuilds();
}
void BM_HolesRebuildFrame(benchmark::State& state) { HolesFrame(state, true); }
void BM_HolesUnchangedFrame(benchmark::State& state) { HolesFrame(state, false); }
BENCHMARK(BM_HolesRebuildFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolesUnchangedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 30 zombies of 10 holed parts (64×80 each, three holes per part): the composites' bytes, and
// whether destroying them gives every byte back.
double gHoledMB = 0, gPartsLeft = 0;  // the last run's figures
void BM_ThirtyHoledZombies(benchmark::State& state) {
  engine::Log::SetStderr(false);
  for (auto _ : state) {
    engine::Engine eng;
    eng.GetModule<engine::RenderModule>().InitHeadless(64, 64);
    auto* cam = engine::GameObject::Create("Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto m = engine::Material::Create(engine::HolesProgram::kName);
    m->SetTexture("_HoleTex", Decal(16, 255));
    auto body = engine::Sprite::FromTexture(Body(kW, kH));
    std::vector<engine::SpriteRenderer*> parts;
    std::vector<engine::GameObject*> zombies;
    for (int z = 0; z < 30; ++z) {
      zombies.push_back(engine::GameObject::Create("Zombie"));
      for (int p = 0; p < 10; ++p) {
        auto* r =
            engine::GameObject::Create("Part", zombies.back()->transform())->AddComponent<engine::SpriteRenderer>();
        r->set_sprite(body);
        r->set_sharedMaterial(m);
        for (int n = 1; n <= 3; ++n)
          r->material()->SetVector("PositionHole" + std::to_string(n), {0.2f * n, 0.5f, 0, 1});
        parts.push_back(r);
      }
    }
    // The first frame composes every holed part (a composite is built at most once per frame, and
    // never before the first one); the figures are read from what it built.
    const auto t0 = Clock::now();
    eng.Frame(0.016);
    state.SetIterationTime(Seconds(t0));
    double bytes = 0;
    for (engine::SpriteRenderer* r : parts) {
      const auto src = r->PrepareDrawSource();
      if (src.texture && src.texture != r->sprite()->texture())
        bytes += 4.0 * src.texture->width() * src.texture->height();
    }
    gHoledMB = bytes / (1024.0 * 1024.0);
    for (engine::GameObject* z : zombies) engine::Destroy(z);
    eng.Frame(0.016);
    double left = 0;
    for (const auto& ref : std::vector<engine::Ref<engine::SpriteRenderer>>(parts.begin(), parts.end()))
      if (ref) left += 1;
    gPartsLeft = left;
  }
}
BENCHMARK(BM_ThirtyHoledZombies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Cutting one limb (body copy, colliders, joints, sprite pieces, renderers): the first limb makes
// the pieces, a second limb showing the same sprite finds them cached.
void BM_SpliceLimb(benchmark::State& state) {
  engine::Log::SetStderr(false);
  for (auto _ : state) {
    engine::Engine eng;
    game::SpriteWithDamage::Clear();
    auto sprite = engine::Sprite::FromTexture(Body(64, 128));
    auto blood = engine::Sprite::FromTexture(Decal(24, 160));
    auto hole = engine::Sprite::FromTexture(Decal(24, 255));
    auto* root = engine::GameObject::Create("Zombie");
    auto* hook = engine::GameObject::Create("Hook", root->transform())->AddComponent<engine::Rigidbody2D>();
    std::vector<game::SpliceBody*> cuts;
    for (int i = 0; i < 2; ++i) {
      auto* limb = engine::GameObject::Create("Limb", root->transform());
      auto* body = limb->AddComponent<engine::Rigidbody2D>();
      limb->AddComponent<engine::BoxCollider2D>()->set_size({0.6f, 1.2f});
      limb->AddComponent<engine::HingeJoint2D>()->set_connectedBody(hook);
      auto* r = engine::GameObject::Create("Sprite", limb->transform())->AddComponent<engine::SpriteRenderer>();
      r->set_sprite(sprite);
      auto* cut = limb->AddComponent<game::SpliceBody>();
      cut->body = body;
      cut->parentRenders = r->transform();
      cut->blood = blood.get();
      cut->hole = hole.get();
      cut->renders = {r};
      cut->jointsBody1 = {hook};
      cuts.push_back(cut);
    }
    eng.Frame(0.02);
    auto t0 = Clock::now();
    cuts[0]->Activation(nullptr);
    Keep("splice_first", Seconds(t0));
    t0 = Clock::now();
    cuts[1]->Activation(nullptr);
    const double s = Seconds(t0);
    Keep("splice_cached", s);
    state.SetIterationTime(s);
  }
  game::SpriteWithDamage::Clear();
}
BENCHMARK(BM_SpliceLimb)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  if (!gorebench::RunBenchmarksKeepingFreedMemory(argc, argv)) return 1;
  auto& b = Best();
  std::printf("\nbest times of the runs\n");
  if (b.count("copies") && b.count("memcpy"))
    std::printf("ratio damaged_copies_vs_memcpy: %.2f  (%.2f ms for the loading copies vs %.2f ms, goal <= 3)\n",
                b["copies"] / b["memcpy"], b["copies"] * 1e3, b["memcpy"] * 1e3);
  if (b.count("add_decal") && b.count("blend"))
    std::printf("ratio add_decal_vs_blend: %.2f  (%.2f ns vs %.2f ns per stamped pixel, goal <= 2)\n",
                b["add_decal"] / b["blend"], b["add_decal"] * 1e9, b["blend"] * 1e9);
  if (b.count("first_stamps"))
    std::printf("first stamps: %.1f us for 192 (8 round decals of 12 to 32 pixels at 24 turns, recorded afresh)\n",
                b["first_stamps"] * 1e6);
  if (b.count("holes_frame") && b.count("plain_frame"))
    std::printf("holes rebuild: %.1f us a frame with 8 new holes (128², drawn and uploaded) vs %.1f us unchanged\n",
                b["holes_frame"] * 1e6, b["plain_frame"] * 1e6);
  if (b.count("splice_first") && b.count("splice_cached"))
    std::printf("splice one limb: %.1f us the first time, %.1f us with its pieces cached\n", b["splice_first"] * 1e6,
                b["splice_cached"] * 1e6);
  std::printf(
      "30 holed zombies (300 parts of %dx%d): %.2f MB of composites; renderers left after destroying them: %.0f\n", kW,
      kH, gHoledMB, gPartsLeft);
  return 0;
}
