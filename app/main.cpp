// threefold: the game's executable. Parses the command line, registers the scenes and runs frames
// until the window closes, the game quits or --frames is reached.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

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
  engine::Engine eng;
  if (opt.seed) eng.random().Seed(*opt.seed);
  game::content::RegisterAllScenes();
  std::string scene = opt.scene.empty() ? game::content::StartSceneName() : opt.scene;
  if (!engine::SceneManager::IsRegistered(scene)) {
    std::fprintf(stderr, "threefold: unknown scene '%s'\n", scene.c_str());
    return 2;
  }
  engine::SceneManager::LoadScene(scene);
  eng.ApplyPendingSceneLoad();
  const double dt = opt.fixedDt > 0 ? opt.fixedDt : 1.0 / 60.0;
  for (long frame = 0; !eng.quitRequested() && (opt.frames < 0 || frame < opt.frames); ++frame) eng.Frame(dt);
  if (!opt.screenshot.empty()) {
    std::fprintf(stderr, "threefold: --screenshot: this build cannot draw yet\n");
    return 1;
  }
  return 0;
}
