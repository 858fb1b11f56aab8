/*
 * Stores a texture as one row-major array of 32-bit colours on the CPU, with reading, writing,
 * sampling and cloning on top. Coordinates outside the image are folded back by the wrap mode of
 * their axis before they index the array. Whole-image and block writes check the colour count
 * first and change nothing on a mismatch. Writing pixels here does not advance the update counter,
 * so callers follow up with Apply for the renderer to upload them; Reinitialize advances it
 * itself.
 */
#include "platform/render/texture.h"

#include <bit>
#include <cstring>

#include "platform/core/log.h"
#include "platform/resources/asset_store.h"

namespace engine {

namespace {
// Zero or negative sizes become 1, so the pixel array has at least one element and wrapping does
// not divide by zero.
int ClampSize(int v) { return std::clamp(v, 1, Texture2D::kMaxSize); }

int Wrap(int i, int n, TextureWrapMode mode) {
  if (i >= 0 && i < n) return i;
  switch (mode) {
    case TextureWrapMode::Repeat: {
      int m = i % n;
      // C++ remainders keep the sign: for n 4, index -1 gives -1, which becomes 3.
      return m < 0 ? m + n : m;
    }
    case TextureWrapMode::Clamp:
      return std::clamp(i, 0, n - 1);
    case TextureWrapMode::Mirror: {
      // Period 2n: 0..n-1 forwards, then n-1..0.
      long period = 2L * n;
      // For n 4 the period is 8: index 4 maps to 3, and -1 becomes 7, then 0.
      long m = i % period;
      if (m < 0) m += period;
      return static_cast<int>(m < n ? m : period - 1 - m);
    }
    case TextureWrapMode::MirrorOnce:
      // Reflects about the lower edge once, then holds the far edge: for n 4, -1 gives 0, -3 gives
      // 2 and -10 gives 3.
      return std::clamp(i < 0 ? -(i + 1) : i, 0, n - 1);
  }
  return 0;
}

// Texel centre convention: u = (x + 0.5) / width.
void BilinearTaps(float u, int n, int& i0, float& t) {
  // For n 4, u 0.5 gives 1.5: texels 1 and 2 in equal parts. At u 0 it gives -0.5, so the first
  // tap is -1 and the wrap mode decides what is read.
  float f = u * static_cast<float>(n) - 0.5f;
  // NaN would pass through the clamp, so it is replaced first.
  if (!std::isfinite(f)) f = 0;
  // Keeps the conversion to int, and the caller's + 1, within range.
  f = std::clamp(f, -1e8f, 1e8f);
  float fl = std::floor(f);
  i0 = static_cast<int>(fl);
  t = f - fl;
}
}  // namespace

Texture2D::Texture2D(int width, int height, bool mipChain)
    : width_(ClampSize(width)),
      height_(ClampSize(height)),
      pixels_(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0)) {
  // Counts the halvings down to 1 from the longer side: 256 gives 9 levels, 100 gives 7.
  if (mipChain) mipCount_ = std::bit_width(static_cast<unsigned>(std::max(width_, height_)));
}

Texture2D::~Texture2D() { ReleaseAssetSlot(*this); }

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name, bool mipChain, bool keep) {
  auto t = std::make_shared<Texture2D>(width, height, mipChain);
  t->set_name(std::move(name));
  if (keep)
    AssetStore::Keep(t);
  else
    AssetStore::RegisterShared(*t);
  return t;
}

std::shared_ptr<Texture2D> Texture2D::CreateShared(int width, int height, std::string name) {
  auto t = std::make_shared<Texture2D>(width, height);
  t->set_name(std::move(name));
  AssetStore::RegisterShared(*t);
  return t;
}

Texture2D::Texture2D(const Texture2D& source, bool mipChain, CloneKey)
    : width_(source.width_),
      height_(source.height_),
      wrapU_(source.wrapU_),
      wrapV_(source.wrapV_),
      filter_(source.filter_),
      aniso_(source.aniso_),
      pixels_(source.pixels_.size()) {
  // The array was already sized from the source in the initialiser list, so this is one bulk copy.
  // The name is not carried over here; Clone sets it.
  std::memcpy(pixels_.data(), source.pixels_.data(), pixels_.size() * sizeof(Color32));
  if (mipChain) mipCount_ = std::bit_width(static_cast<unsigned>(std::max(width_, height_)));
}

std::shared_ptr<Texture2D> Texture2D::Clone(std::string name) const {
  // Passes on whether a mip chain exists, not its length, which the constructor works out again
  // from the size.
  const bool mips = mipCount_ > 1;
  return Clone(std::move(name), mips);
}

std::shared_ptr<Texture2D> Texture2D::Clone(std::string name, bool mipChain, bool keep) const {
  auto t = std::make_shared<Texture2D>(*this, mipChain, CloneKey{});
  t->set_name(name.empty() ? name_ : std::move(name));
  if (keep)
    AssetStore::Keep(t);
  else
    AssetStore::RegisterShared(*t);
  return t;
}

size_t Texture2D::Index(int x, int y) const {
  // Row first, then column: in a texture 4 wide, (1, 2) is element 9.
  return static_cast<size_t>(Wrap(y, height_, wrapV_)) * width_ + Wrap(x, width_, wrapU_);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  int x0, y0;
  float tx, ty;
  BilinearTaps(u, width_, x0, tx);
  BilinearTaps(v, height_, y0, ty);
  Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
  Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
  // Blends along x within both rows by tx, then between the rows by ty.
  return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (Color32 c : pixels_) out.push_back(c.ToColor());
  return out;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  // Requires an exact match, so a failed call leaves the image whole instead of partly
  // overwritten.
  if (pixels.size() != pixels_.size()) {
    Log::Warning("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " colours for a " +
                 std::to_string(width_) + "x" + std::to_string(height_) + " texture; nothing changed");
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  return true;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Warning("Texture2D.SetPixels: " + std::to_string(pixels.size()) + " colours for a " + std::to_string(width_) +
                 "x" + std::to_string(height_) + " texture; nothing changed");
    return false;
  }
  for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Color32(pixels[i]);
  return true;
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
  std::vector<Color32> out;
  // Checked before reserving, so a bad size returns an empty list without a huge allocation.
  if (blockWidth <= 0 || blockHeight <= 0 || blockWidth > kMaxSize || blockHeight > kMaxSize) return out;
  out.reserve(static_cast<size_t>(blockWidth) * blockHeight);
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i) out.push_back(GetPixel32(x + i, y + j));
  return out;
}

bool Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
  // The signs are tested before the cast to size_t, where a negative size would turn into a huge
  // one. The colours run row by row: in a 3x2 block, element 5 lands at (x + 2, y + 1).
  if (blockWidth <= 0 || blockHeight <= 0 || pixels.size() != static_cast<size_t>(blockWidth) * blockHeight) {
    Log::Warning("Texture2D.SetPixels32: the block size does not match the colours; nothing changed");
    return false;
  }
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i) SetPixel32(x + i, y + j, pixels[static_cast<size_t>(j) * blockWidth + i]);
  return true;
}

void Texture2D::Fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Texture2D::Reinitialize(int width, int height) {
  width_ = ClampSize(width);
  height_ = ClampSize(height);
  // The old picture is discarded, not scaled; filter and wrap settings stay.
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0));
  if (mipCount_ > 1) mipCount_ = std::bit_width(static_cast<unsigned>(std::max(width_, height_)));
  // Holders that compare this count, such as a sprite renderer's composite, see the new pixels
  // without an Apply.
  ++updateCount_;
}

}  // namespace engine
