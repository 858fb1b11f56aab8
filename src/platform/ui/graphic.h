// Graphic: the base of every UI component that draws (Image, Text). It has a colour, a state tint
// that buttons and other selectables set (the drawn colour is colour × tint), and the flag that
// says whether it catches pointers: a graphic that catches is a hit for the pointer and hides
// whatever lies behind it, even when it is fully transparent.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/draw_list.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }
  Color drawColor() const { return color * stateTint_; }
  RectTransform* rectTransform() const;

  // Adds this graphic's quads. `toScreen` maps this object's local space to screen pixels.
  virtual void Populate(UiDrawList& out, const Matrix2D& toScreen) = 0;
  // A point in local space that hits this graphic (default: inside its rectangle).
  virtual bool HitTest(Vector2 local) const;

 private:
  Color stateTint_ = Color::White();
};

}  // namespace engine
