/*
 * Runs two kinds of deferred work for components: calls by method index, kept in a heap by due
 * time, and coroutines, kept in a table of reusable entries. Both remember their component by slot
 * and id and look it up again before running, so work for a destroyed one is dropped. A coroutine
 * runs until it awaits a wait, which records in its entry what must happen next; a later pass
 * finds it due and resumes it, and its end or a stop frees the entry.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/guard.h"
#include "platform/core/log.h"

namespace engine {

namespace {
// Times this close count as reached, so float residue in delays (0.1f is not 0.1) never costs a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// ---------------------------------------------------------------- delayed calls

InvokeState::PerMethod& InvokeState::For(uint16_t method) {
  for (auto& m : methods)
    if (m.method == method) return m;
  methods.push_back({method, 0, 0});
  return methods.back();
}

const InvokeState::PerMethod* InvokeState::Find(uint16_t method) const {
  for (auto& m : methods)
    if (m.method == method) return &m;
  return nullptr;
}

void InvokeScheduler::Schedule(Component& c, int method, double due, float repeat, MethodArg arg) {
  InvokeState& st = c.EnsureInvokeState();
  auto& pm = st.For(static_cast<uint16_t>(method));
  ++pm.pending;
  // The item keeps the epochs of this moment, which is how a later cancel is told apart from calls
  // scheduled after it.
  heap_.push({due, seq_++, c.slot(), c.GetInstanceID(), static_cast<uint16_t>(method), pm.epoch, st.allEpoch, repeat,
              std::move(arg)});
}

void InvokeScheduler::Cancel(Component& c, int method) {
  InvokeState* st = c.invokeState();
  if (!st) return;
  if (method < 0) {
    // Cancelling leaves the heap alone and makes its items stale. A call scheduled at epoch 0 is
    // skipped once this becomes 1, while one scheduled afterwards carries 1 and runs.
    ++st->allEpoch;
    for (auto& m : st->methods) m.pending = 0;
    return;
  }
  auto& pm = st->For(static_cast<uint16_t>(method));
  ++pm.epoch;
  pm.pending = 0;
}

bool InvokeScheduler::IsInvoking(const Component& c, int method) const {
  const InvokeState* st = c.invokeState();
  if (!st) return false;
  if (method < 0) {
    for (auto& m : st->methods)
      if (m.pending > 0) return true;
    return false;
  }
  const auto* pm = st->Find(static_cast<uint16_t>(method));
  return pm && pm->pending > 0;
}

void InvokeScheduler::RunDue(double now) {
  // Calls scheduled during this pass are numbered from here up and wait for a later pass, so a
  // call that reschedules itself without delay can't loop forever.
  const uint64_t passEnd = seq_;
  ObjectRegistry* reg = ObjectRegistry::Current();
  while (!heap_.empty() && heap_.top().due <= now + kTimeSlack && heap_.top().seq < passEnd) {
    Item it = heap_.top();
    heap_.pop();
    auto* c = static_cast<Component*>(reg ? reg->Lookup(it.slot, it.id) : nullptr);
    if (!c || c->IsDestroyed()) continue;
    InvokeState& st = c->EnsureInvokeState();
    auto& pm = st.For(it.method);
    if (pm.epoch != it.epoch || st.allEpoch != it.allEpoch) continue;  // cancelled
    const bool repeating = it.repeat > 0;
    // A one-shot call stops counting as pending before it runs; a repeating one counts until it is
    // cancelled.
    if (!repeating && pm.pending > 0) --pm.pending;
    const MethodTable& table = c->Methods();
    if (it.method < table.size()) {
      Guarded(c->TypeName(), table.At(it.method).name, [&] { table.At(it.method).call(*c, it.arg); });
    }
    if (!repeating) continue;
    // The call may have cancelled itself or destroyed its component.
    c = static_cast<Component*>(reg ? reg->Lookup(it.slot, it.id) : nullptr);
    if (!c || c->IsDestroyed()) continue;
    // Fetched again because the call may have added methods to the list that the earlier
    // references point into.
    InvokeState& st2 = c->EnsureInvokeState();
    auto& pm2 = st2.For(it.method);
    if (pm2.epoch != it.epoch || st2.allEpoch != it.allEpoch) continue;
    // Counting from the old due time keeps the rhythm: due 1.0 with repeat 0.5, run at 1.01, gives
    // 1.5. Run at 3.2 after a stall, 1.5 has passed, so the next is 3.7.
    it.due += it.repeat;
    if (it.due <= now + kTimeSlack) it.due = now + it.repeat;  // never more than one call a frame after a stall
    it.seq = seq_++;
    heap_.push(std::move(it));
  }
}

// ---------------------------------------------------------------- routines

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. The exception ends here, and a routine awaiting this one
    // resumes as if it had ended normally.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine threw: ") + e.what());
  } catch (...) {
    Log::Error("Routine threw");
  }
}

void Wait::Awaiter::await_suspend(Routine::Handle h) {
  Engine* e = Engine::Current();
  // An awaited routine copies its parent's entry number, so a wait at any depth is recorded on the
  // top routine's entry.
  if (e) e->routines().Suspend(h.promise().entry, h, *this);
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return 0;
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[index];
  e = Entry{};
  e.slot = owner.slot();
  e.ownerId = owner.GetInstanceID();
  e.serial = ++serial_;
  // The scheduler owns the coroutine from here on, and Finish destroys it.
  e.top = routine.Release();
  e.leaf = e.top;
  e.alive = true;
  e.top.promise().entry = index;
  byOwner_[e.ownerId].push_back(index);
  // Serial 7 at index 2 gives 7 in the high half and 3 in the low half. Adding one keeps the id
  // from ever being 0, which means none.
  RoutineId id = (static_cast<uint64_t>(e.serial) << 32) | (index + 1);
  // Runs up to the first wait right away, so the routine may already be over when its id is
  // returned.
  Resume(index);
  return id;
}

void RoutineScheduler::Suspend(uint32_t entry, Routine::Handle leaf, const Wait::Awaiter& w) {
  if (entry >= entries_.size() || !entries_[entry].alive) return;
  Engine* eng = Engine::Current();
  const TimeState& t = eng->time();
  Entry& e = entries_[entry];
  // The innermost routine is the one to resume; when it ends, its final awaiter hands control to
  // its parent.
  e.leaf = leaf;
  e.kind = w.kind;
  e.frame = t.frameCount;
  e.fixedStep = t.fixedStepCount;
  e.predicate = w.predicate;
  e.wake = w.kind == Wait::Kind::Realtime ? t.unscaledTime + w.seconds : t.time + w.seconds;
}

bool RoutineScheduler::Due(const Entry& e) const {
  const TimeState& t = Engine::Current()->time();
  // A wait of zero seconds begun in frame 40 is refused until frame 41. End-of-frame and
  // fixed-step waits are exempt, since their moment can still come in the same frame.
  if (t.frameCount <= e.frame && e.kind != Wait::Kind::EndOfFrame && e.kind != Wait::Kind::FixedStep) return false;
  switch (e.kind) {
    case Wait::Kind::Seconds:
      return t.time + kTimeSlack >= e.wake;
    case Wait::Kind::Realtime:
      return t.unscaledTime + kTimeSlack >= e.wake;
    case Wait::Kind::NextFrame:
      return true;
    case Wait::Kind::EndOfFrame:
      return t.frameCount >= e.frame;
    case Wait::Kind::FixedStep:
      return t.fixedStepCount > e.fixedStep;
    case Wait::Kind::Until:
      return !e.predicate || e.predicate();
  }
  return false;
}

void RoutineScheduler::RunKind(bool onlyKind, Wait::Kind kind) {
  due_.clear();
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.alive) continue;
    bool frameKind = e.kind != Wait::Kind::EndOfFrame && e.kind != Wait::Kind::FixedStep;
    if (onlyKind ? e.kind != kind : !frameKind) continue;
    if (e.kind == Wait::Kind::Until) continue;  // predicates are asked one by one below
    if (Due(e)) due_.push_back(i);
  }
  // Predicates run in order too, each at most once a frame.
  if (!onlyKind)
    for (uint32_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].alive && entries_[i].kind == Wait::Kind::Until) due_.push_back(i);
  std::vector<uint32_t> batch;
  // Worked from a local list so that a pass started by a resumed routine can't clear the one being
  // walked.
  batch.swap(due_);
  for (uint32_t i : batch) {
    if (i >= entries_.size() || !entries_[i].alive) continue;
    // Asked just before its own turn, a condition sees what routines earlier in the batch have
    // changed.
    if (entries_[i].kind == Wait::Kind::Until) {
      if (Engine::Current()->time().frameCount <= entries_[i].frame) continue;
      bool ready = true;
      Guarded("Routine", "wait condition", [&] { ready = !entries_[i].predicate || entries_[i].predicate(); });
      if (!ready) continue;
    }
    Resume(i);
  }
  if (due_.empty()) due_.swap(batch);
}

void RoutineScheduler::RunFrame() { RunKind(false, Wait::Kind::NextFrame); }

void RoutineScheduler::Resume(uint32_t index) {
  Entry& e = entries_[index];
  ObjectRegistry* reg = ObjectRegistry::Current();
  auto* owner = static_cast<Component*>(reg ? reg->Lookup(e.slot, e.ownerId) : nullptr);
  if (!owner || owner->IsDestroyed()) {
    Finish(index);
    return;
  }
  Routine::Handle leaf = e.leaf;
  // Together with the frame number below, this never comes due, so only a wait recorded during the
  // resume can wake the entry through a pass.
  e.kind = Wait::Kind::NextFrame;
  e.frame = UINT64_MAX;  // a wait inside sets it again
  e.running = true;
  leaf.resume();
  Entry& after = entries_[index];  // the routine may have started others and moved the table
  after.running = false;
  if (after.alive && (after.stopRequested || after.top.done())) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
  Entry& e = entries_[index];
  if (!e.alive) return;
  if (e.running) {  // never destroy a frame that is executing: finish when it suspends
    e.stopRequested = true;
    return;
  }
  e.alive = false;
  e.stopRequested = false;
  if (auto it = byOwner_.find(e.ownerId); it != byOwner_.end()) {
    auto& list = it->second;
    // The last index fills the gap, so order is lost: removing 4 from 4, 7, 9 leaves 9, 7. StopAll
    // sorts for this reason.
    if (auto at = std::find(list.begin(), list.end(), index); at != list.end()) {
      *at = list.back();
      list.pop_back();
    }
    if (list.empty()) byOwner_.erase(it);
  }
  // Destroying the coroutine runs the destructors of its locals, which may call back in here, so
  // the entry is fully retired first and not touched afterwards.
  Routine::Handle top = e.top;
  e.top = {};
  e.leaf = {};
  e.predicate = nullptr;
  free_.push_back(index);
  if (top) top.destroy();  // destroys the chain of awaited routines with it
}

void RoutineScheduler::Stop(RoutineId id) {
  if (id == 0) return;
  uint32_t index = static_cast<uint32_t>(id & 0xffffffffu) - 1;
  uint32_t serial = static_cast<uint32_t>(id >> 32);
  // The serial protects a reused entry: an id with serial 7 does nothing once the entry holds
  // serial 12.
  if (index < entries_.size() && entries_[index].alive && entries_[index].serial == serial) Finish(index);
}

void RoutineScheduler::StopAll(const Component& owner) {
  auto it = byOwner_.find(owner.GetInstanceID());
  if (it == byOwner_.end()) return;
  std::vector<uint32_t> list = it->second;  // Finish edits the owner's list
  std::sort(list.begin(), list.end());      // in the order they were placed, as a walk of the table
  for (uint32_t i : list) Finish(i);
}

void RoutineScheduler::Clear() {
  // A routine that is executing is only marked, and goes when it next suspends or ends.
  for (uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].alive) Finish(i);
}

size_t RoutineScheduler::running() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

}  // namespace engine
