// A small arm rig (Arm / Upper / Lower) with an animator, and a receiver that records the named
// calls animation events make.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace animtest {

// Each call becomes one string of the method name and its argument, so tests can compare order and
// arguments at once.
class EventReceiver : public engine::Component {
  ENGINE_COMPONENT(EventReceiver)
 public:
  std::vector<std::string> calls;
  void Step() { calls.push_back("Step"); }
  void Hit(int n) { calls.push_back("Hit:" + std::to_string(n)); }
  void Say(const std::string& s) { calls.push_back("Say:" + s); }
  // A null reference is logged as "Touch:null", which keeps a call without an object apart from no
  // call at all.
  void Touch(engine::Ref<engine::Object> o) { calls.push_back("Touch:" + (o ? o->name() : std::string("null"))); }
  // Events find methods by these names, so a test controller's "function" text has to match one of
  // them exactly.
  static void DeclareMethods(engine::MethodTable& m) {
    m.Add("Step", &EventReceiver::Step);
    m.Add("Hit", &EventReceiver::Hit);
    m.Add("Say", &EventReceiver::Say);
    m.Add("Touch", &EventReceiver::Touch);
  }
  // Matches whole entries, argument included: "Hit:3" does not count "Hit:4".
  int Count(const std::string& c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }
};

struct ArmRig {
  engine::GameObject* root;
  engine::Transform* upper;
  engine::Transform* lower;
  engine::Animator* animator;
  EventReceiver* receiver;
};

// Curve paths start below the root, so Lower is reached as "Upper/Lower". Animator and receiver
// share the root object.
inline ArmRig MakeArm(std::shared_ptr<const engine::Controller> controller) {
  ArmRig r;
  r.root = engine::GameObject::Create("Arm");
  r.upper = engine::GameObject::Create("Upper", r.root->transform())->transform();
  r.lower = engine::GameObject::Create("Lower", r.upper)->transform();
  r.animator = r.root->AddComponent<engine::Animator>();
  r.receiver = r.root->AddComponent<EventReceiver>();
  r.animator->SetController(std::move(controller));
  return r;
}

// The check is not fatal: after a failed parse the caller still receives null.
inline std::shared_ptr<const engine::Controller> Parse(const std::string& json) {
  auto c = engine::Controller::Parse(json, "test");
  EXPECT_NE(c, nullptr) << json;
  return c;
}

}  // namespace animtest
