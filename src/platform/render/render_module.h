// RenderModule: the drawing backend on SDL_Renderer. In a window it uses an accelerated renderer;
// headless it draws with the software renderer into a surface (no window, no GL), so every frame
// can be read back. It draws in OnDraw (it runs last among the modules' draw phase: every camera
// clears and draws its world sprites, then the overlay list) and presents in OnEndFrame, so
// end-of-frame routines can still read the frame back.
//
// Output coordinates ("screen"): pixels of the logical output (default 1280x720), origin at the
// bottom-left, y up. A resized window keeps the logical size and letterboxes it.
//
// Overlay: screen-space quads (UI) submitted each frame before this module's OnDraw (from a module
// with a lower Order(), or from Update/LateUpdate). Drawn after all cameras, by sortKey then
// submission order, each with an optional clip rectangle. The list is cleared after each frame.
// A quad's texture must stay alive until the end of the frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/module.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Camera;
class SpriteRenderer;

struct RenderSettings {
  bool headless = true;
  int width = 1280, height = 720;
  std::string title = "Threefold";
  bool vsync = true;  // SDL_RENDER_VSYNC in the environment overrides it
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

struct OverlayQuad {
  const Texture2D* texture = nullptr;  // null: a solid quad of the tint colour
  Rect source{};                       // texture pixels (bottom-left origin); empty: the whole texture
  Rect local{0, 0, 1, 1};              // the quad in its own space
  Matrix2D transform{};                // own space -> screen pixels
  Color tint = Color::White();
  int sortKey = 0;
  std::optional<RectInt> clip;  // screen pixels; nothing outside is drawn
};

class RenderModule : public Module {
 public:
  RenderModule();
  ~RenderModule() override;
  ModuleOrder Order() const override { return ModuleOrder::Render; }

  // Opens the output. A window that cannot be made returns false with `error` set (the caller may
  // fall back to headless). Calling Init again replaces the output.
  bool Init(const RenderSettings& settings, std::string* error = nullptr);
  bool InitHeadless(int width = 1280, int height = 720) {
    return Init({.headless = true, .width = width, .height = height});
  }
  void Shutdown();
  bool ready() const { return renderer_ != nullptr; }
  bool headless() const { return window_ == nullptr; }
  int outputWidth() const { return width_; }
  int outputHeight() const { return height_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }

  void OnDraw() override;
  void OnEndFrame() override;

  // Overlay pass.
  void SubmitOverlay(const OverlayQuad& quad);
  // Convenience: `dst` in screen pixels, rotated by `degrees` (counter-clockwise) about its centre.
  void SubmitOverlayQuad(const Texture2D* texture, Rect source, Rect dst, float degrees, Color tint, int sortKey,
                         std::optional<RectInt> clip = std::nullopt);
  size_t pendingOverlayCount() const { return overlay_.size(); }

  // The frame drawn last as 24-bit RGB rows, top row first (headless: any time; in a window:
  // between this module's OnDraw and OnEndFrame, or the frame captured by RequestCapture).
  bool ReadPixelsRGB(std::vector<uint8_t>& rgb, int& width, int& height);
  // Keeps a copy of the next frame before it is presented (screenshots in a window).
  void RequestCapture() { captureRequested_ = true; }
  bool SavePNG(const std::filesystem::path& file);
  // Colour of one output pixel (screen coordinates, bottom-left origin) of the last frame.
  std::optional<Color32> ReadPixel(int x, int y);

  // Makes the renderer's copy of a texture current (uploads when Apply was called since).
  SDL_Texture* Upload(const Texture2D& texture);

  struct Stats {
    int sprites = 0, culled = 0, copies = 0, geometry = 0, overlay = 0, uploads = 0;
  };
  const Stats& lastFrameStats() const { return stats_; }

  // Registration by components (OnEnable/OnDisable).
  void AddRenderer(SpriteRenderer& r);
  void RemoveRenderer(SpriteRenderer& r);
  void AddCamera(Camera& c);
  void RemoveCamera(Camera& c);
  void AddSortingGroup() { ++sortingGroups_; }
  void RemoveSortingGroup() {
    if (sortingGroups_ > 0) --sortingGroups_;
  }
  // Registered cameras that are still alive, in registration order.
  std::vector<Camera*> cameras() const;
  // Draws every camera and the overlay now (OnDraw does this once a frame).
  void DrawFrame();

 private:
  struct DrawItem;
  void DrawCamera(Camera& cam, std::vector<DrawItem>& items);
  void DrawOverlay();
  void CollectRenderers(std::vector<DrawItem>& items);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool videoInit_ = false;
  bool software_ = false;  // colour modulation is slow there: steady tints are baked
  int width_ = 1280, height_ = 720;
  std::shared_ptr<int> alive_;  // textures' GPU copies check it before freeing
  // tex null: a solid quad of the tint over the image rect.
  void DrawTextured(SDL_Texture* tex, int texW, int texH, Rect src, const Matrix2D& imageToTarget, Color tint);
  // Headless: draws a turned or flipped copy straight into the output surface in one pass (SDL's
  // software rotation costs three surfaces a copy). False: SDL has to draw it.
  bool BlitTurned(SDL_Texture* tex, const SDL_Rect& src, const Matrix2D& imageToTarget, Color32 tint);
  // The texture to draw `t` with under `tint`: a steady tint baked into a copy (software renderer)
  // returns the copy and turns `tint` white.
  SDL_Texture* TintedCopy(const Texture2D& t, SDL_Texture* plain, Color& tint);
  // The pointer is for bookkeeping only (valid until the component's OnDisable removes it); drawing
  // goes through the Ref, which reads null from the moment the component is destroyed.
  template <class T>
  struct Entry {
    T* ptr;
    Ref<T> ref;
  };
  std::vector<Entry<SpriteRenderer>> renderers_;
  std::vector<Entry<Camera>> cameras_;
  uint64_t generation_ = 0;
  int sortingGroups_ = 0;
  std::vector<OverlayQuad> overlay_;
  std::vector<DrawItem> items_;
  bool captureRequested_ = false;
  std::vector<uint8_t> capture_;
  int captureW_ = 0, captureH_ = 0;
  bool drewThisFrame_ = false;
  Stats stats_;
};

}  // namespace engine
