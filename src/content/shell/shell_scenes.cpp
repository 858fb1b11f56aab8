/*
 * Builds the start-up notice scene and the layer that outlives scene changes, and adds the
 * switches to the start menu. RegisterShellScenes ties scene names to builders, and StartShell
 * hooks OnSceneLoaded into every scene load. That handler creates the loading overlay and music
 * components when LoadingShow::instance is unset, then passes the scene name to the music. Scenes
 * must therefore be registered before StartShell, and AddMenuSwitches is called separately by the
 * menu that wants the switches.
 */
#include "content/shell/shell_scenes.h"

#include <string>

#include "content/ui_place.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_options.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/button_mgr.h"
#include "shell/constant.h"
#include "shell/health.h"
#include "shell/loading_animation.h"
#include "shell/loading_show.h"
#include "shell/localization_text.h"
#include "shell/music_manager.h"
#include "shell/reward_node.h"
#include "shell/shell_art.h"
#include "shell/stand_in_host.h"

namespace game::content {
namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

constexpr Color kInk{0.12f, 0.1f, 0.09f, 1};
constexpr Color kShellPaper{0.98f, 0.95f, 0.88f, 1};

// The start-up notice: the health advisory, the software's registration and its holder.
void BuildHealth(engine::Scene&) {
  engine::GameObject::Create("Constant")->AddComponent<Constant>()->isTest = false;
  RewardNode::Ensure();
  engine::Canvas* canvas = ui::CreateCanvas("Canvas", {1280, 720}, 0.5f, 10);
  engine::Image* bg = ui::CreateImage("Background", canvas->transform(), {0, 0}, kShellPaper);
  bg->GetComponent<engine::RectTransform>()->Stretch();
  bg->sprite = ShellSprite("art/shell/notice.png");

  // The text gets its own stretched rect beside the background, not around it, so Health can act
  // on the notice while the paper stays in place.
  engine::RectTransform* notice = ui::CreateRect("health", canvas->transform(), {1280, 720});
  notice->Stretch();
  engine::Transform* nt = notice->gameObject()->transform();
  PlaceAt(ui::CreateText("Title", nt, "健康游戏忠告", 48, kInk, engine::TextAnchor::MiddleCenter, {900, 80}), {0, 200});
  PlaceAt(ui::CreateText("Advice", nt,
                         "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
                         "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
                         28, kInk, engine::TextAnchor::MiddleCenter, {1000, 140}),
          {0, 60});
  PlaceAt(ui::CreateText("Agency", nt, "著作权人：", 24, kInk, engine::TextAnchor::MiddleCenter, {900, 40}), {0, -120});
  PlaceAt(
      ui::CreateText("Approval", nt, "本游戏适合8岁以上的用户", 22, kInk, engine::TextAnchor::MiddleCenter, {900, 40}),
      {0, -170});

  auto* h = engine::GameObject::Create("Health")->AddComponent<Health>();
  h->health = notice->gameObject();
  // This must equal a registered scene name; it is a plain string, so a mismatch shows up only at
  // run time.
  h->NextScene = "Main";
}

// The persistent layer: the loading overlay above every canvas, the music switch and the music.
void BuildShellLayer() {
  // Order 1000 against the 10 used by the scene canvases is what keeps the overlay above them.
  engine::Canvas* canvas = ui::CreateCanvas("LoadingShow", {1280, 720}, 0.5f, 1000);
  engine::GameObject* go = canvas->gameObject();
  // The component sits on the canvas object and not on the cover, because the cover is switched
  // off below while LoadingShow has to stay active to bring it back.
  auto* show = go->AddComponent<LoadingShow>();

  engine::Image* cover = ui::CreateImage("Overlay", canvas->transform(), {0, 0}, Color{0.07f, 0.06f, 0.08f, 1});
  cover->GetComponent<engine::RectTransform>()->Stretch();
  cover->raycastTarget = true;  // the scene below takes no taps while covered
  cover->sprite = ShellSprite("art/shell/overlay_bg.png");
  engine::Image* picture = PlaceAt(ui::CreateImage("Picture", cover->transform(), {520, 300}), {0, 70});
  picture->preserveAspect = true;
  for (const char* path : {"art/shell/loading_1.png", "art/shell/loading_2.png", "art/shell/loading_3.png"})
    show->randomSprites.push_back(ShellSprite(path));
  engine::Slider* bar = PlaceAt(ui::CreateSlider("Progress", cover->transform(), {700, 26}), {0, -170});
  // The bar displays progress, so it must not react to a drag.
  bar->SetInteractable(false);
  engine::Text* label = PlaceAt(
      ui::CreateText("Entering", cover->transform(), "", 28, kShellPaper, engine::TextAnchor::MiddleCenter, {700, 44}),
      {0, -220});
  go->AddComponent<LoadingAnimation>()->loadingText = label;
  show->objectToActivate = cover->gameObject();
  show->progressBar = bar;
  show->imageToReplace = picture;
  // Only the cover is hidden, and only after the links are set; the canvas object with the music
  // components stays active.
  cover->gameObject()->SetActive(false);

  go->AddComponent<MusicManager>();
  go->AddComponent<BackgroundMusic>();
}

// On the first load the layer is built and then receives the name in the same call. The instance
// is read again after the build for that reason; reading it once at the top would leave the first
// scene without music. Later loads find the instance and skip the build.
void OnSceneLoaded(const std::string& name) {
  StandInHost::InstallIfDesktop();
  if (!LoadingShow::instance) BuildShellLayer();
  if (LoadingShow* show = LoadingShow::instance.Get())
    if (auto* music = show->GetComponent<BackgroundMusic>()) music->OnSceneLoaded(name);
}

}  // namespace

// Defined in another source file and declared here by hand, so the signature and namespace must
// stay the same in both places.
void RegisterOffersScene();

void RegisterShellScenes() {
  engine::SceneManager::Register(Health::kSceneName, BuildHealth);
  RegisterOffersScene();
}

void StartShell() {
  // The listener is added whichever scene starts, so a scene named on the command line still gets
  // the persistent layer; just the detour through the notice depends on that option.
  engine::SceneManager::AddSceneLoadedListener(OnSceneLoaded);
  // A start in a scene asked for on the command line stays there (tests, screenshots).
  if (engine::GetLaunchOptions().scene.empty()) engine::SceneManager::SetFirstSceneLoadedHook(Health::Initialize);
}

void AddMenuSwitches(engine::Transform* parent) {
  // Anchors and pivot all sit at the top-right, so y is the gap from the parent's top edge to the
  // button's top. The first button at -16 is 52 high and ends at -68, so the next one at -76
  // leaves 8 units between them.
  auto corner = [](engine::Button* b, float y) {
    if (auto* r = b->GetComponent<engine::RectTransform>()) {
      r->anchorMin = r->anchorMax = r->pivot = {1, 1};
      r->anchoredPosition = {-16, y};
    }
  };
  engine::Button* lang = ui::CreateButton("Language", parent, "", {220, 52}, 22);
  corner(lang, -16);
  lang->onClick.AddListener([] { ToggleLanguage(); });
  LocalizationText::Attach(lang->gameObject(), "menu.language");

  // The music switch: the button of the current state shows, and a tap turns it over.
  auto* music = parent->gameObject()->AddComponent<MusicManager>();
  engine::Button* on = ui::CreateButton("MusicOn", parent, "", {220, 52}, 22);
  // Both buttons take the same spot because they are two faces of one switch.
  engine::Button* off = ui::CreateButton("MusicOff", parent, "", {220, 52}, 22);
  corner(on, -76);
  corner(off, -76);
  // The argument is the state asked for, not the one displayed: the "on" button sends 0 and the
  // "off" button sends 1. The method is found by its name in a string, which the compiler does not
  // check.
  on->onClick.AddPersistent(music, "setMusic", 0);
  off->onClick.AddPersistent(music, "setMusic", 1);
  LocalizationText::Attach(on->gameObject(), "menu.music.on");
  LocalizationText::Attach(off->gameObject(), "menu.music.off");
  music->music_on = on->gameObject();
  music->music_off = off->gameObject();
}

}  // namespace game::content
