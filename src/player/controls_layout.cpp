/*
 * Applies, edits and stores the places and sizes of the on-screen controls. PositionButton notes a
 * control's design place, then replaces it from the player prefs if the stored version matches.
 * The editor's Start copies the design places to design_ before calling it, and ResetPositions
 * puts them back. A drag runs through StartMoveButton, DragButton and StopMoveButton, which share
 * idSelected, -1 when no control is held. Moves and resizes change only the objects until
 * SavePositions writes them.
 */
#include "player/controls_layout.h"

#include <cmath>

#include "platform/audio/audio_module.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "save/player_prefs_file.h"

namespace game {

namespace {
// Stored positions beyond this (canvas units from the anchor) are not a layout but damage.
constexpr float kFarOff = 4000;
constexpr float kMinScale = 0.5f, kMaxScale = 3.0f;

bool Sane(engine::Vector3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kFarOff && std::fabs(p.y) < kFarOff;
}

std::string ScaleKey(const std::string& name) { return name + ".scale"; }
}  // namespace

float EditorControlls::Snap(float value, int grid) {
  if (grid <= 0) return value;
  // With grid 10, 25 becomes 20 and 35 becomes 40.
  return static_cast<float>(std::nearbyint(value / static_cast<float>(grid))) * static_cast<float>(grid);
}

void EditorControlls::PositionButton(engine::RectTransform* button, int version) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  // Slots fill from the front, so a known name is met before a free slot. Once all are taken by
  // other names, a new one is not recorded.
  for (AnchoredPositionButton& slot : startDefaultPosition)
    if (slot.name.empty() || slot.name == name) {
      slot.name = name;
      slot.anchoredPosition = button->anchoredPosition;
      break;
    }
  // With no saved version this reads 0, so version 1 keeps the design layout.
  if (version != PlayerPrefsFile::GetInt(kVersionKey, 0)) return;
  const engine::Vector2 at = button->anchoredPosition;
  // The current place is the default, so a control missing from the store stays put.
  const engine::Vector3 stored = PlayerPrefsFile::GetVector3(name, {at.x, at.y, 0});
  if (Sane(stored))
    button->anchoredPosition = {stored.x, stored.y};
  else
    engine::Log::Warning("Controls layout: the stored place of '" + name + "' is unusable; the design place stays");
  float s = PlayerPrefsFile::GetFloat(ScaleKey(name), 1);
  if (!std::isfinite(s) || s > kMaxScale) {
    engine::Log::Warning("Controls layout: the stored size of '" + name + "' is unusable; 1 is used");
    s = 1;
  }
  // Small sizes are raised, not refused: a stored 0.1 becomes 0.5, while a stored 5 was already
  // turned into 1.
  s = std::max(kMinScale, s);
  button->transform()->SetLocalScale({s, s, 1});
}

void ButtonsControll::Awake() {
  for (const auto& ref : buttons) EditorControlls::PositionButton(ref.Get(), version);
  buttons.clear();
}

void EditorControlls::Start() {
  if (engine::Button* b = reset.Get()) b->onClick.AddListener(this, &EditorControlls::ResetPositions);
  if (engine::Button* b = resize.Get()) b->onClick.AddListener(this, &EditorControlls::ResizeButtons);
  if (engine::Button* b = save.Get()) b->onClick.AddListener(this, &EditorControlls::SavePositions);
  design_.clear();
  for (const auto& ref : buttons) {
    engine::RectTransform* r = ref.Get();
    // An empty handle still gets an entry, so design_ and buttons share their indexes.
    design_.push_back(r ? r->anchoredPosition : engine::Vector2{});
    if (r) EditorControlls::PositionButton(r, version);
  }
  // The first control stands for all: ResizeButtons goes on from its size.
  if (!buttons.empty())
    if (engine::RectTransform* r = buttons.front().Get()) currentScale = r->transform()->localScale().x;
}

void EditorControlls::OnEnable() {
  audioVolume_ = engine::AudioListener::volume();
  engine::AudioListener::set_volume(0);
}

void EditorControlls::OnDisable() {
  // If the sound was already off in OnEnable, nothing is written back.
  if (audioVolume_ != engine::AudioListener::volume() && audioVolume_ != 0)
    engine::AudioListener::set_volume(audioVolume_);
}

void EditorControlls::ResizeButtons() {
  // Tenths, so the cycle 0.8, 0.9 ... 1.4 holds exactly however often it goes round.
  currentScale = std::nearbyint((currentScale + 0.1f) * 10) / 10;
  // The margin absorbs float error at 1.4; the next step, 1.5, wraps to 0.8.
  if (currentScale > 1.4f + 1e-4f) currentScale = 0.8f;
  for (const auto& ref : buttons)
    if (engine::RectTransform* r = ref.Get()) r->transform()->SetLocalScale({currentScale, currentScale, 1});
}

void EditorControlls::ResetPositions() {
  currentScale = 1;
  // Without this key PositionButton no longer matches version 1, until SavePositions writes it
  // again.
  PlayerPrefsFile::DeleteKey(kVersionKey);
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::RectTransform* r = buttons[i].Get();
    if (!r) continue;
    const std::string& name = r->gameObject()->name();
    PlayerPrefsFile::DeleteKey(name);
    PlayerPrefsFile::DeleteKey(ScaleKey(name));
    if (i < design_.size()) r->anchoredPosition = design_[i];
    r->transform()->SetLocalScale({1, 1, 1});
  }
}

void EditorControlls::SavePositions() {
  PlayerPrefsFile::SetInt(kVersionKey, version);
  for (const auto& ref : buttons) {
    engine::RectTransform* r = ref.Get();
    if (!r) continue;
    const std::string& name = r->gameObject()->name();
    // Controls that were never dragged may be off the grid, so all are snapped before storing.
    r->anchoredPosition = {Snap(r->anchoredPosition.x, sizeGrid), Snap(r->anchoredPosition.y, sizeGrid)};
    PlayerPrefsFile::SetVector3(name, {r->anchoredPosition.x, r->anchoredPosition.y, 0});
    PlayerPrefsFile::SetFloat(ScaleKey(name), r->transform()->localScale().x);
  }
  if (!PlayerPrefsFile::Save()) engine::Log::Warning("Controls layout: the layout could not be saved");
}

engine::Vector2 EditorControlls::Pointer(const engine::PointerEventData& data) const {
  const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
  // Pointer positions are pixels and anchored positions canvas units: at scale 2, pixel 300 is
  // unit 150.
  const float scale = canvas && canvas->scaleFactorInUse() > 0 ? canvas->scaleFactorInUse() : 1.0f;
  return data.position * (1.0f / scale);
}

void EditorControlls::StartMoveButton(const engine::PointerEventData& data) {
  idSelected = -1;
  const engine::GameObject* hit = data.pointerPressRaycast.Get();
  for (size_t i = 0; i < buttons.size() && hit; ++i) {
    engine::RectTransform* r = buttons[i].Get();
    if (!r) continue;
    // The press may land on a child of the control, so the walk climbs until it meets the control
    // itself.
    for (const engine::GameObject* g = hit; g; g = g->parent())
      if (g == r->gameObject()) {
        idSelected = static_cast<int>(i);
        // Keeping the offset stops the control from jumping to the finger. A control at 100
        // pressed at 130 stores -30; dragging to 157 gives 127, which snaps to 130.
        slidePositionDrag_ = r->anchoredPosition - Pointer(data);
        if (engine::Transform* parent = r->transform()->parent())
          r->transform()->SetSiblingIndex(parent->childCount() - 1);  // in front of the others
        return;
      }
  }
}

void EditorControlls::DragButton(const engine::PointerEventData& data) {
  if (idSelected < 0 || idSelected >= static_cast<int>(buttons.size())) return;
  engine::RectTransform* r = buttons[static_cast<size_t>(idSelected)].Get();
  if (!r) return;
  const engine::Vector2 at = Pointer(data) + slidePositionDrag_;
  r->anchoredPosition = {Snap(at.x, sizeGrid), Snap(at.y, sizeGrid)};
}

void EditorControlls::StopMoveButton() { idSelected = -1; }

}  // namespace game
