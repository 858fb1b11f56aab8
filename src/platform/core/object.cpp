/*
 * Gives each registered object a table slot paired with a fresh id, which is what a Ref is checked
 * against. Reserving fills a slot with an id and no pointer, binding attaches the object, and
 * leaving revokes the id before the slot is recycled. Registries stack up: a new one becomes
 * current, and destroying it while current brings back the one before.
 */
#include "platform/core/object.h"

#include <atomic>

namespace engine {

namespace {
// Process-wide so that a Ref kept from an earlier engine never matches an object of a later one.
std::atomic<int32_t> g_nextId{1};
}  // namespace

ObjectRegistry::ObjectRegistry() : previous_(current_) { current_ = this; }

ObjectRegistry::~ObjectRegistry() {
  if (current_ == this) current_ = previous_;
}

std::pair<uint32_t, int32_t> ObjectRegistry::Reserve() {
  int32_t id = g_nextId.fetch_add(1);
  if (id <= 0) {  // wrapped after two billion objects: start again above zero
    g_nextId = 2;
    id = 1;
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot] = {nullptr, id};
  return {slot, id};
}

void ObjectRegistry::Bind(uint32_t slot, int32_t id, Object* obj) {
  // A reservation revoked or released in the meantime no longer holds this id, so a late bind
  // changes nothing.
  if (slot >= slots_.size() || slots_[slot].id != id) return;
  slots_[slot].ptr = obj;
  obj->AttachSlot(slot, id);
}

void ObjectRegistry::Revoke(uint32_t slot) {
  if (slot < slots_.size()) slots_[slot].id = 0;
}

void ObjectRegistry::Release(uint32_t slot) {
  if (slot >= slots_.size()) return;
  slots_[slot] = {};
  free_.push_back(slot);
}

void RegisterObject(Object& obj) {
  ObjectRegistry* r = ObjectRegistry::Current();
  if (!r || obj.GetInstanceID() != 0) return;
  auto [slot, id] = r->Reserve();
  r->Bind(slot, id, &obj);
}

void UnregisterObject(Object& obj) {
  ObjectRegistry* r = ObjectRegistry::Current();
  if (!r || obj.GetInstanceID() == 0) return;
  // Only the registry that holds this very object frees the slot; under another one, just the
  // object's own fields are reset.
  if (r->Lookup(obj.slot(), obj.GetInstanceID()) == &obj) {
    r->Revoke(obj.slot());
    r->Release(obj.slot());
  }
  obj.AttachSlot(UINT32_MAX, 0);
}

}  // namespace engine
