/*
 * Gives components their link to the owner object, the enabled switch, calls of methods by name
 * and routines. Most work is passed to the current engine's schedulers, and without an engine
 * those requests do nothing. Method names are turned into indexes through Methods(), and the
 * schedulers are given the index. Enable callbacks go through the engine, which keeps them paired.
 */
#include "platform/core/component.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/guard.h"
#include "platform/core/log.h"
#include "platform/core/scheduler.h"

namespace engine {

Component::~Component() = default;

InvokeState& Component::EnsureInvokeState() {
  if (!invokes_) invokes_ = std::make_unique<InvokeState>();
  return *invokes_;
}

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::objectName() const {
  // Returned by reference, so the empty name must outlive the call.
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && owner_ && owner_->activeInHierarchy();
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Engine* e = Engine::Current();
  // The flag is already stored, so a component not yet awake or on an inactive object gets its
  // OnEnable later from Engine::OnComponentAttached, if it is still enabled then.
  if (!e || IsDestroyed() || !owner_ || !owner_->activeInHierarchy() || !life_.awoken) return;
  if (on)
    e->EnableComponent(*this);
  else
    e->DisableComponent(*this);
}

namespace {
// Returns -1 after a warning for an unknown name; callers must stop there.
int MethodIndex(const Component& c, std::string_view method, const char* what) {
  int i = c.Methods().Find(method);
  if (i < 0)
    Log::Warning(std::string(what) + " method " + c.TypeName() + "." + std::string(method) + " couldn't be called.");
  return i;
}
}  // namespace

void Component::Invoke(std::string_view method, float delay, MethodArg arg) {
  Engine* e = Engine::Current();
  if (!e || IsDestroyed()) return;
  int i = MethodIndex(*this, method, "Trying to Invoke");
  if (i < 0) return;
  if (!std::isfinite(delay)) delay = 0;
  // Due on scaled game time. The period 0 marks a single call, and InvokeRepeating refuses such
  // small rates.
  e->invokes().Schedule(*this, i, e->time().time + delay, 0, std::move(arg));
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  Engine* e = Engine::Current();
  if (!e || IsDestroyed()) return;
  // Written as a negated comparison so that NaN fails it too.
  if (!(repeatRate > 0.00001f) || !std::isfinite(repeatRate)) {
    Log::Error("InvokeRepeating: repeat rate must be above 0.00001");
    return;
  }
  int i = MethodIndex(*this, method, "Trying to Invoke");
  if (i < 0) return;
  if (!std::isfinite(delay)) delay = 0;
  e->invokes().Schedule(*this, i, e->time().time + delay, repeatRate, {});
}

void Component::CancelInvoke(std::string_view method) {
  Engine* e = Engine::Current();
  int i = Methods().Find(method);
  // The index check matters: -1 passed on would cancel every pending call of this component, as
  // the overload below does.
  if (e && i >= 0) e->invokes().Cancel(*this, i);
}

void Component::CancelInvoke() {
  if (Engine* e = Engine::Current()) e->invokes().Cancel(*this, -1);
}

bool Component::IsInvoking(std::string_view method) const {
  Engine* e = Engine::Current();
  int i = Methods().Find(method);
  return e && i >= 0 && e->invokes().IsInvoking(*this, i);
}

bool Component::IsInvoking() const {
  Engine* e = Engine::Current();
  return e && e->invokes().IsInvoking(*this, -1);
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
  int i = MethodIndex(*this, method, "Calling");
  if (i < 0) return false;
  Guarded(TypeName(), method, [&] { Methods().At(i).call(*this, arg); });
  // True means only that the method was found; nothing of its outcome is passed on.
  return true;
}

RoutineId Component::StartRoutine(Routine routine) {
  Engine* e = Engine::Current();
  if (!e || IsDestroyed()) return 0;
  // Only the object's state counts, so a disabled component on an active object may start
  // routines. The id 0 stands for a refused start.
  if (!owner_ || !owner_->activeInHierarchy()) {
    Log::Warning(std::string("Routine couldn't be started because the game object '") + objectName() +
                 "' is inactive!");
    return 0;
  }
  return e->routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (Engine* e = Engine::Current()) e->routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->routines().StopAll(*this);
}

}  // namespace engine
