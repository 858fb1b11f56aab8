// Builders for UI objects with a plain default look, used by scene builders and tests: each makes
// the object (with its RectTransform) under `parent`, adds the widget and the children it needs
// (a button's label, a slider's fill and handle, a scroll view's viewport and content) and returns
// the widget. Every returned setting can be changed afterwards.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace engine {

class Button;
class Canvas;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class ScrollView;
class Slider;
class Sprite;
class Toggle;

namespace ui {

// A screen-space canvas that scales with the screen against the reference resolution.
Canvas* CreateCanvas(std::string name, Vector2 referenceResolution = {1280, 720}, float matchWidthOrHeight = 0.5f,
                     int sortingOrder = 0);
// A world-space canvas of `size` canvas units; `unitsPerWorldUnit` canvas units make one world unit.
Canvas* CreateWorldCanvas(std::string name, Transform* parent, Vector2 size, float unitsPerWorldUnit = 100);
// A bare rectangle.
RectTransform* CreateRect(std::string name, Transform* parent, Vector2 size, Vector2 anchoredPosition = {});
Image* CreateImage(std::string name, Transform* parent, Vector2 size, Color color = Color::White(),
                   Sprite* sprite = nullptr);
Text* CreateText(std::string name, Transform* parent, std::string text, int fontSize = 24, Color color = Color::White(),
                 TextAnchor alignment = TextAnchor::MiddleCenter, Vector2 size = {300, 40});
Button* CreateButton(std::string name, Transform* parent, std::string label, Vector2 size = {200, 56},
                     int fontSize = 24);
Toggle* CreateToggle(std::string name, Transform* parent, std::string label, Vector2 size = {240, 40});
Slider* CreateSlider(std::string name, Transform* parent, Vector2 size = {300, 30});
Dropdown* CreateDropdown(std::string name, Transform* parent, std::vector<std::string> options,
                         Vector2 size = {240, 44});
InputField* CreateInputField(std::string name, Transform* parent, std::string placeholder, Vector2 size = {300, 48});
// A vertical scroll view with a masked viewport and a content rectangle anchored at the top.
ScrollView* CreateScrollView(std::string name, Transform* parent, Vector2 size);
// A text floating in the world (a speech bubble) at a world position, on its own world-space canvas.
Text* CreateWorldText(std::string name, Transform* parent, std::string text, Vector2 worldPosition, int fontSize = 28,
                      Color color = Color::White(), Vector2 size = {300, 60}, float unitsPerWorldUnit = 100);

// The label of a button, toggle or dropdown made above (null when it has none).
Text* LabelOf(const GameObject* widget);

}  // namespace ui
}  // namespace engine
