// A fresh engine with one screen-space canvas of 1280x720 canvas units on a 1280x720 screen and a
// scripted set of pointers, stepped one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_module.h"

namespace uitest {

class UiFixture : public testing::Test {
 protected:
  UiFixture() {
    ui.SetScreenSizeSource([this] { return screen; });
    ui.SetPointerSource([this](std::vector<engine::UiModule::PointerSample>& out) {
      for (auto& [id, s] : fingers) out.push_back(s);
      for (auto& s : out) s.scroll = 0;
      if (wheel != 0 && !out.empty()) out.front().scroll = wheel;
      wheel = 0;
    });
    canvas = engine::ui::CreateCanvas("Canvas", {1280, 720});
  }

  engine::Transform* root() const { return canvas->transform(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng.Frame(1.0 / 60);
  }
  // Canvas coordinates are screen pixels here: (0, 0) is the centre of the canvas.
  static engine::Vector2 Screen(engine::Vector2 canvasPoint) { return canvasPoint + engine::Vector2{640, 360}; }
  void Down(engine::Vector2 p, int id = 0) {
    fingers[id] = {id, Screen(p), true, 0};
    Step();
  }
  void Move(engine::Vector2 p, int id = 0) {
    fingers[id].position = Screen(p);
    Step();
  }
  void Up(int id = 0) {
    fingers[id].pressed = false;
    Step();
  }
  void Lift(int id) {
    fingers.erase(id);
    Step();
  }
  void Click(engine::Vector2 p, int id = 0) {
    Down(p, id);
    Up(id);
  }
  // A button of 200x100 canvas units at p that counts its clicks.
  engine::Button* CountingButton(const std::string& name, engine::Vector2 p, int& clicks,
                                 engine::Transform* parent = nullptr) {
    engine::Button* b = engine::ui::CreateButton(name, parent ? parent : root(), name, {200, 100});
    b->GetComponent<engine::RectTransform>()->anchoredPosition = p;
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }

  engine::Engine eng;
  engine::UiModule& ui = eng.GetModule<engine::UiModule>();
  engine::Vector2 screen{1280, 720};
  std::map<int, engine::UiModule::PointerSample> fingers;
  float wheel = 0;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
