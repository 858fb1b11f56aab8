// A Module is an engine subsystem (physics, drawing, input, audio, animation) that takes part in
// the frame at its fixed points. Modules are created on first use through Engine::GetModule<T>().
#pragma once

namespace engine {

// Where each module runs within every phase of the frame, lowest first, all in one place.
enum class ModuleOrder : int {
  MainThreadQueue = -1100,  // calls posted from other threads, so the whole frame sees them
  Input = -1000,            // this frame's keys and touches, before anything reads them
  Physics = -100,           // the world steps before the modules that read poses
  Default = 0,              // host, audio, preferences, assets, animation
  Ui = 100,                 // routes pointers and submits its overlay after the world moved
  Render = 1000,            // draws last
};

class Module {
 public:
  virtual ~Module() = default;
  virtual ModuleOrder Order() const { return ModuleOrder::Default; }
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
