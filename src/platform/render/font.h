// Font: text rasterization over SDL2_ttf. Renders UTF-8 (Latin, Cyrillic, CJK with the game's
// font, WenQuanYi Micro Hei) into white, anti-aliased textures that drawing tints, and measures
// text. Rendered textures are cached by (text, pixel size, wrap width); the cache keeps the most
// recently used entries and lets go of the rest (a texture lives on while someone holds it).
// Invalid UTF-8 is drawn with U+FFFD in place of the broken bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextExtent {
  int width = 0, height = 0;
  constexpr bool operator==(const TextExtent&) const = default;
};

class Font {
 public:
  static constexpr int kMinSize = 1, kMaxSize = 512;
  static constexpr size_t kCacheEntries = 512;

  // The game's font, opened on first use (process-wide).
  static Font& Default();
  // The first of the known install places of WenQuanYi Micro Hei, else a fallback font.
  static std::optional<std::filesystem::path> FindDefaultFile();

  explicit Font(std::filesystem::path file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& file() const { return file_; }

  // White text on transparent pixels; wrapWidth > 0 breaks lines at that many pixels.
  // Null for empty text or when the font cannot be used.
  std::shared_ptr<Texture2D> Render(std::string_view utf8, int pixelSize, int wrapWidth = 0);
  // Size in pixels of the single-line text as Render would draw it.
  TextExtent Measure(std::string_view utf8, int pixelSize);
  int LineHeight(int pixelSize);
  int Ascent(int pixelSize);

  size_t cachedCount() const { return cache_.size(); }
  void ClearCache();

  // Replaces broken UTF-8 sequences with U+FFFD and drops NUL bytes.
  static std::string SanitizeUtf8(std::string_view s);

 private:
  TTF_Font* Sized(int pixelSize);
  struct Entry {
    std::shared_ptr<Texture2D> texture;
    std::list<std::string>::iterator lru;
  };
  std::filesystem::path file_;
  bool ok_ = false;
  std::map<int, TTF_Font*> sizes_;
  std::unordered_map<std::string, Entry> cache_;
  std::list<std::string> lru_;  // most recent first
};

}  // namespace engine
