/*
 * Turns UTF-8 text into cached textures and answers size queries. Each pixel size used gets its
 * own open SDL_ttf font, kept until the Font is destroyed. Render looks in the cache first, and on
 * a miss cleans the text, rasterizes it and stores the result. cache_ and lru_ hold the same keys
 * and must change together. When the constructor cannot open the font, ok_ stays false and
 * rendering returns null while measurements return zero.
 */
#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/log.h"
#include "platform/render/texture_io.h"

namespace engine {

namespace {
const char* const kFontPlaces[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy-microhei/wqy-microhei.ttc",
    "/usr/local/share/fonts/wqy-microhei.ttc",
};
// Without the game's font, text still shows in Latin and Cyrillic.
const char* const kFallbackPlaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

// The numbers come first, each closed by a colon, so colons inside the text cannot make two
// different requests share a key.
std::string CacheKey(std::string_view text, int size, int wrap) {
  std::string k = std::to_string(size) + ":" + std::to_string(wrap) + ":";
  k.append(text);
  return k;
}
}  // namespace

std::string Font::SanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = p[i];
    if (c == 0) {
      ++i;
      continue;
    }
    // The lead byte gives the length: 0xE4 >> 4 is 0xE, so three bytes. A stray continuation byte
    // such as 0x80 gets 0 and counts as broken.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool good = len > 0 && i + len <= n;
    for (size_t k = 1; good && k < len; ++k) good = (p[i + k] & 0xC0) == 0x80;
    if (good && len > 1) {
      // Overlong forms, surrogates and values past U+10FFFF are broken too.
      uint32_t cp = c & (0x7F >> len);
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
      // Indexed by length, the smallest code point that needs that many bytes. C0 80 decodes to 0,
      // below 0x80, so it is rejected as overlong.
      static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      good = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (good) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      // Only one byte is skipped, so valid text right after a broken sequence survives: E4 B8 41
      // becomes two U+FFFD and then "A".
      out.append("\xEF\xBF\xBD");
      ++i;
    }
  }
  return out;
}

std::optional<std::filesystem::path> Font::FindDefaultFile() {
  // The error_code overload makes a place that cannot be examined count as absent instead of
  // throwing.
  std::error_code ec;
  for (const char* p : kFontPlaces)
    if (std::filesystem::is_regular_file(p, ec)) return std::filesystem::path(p);
  for (const char* p : kFallbackPlaces)
    if (std::filesystem::is_regular_file(p, ec)) {
      Log::Warning(std::string("Font: WenQuanYi Micro Hei is not installed (package fonts-wqy-microhei); using ") + p);
      return std::filesystem::path(p);
    }
  return std::nullopt;
}

Font& Font::Default() {
  // Runs once and is never deleted, so references to it stay valid through program exit. If no
  // file was found, the font exists but ok() is false.
  static Font* font = [] {
    auto file = FindDefaultFile();
    if (!file) Log::Error("Font: no font file found; install fonts-wqy-microhei");
    return new Font(file.value_or(std::filesystem::path{}));
  }();
  return *font;
}

Font::Font(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Font: cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  // Opening one size up front tests the file, so later calls can rely on ok_.
  ok_ = Sized(16) != nullptr;
}

Font::~Font() {
  ClearCache();
  for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

TTF_Font* Font::Sized(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file_.string().c_str(), pixelSize);
  // A failed open is not remembered, so the next request for this size tries again.
  if (!f) {
    Log::Error("Font: cannot open " + file_.string() + ": " + TTF_GetError());
    return nullptr;
  }
  sizes_[pixelSize] = f;
  return f;
}

std::shared_ptr<Texture2D> Font::Render(std::string_view utf8, int pixelSize, int wrapWidth) {
  if (!ok_ || utf8.empty()) return nullptr;
  // Clamping before the key is built lets sizes 0 and 1 share one entry, and a negative wrap width
  // means a single line.
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  wrapWidth = std::clamp(wrapWidth, 0, Texture2D::kMaxSize);
  const std::string key = CacheKey(utf8, pixelSize, wrapWidth);
  if (auto it = cache_.find(key); it != cache_.end()) {
    // splice moves the node without invalidating iterators, so the one stored in the entry stays
    // correct.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.texture;
  }
  TTF_Font* f = Sized(pixelSize);
  if (!f) return nullptr;
  const std::string text = SanitizeUtf8(utf8);
  // Text made only of NUL bytes passes the first check but is empty once cleaned.
  if (text.empty()) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = wrapWidth > 0
                       ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                       : TTF_RenderUTF8_Blended(f, text.c_str(), white);
  if (!s) {
    Log::Warning(std::string("Font: cannot draw text: ") + TTF_GetError());
    return nullptr;
  }
  auto tex = TextureFromSurface(s, "text", false);
  // Freed before the texture is checked, so the failure path does not leak the surface.
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  tex->set_wrapMode(TextureWrapMode::Clamp);
  lru_.push_front(key);
  cache_[key] = {tex, lru_.begin()};
  while (cache_.size() > kCacheEntries) {
    // The map entry goes first because its key is read from the list node that pop_back destroys.
    // The newest entry is at the front, so it is not the one dropped.
    cache_.erase(lru_.back());
    lru_.pop_back();
  }
  return tex;
}

TextExtent Font::Measure(std::string_view utf8, int pixelSize) {
  if (!ok_ || utf8.empty()) return {};
  TTF_Font* f = Sized(pixelSize);
  if (!f) return {};
  int w = 0, h = 0;
  // Cleaned the same way as in Render, so replaced bytes count towards the width.
  if (TTF_SizeUTF8(f, SanitizeUtf8(utf8).c_str(), &w, &h) != 0) return {};
  return {w, h};
}

int Font::LineHeight(int pixelSize) {
  TTF_Font* f = ok_ ? Sized(pixelSize) : nullptr;
  return f ? TTF_FontLineSkip(f) : 0;
}

int Font::Ascent(int pixelSize) {
  TTF_Font* f = ok_ ? Sized(pixelSize) : nullptr;
  return f ? TTF_FontAscent(f) : 0;
}

void Font::ClearCache() {
  cache_.clear();
  lru_.clear();
}

}  // namespace engine
