// Test components that write what happens to them into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace coretest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Records every lifecycle call as "<label>.<Callback>".
class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)
 public:
  std::string label = "r";
  int value = 0;
  int seenAtStart = -1;
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    seenAtStart = value;
    Log("Start");
  }
  void Update() override { Log("Update"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Log(f ? "Focus" : "Blur"); }
  void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }

 private:
  void Log(const char* what) { Journal().push_back(label + "." + what); }
};

// Counts its destructions, to see when memory is freed.
class Counted : public engine::Component {
  ENGINE_COMPONENT(Counted)
 public:
  static inline int alive = 0;
  Counted() { ++alive; }
  Counted(const Counted& o) : Component(o) { ++alive; }
  ~Counted() override { --alive; }
};

inline int CountOf(const std::string& entry) {
  int n = 0;
  for (auto& e : Journal())
    if (e == entry) ++n;
  return n;
}

}  // namespace coretest
