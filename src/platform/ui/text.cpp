/*
 * Breaks a UTF-8 string into lines that fit a width and emits one textured quad per line that has
 * something to draw. LinesAt does the breaking in font pixels and caches its last result; the
 * public measuring calls and Populate convert between those pixels and canvas units. Populate
 * picks the pixel size from the on-screen scale, fills in missing line textures and places the
 * block by the alignment. The textures live in the cached lines, so a change of text, pixel size
 * or wrap width discards them with the layout.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/utf8.h"

namespace engine {

namespace {

// Scripts written without spaces break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Words, runs of spaces and single CJK characters: the places a line may break.
std::vector<std::string_view> Tokens(std::string_view s) {
  // The pieces are views into `s` and cover it without gaps, so "ab  cd" gives "ab", the two
  // spaces, and "cd". They are valid only while the caller's string lives.
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    size_t n = 0;
    char32_t c = utf8::DecodeAt(s, i, &n);
    size_t start = i;
    if (c == ' ') {
      while (i < s.size() && s[i] == ' ') ++i;
    } else if (BreaksAnywhere(c)) {
      i += n;
    } else {
      // Starts at the character decoded above, which is neither a space nor a free break, so the
      // word holds at least that one.
      while (i < s.size()) {
        size_t m = 0;
        char32_t d = utf8::DecodeAt(s, i, &m);
        if (d == ' ' || BreaksAnywhere(d)) break;
        i += m;
      }
    }
    out.push_back(s.substr(start, i - start));
  }
  return out;
}

int PixelSizeFor(int fontSize, float scale) {
  float px = std::round(static_cast<float>(fontSize) * scale);
  // Checked before the cast, because converting an infinity or a NaN to int is undefined.
  if (!std::isfinite(px)) return Font::kMinSize;
  return std::clamp(static_cast<int>(px), Font::kMinSize, Font::kMaxSize);
}

}  // namespace

std::vector<Text::Line>& Text::LinesAt(int px, int maxWidth) const {
  // The returned reference points into the cache, so a later call with other inputs replaces the
  // lines behind it.
  if (cache_.pixelSize == px && cache_.maxWidth == maxWidth && cache_.text == text) return cache_.lines;
  Font& font = Font::Default();
  std::vector<Line> lines;
  auto measure = [&](std::string_view s) { return s.empty() ? 0 : font.Measure(s, px).width; };
  std::string_view all = text;
  size_t pos = 0;
  // The `<=` lets a final '\n' produce a last empty line: "a\n" gives "a" and "". An empty text
  // gives one empty line.
  while (pos <= all.size()) {
    size_t nl = all.find('\n', pos);
    std::string_view para = all.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0 || measure(para) <= maxWidth) {
      lines.push_back({std::string(para), measure(para), nullptr});
    } else {
      std::string cur;
      // A single word wider than the line is cut between characters.
      auto cutLong = [&] {
        // Stops at one character, which cannot be cut further and is kept even when it is wider
        // than the line.
        while (measure(cur) > maxWidth && utf8::Length(cur) > 1) {
          size_t i = 0;
          std::string head;
          while (i < cur.size()) {
            size_t n = utf8::CharLength(cur, i);
            // The first character is taken without measuring, so each pass uses up some of `cur`
            // and the loop ends.
            if (!head.empty() && measure(head + cur.substr(i, n)) > maxWidth) break;
            head += cur.substr(i, n);
            i += n;
          }
          lines.push_back({head, measure(head), nullptr});
          cur = cur.substr(i);
        }
      };
      for (std::string_view tok : Tokens(para)) {
        std::string next = cur + std::string(tok);
        // An empty line accepts any token, however wide; cutLong then splits it if needed.
        if (cur.empty() || measure(next) <= maxWidth) {
          cur = std::move(next);
        } else {
          while (!cur.empty() && cur.back() == ' ') cur.pop_back();
          lines.push_back({cur, measure(cur), nullptr});
          // A run of spaces that does not fit is dropped at the break, so the next line does not
          // begin with it.
          cur = tok.front() == ' ' ? std::string() : std::string(tok);
        }
        cutLong();
      }
      if (!cur.empty()) lines.push_back({cur, measure(cur), nullptr});
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  // The new lines carry no textures yet; replacing the cache releases its hold on the old ones.
  cache_ = {text, px, maxWidth, std::move(lines)};
  return cache_.lines;
}

std::vector<std::string> Text::LayoutLines(float width) const {
  std::vector<std::string> out;
  int px = PixelSizeFor(fontSize, 1);
  for (const Line& l : LinesAt(px, wrap && width > 0 ? static_cast<int>(width) : 0)) out.push_back(l.text);
  return out;
}

float Text::LineWidth(std::string_view s, float screenScale) const {
  if (s.empty() || fontSize <= 0 || !(screenScale > 1e-4f) || !std::isfinite(screenScale)) return 0;
  const int px = PixelSizeFor(fontSize, screenScale);
  // Measured at the raster size, then scaled back: at font size 24 and a raster size of 48, 100
  // pixels are 50 canvas units.
  return static_cast<float>(Font::Default().Measure(s, px).width) * static_cast<float>(fontSize) /
         static_cast<float>(px);
}

Vector2 Text::PreferredSize(float maxWidth) const {
  int px = PixelSizeFor(fontSize, 1);
  const auto& lines = LinesAt(px, wrap && maxWidth > 0 ? static_cast<int>(maxWidth) : 0);
  int w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  // Measured at scale 1. Empty lines count in the height, so an empty text is still one line high.
  float lh = static_cast<float>(Font::Default().LineHeight(px)) * lineSpacing;
  return {static_cast<float>(w), lh * static_cast<float>(lines.size())};
}

void Text::Populate(UiDrawList& out, const Matrix2D& toScreen) {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty() || fontSize <= 0) return;
  Font& font = Font::Default();
  if (!font.ok()) return;
  // The determinant is the factor by which areas grow, so its root is the length scale: doubling
  // both axes gives 4, hence 2. A mirrored matrix has a negative one, hence the fabs.
  float scale = std::sqrt(std::fabs(toScreen.Determinant()));
  if (!(scale > 1e-4f) || !std::isfinite(scale)) return;
  int px = PixelSizeFor(fontSize, scale);
  // Canvas units per rendered pixel.
  float unit = static_cast<float>(fontSize) / static_cast<float>(px);
  Rect r = rt->rect();
  // The wrap width in font pixels: a rectangle 100 wide at 0.5 units per pixel holds 200.
  int maxWidth = wrap ? static_cast<int>(std::floor(r.width / unit)) : 0;
  // Zero would mean no wrapping to LinesAt, so a very narrow rectangle asks for one pixel instead.
  if (wrap && maxWidth <= 0) maxWidth = 1;
  auto& lines = LinesAt(px, maxWidth);
  float lineH = static_cast<float>(font.LineHeight(px)) * unit * lineSpacing;
  float blockH = lineH * static_cast<float>(lines.size());
  int a = static_cast<int>(alignment);
  // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so
  // column 2 and row 1.
  int col = a % 3, row = a / 3;
  // The y axis points up, so this is the block's upper edge and the lines go down from it. The
  // middle row puts half the block above the rectangle's centre.
  float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height * 0.5f + blockH * 0.5f : r.y + blockH;
  Color c = drawColor();
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    if (line.text.empty()) continue;
    // Stored in the cached line, so later draws with the same layout reuse it.
    if (!line.texture) line.texture = font.Render(line.text, px);
    const Texture2D* tex = line.texture.get();
    if (!tex) continue;
    float w = static_cast<float>(tex->width()) * unit, h = static_cast<float>(tex->height()) * unit;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // A quad is placed by its lower edge, hence the height taken off. Skipped empty lines still
    // use up an index and so keep their gap.
    float y = top - lineH * static_cast<float>(i) - h;
    UiQuad q;
    q.texture = tex;
    q.source = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    q.local = {x, y, w, h};
    q.toScreen = toScreen;
    q.color = c;
    out.Add(q);
  }
}

}  // namespace engine
