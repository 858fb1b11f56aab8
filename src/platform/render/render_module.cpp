/*
 * Draws each frame through SDL, either into a window or into an off-screen surface. DrawFrame
 * collects the active sprite renderers, sorts them once, draws them for each camera and then draws
 * the queued overlay quads on top; OnEndFrame serves a pending capture and presents. Both kinds of
 * quad go through Upload, TintedCopy and DrawTextured, which picks a fill, a copy or triangles.
 * World and overlay coordinates have y up, and matrices turn them into SDL's y down. GPU copies
 * hang on the textures and are stamped per renderer, so a new Init makes the old ones get
 * replaced.
 */
#include "platform/render/render_module.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/affine_blit.h"
#include "platform/render/camera.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

namespace detail {
// The renderer's copy of a texture. SDL frees every texture of a renderer with the renderer, so a
// copy whose renderer is gone must not be freed again: `alive` tells.
struct GpuTexture {
  SDL_Texture* tex = nullptr;
  // Number of the Init that made this copy; 0 matches none, since the counter starts at 1.
  uint64_t generation = 0;
  std::weak_ptr<int> alive;
  // The texture's updateCount at the last upload; a mismatch makes Upload copy the pixels again.
  uint64_t version = 0;
  int w = 0, h = 0;
  FilterMode filter = FilterMode::Bilinear;
  // The software renderer modulates colour and alpha per pixel through its slowest blitter (a
  // tinted full-screen background costs ~7 ms a frame, untinted 0.6 ms). A texture drawn with the
  // same tint twice running gets a copy with that tint multiplied in, drawn untinted.
  SDL_Texture* tinted = nullptr;
  // tintedKey is the tint multiplied into the copy, askedKey the tint of the latest request. Two
  // equal requests in a row are what earns a texture its copy.
  uint32_t tintedKey = 0, askedKey = 0;
  uint64_t tintedVersion = 0, askedVersion = 0;
  ~GpuTexture() {
    if (alive.expired()) return;
    if (tex) SDL_DestroyTexture(tex);
    if (tinted) SDL_DestroyTexture(tinted);
  }
};
}  // namespace detail

namespace {
std::atomic<uint64_t> g_generation{1};

// Counts the renderer's own level too, so at most five sorting groups fit above it.
constexpr int kMaxGroupDepth = 6;

uint8_t Byte(float v) { return ChannelToByte(v); }

// Screen (bottom-left origin, y up) to SDL target pixels (top-left origin, y down).
Matrix2D ScreenToTarget(int height) { return {1, 0, 0, -1, 0, static_cast<float>(height)}; }
}  // namespace

// One sprite to draw, with its sort key. The first `depth` levels form the key, from the outermost
// sorting group down to the renderer itself. The pointers are borrowed and the list is rebuilt
// each frame.
struct RenderModule::DrawItem {
  struct Level {
    int layer, order;
    uint64_t seq;
  };
  SpriteRenderer* renderer;
  Texture2D* texture;
  Rect rect;
  Level levels[kMaxGroupDepth];
  int depth;
};

RenderModule::RenderModule() { InstallSpriteBoundsForBoxes(); }

RenderModule::~RenderModule() { Shutdown(); }

// May be called again: it tears down the previous output first. A failure at any step also tears
// down what was built so far, so the module is either complete or empty.
bool RenderModule::Init(const RenderSettings& settings, std::string* error) {
  Shutdown();
  auto fail = [&](std::string msg) {
    // SDL's error text is read before Shutdown, whose own SDL calls could replace it.
    if (error) *error = msg + ": " + SDL_GetError();
    Shutdown();
    return false;
  };
  // Out-of-range sizes are pulled in rather than refused: a width of 0 becomes 16 and 10000
  // becomes 8192.
  width_ = std::clamp(settings.width, 16, 8192);
  height_ = std::clamp(settings.height, 16, 8192);
  if (settings.headless) {
    // In headless mode this surface is the frame itself. BlitTurned and ReadPixel access its
    // memory directly and count on four bytes per pixel in r, g, b, a order.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return fail("cannot make the output surface");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return fail("cannot make the software renderer");
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start video");
    // Set only after success, so Shutdown quits the video subsystem only if this module started
    // it.
    videoInit_ = true;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return fail("cannot open a window");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
      Log::Warning(std::string("Render: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return fail("cannot make a renderer for the window");
    // The logical size keeps the camera's aspect in a resized window (letterboxing).
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
  }
  // Without this, translucent solid quads would overwrite what lies below them instead of
  // blending.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // Asks the renderer itself, so the fallback for a window without acceleration counts as software
  // too. TintedCopy depends on this.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  alive_ = std::make_shared<int>(0);
  // fetch_add returns the old value, so the first Init gets 1 and each later one a new number,
  // across all modules in the process.
  generation_ = g_generation.fetch_add(1);
  return true;
}

// The order matters. alive_ goes first so that texture copies destroyed later see their renderer
// is gone; the renderer goes before the window or surface it draws to. Pointers are cleared, so a
// second call does nothing.
void RenderModule::Shutdown() {
  alive_.reset();  // SDL frees the textures with the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInit_ = false;
}

// ------------------------------------------------------------------ registration

void RenderModule::AddRenderer(SpriteRenderer& r) {
  // A registered renderer knows its slot in renderers_, so a second add is ignored.
  if (r.registryIndex >= 0) return;
  r.registryIndex = static_cast<int>(renderers_.size());
  renderers_.push_back({&r, Ref<SpriteRenderer>(&r)});
}

void RenderModule::RemoveRenderer(SpriteRenderer& r) {
  int i = r.registryIndex;
  // The slot must really hold this renderer; one that is unregistered or sits in another module is
  // left alone.
  if (i < 0 || i >= static_cast<int>(renderers_.size()) || renderers_[i].ptr != &r) return;
  // The last entry moves into the gap, so removal costs the same at any size: removing slot 1 of 4
  // puts slot 3 there. List order is free to change because drawing sorts. The moved entry is
  // reached through its raw pointer, so renderers must be removed before they are destroyed.
  renderers_[i] = renderers_.back();
  renderers_[i].ptr->registryIndex = i;
  renderers_.pop_back();
  // Must come last: when r was the final entry, the move above has just written its old index
  // back.
  r.registryIndex = -1;
}

void RenderModule::AddCamera(Camera& c) {
  for (auto& e : cameras_)
    if (e.ptr == &c) return;
  cameras_.push_back({&c, Ref<Camera>(&c)});
}

void RenderModule::RemoveCamera(Camera& c) {
  std::erase_if(cameras_, [&](const Entry<Camera>& e) { return e.ptr == &c; });
}

std::vector<Camera*> RenderModule::cameras() const {
  std::vector<Camera*> out;
  // Entries whose camera no longer resolves through its Ref are skipped, not removed.
  for (const auto& e : cameras_)
    if (Camera* c = e.ref.Get()) out.push_back(c);
  return out;
}

// ------------------------------------------------------------------ textures

SDL_Texture* RenderModule::Upload(const Texture2D& t) {
  if (!renderer_) return nullptr;
  detail::GpuTexture* g = t.gpu();
  // A copy is remade when it belongs to an earlier renderer or when the size changed, since an SDL
  // texture cannot be resized.
  if (!g || g->generation != generation_ || g->alive.expired() || g->w != t.width() || g->h != t.height()) {
    auto fresh = std::make_shared<detail::GpuTexture>();
    fresh->tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, t.width(), t.height());
    if (!fresh->tex) {
      Log::Error(std::string("Render: cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    fresh->generation = generation_;
    fresh->alive = alive_;
    fresh->w = t.width();
    fresh->h = t.height();
    fresh->filter = t.filterMode();
    SDL_SetTextureBlendMode(fresh->tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(fresh->tex,
                            t.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    t.SetGpu(fresh);
    g = fresh.get();
  }
  // A changed filter needs only a new scale mode, not another upload.
  if (g->filter != t.filterMode()) {
    g->filter = t.filterMode();
    SDL_SetTextureScaleMode(g->tex, g->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  if (g->version != t.updateCount()) {
    // SDL keeps rows top first: turn them on the way up, so upright sprites need no flip to draw
    // (the software renderer only has a fast path for unflipped, unturned copies).
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g->tex, nullptr, &dst, &pitch) == 0) {
      const size_t rowBytes = static_cast<size_t>(t.width()) * 4;
      const Color32* px = t.GetPixels32().data();
      // Copied row by row because SDL's pitch may be wider than a row of pixels. With a height of
      // 4, target row 0 takes source row 3.
      for (int y = 0; y < t.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch,
                    px + static_cast<size_t>(t.height() - 1 - y) * t.width(), rowBytes);
      SDL_UnlockTexture(g->tex);
    }
    g->version = t.updateCount();
    ++stats_.uploads;
  }
  return g->tex;
}

// Returns the texture to draw and, when the tint is already in its pixels, sets `tint` to white so
// it is not applied twice. Otherwise both come back as they were. Upload must run first, since
// this works on the copy and filter it keeps.
SDL_Texture* RenderModule::TintedCopy(const Texture2D& t, SDL_Texture* plain, Color& tint) {
  detail::GpuTexture* g = t.gpu();
  if (!software_ || !plain || !g) return plain;
  const uint8_t r = Byte(tint.r), gr = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
  // One byte per channel, red highest: opaque red gives 0xff0000ff.
  const uint32_t key = (uint32_t{r} << 24) | (uint32_t{gr} << 16) | (uint32_t{b} << 8) | a;
  // Small sprites cost little either way; a changing tint (a fade) keeps modulating.
  constexpr int kTintCopyMinPixels = 64 * 64;
  // White needs no copy and zero alpha draws nothing. The size limit is 4096 pixels: 64 by 64
  // qualifies, 64 by 63 does not.
  if (key == 0xffffffffu || a == 0 || t.width() * t.height() < kTintCopyMinPixels) return plain;
  // Compared before the request is recorded below, or it would always match. The first draw with a
  // tint goes out modulated, the second builds the copy and later ones reuse it. Two tints taking
  // turns on one texture are never steady, so neither causes a rebuild.
  const bool steady = key == g->askedKey && t.updateCount() == g->askedVersion;
  g->askedKey = key;
  g->askedVersion = t.updateCount();
  if (!g->tinted || g->tintedKey != key || g->tintedVersion != t.updateCount()) {
    if (!steady) return plain;
    if (!g->tinted) {
      g->tinted =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, t.width(), t.height());
      if (!g->tinted) return plain;
      SDL_SetTextureBlendMode(g->tinted, SDL_BLENDMODE_BLEND);
    }
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g->tinted, nullptr, &dst, &pitch) != 0) return plain;
    // The same integer products the renderer's modulation takes, so the pixels come out alike.
    const Color32* px = t.GetPixels32().data();
    for (int y = 0; y < t.height(); ++y) {
      const Color32* from = px + static_cast<size_t>(t.height() - 1 - y) * t.width();
      auto* to = reinterpret_cast<Color32*>(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch);
      // Integer division cuts the fraction off: 200 times 128 is 25600, and over 255 gives 100.
      for (int x = 0; x < t.width(); ++x)
        to[x] = Color32(static_cast<uint8_t>(from[x].r * r / 255), static_cast<uint8_t>(from[x].g * gr / 255),
                        static_cast<uint8_t>(from[x].b * b / 255), static_cast<uint8_t>(from[x].a * a / 255));
    }
    SDL_UnlockTexture(g->tinted);
    g->tintedKey = key;
    g->tintedVersion = t.updateCount();
    ++stats_.uploads;
  }
  // Set on each use, because the filter may have changed since the copy was made.
  SDL_SetTextureScaleMode(g->tinted, g->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  tint = Color::White();
  return g->tinted;
}

// ------------------------------------------------------------------ drawing

void RenderModule::DrawTextured(SDL_Texture* tex, int texW, int texH, Rect src, const Matrix2D& A, Color tint) {
  // A maps the source rect's own pixels, from (0, 0) at its top left with y down, to target
  // pixels. A null tex means a solid quad.
  const float w = src.width, h = src.height;
  // Cull against the target.
  Vector2 p0 = A.MultiplyPoint({0, 0}), p1 = A.MultiplyPoint({w, 0}), p2 = A.MultiplyPoint({w, h}),
          p3 = A.MultiplyPoint({0, h});
  float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
  float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
  // Uses the box around the four corners, so a turned quad just outside a corner may still be
  // drawn. Being a negated test, it also culls when a bound is NaN.
  if (!(maxX >= 0 && maxY >= 0 && minX <= width_ && minY <= height_)) {
    ++stats_.culled;
    return;
  }
  const Uint8 r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
  if (a == 0) return;
  if (!tex && std::fabs(A.b) < 1e-6f && std::fabs(A.c) < 1e-6f) {
    // A solid upright quad: a filled rectangle (a stretched texel would vanish under clipping).
    const SDL_FRect rect{minX, minY, maxX - minX, maxY - minY};
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_RenderFillRectF(renderer_, &rect);
    ++stats_.copies;
    return;
  }
  // SDL's source rect counts rows from the top.
  const float sdlY = static_cast<float>(texH) - (src.y + h);
  if (tex && A.IsRotationScale()) {
    // A = R(angle) * diag(sx, sy) about the image centre; a negative sy is a vertical flip, which
    // is the same as a horizontal flip turned by another half turn: take the smaller turn.
    float angle = std::atan2(A.b, A.a) * mathf::kRad2Deg;
    // A length is never negative, so any mirroring shows up in the sign of sy alone.
    const float sx = std::hypot(A.a, A.b);
    const float sy = -std::sin(angle * mathf::kDeg2Rad) * A.c + std::cos(angle * mathf::kDeg2Rad) * A.d;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // A sprite mirrored left to right has a = -1 and d = 1: the angle reads 180 and sy is -1, so
    // it becomes angle 0 with a horizontal flip. Mirrored top to bottom, the angle is 0 and the
    // alternative 180, so it keeps 0 with a vertical flip.
    if (sy < 0) {
      const float other = angle > 0 ? angle - 180 : angle + 180;
      if (std::fabs(other) < std::fabs(angle)) {
        angle = other;
        flip = SDL_FLIP_HORIZONTAL;
      } else {
        flip = SDL_FLIP_VERTICAL;
      }
    }
    if (std::fabs(angle) < 1e-3f) angle = 0;  // exactly upright takes SDL's plain copy
    // The turn's sine and cosine leave a scale of 1 a hair below 1; the software renderer cuts the
    // size to whole pixels, and 63.99998 would then cost a resampling pass and lose a row.
    auto whole = [](float v) {
      const float r = std::round(v);
      return std::fabs(v - r) < 1e-3f ? r : v;
    };
    const float dw = whole(sx * w), dh = whole(std::fabs(sy) * h);
    // SDL turns a copy about the centre of its destination, so the unturned rectangle is placed
    // around the mapped image centre.
    Vector2 o = A.MultiplyPoint({w / 2, h / 2});
    SDL_FRect dst{o.x - dw / 2, o.y - dh / 2, dw, dh};
    // In a texture 256 high, a rect at y 0 with height 64 starts at SDL row 192. Fractions are cut
    // off.
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(sdlY), static_cast<int>(w), static_cast<int>(h)};
    // The blit gets the whole matrix, which already holds turn and flip. If it declines, SDL draws
    // the sprite below.
    if ((angle != 0 || flip != SDL_FLIP_NONE) && BlitTurned(tex, s, A, {r, g, b, a})) {
      ++stats_.copies;
      return;
    }
    // Modulation stays on the texture between draws, so it is set each time, even for white.
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_RenderCopyExF(renderer_, tex, &s, &dst, angle, nullptr, flip);
    ++stats_.copies;
    return;
  }
  // Skewed or a turned solid quad: two triangles.
  const SDL_Color col{r, g, b, a};
  // Texture coordinates run from 0 to 1. p0 and p1 are the image's top corners and take v0, the
  // upper edge in SDL's row order.
  const float u0 = src.x / texW, u1 = (src.x + w) / texW, v0 = sdlY / texH, v1 = (sdlY + h) / texH;
  SDL_Vertex v[4] = {{{p0.x, p0.y}, col, {u0, v0}},
                     {{p1.x, p1.y}, col, {u1, v0}},
                     {{p2.x, p2.y}, col, {u1, v1}},
                     {{p3.x, p3.y}, col, {u0, v1}}};
  // Both triangles share the diagonal from p0 to p2.
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, tex, v, 4, kIdx, 6);
  ++stats_.geometry;
}

bool RenderModule::BlitTurned(SDL_Texture* tex, const SDL_Rect& src, const Matrix2D& imageToTarget, Color32 tint) {
  // Works only where the frame is plain memory, that is headless. False means nothing was drawn
  // and the caller must use SDL.
  if (!surface_) return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_RGBA32 ||
      access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureScaleMode(tex, &mode) != 0)
    return false;
  // The software renderer's lock hands out the texture's own surface, so it reads as uploaded.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  SDL_RenderFlush(renderer_);  // what is queued lands below this sprite
  BlitTarget target{static_cast<uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch};
  // The blit writes past SDL, so SDL's clip rectangle has to be handed over, as edges instead of
  // sizes: x 10 and width 20 give 10 and 30.
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect c{};
    SDL_RenderGetClipRect(renderer_, &c);
    target.clipX0 = c.x;
    target.clipY0 = c.y;
    target.clipX1 = c.x + c.w;
    target.clipY1 = c.y + c.h;
  }
  const BlitSource source{static_cast<const uint8_t*>(pixels), tw, th, pitch, src.x, src.y, src.w, src.h,
                          mode != SDL_ScaleModeNearest};
  AffineBlit(target, source, imageToTarget, tint);
  SDL_UnlockTexture(tex);
  return true;
}

// Runs once per frame before any camera draws, so all cameras share one sorted list and each
// renderer prepares its source once.
void RenderModule::CollectRenderers(std::vector<DrawItem>& items) {
  items.clear();
  for (const auto& e : renderers_) {
    SpriteRenderer* r = e.ref.Get();
    if (!r || !r->isActiveAndEnabled()) continue;
    SpriteRenderer::DrawSource ds = r->PrepareDrawSource();
    if (!ds.texture) continue;
    DrawItem it{r, ds.texture, ds.rect, {}, 0};
    DrawItem::Level self{r->sortingLayerValue(), r->sortingOrder(), r->drawSequence()};
    // Without any sorting group the walk up the parents is skipped.
    if (sortingGroups_ > 0) {
      // Nearest group first while walking up; stored outermost first.
      DrawItem::Level chain[kMaxGroupDepth];
      int n = 0;
      for (GameObject* g = r->gameObject(); g; g = g->parent()) {
        SortingGroup* sg = g->GetComponent<SortingGroup>();
        if (sg && sg->isActiveAndEnabled()) {
          // A sixth group pushes out the innermost one, chain[0], and leaves the last array slot
          // for the renderer. With seven nested groups the two innermost are dropped.
          if (n == kMaxGroupDepth - 1) std::copy(chain + 1, chain + n, chain), --n;  // keep the outermost
          chain[n++] = {SortingLayers::ValueOf(sg->sortingLayerName()), sg->sortingOrder(), sg->drawSequence()};
        }
      }
      for (int i = n - 1; i >= 0; --i) it.levels[it.depth++] = chain[i];
    }
    it.levels[it.depth++] = self;
    items.push_back(it);
  }
  // Keys compare level by level from the outside, so a group's place decides before its members'
  // own orders do. A sprite of order 5 inside a group of order 1 draws before a lone sprite of
  // order 3 on the same layer. std::sort is not stable; the sequence number settles ties.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    const int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i) {
      const auto &x = a.levels[i], &y = b.levels[i];
      if (x.layer != y.layer) return x.layer < y.layer;
      if (x.order != y.order) return x.order < y.order;
      if (x.seq != y.seq) return x.seq < y.seq;
    }
    return a.depth < b.depth;
  });
}

void RenderModule::DrawCamera(Camera& cam, std::vector<DrawItem>& items) {
  // Any other clear mode keeps what earlier cameras drew.
  if (cam.clearFlags() == CameraClearFlags::SolidColor) {
    Color bg = cam.backgroundColor();
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
  }
  const Matrix2D view = ScreenToTarget(height_) * cam.worldToScreen();
  const uint32_t mask = cam.cullingMask();
  for (const DrawItem& it : items) {
    SpriteRenderer& r = *it.renderer;
    // Masking with 31 keeps the shift inside the 32-bit mask; layer 3 tests bit value 8.
    if (!(mask & (1u << (r.gameObject()->layer() & 31)))) continue;
    const Sprite* s = r.sprite();
    const Transform* t = r.transform();
    if (!s || !t) continue;
    SDL_Texture* tex = Upload(*it.texture);
    if (!tex) continue;
    const float inv = 1.0f / s->pixelsPerUnit();
    const Vector2 piv = s->pivot();
    // Image space (SDL's: x right, y down from the rect's top) to the sprite's local space.
    const float h = it.rect.height;
    // With 100 pixels per unit, a 64 by 64 rect and its pivot at (32, 32), the image's top left
    // (0, 0) lands at (-0.32, 0.32) and the pivot at the local origin.
    const Matrix2D image{inv, 0, 0, -inv, -piv.x * inv, (h - piv.y) * inv};
    // Applied in local space, so the sprite mirrors about its pivot and stays in place.
    const Matrix2D flip{r.flipX() ? -1.0f : 1.0f, 0, 0, r.flipY() ? -1.0f : 1.0f, 0, 0};
    // Read from the right: image pixels, local space with flips, world, then target pixels.
    const Matrix2D A = view * t->localToWorld() * flip * image;
    const Material* m = r.sharedMaterial();
    Color tint = m ? r.color() * m->program().Tint(*m) : r.color();
    tex = TintedCopy(*it.texture, tex, tint);
    ++stats_.sprites;
    DrawTextured(tex, it.texture->width(), it.texture->height(), it.rect, A, tint);
  }
}

void RenderModule::DrawOverlay() {
  if (overlay_.empty()) return;
  // Stable, so quads with equal keys keep the order they were submitted in.
  std::stable_sort(overlay_.begin(), overlay_.end(),
                   [](const OverlayQuad& a, const OverlayQuad& b) { return a.sortKey < b.sortKey; });
  const Matrix2D toTarget = ScreenToTarget(height_);
  std::optional<RectInt> currentClip;
  for (const OverlayQuad& q : overlay_) {
    // The clip is passed to SDL only when it differs from the previous quad's.
    if (q.clip != currentClip) {
      currentClip = q.clip;
      if (q.clip) {
        // Turned to a top-left origin: with a height of 600, a clip at y 100 and 50 high starts at
        // 450.
        SDL_Rect c{q.clip->x, height_ - (q.clip->y + q.clip->height), std::max(0, q.clip->width),
                   std::max(0, q.clip->height)};
        SDL_RenderSetClipRect(renderer_, &c);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
    }
    SDL_Texture* tex = nullptr;
    int tw = 1, th = 1;
    Rect src{0, 0, 1, 1};
    if (q.texture) {
      tex = Upload(*q.texture);
      tw = q.texture->width();
      th = q.texture->height();
      // A source without a positive size stands for the whole texture.
      src = q.source.width > 0 && q.source.height > 0 ? q.source : Rect{0, 0, float(tw), float(th)};
    }
    if ((q.texture && !tex) || q.local.width == 0 || q.local.height == 0) continue;
    Color tint = q.tint;
    if (q.texture) tex = TintedCopy(*q.texture, tex, tint);
    // Stretches the source pixels over the local rect, with image row 0 at its top edge: a source
    // 32 wide on a local width of 64 scales by 2.
    const Matrix2D image{q.local.width / src.width,    0,         0,
                         -q.local.height / src.height, q.local.x, q.local.y + q.local.height};
    ++stats_.overlay;
    DrawTextured(tex, tw, th, src, toTarget * q.transform * image, tint);
  }
  // Otherwise the clip would carry over and cut the next frame's sprites.
  if (currentClip) SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderModule::DrawFrame() {
  stats_ = {};
  if (!renderer_) {
    // Without a renderer the queue is still emptied, or it would grow each frame.
    overlay_.clear();
    return;
  }
  CollectRenderers(items_);
  std::vector<Camera*> cams = Camera::allCameras();
  // With no camera nothing would clear the target, so it is painted black.
  if (cams.empty()) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  for (Camera* c : cams) DrawCamera(*c, items_);
  DrawOverlay();
  // Quads last for one frame and must be submitted again for the next.
  overlay_.clear();
  drewThisFrame_ = true;
}

void RenderModule::OnDraw() { DrawFrame(); }

void RenderModule::OnEndFrame() {
  if (!renderer_ || !drewThisFrame_) return;
  if (captureRequested_) {
    captureRequested_ = false;
    // Taken before presenting, after which a window's back buffer is no longer dependable.
    // drewThisFrame_ is still set, so this reads the live frame and not the old capture. On
    // failure the capture is emptied so that no stale frame is handed out.
    if (!ReadPixelsRGB(capture_, captureW_, captureH_)) capture_.clear();
  }
  if (window_)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);  // headless: nothing presents, so queued drawing must not pile up
  drewThisFrame_ = false;
}

// ------------------------------------------------------------------ overlay submission

void RenderModule::SubmitOverlay(const OverlayQuad& quad) { overlay_.push_back(quad); }

void RenderModule::SubmitOverlayQuad(const Texture2D* texture, Rect source, Rect dst, float degrees, Color tint,
                                     int sortKey, std::optional<RectInt> clip) {
  OverlayQuad q;
  q.texture = texture;
  q.source = source;
  // Centred on the origin so that the turn is about the middle of dst: (10, 20, 100, 40) becomes
  // (-50, -20, 100, 40) placed at (60, 40). The quad keeps only a texture pointer, so the texture
  // must live until the frame is drawn.
  q.local = {-dst.width / 2, -dst.height / 2, dst.width, dst.height};
  q.transform = Matrix2D::TRS(dst.center(), degrees, {1, 1});
  q.tint = tint;
  q.sortKey = sortKey;
  q.clip = clip;
  overlay_.push_back(q);
}

// ------------------------------------------------------------------ read-back

bool RenderModule::ReadPixelsRGB(std::vector<uint8_t>& rgb, int& width, int& height) {
  if (!renderer_) return false;
  // Once a window's frame is presented, only the stored capture can answer.
  if (window_ && !drewThisFrame_ && !capture_.empty()) {
    rgb = capture_;
    width = captureW_;
    height = captureH_;
    return true;
  }
  int w = width_, h = height_;
  if (window_) {
    // With a logical size the frame is read in output pixels.
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &vp);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The viewport is in logical units: 640 at a scale of 1.5 reads 960 pixels.
    w = static_cast<int>(vp.w * sx);
    h = static_cast<int>(vp.h * sy);
  }
  if (w <= 0 || h <= 0) return false;
  // Three bytes per pixel, rows packed without padding, top row first.
  rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) {
    Log::Error(std::string("Render: cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  width = w;
  height = h;
  return true;
}

std::optional<Color32> RenderModule::ReadPixel(int x, int y) {
  // y counts from the bottom, so row 0 is the last one in memory. Points outside give no value.
  if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
  if (surface_) {
    // Headless: the surface is the frame; flush queued drawing first.
    SDL_RenderFlush(renderer_);
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(height_ - 1 - y) * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return Color32(p[0], p[1], p[2], 255);
  }
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  // In a window each call reads the whole frame, and a frame scaled to another size gives no
  // value, since pixels no longer match one to one.
  if (!ReadPixelsRGB(rgb, w, h) || w != width_ || h != height_) return std::nullopt;
  const uint8_t* p = rgb.data() + (static_cast<size_t>(height_ - 1 - y) * w + x) * 3;
  return Color32(p[0], p[1], p[2], 255);
}

bool RenderModule::SavePNG(const std::filesystem::path& file) {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  if (!ReadPixelsRGB(rgb, w, h)) return false;
  // The surface borrows rgb's memory, so the vector must outlive it; it is freed before the
  // function returns.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    Log::Error(std::string("Render: cannot save the frame: ") + SDL_GetError());
    return false;
  }
  const int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Error("Render: cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
