// The zombie mode's fixed language. Its texts are written in one language, so the language test
// always answers yes. SimpleLocalisation puts its text into the text of its object unless the text
// already holds it, then removes itself; EventSimpleLocalisation fires its event for that language
// when it is created.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/scene_event.h"

namespace game {

class SimpleLocalisation : public engine::Component {
  ENGINE_COMPONENT(SimpleLocalisation)
 public:
  static inline bool english = false;  // not read: the texts have one language
  std::string russian;                 // the text to show
  std::string eng;                     // not read

  static bool isRussia() { return true; }

  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

class EventSimpleLocalisation : public engine::Component {
  ENGINE_COMPONENT(EventSimpleLocalisation)
 public:
  engine::SceneEvent<> russian, english;
  bool invoke = true;

  void Awake() override {
    if (invoke) Invoke();
  }
  void Invoke();
};

}  // namespace game
