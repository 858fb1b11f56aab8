// Object is the base of everything a Ref can point at: game objects, components and assets.
// Each live object owns one slot of the current engine's registry; a Ref is a (slot, instance id)
// pair that reads as null as soon as the object is destroyed, and never aliases a later object
// because instance ids are unique for the whole process.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// The slot table behind every Ref. One per engine; Ref looks at the current one.
class ObjectRegistry {
 public:
  struct Slot {
    Object* ptr = nullptr;
    int32_t id = 0;  // 0 while the slot is free or its object is marked destroyed
  };
  ObjectRegistry();
  ~ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  static ObjectRegistry* Current() { return current_; }

  // Reserves a slot and a fresh instance id; the slot reads as null until Bind.
  std::pair<uint32_t, int32_t> Reserve();
  void Bind(uint32_t slot, int32_t id, Object* obj);
  // Marks destroyed: Refs read null from now on; the slot is recycled by Release.
  void Revoke(uint32_t slot);
  void Release(uint32_t slot);

  Object* Lookup(uint32_t slot, int32_t id) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.id == id && id != 0 ? s.ptr : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - free_.size(); }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  ObjectRegistry* previous_ = nullptr;
  static inline ObjectRegistry* current_ = nullptr;
};

// While a copy is being made, Refs that are copied rewrite themselves through this table:
// a Ref to an object inside the copied tree becomes a Ref to its copy.
class RefRemap {
 public:
  struct Target {
    uint32_t slot;
    int32_t id;
  };
  void Add(int32_t fromId, Target to) { map_[fromId] = to; }
  const Target* Find(int32_t fromId) const {
    auto it = map_.find(fromId);
    return it == map_.end() ? nullptr : &it->second;
  }
  static RefRemap* Active() { return active_; }
  // An instance id as a copy made now should see it: the copy's id inside the copied tree.
  static int32_t RemapId(int32_t id) {
    const Target* t = id != 0 && active_ ? active_->Find(id) : nullptr;
    return t ? t->id : id;
  }

  // Makes this table active for the scope of the guard.
  class Scope {
   public:
    explicit Scope(RefRemap& r) : prev_(active_) { active_ = &r; }
    ~Scope() { active_ = prev_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RefRemap* prev_;
  };

 private:
  std::unordered_map<int32_t, Target> map_;
  static inline RefRemap* active_ = nullptr;
};

class Object {
 public:
  Object() = default;
  // A copy is a new object: it gets its own slot when registered, never the original's.
  Object(const Object& o) : name_(o.name_) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  int32_t GetInstanceID() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  // True from Destroy until the object is freed at the end of the frame.
  bool IsDestroyed() const { return destroyed_; }

  // Engine internals.
  uint32_t slot() const { return slot_; }
  void AttachSlot(uint32_t slot, int32_t id) {
    slot_ = slot;
    id_ = id;
  }
  void MarkDestroyed() { destroyed_ = true; }

 protected:
  std::string name_;

 private:
  uint32_t slot_ = UINT32_MAX;
  int32_t id_ = 0;
  bool destroyed_ = false;
};

// Registers an object that was made outside the engine's factories (assets, for example) so that
// Refs can point at it. The caller keeps owning it and must call Unregister before deleting it.
void RegisterObject(Object& obj);
void UnregisterObject(Object& obj);

}  // namespace engine
