// Texture2D: an RGBA8 picture that always lives on the CPU. Pixel rows are counted from the
// bottom (row 0 is the bottom row). Changes become visible to drawing after Apply(), which only
// marks the texture: the renderer uploads it at most once per frame, just before drawing.
// Reads outside the edge follow the wrap mode and never leave the pixel array; writes outside it
// are ignored.
//
// Ownership: see platform/resources/asset_store.h. Create() keeps the texture in the engine's asset store until
// engine::Destroy; CreateShared() makes one that lives as long as its shared_ptrs (caches).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };
// The one pixel layout: 8-bit R, G, B, A in memory order (SDL_PIXELFORMAT_RGBA32).
enum class TextureFormat { RGBA32 };

namespace detail {
struct GpuTexture;  // the renderer's copy; owned by the texture, made by the render module

// Leaves elements made without a value unwritten, so a pixel array that is about to be copied into
// is not filled first (Color32 is not a trivial type, which makes std::vector fill it element by
// element).
template <class T>
struct PixelAllocator : std::allocator<T> {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
}  // namespace detail

// A texture's pixels, bottom row first. Grown without a value (PixelArray(n), resize(n)) it holds
// unwritten pixels: pass a colour or overwrite them all.
using PixelArray = std::vector<Color32, detail::PixelAllocator<Color32>>;

class Texture2D : public Object {
 public:
  static constexpr int kMaxSize = 8192;

  // Sizes are clamped to 1..kMaxSize. Pixels start transparent black.
  // keep false: registered for Refs only, the texture lives as long as its shared_ptrs (owners that
  // free their copies themselves, such as the damaged-sprite registry).
  static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {}, bool mipChain = false,
                                           bool keep = true);
  static std::shared_ptr<Texture2D> CreateShared(int width, int height, std::string name = {});
  // A new texture with the same pixels and settings (not yet uploaded).
  std::shared_ptr<Texture2D> Clone(std::string name = {}) const;
  // The same with or without a mip chain; the pixels are written once (copies made in bulk).
  std::shared_ptr<Texture2D> Clone(std::string name, bool mipChain, bool keep = true) const;

  Texture2D(int width, int height, bool mipChain = false);  // use Create
 private:
  struct CloneKey {
    explicit CloneKey() = default;
  };

 public:
  // Clone's: copies pixels and settings (public only so that one allocation holds the texture and
  // its count; the key keeps it Clone's).
  Texture2D(const Texture2D& source, bool mipChain, CloneKey);
  ~Texture2D() override;
  // A copy would share the renderer's copy of the pixels: use Clone().
  Texture2D(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return TextureFormat::RGBA32; }
  int mipmapCount() const { return mipCount_; }
  TextureWrapMode wrapMode() const { return wrapU_; }
  TextureWrapMode wrapModeU() const { return wrapU_; }
  TextureWrapMode wrapModeV() const { return wrapV_; }
  void set_wrapMode(TextureWrapMode m) { wrapU_ = wrapV_ = m; }
  void set_wrapModeU(TextureWrapMode m) { wrapU_ = m; }
  void set_wrapModeV(TextureWrapMode m) { wrapV_ = m; }
  FilterMode filterMode() const { return filter_; }
  void set_filterMode(FilterMode f) { filter_ = f; }
  int anisoLevel() const { return aniso_; }
  void set_anisoLevel(int level) { aniso_ = std::clamp(level, 0, 16); }

  // Single pixels (x to the right, y up from the bottom row).
  Color32 GetPixel32(int x, int y) const { return pixels_[Index(x, y)]; }
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  // Bilinear read at normalized coordinates (0,0) bottom-left, (1,1) top-right; wraps like GetPixel.
  Color GetPixelBilinear(float u, float v) const;
  void SetPixel32(int x, int y, Color32 c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = c;
  }
  void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32(c)); }

  // Whole array, bottom row first. Setters want exactly width*height values (else a warning and no
  // change).
  const PixelArray& GetPixels32() const { return pixels_; }
  std::vector<Color> GetPixels() const;
  bool SetPixels32(std::span<const Color32> pixels);
  bool SetPixels(std::span<const Color> pixels);
  // A block; the part outside the texture is read by wrap mode / skipped on writes.
  std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
  bool SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
  void Fill(Color32 c);
  // Direct access for bulk painters; call Apply() afterwards like after any change.
  std::span<Color32> MutablePixels() { return pixels_; }

  // New size, pixels cleared.
  void Reinitialize(int width, int height);

  // Marks the pixels for upload before the next draw (several calls in a frame upload once).
  void Apply() { ++updateCount_; }
  // Counts Apply() calls: drawing and composite caches compare it to see new pixels.
  uint64_t updateCount() const { return updateCount_; }

  // Render module internals.
  detail::GpuTexture* gpu() const { return gpu_.get(); }
  void SetGpu(std::shared_ptr<detail::GpuTexture> g) const { gpu_ = std::move(g); }

 private:
  size_t Index(int x, int y) const;
  int width_, height_;
  int mipCount_ = 1;
  TextureWrapMode wrapU_ = TextureWrapMode::Repeat, wrapV_ = TextureWrapMode::Repeat;
  FilterMode filter_ = FilterMode::Bilinear;
  int aniso_ = 1;
  PixelArray pixels_;
  uint64_t updateCount_ = 1;  // a new texture needs its first upload
  mutable std::shared_ptr<detail::GpuTexture> gpu_;
};

}  // namespace engine
