/*
 * Builds the menu of demo scenes from one table and keeps a way back to it. BuildDemos turns each
 * row of kDemos into a button that loads the row's scene, with a description beside it.
 * RegisterDemosScene also listens for scene loads and, after each one, makes sure that a
 * BackToDemos object exists. That object survives later loads and watches for Escape or Back, so
 * the demos need no code of their own for it. Register before the first scene loads, or that scene
 * starts without the object.
 */
#include "content/demos.h"

#include <string>

#include "content/cards/card_scene.h"
#include "content/demos/anim_demo.h"
#include "content/demos/sandbox.h"
#include "content/scenes.h"
#include "content/shell/shell_scenes.h"
#include "content/zombies/barricade_scene.h"
#include "content/zombies/crowd_scenes.h"
#include "content/zombies/fight_scene.h"
#include "content/zombies/gore_lab.h"
#include "content/zombies/range_scene.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/score_scenes.h"
#include "content/zombies/training_scenes.h"
#include "content/zombies/waves_scene.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace game::content {

namespace {

namespace ui = engine::ui;

struct Demo {
  // The name given to LoadScene, so it has to be one that is registered.
  const char* scene;
  // Also goes into the names of the row's objects, as in "Open Sandbox".
  const char* label;
  const char* about;
};

// The order here is the order on screen, from the top down.
constexpr Demo kDemos[] = {
    {kSandboxScene, "Sandbox", "ragdolls, holes, blood and a flip-book; tap the floor"},
    {"UiGallery", "UI gallery", "every widget, Cyrillic and CJK text"},
    {kAnimDemoScene, "Arm animation", "a two-bone arm under a state-machine controller"},
    {kRunStartScene, "Zombie run", "the run's start screen, lives and save store"},
    {kCardScene, "Card duel", "face-down cards against the computer, 7 x 7"},
    {kRangeScene, "Range", "the shooter: walk, aim, fire, reload and kick at targets"},
    {kFightScene, "Fight", "zombies of every kind from both sides: shoot, kick, watch them fall"},
    {kScoreSubmitScene, "Online scores", "end a run, send its score, see the score tables"},
    {kGoreLabScene, "Gore lab", "holes, damaged copies, blood under a volley"},
    {kShellOffersScene, "Rewarded offers", "offer pop-up, unlock keys, lock overlay, tap gauge, host buttons"},
    {"Corridor1", "House", "the corridor run: doors into rooms, clear each, on to the next corridor"},
    {kWavesScene, "Waves", "a wave walk: cross three walls, each releases a bigger wave, reach the finish"},
    {kCrowdScene, "Crowd", "a crowd that presses harder with time and every step forward"},
    {kRescueScene, "Rescue", "people walk through the zombies past you: spare them, save them"},
    {kZombieStageScene, "Zombie stage", "a last stand on a stage that keeps its look"},
    {kBarricadeScene, "Barricade", "hold a wall of planks against three groups: repair it, lay mines"},
    {kTrainingSettingsScene, "Training", "set the zombies' number and pace, then fight them with every weapon"},
};

// Survives scene loads; Escape or Back from a demo comes back to the menu, and from the menu goes
// on to the start menu (whose own Escape pauses its game, so it is left alone).
class BackToDemos : public engine::Component {
  ENGINE_COMPONENT(BackToDemos)
 public:
  void Update() override {
    // Only the frame of the press counts, so holding the key does not run on through both menus.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) && !engine::Input::GetKeyDown(engine::KeyCode::AppBack))
      return;
    const std::string active = engine::SceneManager::GetActiveSceneName();
    if (active == MenuSceneName()) return;
    // From the scene "Game", one press loads "Demos" and another press there loads the start menu.
    engine::SceneManager::LoadScene(active == kDemosScene ? MenuSceneName() : kDemosScene);
  }
};

// Whatever scene the game starts in (the menu, or any other by --scene), the way back is there.
void EnsureBackToDemos() {
  // This runs after each scene load, when the object from an earlier load is still there. Without
  // the check every load would add another, and one press would be handled several times.
  if (engine::GameObject::FindWithTag(kBackToDemosTag)) return;
  engine::GameObject* back = engine::GameObject::Create("BackToDemos");
  // The check above finds the object by this tag alone.
  back->set_tag(kBackToDemosTag);
  back->AddComponent<BackToDemos>();
  engine::DontDestroyOnLoad(back);
}

void BuildDemos(engine::Scene&) {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<engine::Camera>()->set_backgroundColor({0.1f, 0.11f, 0.15f, 1});

  engine::Transform* canvas = ui::CreateCanvas("Canvas")->transform();
  ui::CreateText("Title", canvas, "Threefold", 56, engine::Color::White(), engine::TextAnchor::MiddleCenter, {800, 80})
      ->rectTransform()
      ->anchoredPosition = {0, 270};
  ui::CreateText("Subtitle", canvas, "The games are on their way. Meanwhile, the engine's demos:", 24,
                 {0.75f, 0.78f, 0.85f, 1}, engine::TextAnchor::MiddleCenter, {900, 40})
      ->rectTransform()
      ->anchoredPosition = {0, 205};
  // Rows are 90 apart, so the first three sit at 120, 30 and -60. A button and its description
  // share the same y.
  float y = 120;
  for (const Demo& d : kDemos) {
    engine::Button* b = ui::CreateButton(std::string("Open ") + d.label, canvas, d.label, {300, 64}, 28);
    b->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition = {-190, y};
    // The listener runs after the loop has ended, so it captures a string of its own and not the
    // loop's reference.
    const std::string scene = d.scene;
    b->onClick.AddListener([scene] { engine::SceneManager::LoadScene(scene); });
    ui::CreateText(std::string("About ") + d.label, canvas, d.about, 22, {0.85f, 0.87f, 0.92f, 1},
                   engine::TextAnchor::MiddleLeft, {520, 64})
        ->rectTransform()
        ->anchoredPosition = {240, y};
    y -= 90;
  }
  ui::CreateText("Hint", canvas, "Escape (Back on a phone) returns here; from here, to the start menu", 20,
                 {0.6f, 0.63f, 0.7f, 1}, engine::TextAnchor::MiddleCenter, {800, 36})
      ->rectTransform()
      ->anchoredPosition = {0, -300};
}

}  // namespace

void RegisterDemosScene() {
  engine::SceneManager::Register(kDemosScene, BuildDemos);
  // The scene's name is ignored because the object is wanted in every scene; in the start menu its
  // Update simply returns.
  engine::SceneManager::AddSceneLoadedListener([](const std::string&) { EnsureBackToDemos(); });
}

}  // namespace game::content
