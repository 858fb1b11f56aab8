// RectMask: clips the drawing and the pointer hits of its descendants to its own rectangle (the
// screen-aligned box around it). A scroll view's viewport carries one.
#pragma once

#include "platform/core/component.h"

namespace engine {

class RectMask : public Component {
  ENGINE_COMPONENT(RectMask)
};

}  // namespace engine
