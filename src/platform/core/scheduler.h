// The engine's two schedulers: delayed calls by name (Invoke) and routines. Both are owned by the
// Engine and run in their phases of the frame; components reach them through their own methods.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/core/invoke_state.h"
#include "platform/core/method_table.h"
#include "platform/core/routine.h"

namespace engine {

class Component;

class InvokeScheduler {
 public:
  void Schedule(Component& c, int method, double due, float repeat, MethodArg arg);
  void Cancel(Component& c, int method);  // method < 0: all
  bool IsInvoking(const Component& c, int method) const;
  // Runs every call due at `now` that was queued before this pass began.
  void RunDue(double now);
  size_t pending() const { return heap_.size(); }
  void Clear() { heap_ = {}; }

 private:
  struct Item {
    double due;
    uint64_t seq;
    uint32_t slot;
    int32_t id;
    uint16_t method;
    uint32_t epoch;
    uint32_t allEpoch;
    float repeat;
    MethodArg arg;
    bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap_;
  uint64_t seq_ = 0;
};

class RoutineScheduler {
 public:
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  void Suspend(uint32_t entry, Routine::Handle leaf, const Wait::Awaiter& w);

  // Phases of the frame.
  void RunFrame();
  void RunEndOfFrame() { RunKind(true, Wait::Kind::EndOfFrame); }
  void RunFixedStep() { RunKind(true, Wait::Kind::FixedStep); }
  void Clear();
  size_t running() const;
  ~RoutineScheduler() { Clear(); }

 private:
  struct Entry {
    uint32_t slot = 0;
    int32_t ownerId = 0;
    uint32_t serial = 0;
    Routine::Handle top;
    Routine::Handle leaf;
    Wait::Kind kind = Wait::Kind::NextFrame;
    double wake = 0;
    uint64_t frame = 0;
    uint64_t fixedStep = 0;
    std::function<bool()> predicate;
    bool alive = false;
    bool running = false;
    bool stopRequested = false;
  };
  void RunKind(bool onlyKind, Wait::Kind kind);
  bool Due(const Entry& e) const;
  void Resume(uint32_t index);
  void Finish(uint32_t index);
  std::vector<Entry> entries_;
  // Live entries by owner id, so stopping one component's routines never walks the others'.
  std::unordered_map<int32_t, std::vector<uint32_t>> byOwner_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> due_;
  uint32_t serial_ = 0;
};

}  // namespace engine
