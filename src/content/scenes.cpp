#include "content/scenes.h"

#include "content/anim_demo.h"
#include "content/demos.h"
#include "content/render_scenes.h"
#include "content/run_scenes.h"
#include "content/sandbox.h"
#include "content/test_scenes.h"
#include "content/ui_gallery.h"
#include "content/zombies/score_scenes.h"

namespace game::content {

void RegisterAllScenes() {
  // One line per scene family; each builder file registers its own scenes.
  RegisterTestScenes();
  RegisterAnimDemoScene();
  RegisterDemosScene();
  RegisterRenderScenes();
  RegisterRunScenes();
  RegisterUiGallery();
  RegisterSandboxScene();
  RegisterScoreScenes();
}

const char* StartSceneName() { return kDemosScene; }

}  // namespace game::content
