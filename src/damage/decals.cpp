/*
 * Places copies of template objects through a fixed ring of slots, so the number of live copies
 * stays bounded. Start sizes the ring and deactivates the templates; until then the ring has no
 * slots and requests return null. A request takes the next slot, lets Fill create the copy if the
 * slot is empty, and moves the object to the requested place.
 */
#include "damage/decals.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace game {

namespace {
void Place(engine::GameObject* go, engine::Vector2 position) {
  // Depth is kept, so a placed copy stays on its template's z.
  const engine::Vector3 p = go->transform()->position();
  go->transform()->SetPosition({position.x, position.y, p.z});
}

// The slot's object, or a new copy of `original` under `parent` (activated) when it holds none.
engine::GameObject* Fill(engine::Ref<engine::GameObject>& slot, const engine::GameObject* original,
                         engine::Transform* parent) {
  if (engine::GameObject* go = slot.Get()) return go;
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(original, parent);
  if (!copy) return nullptr;
  // The template was deactivated in Start, so its copy has to be switched on.
  copy->SetActive(true);
  slot = copy;
  return copy;
}
}  // namespace

void DecalRing::Reset(int max) {
  // A negative max counts as 0. Objects held by the old slots are dropped from the ring, not
  // destroyed.
  slots_.assign(static_cast<size_t>(std::max(0, max)), nullptr);
  current_ = 0;
}

engine::Ref<engine::GameObject>* DecalRing::Next() {
  if (slots_.empty()) return nullptr;
  // The cursor wraps before use: three slots are handed out as 0, 1, 2, 0. The returned pointer is
  // good until the next Reset.
  if (current_ >= static_cast<int>(slots_.size())) current_ = 0;
  return &slots_[static_cast<size_t>(current_++)];
}

void SplatterBlood::Start() {
  ring_.Reset(max);
  if (Blood* d = drops.Get()) d->gameObject()->SetActive(false);
}

Blood* SplatterBlood::Add(engine::Vector2 position, float floor, float speed, float angle) {
  Blood* templ = drops.Get();
  engine::Ref<engine::GameObject>* slot = ring_.Next();
  if (!templ || !slot) return nullptr;
  engine::GameObject* go = Fill(*slot, templ->gameObject(), templ->transform()->parent());
  Blood* blood = go ? go->GetComponent<Blood>() : nullptr;
  if (!blood) return nullptr;
  // A reused drop may have been deactivated or disabled since its last throw, so both states are
  // restored before it moves again.
  go->SetActive(true);
  Place(go, position);
  blood->floor = floor;
  blood->set_enabled(true);
  blood->SetMove(speed, angle);
  return blood;
}

void Decals::Start() {
  ring_.Reset(max);
  if (engine::GameObject* o = original.Get()) o->SetActive(false);
}

engine::GameObject* Decals::AddDecal(engine::Vector2 position) {
  engine::Ref<engine::GameObject>* slot = ring_.Next();
  if (!slot) return nullptr;
  engine::GameObject* go = Fill(*slot, original.Get(), transform());
  if (go) Place(go, position);
  return go;
}

void DecalsOnFloor::Start() {
  ring_.Reset(max);
  for (const Decal& d : list)
    if (engine::GameObject* o = d.original.Get()) o->SetActive(false);
}

engine::GameObject* DecalsOnFloor::AddDecal(engine::Vector2 position, const std::string& type) {
  const Decal* entry = nullptr;
  for (const Decal& d : list)
    if (d.type == type) {
      entry = &d;
      break;
    }
  // An unknown type leaves here, before the cursor moves, and so uses up no slot.
  if (!entry) return nullptr;
  engine::Ref<engine::GameObject>* slot = ring_.Next();
  if (!slot) return nullptr;
  engine::GameObject* go = Fill(*slot, entry->original.Get(), transform());
  if (go) Place(go, position);
  return go;
}

}  // namespace game
