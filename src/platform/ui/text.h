// Text: a UTF-8 string drawn over its rectangle (Latin, Cyrillic and CJK from the engine's font).
// Lines break at '\n' and, with wrap, at spaces or between CJK characters to fit the width; the
// block is placed by the alignment. Glyphs are rasterized at the on-screen pixel size, so a scaled
// canvas stays sharp. For text in the world (speech bubbles) put a Text on a world-space canvas
// (see CreateWorldText in ui_factory.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"

namespace engine {

class Texture2D;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;

  Text() { raycastTarget = false; }
  void Append(std::string_view more) { text.append(more); }
  // The size the text needs in canvas units (the width is limited when wrapping).
  Vector2 PreferredSize(float maxWidth = 0) const;
  // The lines as they will be drawn for the given width (0: no wrapping).
  std::vector<std::string> LayoutLines(float width) const;
  // The width of one line of `s` in canvas units as drawn at `screenScale` screen pixels per canvas
  // unit (glyphs are rasterized at the on-screen size, so widths follow it).
  float LineWidth(std::string_view s, float screenScale = 1) const;

  void Populate(UiDrawList& out, const Matrix2D& toScreen) override;

 private:
  struct Line {
    std::string text;
    int width = 0;                       // pixels
    std::shared_ptr<Texture2D> texture;  // rendered on first draw; kept while the layout holds
  };
  // Lines at a pixel size, wrapped to maxWidth pixels (0: no wrapping); cached for the last input.
  std::vector<Line>& LinesAt(int pixelSize, int maxWidth) const;
  struct Cache {
    std::string text;
    int pixelSize = 0, maxWidth = -1;
    std::vector<Line> lines;
  };
  // Also keeps the drawn textures alive (to the end of the frame and beyond), whatever the font's
  // own cache lets go of.
  mutable Cache cache_;
};

}  // namespace engine
