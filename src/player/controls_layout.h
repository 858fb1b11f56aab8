// The layout of the on-screen controls. Every level applies the player's stored layout to its
// control buttons when it starts (ButtonsControll, through EditorControlls::PositionButton), and the
// layout editor (EditorControlls) lets the player drag the controls on a grid, cycle their size
// through 0.8 .. 1.4, put them back and save. The store keeps "versionEditorControlls", each
// control's anchored position under its object name and its size under name + ".scale"; a layout
// saved for another version is ignored, and stored values that are not finite or lie far outside
// the screen are ignored too (the design layout stays).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Button;
}

namespace game {

struct AnchoredPositionButton {
  std::string name;
  engine::Vector2 anchoredPosition{};
};

class EditorControlls : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
  ENGINE_COMPONENT(EditorControlls)
 public:
  static constexpr const char* kVersionKey = "versionEditorControlls";
  // The layout designed for each control, recorded by name when a level applies the stored one.
  static inline std::array<AnchoredPositionButton, 10> startDefaultPosition{};
  static void PositionButton(engine::RectTransform* button, int version);
  static void ResetStatics() { startDefaultPosition = {}; }

  int version = 1;
  int sizeGrid = 10;
  std::vector<engine::Ref<engine::RectTransform>> buttons;  // the controls to edit (handles)
  engine::Ref<engine::Button> reset, resize, save;
  float currentScale = 1;
  int idSelected = -1;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void ResizeButtons();
  void ResetPositions();
  void SavePositions();
  void StartMoveButton(const engine::PointerEventData& data);
  void DragButton(const engine::PointerEventData& data);
  void StopMoveButton();
  void OnPointerDown(engine::PointerEventData& e) override { StartMoveButton(e); }
  void OnDrag(engine::PointerEventData& e) override { DragButton(e); }
  void OnPointerUp(engine::PointerEventData&) override { StopMoveButton(); }
  // Nearest multiple of the grid, halves to the even multiple.
  static float Snap(float value, int grid);

 private:
  engine::Vector2 Pointer(const engine::PointerEventData& data) const;
  std::vector<engine::Vector2> design_;
  engine::Vector2 slidePositionDrag_{};
  float audioVolume_ = 1;
};

// Applies the stored layout to a level's controls once, when the level starts.
class ButtonsControll : public engine::Component {
  ENGINE_COMPONENT(ButtonsControll)
 public:
  int version = 1;
  std::vector<engine::Ref<engine::RectTransform>> buttons;
  void Awake() override;
};

}  // namespace game
