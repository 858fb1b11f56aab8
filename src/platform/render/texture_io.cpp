/*
 * Moves pictures between SDL surfaces and Texture2D. Loading goes from a resource path through the
 * per-engine cache to image bytes, then to a decoded surface, and ends in TextureFromSurface,
 * which fills the pixels and marks them for upload. Saving runs the other way, through a temporary
 * surface. Both directions reverse the row order, because surfaces store the top row first.
 */
#include "platform/render/texture_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/module.h"
#include "platform/resources/resource_cache.h"

namespace engine {

std::shared_ptr<Texture2D> TextureFromSurface(SDL_Surface* surface, std::string name, bool keep) {
  if (!surface) return nullptr;
  // The conversion makes a new surface, so the caller's stays untouched and still the caller's to
  // free, while rgba must be freed on each way out below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    Log::Error("Texture: cannot convert " + name + ": " + SDL_GetError());
    return nullptr;
  }
  // Checked before the texture is made, because its constructor clamps sizes: a clamped pixel
  // array would be smaller than what the loop below writes.
  if (rgba->w > Texture2D::kMaxSize || rgba->h > Texture2D::kMaxSize || rgba->w <= 0 || rgba->h <= 0) {
    Log::Error("Texture: " + name + " is too large (" + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) + ")");
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  auto t = keep ? Texture2D::Create(rgba->w, rgba->h, std::move(name))
                : Texture2D::CreateShared(rgba->w, rgba->h, std::move(name));
  std::span<Color32> px = t->MutablePixels();
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one, since pitch can be larger than width * 4. With h = 3, texture
    // row 0 reads surface row 2.
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch;
    std::memcpy(&px[static_cast<size_t>(y) * rgba->w], src, static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  t->Apply();
  return t;
}

std::shared_ptr<Texture2D> TextureFromImageBytes(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty()) {
    Log::Error("Texture: " + name + " is empty");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
  // The 1 makes SDL_image close the stream, even when decoding fails.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    Log::Error("Texture: cannot read " + name + ": " + IMG_GetError());
    return nullptr;
  }
  auto t = TextureFromSurface(s, std::move(name));
  SDL_FreeSurface(s);
  return t;
}

std::shared_ptr<Texture2D> LoadTexture(std::string_view resourcePath) {
  // Runs only on a cache miss. A null result is not cached, so a failed path is tried again at the
  // next call.
  return Resources::LoadCached<Texture2D>(resourcePath, [](const std::vector<uint8_t>& bytes, std::string name) {
    return TextureFromImageBytes(bytes, std::move(name));
  });
}

bool SaveTexturePNG(const Texture2D& texture, const std::filesystem::path& file) {
  const int w = texture.width(), h = texture.height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const auto& px = texture.GetPixels32();
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(h - 1 - y) * s->pitch,
                &px[static_cast<size_t>(y) * w], static_cast<size_t>(w) * 4);
  const int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) Log::Error("Texture: cannot write " + file.string() + ": " + IMG_GetError());
  return rc == 0;
}

}  // namespace engine
