/*
 * Shares the rendered frame as a picture when a button is pressed. Start hooks the button to
 * SendImage by name, SendImage starts the Capture routine, and Capture reads the pixels, crops
 * them to the camera's size, writes the file and passes it on. A failed read, a missing folder or
 * a failed write logs a warning and ends the routine, so destination_ names only a file that was
 * written and OnDestroy knows what to delete.
 */
#include "online/share_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "online/online_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/host/share_sheet.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/ui/button.h"

namespace game {

namespace {
// Rows of 24-bit RGB, top row first, written as a PNG of that format.
bool WriteRgbPng(std::vector<uint8_t>& rgb, int width, int height, const std::string& file) {
  // The surface uses rgb's memory without copying it, so the vector must outlive it. Rows are
  // packed: 300 bytes for 100 pixels.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}
}  // namespace

void ShareImage::DeclareMethods(engine::MethodTable& m) { m.Add("SendImage", &ShareImage::SendImage); }

void ShareImage::Start() {
  if (!button.Get() && gameObject()) button = gameObject()->GetComponent<engine::Button>();
  // The string must match the name added in DeclareMethods.
  if (engine::Button* b = button.Get()) b->onClick.AddPersistent(this, "SendImage");
  if (!cameraScene.Get()) cameraScene = engine::Camera::main();
  message = RussianSpeaking() ? messageRus : messageEng;
}

void ShareImage::SendImage() { StartRoutine(Capture()); }

engine::Routine ShareImage::Capture() {
  co_await engine::Wait::EndOfFrame();
  engine::Log::Info("SHARE");
  engine::Engine* eng = engine::Engine::Current();
  auto* render = eng ? eng->FindModule<engine::RenderModule>() : nullptr;
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  if (!render || !render->ReadPixelsRGB(rgb, width, height) || width <= 0 || height <= 0) {
    engine::Log::Warning("ShareImage: no picture to share");
    co_return;
  }
  // The camera's pixel rectangle from the bottom-left corner: rows are stored top first.
  if (engine::Camera* cam = cameraScene.Get()) {
    // Clamped to the picture, so the row copy below stays inside rgb.
    const int w = std::clamp(cam->pixelWidth(), 1, width), h = std::clamp(cam->pixelHeight(), 1, height);
    std::vector<uint8_t> cut(static_cast<size_t>(w) * h * 3);
    // With height 1000 and h 800, output row 0 comes from source row 200: the top 200 rows are
    // dropped.
    for (int row = 0; row < h; ++row)
      std::copy_n(rgb.begin() + (static_cast<size_t>(height - h + row) * width * 3), static_cast<size_t>(w) * 3,
                  cut.begin() + static_cast<size_t>(row) * w * 3);
    rgb = std::move(cut);
    width = w;
    height = h;
  }
  const std::string folder = engine::Application::persistentDataPath();
  if (folder.empty()) {
    engine::Log::Warning("ShareImage: no data folder");
    co_return;
  }
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  if (!WriteRgbPng(rgb, width, height, path)) {
    engine::Log::Warning("ShareImage: cannot write " + path);
    co_return;
  }
  destination_ = path;
  engine::ShareRequest request;
  request.text = message;
  request.streamUri = "file://" + path;
  request.mimeType = "image/png";
  if (engine::ShareSheet* sheet = engine::ShareSheet::Current()) sheet->Share(request);
}

void ShareImage::OnDestroy() {
  if (destination_.empty()) return;
  std::error_code ec;
  // The error_code overload does not throw when the file is already gone.
  std::filesystem::remove(destination_, ec);
  destination_.clear();
}

}  // namespace game
