// Ring buffers of placed copies: SplatterBlood throws Blood drops on request, Decals places copies
// of one decal object and DecalsOnFloor copies of the decal of a named type. Each keeps `max`
// slots; the next slot is reused once the ring has gone round. With `max` 0 they place nothing.
#pragma once

#include <string>
#include <vector>

#include "damage/blood.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// The slot cursor shared by the three buffers.
class DecalRing {
 public:
  void Reset(int max);
  // The slot to use next, or null when the ring has no slots.
  engine::Ref<engine::GameObject>* Next();
  size_t size() const { return slots_.size(); }

 private:
  std::vector<engine::Ref<engine::GameObject>> slots_;
  int current_ = 0;
};

class SplatterBlood : public engine::Component {
  ENGINE_COMPONENT(SplatterBlood)
 public:
  static inline engine::Ref<SplatterBlood> main;
  int max = 5;
  engine::Ref<Blood> drops;

  Blood* Add(engine::Vector2 position, float floor, float speed, float angle);

  void Awake() override { main = this; }
  void Start() override;

 private:
  DecalRing ring_;
};

class Decals : public engine::Component {
  ENGINE_COMPONENT(Decals)
 public:
  int max = 5;
  engine::Ref<engine::GameObject> original;

  engine::GameObject* AddDecal(engine::Vector2 position);
  void Start() override;

 private:
  DecalRing ring_;
};

class DecalsOnFloor : public engine::Component {
  ENGINE_COMPONENT(DecalsOnFloor)
 public:
  struct Decal {
    std::string type;
    engine::Ref<engine::GameObject> original;
  };
  int max = 0;
  std::vector<Decal> list;

  // Null when no entry has that type.
  engine::GameObject* AddDecal(engine::Vector2 position, const std::string& type);
  void Start() override;

 private:
  DecalRing ring_;
};

}  // namespace game
