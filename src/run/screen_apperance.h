// ScreenApperance: the scene's full-screen fader, stepped with the physics. Enter fades it to
// transparent (then it hides and tells every active object through IScreenApperance); Exit fades it
// to opaque (then IScreenApperanceExit: a door whose name matches loads its scene). A fade asked for
// by one object is not taken over by another until it is done; the start of a fade-out tells every
// active object through IScreenApperancePlayExit (the player stops).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}

namespace game {

class IScreenApperance {
 public:
  virtual ~IScreenApperance() = default;
  virtual void OnScreenApperance(const std::string& nameObject) = 0;
};

class IScreenApperanceExit {
 public:
  virtual ~IScreenApperanceExit() = default;
  virtual void OnScreenExit(const std::string& nameObject) = 0;
};

class IScreenApperancePlayExit {
 public:
  virtual ~IScreenApperancePlayExit() = default;
  virtual void OnScreenPlayExit(const std::string& nameObject) = 0;
};

class ScreenApperance : public engine::Component {
  ENGINE_COMPONENT(ScreenApperance)
 public:
  enum class Action { None = 0, Enter = 1, Exit = 2 };
  static inline engine::Ref<ScreenApperance> main;
  static inline std::string nameObject;

  Action action = Action::Enter;
  float time = 1;  // seconds for a full fade

  void Start() override;
  void FixedUpdate() override { Step(); }
  void OnDestroy() override;

  void PlayEnter(std::string_view name);
  void PlayExit(std::string_view name);
  float alpha() const;

  static void ResetStatics() {
    main = nullptr;
    nameObject.clear();
  }

 private:
  void Step();
  bool Accepts(std::string_view name) const { return nameObject.empty() || nameObject == name; }
  engine::Ref<engine::Image> image_;
};

}  // namespace game
