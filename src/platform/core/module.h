// A Module is an engine subsystem (physics, drawing, input, audio, animation) that takes part in
// the frame at its fixed points. Modules are created on first use through Engine::GetModule<T>().
#pragma once

namespace engine {

class Module {
 public:
  virtual ~Module() = default;
  // Lower runs first within a phase.
  virtual int Order() const { return 0; }
  virtual void OnBeginFrame() {}             // input
  virtual void OnFixedStep(float /*dt*/) {}  // after FixedUpdate: world step, contact callbacks
  virtual void OnAnimate(float /*dt*/) {}    // after delayed calls and routines
  virtual void OnDraw() {}                   // after LateUpdate
  virtual void OnEndFrame() {}               // after end-of-frame routines, before frees
  // A single scene load has unloaded every scene and is about to build the next one: settings that
  // each scene makes for itself go back to their defaults, so one game's never leak into another's.
  virtual void OnSingleSceneLoad() {}
};

}  // namespace engine
