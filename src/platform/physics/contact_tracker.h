// Inside the physics layer only: the touching collider pairs. Box2D reports fixture contacts
// beginning and ending during the step (and when fixtures go away); this keeps one record per
// collider pair and, after the step, turns the changes into enter, stay and exit calls on the
// listeners of both sides.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

class b2Fixture;

namespace engine {

class Collider2D;

class ContactTracker {
 public:
  void Begin(b2Fixture* a, b2Fixture* b);
  void End(b2Fixture* a, b2Fixture* b);
  // Calls the listeners; safe against listeners that destroy, disable or add things.
  void Deliver();
  size_t pairCount() const { return pairs_.size(); }

 private:
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Pair {
    Ref<Collider2D> a, b;
    // Valid while touching > 0: a collider's fixtures (and so its touches) end before it is freed.
    Collider2D* rawA = nullptr;
    Collider2D* rawB = nullptr;
    uint64_t key = 0;
    uint64_t listenerGeneration = UINT64_MAX;
    bool listeners = false;  // either side has a listener of the pair's kind
    int touching = 0;
    bool delivered = false;
    bool trigger = false;
    Vector2 approach;  // b's velocity minus a's when they first touched (before the solver)
  };
  struct Event {
    Ref<Collider2D> a, b;
    Kind kind;
    bool trigger;
    Vector2 approach;
  };
  Pair* Find(b2Fixture* fa, b2Fixture* fb, bool create);
  void Send(const Event& e);

  std::vector<Pair> pairs_;
  std::unordered_map<uint64_t, uint32_t> index_;
  std::vector<Event> events_;
  bool delivering_ = false;
};

}  // namespace engine
