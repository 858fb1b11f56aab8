/*
 * Gathers the scene registrations of the whole game behind one call and names the scenes for
 * starting and for returning to the menu. A new scene family needs its header and its call here,
 * or its scenes cannot be loaded by name.
 */
#include "content/scenes.h"

#include "content/cards/card_scene.h"
#include "content/demos.h"
#include "content/demos/anim_demo.h"
#include "content/demos/render_scenes.h"
#include "content/demos/sandbox.h"
#include "content/demos/test_scenes.h"
#include "content/demos/ui_gallery.h"
#include "content/shell/shell_scenes.h"
#include "content/sword/sword_scenes.h"
#include "content/zombies/barricade_scene.h"
#include "content/zombies/crowd_scenes.h"
#include "content/zombies/fight_scene.h"
#include "content/zombies/gore_lab.h"
#include "content/zombies/house_scenes.h"
#include "content/zombies/menu_scenes.h"
#include "content/zombies/range_scene.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/score_scenes.h"
#include "content/zombies/training_scenes.h"
#include "content/zombies/waves_scene.h"

namespace game::content {

// Registering is separate from building: the test scenes and the gallery, for instance, only hand
// over a name and a builder here, and their objects are made when the scene loads.
void RegisterAllScenes() {
  // One line per scene family; each builder file registers its own scenes.
  RegisterTestScenes();
  RegisterAnimDemoScene();
  RegisterDemosScene();
  RegisterRenderScenes();
  RegisterRunScenes();
  RegisterUiGallery();
  RegisterSandboxScene();
  RegisterCardScenes();
  RegisterRangeScene();
  RegisterSwordScenes();
  RegisterFightScene();
  RegisterScoreScenes();
  RegisterGoreLabScene();
  RegisterShellScenes();
  RegisterMenuScenes();
  RegisterHouseScenes();
  RegisterWavesScene();
  RegisterCrowdScenes();
  RegisterBarricadeScene();
  RegisterTrainingScenes();
}

// The game starts at the start-up notice, which goes on to the start menu "Main".
const char* StartSceneName() { return "health"; }

// Uses a shared constant, while the start scene above is a bare string that must be kept equal to
// its registered name.
const char* MenuSceneName() { return kMainScene; }

}  // namespace game::content
