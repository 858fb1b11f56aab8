// threefold: the game's executable. Parses the command line, opens the output (a window, or the
// software renderer with --headless), input and audio, registers the scenes and runs frames until
// the window closes, the game quits or --frames is reached. --screenshot writes the last frame;
// --list-scenes prints the registered scene names and stops.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "content/scenes.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/memory_usage.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"

namespace {

constexpr long kMemoryLogFrames = 10000;

bool OpenOutput(engine::RenderModule& render, bool headless) {
  engine::RenderSettings settings;
  settings.headless = headless;
  std::string error;
  if (render.Init(settings, &error)) return true;
  if (headless) {
    std::fprintf(stderr, "threefold: cannot draw: %s\n", error.c_str());
    return false;
  }
  std::fprintf(stderr, "threefold: cannot open a window (%s); running headless\n", error.c_str());
  settings.headless = true;
  if (render.Init(settings, &error)) return true;
  std::fprintf(stderr, "threefold: cannot draw: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options opt;
  std::string error;
  if (!app::ParseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "threefold: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (opt.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  // Headless means no device at all: sounds go to the dummy driver, whatever SDL_AUDIODRIVER says.
  if (opt.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);

  engine::Engine eng;
  game::content::RegisterAllScenes();
  if (opt.listScenes) {
    for (const std::string& name : engine::SceneManager::RegisteredNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  const std::string scene = opt.scene ? *opt.scene : game::content::StartSceneName();
  if (!engine::SceneManager::IsRegistered(scene)) {
    std::fprintf(stderr, "threefold: %s\n", app::UnknownSceneMessage(scene).c_str());
    return 2;
  }

  engine::LaunchOptions& launch = engine::MutableLaunchOptions();
  launch.headless = opt.headless;
  launch.autoplay = opt.autoplay;
  launch.scene = opt.scene.value_or("");
  launch.frames = opt.frames;

  if (opt.seed) eng.random().Seed(*opt.seed);
  auto& render = eng.GetModule<engine::RenderModule>();
  if (!OpenOutput(render, opt.headless)) return 1;
  launch.headless = render.headless();
  eng.GetModule<engine::InputModule>().Init();
  eng.GetModule<engine::AudioModule>();

  game::content::StartShell();
  engine::SceneManager::LoadScene(scene);
  eng.ApplyPendingSceneLoad();

  // In a window without --fixed-dt the game runs in real time; otherwise every frame is the same
  // step, so headless runs and screenshots repeat exactly.
  const bool realTime = !render.headless() && opt.fixedDt <= 0;
  const double fixedDt = opt.fixedDt > 0 ? opt.fixedDt : 1.0 / 60.0;
  const bool captureEachFrame = !opt.screenshot.empty() && !render.headless();
  // A headless run without --frames goes on until it is stopped: hold it to its frame rate
  // instead of spinning a core.
  const bool paceHeadless = render.headless() && opt.frames < 0;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  for (long frame = 0; !eng.quitRequested() && (opt.frames < 0 || frame < opt.frames); ++frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    double dt = fixedDt;
    if (realTime) {
      dt = std::min(0.25, static_cast<double>(start - last) / freq);
      last = start;
    }
    // A window's frame is gone once presented: keep a copy of each one for the screenshot.
    if (captureEachFrame) render.RequestCapture();
    eng.Frame(dt);
    if (opt.logMemory && (frame + 1) % kMemoryLogFrames == 0) engine::LogMemoryUsage(frame + 1);
    if (paceHeadless) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
      if (spent < fixedDt) SDL_Delay(static_cast<Uint32>((fixedDt - spent) * 1000));
    }
  }
  if (!opt.screenshot.empty()) {
    if (!render.SavePNG(opt.screenshot)) {
      std::fprintf(stderr, "threefold: cannot write the screenshot %s\n", opt.screenshot.c_str());
      return 1;
    }
    engine::Log::Info("Screenshot written to " + opt.screenshot);
  }
  return 0;
}
