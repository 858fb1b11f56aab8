/*
 * Turns a fixed table of wounds into one damage list per body part and drives the making of the
 * damaged copies. A list is built the first time its part is asked for, then found again through a
 * static map. Copies come from calling OnStartLoad on a list and then OnStepLoad until it returns
 * true. ZombieDamageLoading spreads those steps over frames, while EnsureZombieDamageCopies runs
 * them all in one blocking call.
 */
#include "content/zombies/zombie_damage_lists.h"

#include <chrono>
#include <map>
#include <memory>

#include "content/zombies/hit_effects.h"
#include "content/zombies/zombie_prefab.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/log.h"
#include "platform/resources/asset_store.h"

namespace game::content {

namespace {

struct ZombiePartWounds {
  const char* file;
  const char* hole;   // under art/gore/
  const char* blood;  // under art/gore/
  std::vector<ZombieWound> wounds;
};

// Every combination of a part's wounds gets a copy in each of the seven skins: 7 × (2^k − 1) copies
// for k wounds, 350 in all, which leaves the registry room for the cut limbs' pieces.
// clang-format off
const std::vector<ZombiePartWounds>& ZombieWoundTable() {
  // Row order is also the loading order. Per skin the rows give 15 + 7 + 15 + 3 + 3 + 3 + 3 + 1 =
  // 50 copies; a fifth wound on the head would add 16 more, or 112 over seven skins.
  static const std::vector<ZombiePartWounds> table = {
      {"head",       "hole_small.png",  "hole_blood_0.png", {{"brow", {26, 14}}, {"eye", {34, 24}}, {"cheek", {22, 36}}, {"jaw", {30, 50}}}},
      {"torso",      "hole_medium.png", "hole_blood_0.png", {{"chest", {22, 20}}, {"belly", {32, 50}}, {"side", {44, 32}}}},
      {"torso_torn", "hole_large.png",  "hole_blood_1.png", {{"torn", {29, 34}}, {"chest", {22, 20}}, {"belly", {32, 50}}, {"side", {44, 32}}}},
      {"pelvis",     "hole_small.png",  "hole_blood_0.png", {{"hip", {18, 12}}, {"groin", {34, 16}}}},
      {"thigh",      "hole_small.png",  "hole_blood_0.png", {{"thigh", {13, 20}}, {"knee", {12, 40}}}},
      {"shin",       "hole_small.png",  "hole_blood_0.png", {{"shin", {12, 18}}, {"calf", {12, 36}}}},
      {"upper_arm",  "hole_small.png",  "hole_blood_0.png", {{"shoulder", {11, 14}}, {"bicep", {11, 32}}}},
      {"lower_arm",  "hole_small.png",  "hole_blood_0.png", {{"forearm", {10, 20}}}},
  };
  return table;
}
// clang-format on

const ZombiePartWounds* FindZombiePartWounds(const std::string& file) {
  for (const ZombiePartWounds& p : ZombieWoundTable())
    if (file == p.file) return &p;
  return nullptr;
}

std::shared_ptr<ListDamagesSprites> BuildZombieDamageList(const ZombiePartWounds& part) {
  auto list = std::make_shared<ListDamagesSprites>();
  const std::vector<std::string>& skins = ZombieSkins();
  list->spriteSource = ZombieSkinSprite(skins.front(), part.file);
  // Starts at 1 because the first skin is already the source. A skin without this part's sprite is
  // skipped, so positions in `list->skins` need not match those in ZombieSkins().
  for (size_t i = 1; i < skins.size(); ++i)
    if (engine::Sprite* s = ZombieSkinSprite(skins[i], part.file)) list->skins.emplace_back(s);
  list->group = std::string("zombie.") + part.file;
  list->set_name(list->group);
  for (const ZombieWound& w : part.wounds) {
    ParametersDamageSprites d;
    d.idDamage = w.id;
    d.hole = GoreArt(std::string("art/gore/") + part.hole);
    d.blood = GoreArt(std::string("art/gore/") + part.blood);
    d.positionPixels = w.pixels;
    list->damages.push_back(d);
  }
  return list;
}

}  // namespace

const std::vector<std::string>& ZombieSkins() {
  static const std::vector<std::string> skins = {"skin1", "skin2", "skin3", "runner", "heavy", "woman", "person"};
  return skins;
}

const std::vector<ZombieWound>& ZombieWounds(const std::string& file) {
  // Static, so the reference returned for an unknown part stays valid after the call.
  static const std::vector<ZombieWound> none;
  const ZombiePartWounds* p = FindZombiePartWounds(file);
  return p ? p->wounds : none;
}

ListDamagesSprites* ZombieDamageList(const std::string& file) {
  static std::map<std::string, engine::Ref<ListDamagesSprites>> made;
  const ZombiePartWounds* part = FindZombiePartWounds(file);
  // Checked before `made[file]`, which would otherwise insert an empty entry for every unknown
  // name.
  if (!part) return nullptr;
  engine::Ref<ListDamagesSprites>& ref = made[file];
  if (!ref) {
    // The asset store owns the list for the engine's life; the map only finds it again.
    auto list = BuildZombieDamageList(*part);
    ref = list.get();
    engine::AssetStore::Keep(list);
  }
  return ref.Get();
}

std::vector<ListDamagesSprites*> ZombieDamageLists() {
  std::vector<ListDamagesSprites*> out;
  for (const ZombiePartWounds& p : ZombieWoundTable())
    if (ListDamagesSprites* l = ZombieDamageList(p.file)) out.push_back(l);
  return out;
}

void EnsureZombieDamageCopies() {
  ScreenLoader loader;
  for (ListDamagesSprites* l : ZombieDamageLists()) {
    l->OnStartLoad(loader);
    while (!l->OnStepLoad(loader)) {
    }
  }
}

void ZombieDamageLoading::OnStartLoad(ScreenLoader& loader) {
  lists_.clear();
  totalSteps_ = 0;
  for (ListDamagesSprites* l : ZombieDamageLists()) {
    lists_.emplace_back(l);
    // One step is counted per damage: 4 + 3 + 4 + 2 + 2 + 2 + 2 + 1 = 20 when every list exists.
    totalSteps_ += static_cast<int>(l->damages.size());
  }
  current_ = 0;
  steps_ = 0;
  seconds_ = 0;
  // Only the first list is started here; OnStepLoad starts each later one when its predecessor
  // finishes.
  if (!lists_.empty())
    if (ListDamagesSprites* l = lists_.front().Get()) l->OnStartLoad(loader);
}

bool ZombieDamageLoading::OnStepLoad(ScreenLoader& loader) {
  // A list that is gone is passed over within the same call, while a live one ends the call after
  // a single step, finished or not.
  while (current_ < lists_.size()) {
    ListDamagesSprites* l = lists_[current_].Get();
    if (l) {
      const auto t0 = std::chrono::steady_clock::now();
      const bool done = l->OnStepLoad(loader);
      // Times only the steps themselves, not the OnStartLoad calls or the frames between.
      seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      ++steps_;
      if (!done) return false;
    }
    if (++current_ < lists_.size())
      if (ListDamagesSprites* next = lists_[current_].Get()) next->OnStartLoad(loader);
    if (l) break;  // one damage per frame
  }
  if (current_ < lists_.size()) return false;
  engine::Log::Info("ZombieDamageLoading: " + std::to_string(SpriteWithDamage::sprites().size()) +
                    " damaged copies in " + std::to_string(static_cast<int>(seconds_ * 1000.0 + 0.5)) + " ms");
  return true;
}

float ZombieDamageLoading::Progress() const {
  // Without damages there is nothing to wait for, and the division below would be by zero.
  // Otherwise 5 of 20 steps read as 0.25.
  if (totalSteps_ == 0) return 1;
  return static_cast<float>(steps_) / static_cast<float>(totalSteps_);
}

}  // namespace game::content
