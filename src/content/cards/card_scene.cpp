/*
 * Builds the card duel's scene in code: cameras, table, card template, managers and one canvas of
 * panels, wired by pointers and by button listeners bound by name. The title panel shows first and
 * its button calls the GameManager. The tips button calls TipsManager, which starts the
 * DialogController, and the result buttons go back to the GameManager. The panel builders pass
 * what they made through Panels, and BuildCardGame hands it on at the end. Many sprites are passed
 * as raw pointers, which stay valid because CachedSprite keeps the owning reference in the running
 * engine.
 */
#include "content/cards/card_scene.h"

#include <memory>
#include <string>

#include "cards/camera_manager.h"
#include "cards/card.h"
#include "cards/card_bot.h"
#include "cards/card_click_handler.h"
#include "cards/card_manager.h"
#include "cards/dialog_controller.h"
#include "cards/dialog_lines.h"
#include "cards/game_manager.h"
#include "cards/tips_manager.h"
#include "content/art_sprite.h"
#include "content/scenes.h"
#include "content/ui_place.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller_cache.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/constant.h"
#include "shell/localization.h"
#include "shell/localization_text.h"
#include "shell/reward_node.h"

namespace game::content {

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

// The table seen from the player's side: the grid origin turned half round, so the computer's rows
// lie at the top of the screen and the player's at the bottom; the scale sets the size of a card.
constexpr engine::Vector3 kGridOrigin{-2.643f, 2.713f, 0};
constexpr float kGridScale = 9;
// Half the height of the view in world units: 3.6 gives 7.2 units, the height the rails in
// BuildTable are laid for. Change the two together.
constexpr float kTableCameraSize = 3.6f;
constexpr Vector2 kCardSize{0.82f, 0.86f};
constexpr Color kText{0.96f, 0.92f, 0.82f, 1};
constexpr Color kCloth{0.118f, 0.345f, 0.231f, 1};
// Must differ from CardClickHandler::kCardLayer, because the duel's camera skips everything on
// this layer.
constexpr int kTitleOnlyLayer = 9;
constexpr Color kDim{0.04f, 0.05f, 0.06f, 0.72f};

// The image is made with no size of its own, since Stretch fits it to the parent. Without a sprite
// it is a plain field of `color`.
engine::Image* FullScreen(const char* name, engine::Transform* parent, Color color, engine::Sprite* sprite = nullptr) {
  engine::Image* image = ui::CreateImage(name, parent, {0, 0}, color, sprite);
  image->GetComponent<engine::RectTransform>()->Stretch();
  return image;
}

// Shows the text table's entry of `key` in `t`, following the language.
engine::Text* Localized(engine::Text* t, const char* key) {
  LocalizationText::Attach(t->gameObject(), key);
  // Returned so that the call can be nested inside PlaceAt.
  return t;
}

// `label` is the text table key of the button's label.
engine::Button* SkinnedButton(const char* name, engine::Transform* parent, const char* label, const char* art,
                              Vector2 at) {
  // The label is left empty here because the text table fills it in.
  engine::Button* b = PlaceAt(ui::CreateButton(name, parent, "", {240, 68}, 28), at);
  LocalizationText::Attach(b->gameObject(), label);
  if (auto* image = b->GetComponent<engine::Image>()) {
    // The reference returned by SpriteOf ends with this statement; the sprite cache is what keeps
    // the sprite alive for the image. A missing picture leaves the sprite null.
    image->sprite = SpriteOf(art).get();
    image->color = Color::White();
  }
  return b;
}

// The card template: the collider on the card layer, the back and the face as two pictures.
engine::GameObject* BuildCardPrefab() {
  engine::GameObject* prefab = engine::GameObject::CreateTemplate("Card");
  prefab->set_layer(CardClickHandler::kCardLayer);
  Card* card = prefab->AddComponent<Card>();
  auto* box = prefab->AddComponent<engine::BoxCollider2D>();
  box->set_size(kCardSize);
  card->cardCollider = box;
  for (const char* side : {"Back", "Face"}) {
    engine::GameObject* go = engine::GameObject::Create(side, prefab->transform());
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // Above the rails, which are at 1. Back and face share one order, so the sorting order does
    // not decide which of them is seen.
    r->set_sortingOrder(10);
    // Compared as a string because == on two const char pointers would compare addresses. Only the
    // back gets a picture here; the face stays empty, since this one template serves every kind of
    // card.
    if (std::string(side) == "Back") {
      r->set_sprite(SpriteOf("art/cards/back.png"));
      card->back = r;
    } else {
      card->face = r;
    }
  }
  return prefab;
}

// Reads the language once, while the scene is built, so unlike the labels attached to the text
// table these lines are not loaded again when the language changes later. Any language other than
// english gets the default file.
std::vector<std::string> LoadDialogLines() {
  // The intro is told in the chosen language.
  const char* path = LocalizationManager::GetInstance().language == LocalizationManager::english
                         ? "cards/dialog_en.json"
                         : "cards/dialog.json";
  auto text = engine::Resources::LoadText(path);
  // A missing file gives an empty list, so the scene still builds, just without intro lines.
  return text ? ParseDialogLines(*text, path) : std::vector<std::string>{};
}

// Puts the camera ten units in front of the sprites, which lie at z 0. Title and duel cameras are
// made with the same size, so switching between them keeps the scale. The object is switched on or
// off last, after the camera is set up.
engine::Camera* AddCamera(const char* name, float size, bool active) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<engine::Camera>();
  cam->set_orthographicSize(size);
  cam->set_backgroundColor({0.07f, 0.05f, 0.04f, 1});
  go->SetActive(active);
  return cam;
}

// The title view shows the cloth as a stretched picture; the duel's camera clears to the cloth's
// colour instead and draws only the rails, which keeps each frame of the duel cheap on the
// software renderer.
void BuildTable(engine::Camera* duelCamera) {
  engine::GameObject* table = engine::GameObject::Create("Table");
  table->set_layer(kTitleOnlyLayer);
  table->transform()->SetLocalScale({20, 20, 1});
  table->AddComponent<engine::SpriteRenderer>()->set_sprite(SpriteOf("art/cards/table.png"));
  // Clears bit 9 from a mask of all ones, giving 0xFFFFFDFF: the stretched cloth drops out while
  // every other layer is still drawn. The rails are not put on the title layer for this reason.
  duelCamera->set_cullingMask(~(1u << kTitleOnlyLayer));
  // Replaces the near-black set by AddCamera, which would otherwise show where the cloth is left
  // out.
  duelCamera->set_backgroundColor(kCloth);
  // Rail pieces of 1.28 units laid end to end round the screen's edge (12.8 × 7.2 units).
  auto lay = [](const char* art, Vector2 at, bool flipX, bool flipY) {
    engine::GameObject* go = engine::GameObject::Create("Rail");
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->set_sprite(SpriteOf(art));
    sprite->set_flipX(flipX);
    sprite->set_flipY(flipY);
    // Over the cloth, which keeps the default order, and under the cards at 10.
    sprite->set_sortingOrder(1);
  };
  // The ten centres run from -5.76 to -5.76 + 9 * 1.28 = 5.76, so with half a piece more at each
  // end the row spans -6.4 to 6.4, the full width. The bottom row reuses the top picture, flipped
  // upside down.
  for (int i = 0; i < 10; ++i) {
    const float x = -5.76f + i * 1.28f;
    lay("art/cards/rail_h.png", {x, 3.45f}, false, false);
    lay("art/cards/rail_h.png", {x, -3.45f}, false, true);
  }
  // Six pieces make 7.68 units, more than the 7.2 in view: the centres run from 3.2 to -3.2, so
  // the column passes each edge by 0.24 instead of leaving a gap. Five pieces would cover only
  // 6.4.
  for (int i = 0; i < 6; ++i) {
    const float y = 3.2f - i * 1.28f;
    lay("art/cards/rail_v.png", {-6.25f, y}, false, false);
    lay("art/cards/rail_v.png", {6.25f, y}, true, false);
  }
}

// What the panel builders hand back to BuildCardGame. The pointers own nothing. The panels go on
// to the GameManager, while the four buttons are kept for the CardBot, which is why the BackMenu
// button has no place here.
struct Panels {
  engine::GameObject* main = nullptr;
  engine::GameObject* tips = nullptr;
  engine::GameObject* game = nullptr;
  engine::GameObject* over = nullptr;
  engine::Button *titleStart = nullptr, *tipsStart = nullptr, *dialogNext = nullptr, *again = nullptr;
};

// The only panel left active after the build, so the scene opens on it. Its dark fill has an alpha
// of 0.45, which lets the cloth show through.
void BuildTitle(engine::Transform* canvas, GameManager* gm, Panels& p) {
  engine::Image* panel = FullScreen("MainPanel", canvas, {0.04f, 0.05f, 0.06f, 0.45f});
  engine::Transform* t = panel->transform();
  PlaceAt(
      Localized(ui::CreateText("Title", t, "", 76, kText, engine::TextAnchor::MiddleCenter, {800, 110}), "cards.title"),
      {0, 150});
  PlaceAt(Localized(ui::CreateText("Subtitle", t, "", 28, {0.85f, 0.8f, 0.7f, 1}, engine::TextAnchor::MiddleCenter,
                                   {900, 50}),
                    "cards.subtitle"),
          {0, 70});
  p.titleStart = SkinnedButton("TitleStart", t, "cards.start", "art/cards/button_again.png", {0, -120});
  // Bound by name rather than by function pointer, so the compiler cannot catch a misspelt or
  // renamed method.
  p.titleStart->onClick.AddPersistent(gm, "GameStart");
  p.main = panel->gameObject();
}

// Leaves its panel active; BuildCardGame hides it once the whole canvas is built.
void BuildTips(engine::Transform* canvas, Panels& p) {
  engine::Image* panel = ui::CreateImage("TipsPanel", canvas, {760, 480}, Color::White(),
                                         SpriteOf("art/ui/panel.png", {0.5f, 0.5f}, 30).get());
  // Sliced keeps the 30-pixel border at its own size and stretches the middle, so the frame is not
  // distorted at 760 x 480. The dialog box asks for the same picture, pivot and border, and so
  // shares the cached sprite.
  panel->type = engine::Image::Type::Sliced;
  engine::Transform* t = panel->transform();
  PlaceAt(Localized(ui::CreateText("TipsTitle", t, "", 40, kText, engine::TextAnchor::MiddleCenter, {600, 60}),
                    "cards.tipstitle"),
          {0, 180});
  engine::Text* text = Localized(
      ui::CreateText("TipsText", t, "", 25, {0.92f, 0.9f, 0.84f, 1}, engine::TextAnchor::MiddleLeft, {660, 240}),
      "cards.tips");
  PlaceAt(text, {0, 0});
  text->lineSpacing = 1.25f;
  engine::Button* start = SkinnedButton("TipsStart", t, "cards.gotit", "art/cards/button_tips.png", {0, -175});
  TipsManager* tips = panel->gameObject()->AddComponent<TipsManager>();
  start->onClick.AddPersistent(tips, "GameStart");
  // TipsManager looks the Animator up at each call, so the Animator can be added after it. The
  // controller has to know the triggers "Tips" and "Back" that TipsManager sets.
  auto* animator = panel->gameObject()->AddComponent<engine::Animator>();
  animator->SetController(engine::ControllerCache::Load("cards/tips.json"));
  p.tipsStart = start;
  p.tips = panel->gameObject();
}

void BuildDialog(engine::Transform* canvas, DialogController* dc, Panels& p) {
  engine::Image* background = FullScreen("DialogImage", canvas, Color::White());
  dc->dialogImage = background->gameObject();
  dc->backgroundImage = background;
  // A missing picture still adds a null entry, so the fire picture stays at index 1 whatever
  // happens to the first.
  for (const char* art : {"art/cards/dialog_workshop.png", "art/cards/dialog_fire.png"})
    dc->dialogBackgroundSprite.emplace_back(SpriteOf(art).get());
  if (!dc->dialogBackgroundSprite.empty()) background->sprite = dc->dialogBackgroundSprite[0];

  engine::Image* box = ui::CreateImage("DialogBox", canvas, {1040, 170}, Color::White(),
                                       SpriteOf("art/ui/panel.png", {0.5f, 0.5f}, 30).get());
  box->type = engine::Image::Type::Sliced;
  PlaceAt(box, {0, -245});
  engine::Text* line =
      ui::CreateText("DialogText", box->transform(), "", 30, kText, engine::TextAnchor::MiddleLeft, {720, 130});
  PlaceAt(line, {-130, 0});
  dc->dialogBox = box->gameObject();
  dc->dialogText = line;
  engine::Button* next =
      SkinnedButton("DialogNext", box->transform(), "cards.next", "art/cards/button_tips.png", {380, -10});
  next->onClick.AddPersistent(dc, "ShowNextDialog");
  dc->dialogNextButton = next->gameObject();
  dc->dialogLines = LoadDialogLines();
  p.dialogNext = next;
  // The Next button is a child of the box but is also switched off on its own, so showing the box
  // does not bring it back; each of the three has to be activated.
  for (engine::GameObject* g : {dc->dialogImage.Get(), dc->dialogBox.Get(), dc->dialogNextButton.Get()})
    g->SetActive(false);
}

// The duel's own UI beside the table: whose part is whose, the turn label and what each card does.
void BuildGamePanel(engine::Transform* canvas, DialogController* dc, Panels& p) {
  engine::RectTransform* panel = ui::CreateRect("GamePanel", canvas, {0, 0});
  panel->Stretch();
  engine::Transform* t = panel->transform();
  struct Side {
    const char* name;
    const char* text;
    Color color;
    float y;
  };
  // The heights 181, 0 and -181 place the two sides' labels equally far from the middle, the
  // computer's on top, to agree with the half turn of the grid.
  const Side sides[] = {{"EnemySide", "cards.enemy", {0.95f, 0.62f, 0.55f, 1}, 181},
                        {"SharedRow", "cards.shared", {0.9f, 0.85f, 0.6f, 1}, 0},
                        {"PlayerSide", "cards.mine", {0.6f, 0.9f, 0.65f, 1}, -181}};
  for (const Side& s : sides)
    PlaceAt(Localized(ui::CreateText(s.name, t, "", 30, s.color, engine::TextAnchor::MiddleRight, {200, 40}), s.text),
            {-425, s.y});
  engine::Image* turn =
      ui::CreateImage("TurnPanel", t, {280, 76}, Color::White(), SpriteOf("art/cards/panel_turn.png").get());
  PlaceAt(turn, {480, 250});
  engine::Text* label = ui::CreateText("WhoseTurn", turn->transform(), "", 32, kText);
  // Hidden by itself inside a panel that is hidden too, so showing the game panel does not yet
  // show an empty turn label.
  turn->gameObject()->SetActive(false);
  dc->whoseTurn = label;
  dc->whoseTurnPanel = turn->gameObject();
  struct Legend {
    const char* art;
    const char* text;
  };
  const Legend legend[] = {{"art/cards/tool.png", "cards.legend.tool"},
                           {"art/cards/again.png", "cards.legend.again"},
                           {"art/cards/fire.png", "cards.legend.fire"},
                           {"art/cards/live.png", "cards.legend.live"}};
  // The four rows land at 110, 50, -10 and -70. The 41 x 43 pictures keep the proportions of
  // kCardSize.
  float y = 110;
  for (const Legend& l : legend) {
    PlaceAt(ui::CreateImage("LegendCard", t, {41, 43}, Color::White(), SpriteOf(l.art).get()), {385, y});
    PlaceAt(Localized(ui::CreateText("LegendText", t, "", 22, {0.9f, 0.87f, 0.78f, 1}, engine::TextAnchor::MiddleLeft,
                                     {200, 40}),
                      l.text),
            {515, y});
    y -= 60;
  }
  // Both the controller and the GameManager end up holding this panel, the second one through
  // Panels.
  dc->gamePanel = panel->gameObject();
  p.game = panel->gameObject();
  p.game->SetActive(false);
}

void BuildGameOver(engine::Transform* canvas, GameManager* gm, Panels& p) {
  engine::Image* dim = FullScreen("GameOverPanel", canvas, kDim);
  engine::Transform* t = dim->transform();
  // The banner starts with neither picture nor text, because the result is not known yet; the
  // GameManager receives both pictures and the label.
  engine::Image* banner = PlaceAt(ui::CreateImage("Result", t, {560, 320}, Color::White()), {0, 60});
  gm->gameOverImage = banner;
  gm->winSprite = SpriteOf("art/cards/panel_win.png").get();
  gm->loseSprite = SpriteOf("art/cards/panel_lose.png").get();
  // The result text sits on the banner's ribbon.
  engine::Text* text = ui::CreateText("WinOrLose", banner->transform(), "", 40, Color::White(),
                                      engine::TextAnchor::MiddleCenter, {400, 56});
  PlaceAt(text, {0, -66});
  gm->winOrLose = text;
  p.again = SkinnedButton("Again", t, "cards.again", "art/cards/button_again.png", {-140, -190});
  p.again->onClick.AddPersistent(gm, "PlayAgain");
  engine::Button* back = SkinnedButton("BackMenu", t, "cards.back", "art/cards/button_tips.png", {140, -190});
  // This method's name starts with a small letter, and the string has to match it exactly.
  back->onClick.AddPersistent(gm, "backMenu");
  p.over = dim->gameObject();
  p.over->SetActive(false);
}

// A missing clip only warns: the duel plays silently.
engine::AudioClip* Clip(const char* path) { return engine::AudioClip::Load(path).get(); }

void BuildCardGame(engine::Scene&) {
  engine::GameObject::Create("Constant")->AddComponent<Constant>()->isTest = false;
  RewardNode::Ensure();

  engine::Camera* titleCamera = AddCamera("TitleCamera", kTableCameraSize, true);
  // Starts switched off, so the scene opens with just the title camera active; the CameraManager
  // is given both.
  engine::Camera* mainCamera = AddCamera("Main Camera", kTableCameraSize, false);
  mainCamera->gameObject()->set_tag("MainCamera");
  engine::GameObject* cams = engine::GameObject::Create("Cameras");
  auto* cameraManager = cams->AddComponent<CameraManager>();
  cameraManager->titleScreenCamera = titleCamera;
  cameraManager->MainCamera = mainCamera;

  BuildTable(mainCamera);

  engine::GameObject* audio = engine::GameObject::Create("Audio");
  auto* sfx = audio->AddComponent<engine::AudioSource>();
  // The CardManager and the GameManager share this source for their effects, so it must not start
  // by itself.
  sfx->set_playOnAwake(false);
  if (engine::AudioClip* music = Clip("music/cards.wav")) {
    // Made only when the clip has loaded. Unlike the effects source it keeps its default start
    // setting, and nothing here calls Play.
    auto* loop = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    loop->set_clip(music);
    loop->set_loop(true);
    loop->set_volume(0.5f);
  }

  engine::GameObject* origin = engine::GameObject::Create("StartPosition");
  origin->transform()->SetPosition(kGridOrigin);
  // With the scale below, the half turn sends a local point (a, b) to (-2.643 - 9a, 2.713 - 9b). A
  // local step of (-0.1, 0.1) therefore moves 0.9 right and 0.9 down on the table.
  origin->transform()->SetLocalEulerZ(180);
  origin->transform()->SetLocalScale({kGridScale, kGridScale, 1});

  engine::GameObject* managers = engine::GameObject::Create("Managers");
  CardManager* cm = managers->AddComponent<CardManager>();
  cm->cardPrefab = BuildCardPrefab();
  cm->toolMaterial = SpriteOf("art/cards/tool.png").get();
  cm->againMaterial = SpriteOf("art/cards/again.png").get();
  cm->fireMaterial = SpriteOf("art/cards/fire.png").get();
  cm->liveMaterial = SpriteOf("art/cards/live.png").get();
  cm->startPosition = origin->transform();
  cm->audioSource = sfx;
  cm->dealClip = Clip("sfx/cards/deal.wav");
  cm->flipClip = Clip("sfx/cards/flip.wav");
  GameManager* gm = managers->AddComponent<GameManager>();
  gm->fallbackScene = MenuSceneName();
  gm->audioSource = sfx;
  gm->winClip = Clip("sfx/cards/win.wav");
  gm->loseClip = Clip("sfx/cards/lose.wav");
  managers->AddComponent<CardClickHandler>();

  engine::Transform* canvas = ui::CreateCanvas("Canvas")->transform();
  Panels p;
  // The controller sits on its own object and not on a panel that is shown and hidden, so it stays
  // active while the dialog is closed.
  DialogController* dc = engine::GameObject::Create("Dialog", canvas)->AddComponent<DialogController>();
  // These calls also fill fields of dc and gm: whoseTurn is set in BuildGamePanel and winOrLose in
  // BuildGameOver. The bot block below copies both, so it has to come after them.
  BuildGamePanel(canvas, dc, p);
  BuildDialog(canvas, dc, p);
  BuildTitle(canvas, gm, p);
  BuildTips(canvas, p);
  BuildGameOver(canvas, gm, p);
  p.tips->SetActive(false);
  gm->mainPanel = p.main;
  gm->tipsPanel = p.tips;
  gm->gamePanel = p.game;
  gm->gameOverPanel = p.over;

  // The bot exists only in an autoplay run. It gets the same buttons a player would press, along
  // with the turn label, the result text and the result panel.
  if (engine::GetLaunchOptions().autoplay) {
    CardBot* bot = engine::GameObject::Create("CardBot")->AddComponent<CardBot>();
    bot->titleStart = p.titleStart;
    bot->tipsStart = p.tipsStart;
    bot->dialogNext = p.dialogNext;
    bot->again = p.again;
    bot->whoseTurn = dc->whoseTurn;
    bot->result = gm->winOrLose;
    bot->resultPanel = p.over;
  }
}

}  // namespace

// Only stores the builder under the scene's name. BuildCardGame runs when that scene loads and
// makes its objects again, while the sprites come from the cache.
void RegisterCardScenes() { engine::SceneManager::Register(kCardScene, BuildCardGame); }

}  // namespace game::content
