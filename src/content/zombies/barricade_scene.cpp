/*
 * Builds the barricade level in code, from the wall to the zombie spawners, for the scene manager
 * to call by name. BuildBarricade sets up the house stage and the player first, because the later
 * builders need them or each other: the wall takes the player's mover, the repair panel and the
 * mine screen share one cash desk, and the mine spot takes the mine screen. The parts are joined
 * by raw pointers set on the components and by mine ids. Object names matter too, since
 * BarricadeBot finds the wall and the widgets by path.
 */
#include "content/zombies/barricade_scene.h"

#include <string>
#include <vector>

#include "content/art_sprite.h"
#include "content/ui_place.h"
#include "content/zombies/barricade_bot.h"
#include "content/zombies/fight_components.h"
#include "content/zombies/house_stage.h"
#include "content/zombies/level_setup.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/shooter_materials.h"
#include "encounters/interaction_area.h"
#include "encounters/manager_zombies.h"
#include "encounters/mine.h"
#include "encounters/mine_layer.h"
#include "encounters/minefiled_screen.h"
#include "encounters/render_signal_area.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "run/repair_barricade.h"
#include "run/zombies_in_room.h"
#include "shell/localization.h"
#include "store/store_weapons.h"
#include "zombies/zombie_barricade.h"

namespace game::content {

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

// With the view's reach of 6.4 the right edge of the screen lies at -6 + 6.4 = 0.4, so the wall at
// -2 is in sight and the spawn at 4 is not. Moving the player moves all of this.
constexpr float kBarricadePlayerX = -6;
// The view follows the player and ends 6.4 to his right: the zombies come into sight a few
// steps before the wall.
constexpr float kBarricadeWallX = -2;
// Four units left of the player's start, and it has to stay to the right of kBarricadeLeftWall.
constexpr float kBarricadeRetreatX = -10;  // where the player is walked when the wall breaks
constexpr float kBarricadeSpawnX = 4;      // just out of sight
constexpr float kBarricadeLeftWall = -16;
// This is 1.1 to the right of the wall and 5.1 from the player's start, farther than the larger
// blast radius of 3.
constexpr float kBarricadeMineX = -0.9f;  // the first mine, a step before the wall
// The repair component and the texts on the buttons both take their numbers from here, so what is
// shown and what is charged change together.
constexpr int kRepairCost = 40, kRepairSize = 25;

// Three groups one after the other: walkers at once, quick ones after 18 s, the heavy ones after 32 s.
// Each comes as a crowd (a short period, several on stage at once) that presses on the wall.
const GroupTable kBarricadeWalkers{{{"common", 3}, {"woman", 1}}, 10, 7, 0.3f, 1, 1.0f, 1.3f};
const GroupTable kBarricadeRunners{{{"runner", 2}, {"woman", 1}}, 10, 7, 0.3f, 18, 1.1f, 1.4f};
const GroupTable kBarricadeHeavy{{{"heavy", 2}, {"common", 1}}, 6, 5, 0.5f, 32, 0.9f, 1.1f};

// One row feeds the select button, the store entry and the mine template. The id joins the three,
// so it must be unique, and the bot asks for "small" and "heavy" by these ids.
struct BarricadeMineKind {
  const char* id;
  const char* label;
  const char* picture;
  int cost;
  float damage, radius;
};
constexpr BarricadeMineKind kBarricadeMines[] = {
    {"small", "Мина", "art/barricade/mine_small.png", 30, 60, 2.0f},
    {"heavy", "Фугас", "art/barricade/mine_heavy.png", 70, 200, 3.0f},
};

// Collects the frames from the whole wall to the last break picture. A picture that does not load
// is skipped, which shortens the animation instead of leaving a null frame in it. The pivot is the
// one the wall's renderer uses, so the picture does not jump when the break starts. The list holds
// raw pointers and owns nothing.
std::vector<engine::Sprite*> BarricadeFrames() {
  std::vector<engine::Sprite*> out;
  for (const char* path : {"art/barricade/wall.png", "art/barricade/break_1.png", "art/barricade/break_2.png",
                           "art/barricade/break_3.png", "art/barricade/break_4.png"})
    if (auto s = SpriteOf(path, {0.7f, 0})) out.push_back(s.get());
  return out;
}

engine::Text* BarricadeLabel(const char* name, engine::Transform* parent, const std::string& text, int size, Vector2 at,
                             Color color = Color::White()) {
  return PlaceAt(ui::CreateText(name, parent, text, size, color), at);
}

engine::Button* BarricadeIconButton(const char* name, engine::Transform* parent, const char* picture, Vector2 size,
                                    Vector2 anchor, Vector2 at) {
  engine::Button* b = ui::CreateButton(name, parent, "", size, 20);
  if (auto* face = b->gameObject()->GetComponent<engine::Image>()) {
    face->sprite = SpriteOf(picture).get();
    face->color = {1, 1, 1, 0.9f};
  }
  engine::RectTransform* r = b->gameObject()->GetComponent<engine::RectTransform>();
  // Equal anchors pin the button to one point of its parent and keep its size fixed. With the
  // anchor {0, 1} a position of {64, -150} means 64 to the right of the top left corner and 150
  // below it.
  r->anchorMin = r->anchorMax = anchor;
  r->anchoredPosition = at;
  return b;
}

engine::Image* BarricadePanel(const char* name, engine::Transform* parent, Vector2 size) {
  engine::Image* p = ui::CreateImage(name, parent, size, {0.12f, 0.1f, 0.1f, 0.92f});
  // Hidden from the start; children can still be added to the panel while it is inactive.
  p->gameObject()->SetActive(false);
  return p;
}

// The wall itself: planks on the floor with a collider the dead fall against, its break frames,
// its sounds and the health bar at the top of the screen.
ZombieBarricade* BuildBarricadeWall(engine::Transform* canvas, Player* player) {
  engine::GameObject* go = engine::GameObject::Create("Barricade");
  go->transform()->SetPosition({kBarricadeWallX, kHouseFloorY, 0});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(SpriteOf("art/barricade/wall.png", {0.7f, 0}));
  r->set_sortingLayerName("Effects");
  r->set_sortingOrder(0);
  // A static body is not moved by the zombies or bodies that push against it.
  go->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size({0.3f, 1.5f});
  // Half the height of 1.5 lifts the box so that its lower edge rests on the floor. Across, it
  // covers -0.45 to -0.15 from the object, which is -2.45 to -2.15 in the scene.
  box->set_offset({-0.3f, 0.75f});
  box->set_sharedMaterial(ShooterMaterial("wood"));
  auto* book = go->AddComponent<AnimatorSprite>();
  book->animations.push_back(MakeAnimationSprite("Break", BarricadeFrames()));
  // Must match the name given to MakeAnimationSprite above. With playStart off the wall stays
  // whole until the animation is asked for.
  book->initialAnimation = "Break";
  book->playStart = false;
  book->loop = false;
  book->speed = 10;
  auto* source = go->AddComponent<engine::AudioSource>();
  source->set_playOnAwake(false);

  engine::Image* frame = ui::CreateImage("WallHealth", canvas, {308, 30}, {0.1f, 0.08f, 0.06f, 0.85f});
  engine::RectTransform* fr = frame->rectTransform();
  fr->anchorMin = fr->anchorMax = {0.5f, 1};
  fr->anchoredPosition = {170, -56};  // beside the level's pause button
  BarricadeLabel("Caption", frame->transform(), "Стена", 20, {0, 28});
  engine::Image* bar = ui::CreateImage("Bar", frame->transform(), {300, 22}, {0, 1, 0, 1});
  engine::RectTransform* br = bar->rectTransform();
  // The pivot on the left edge makes the bar shrink towards the left when its x scale drops, and
  // BarricadeBot reads that same scale. The offset of 4 centres the 300 wide bar in its 308 wide
  // frame.
  br->anchorMin = br->anchorMax = br->pivot = {0, 0.5f};
  br->anchoredPosition = {4, 0};
  frame->gameObject()->SetActive(false);  // shown from the first hit

  auto* wall = go->AddComponent<ZombieBarricade>();
  // A fresh level's wall is already battered, so the first crowd's blows call for the repair desk.
  wall->health = 80;
  wall->indicatorHealth = br;
  wall->animatorWall = book;
  wall->sourceAudio = source;
  wall->soundDamage = engine::AudioClip::Load("sfx/house/barricade_hit.wav").get();
  wall->soundBreak = engine::AudioClip::Load("sfx/house/barricade_break.wav").get();
  wall->angleBreak = 14;
  wall->targetPositionX = kBarricadeRetreatX;
  // Without a player the field keeps its default.
  if (player) wall->player = player->mover;
  return wall;
}

// The cash desk: the weapon store of the zombie main menu (same id, same balance), without its
// grid, paying for repairs and mines.
StoreWeapons* BuildBarricadeCashDesk(engine::Transform* canvas) {
  engine::GameObject* go = engine::GameObject::Create("CashDesk", canvas);
  auto* store = go->AddComponent<StoreWeapons>();
  store->idStore = "corridorsStore.";
  return store;
}

// The open button hangs on the canvas and not on the panel, so it can be tapped while the panel is
// hidden. The component gets the buttons, the texts, the bar and the store that pays, and it uses
// the same mode name as the mine screen.
void BuildBarricadeRepairPanel(engine::Transform* canvas, StoreWeapons* store) {
  engine::Button* open = BarricadeIconButton("Repair", canvas, "art/ui/btn_repair.png", {84, 84}, {0, 1}, {64, -150});
  BarricadeLabel("RepairCost", open->transform(), std::to_string(kRepairCost), 18, {0, -52}, {1.0f, 0.86f, 0.35f, 1});
  // Not made with BarricadePanel, so it is still active when this function ends. Its
  // RepairBarricade component sits on the panel itself, whereas the mine window is run from a
  // separate object.
  engine::Image* panel = ui::CreateImage("RepairPanel", canvas, {440, 270}, {0.12f, 0.1f, 0.1f, 0.92f});
  engine::Transform* p = panel->transform();
  BarricadeLabel("Title", p, "Ремонт стены", 30, {0, 100});
  engine::Image* back = PlaceAt(ui::CreateImage("BarBack", p, {308, 30}, {0.05f, 0.05f, 0.05f, 1}), {0, 40});
  engine::Image* bar = ui::CreateImage("Bar", back->transform(), {300, 22}, {0, 1, 0, 1});
  engine::RectTransform* br = bar->rectTransform();
  // Pinned at the left like the bar over the level, so both empty in the same direction.
  br->anchorMin = br->anchorMax = br->pivot = {0, 0.5f};
  br->anchoredPosition = {4, 0};
  engine::Text* health = BarricadeLabel("Health", p, "100", 26, {0, 0});
  engine::Text* money = BarricadeLabel("Money", p, "", 22, {0, -36}, {1.0f, 0.86f, 0.35f, 1});
  // "+25 за 40": the repair and its price around the word of the chosen language.
  const std::string repairLabel = std::string("+") + std::to_string(kRepairSize) + " " +
                                  LocalizationManager::GetInstance().SceneText("за") + " " +
                                  std::to_string(kRepairCost);
  engine::Button* add = PlaceAt(ui::CreateButton("Add", p, repairLabel, {200, 50}), {-100, -95});
  engine::Button* close = PlaceAt(ui::CreateButton("Close", p, "Закрыть", {170, 50}), {110, -95});
  auto* repair = panel->gameObject()->AddComponent<RepairBarricade>();
  repair->gameMode = kBarricadeMode;
  repair->buttonShow = open;
  repair->buttonClose = close;
  repair->healthBarricade = health;
  repair->healthIndicator = bar;
  repair->money = money;
  repair->cost = kRepairCost;
  repair->sizeRecoveryHelath = kRepairSize;
  repair->storeWeapon = store;
  repair->addHelath = add;
}

// Each kind gets two entries with the same id: one for the select button over the level and one
// for its row in the store window. The component sits on its own object "Mines", so hiding the
// window does not switch the screen off. The spot built later needs the returned pointer.
MinefiledScreen* BuildBarricadeMineScreen(engine::Transform* canvas, StoreWeapons* store) {
  engine::GameObject* go = engine::GameObject::Create("Mines", canvas);
  auto* screen = go->AddComponent<MinefiledScreen>();
  screen->gameMode = kBarricadeMode;
  screen->storeWeapon = store;
  engine::Image* window = BarricadePanel("MineStore", canvas, {480, 280});
  engine::Transform* w = window->transform();
  BarricadeLabel("Title", w, "Мины", 30, {0, 105});
  screen->windowStore = window->gameObject();
  screen->moneyStore = BarricadeLabel("Money", w, "", 22, {0, 66}, {1.0f, 0.86f, 0.35f, 1});
  screen->closeStore = PlaceAt(ui::CreateButton("Close", w, "Закрыть", {170, 50}), {0, -105});
  // The buttons land at 166 and 266 from the left edge. At 84 wide they stand 16 apart, to the
  // right of the repair button at 64.
  float x = 150;
  for (const BarricadeMineKind& kind : kBarricadeMines) {
    engine::Button* select = BarricadeIconButton((std::string("Mine ") + kind.id).c_str(), canvas, kind.picture,
                                                 {84, 52}, {0, 1}, {x + 16, -150});
    MineOnScreen shown;
    shown.id = kind.id;
    shown.buttonSelect = select;
    shown.textAmount = BarricadeLabel("Count", select->transform(), "0", 20, {30, -30});
    // The list stores a copy, so the fields have to be filled in before this line.
    screen->mines.push_back(shown);
    x += 100;
    // The first kind is told by its price and takes row 0, at height 14; another price gives row
    // -1, at 14 - 70 = -56. This fits two kinds with different prices: a third would land on the
    // second row as well.
    const float row = kind.cost == kBarricadeMines[0].cost ? 0.0f : -1.0f;
    engine::Image* icon = PlaceAt(ui::CreateImage("Icon", w, {72, 44}, Color::White(), SpriteOf(kind.picture).get()),
                                  {-170, 14 + row * 70});
    BarricadeLabel("Name", icon->transform(), kind.label, 22, {100, 0});
    MineOfStore sold;
    sold.id = kind.id;
    sold.cost = kind.cost;
    sold.textAmount = BarricadeLabel("Count", icon->transform(), "0", 22, {190, 0});
    sold.buttonBuy =
        PlaceAt(ui::CreateButton((std::string("Buy ") + kind.id).c_str(), w,
                                 LocalizationManager::GetInstance().SceneText("Купить ") + std::to_string(kind.cost),
                                 {150, 48}),
                {150, 14 + row * 70});
    screen->minesStore.push_back(sold);
  }
  return screen;
}

// A mine of one kind as a hidden template the layer copies.
engine::GameObject* BarricadeMineTemplate(const BarricadeMineKind& kind) {
  // The select button on the canvas has the same name. The bot's path begins with
  // "BarricadeCanvas/", which keeps the two apart.
  engine::GameObject* go = engine::GameObject::Create(std::string("Mine ") + kind.id);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(SpriteOf(kind.picture, {0.5f, 0.1f}));
  r->set_sortingLayerName("Effects");
  // Orders within the "Effects" layer: the wall has 0, the mine 2, its light 3 and the blast 30,
  // so the mine is drawn over the wall and the blast over them all.
  r->set_sortingOrder(2);
  engine::GameObject* light = engine::GameObject::Create("Light", go->transform());
  light->transform()->SetLocalPosition({0, 0.28f, 0});
  auto* lr = light->AddComponent<engine::SpriteRenderer>();
  lr->set_sprite(SpriteOf("art/barricade/mine_light.png"));
  lr->set_sortingLayerName("Effects");
  lr->set_sortingOrder(3);
  // Starts dark; the Mine component below gets this renderer to work with.
  lr->set_enabled(false);
  engine::GameObject* boom = engine::GameObject::Create("Blast", go->transform());
  boom->transform()->SetLocalPosition({0, 0.6f, 0});
  boom->transform()->SetLocalScale({2, 2, 1});
  auto* br = boom->AddComponent<engine::SpriteRenderer>();
  br->set_sprite(SpriteOf("art/fx/explosion_0.png"));
  br->set_sortingLayerName("Effects");
  br->set_sortingOrder(30);
  auto* book = boom->AddComponent<AnimatorSprite>();
  std::vector<engine::Sprite*> frames;
  for (int i = 0; i < 6; ++i)
    if (auto s = SpriteOf(("art/fx/explosion_" + std::to_string(i) + ".png").c_str())) frames.push_back(s.get());
  book->animations.push_back(MakeAnimationSprite("Boom", frames));
  book->initialAnimation = "Boom";
  book->playStart = false;
  book->loop = false;
  book->speed = 16;
  // Hidden apart from the mine itself, so a copy that is switched on does not show its blast at
  // once.
  boom->SetActive(false);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->set_playOnAwake(false);
  auto* mine = go->AddComponent<Mine>();
  mine->light = lr;
  mine->blast = book;
  mine->source = source;
  mine->damage = kind.damage;
  mine->radiusDamage = kind.radius;
  mine->soundBeep = engine::AudioClip::Load("sfx/house/mine_beep.wav").get();
  mine->soundExplode = engine::AudioClip::Load("sfx/house/mine_explode.wav").get();
  // Comes last, when the parts are complete. The template is hidden, so a copy has to be switched
  // on before it is seen.
  go->SetActive(false);
  return go;
}

// The spot the player stands on: its area owns the use button, which lays the chosen mine.
void BuildBarricadeMineSpot(MinefiledScreen* screen) {
  engine::GameObject* go = engine::GameObject::Create("MineSpot");
  go->transform()->SetPosition({kBarricadePlayerX, kHouseFloorY, 0});
  engine::SpriteRenderer* marker = HousePicture("Marker", SpriteOf("art/barricade/marker.png", {0.5f, 0.1f}),
                                                {kBarricadePlayerX, kHouseFloorY}, "Background", 5, go->transform());
  // The layer reads the chosen mine from the screen, which is why the screen has to be built
  // before this spot.
  auto* layer = go->AddComponent<MineLayer>();
  layer->screen = screen;
  layer->firstPlace = {kBarricadeMineX, kHouseFloorY};
  // Three places 0.6 apart span 1.2 units from the first to the last.
  layer->step = 0.6f;
  layer->places = 3;
  // Builds one template per kind and files it under the id that the screen uses for the same mine.
  for (const BarricadeMineKind& kind : kBarricadeMines) layer->kinds.push_back({kind.id, BarricadeMineTemplate(kind)});
  auto* signal = go->AddComponent<RenderSignalArea>();
  signal->render = marker;
  signal->colorRender = {1, 1, 1, 0.25f};
  auto* area = go->AddComponent<InteractionArea>();
  // Left repeatable, because the player lays more than one mine from this spot.
  area->onceActivate = false;
  // The area is centred on the player's start and reaches from -7.2 to -4.8, so he stands inside
  // it from the beginning.
  area->radius = 1.2f;
  area->icon = SpriteOf("art/ui/btn_mine.png").get();
}

void BuildBarricade(engine::Scene&) {
  // The hall reaches far back behind the player, so the view keeps him on its left and the zombies
  // come into sight only a few steps before the wall.
  HouseLook look{{0.82f, 0.78f, 0.72f, 1}, {0.7f, 0.66f, 0.62f, 1}, kBarricadeLeftWall, kHouseRightWall};
  ShooterPlayer shooter = BuildHouseStage(look, kBarricadePlayerX);
  // May be null, so the wall builder and the bot setup both check it before use.
  Player* player = shooter.player.Get();
  engine::Canvas* canvas = ui::CreateCanvas("BarricadeCanvas");
  engine::Transform* root = canvas->transform();

  ZombieBarricade* wall = BuildBarricadeWall(root, player);
  // Behind the wall the player only aims, shoots and lays mines; his feet come back once it is gone.
  for (const auto& control : {shooter.controls.left, shooter.controls.right, shooter.controls.kick})
    if (TouchButtonPointer* b = control.Get()) {
      // Hidden and recorded together, so the wall's list holds exactly the buttons taken away
      // here. A control that does not exist is passed over.
      b->gameObject()->SetActive(false);
      wall->buttonsControlls.emplace_back(b->gameObject());
    }
  // One desk serves both the repairs and the mines, so they draw on the same balance.
  StoreWeapons* store = BuildBarricadeCashDesk(root);
  BuildBarricadeRepairPanel(root, store);
  MinefiledScreen* mines = BuildBarricadeMineScreen(root, store);
  BuildBarricadeMineSpot(mines);

  engine::GameObject* go = engine::GameObject::Create("BarricadeMode");
  go->transform()->SetPosition({kBarricadeSpawnX, 0, 0});
  // The templates and the points are made once and shared by the three spawners, which sit on one
  // object together with the mode added after them.
  const std::vector<KindTemplate> templates = HouseKindTemplates();
  const std::vector<Vector2> points = {{0, kHouseFloorY}, {0.4f, kHouseFloorY}};
  for (const GroupTable* group : {&kBarricadeWalkers, &kBarricadeRunners, &kBarricadeHeavy})
    AddHouseSpawner(go, *group, templates, points);
  auto* mode = go->AddComponent<ZombiesInRoom>();
  mode->wallRoom = 0;  // the player does not advance here: only time presses
  mode->timeCrowd = 90;
  mode->sceneReplay = RunMainMenuScene();
  mode->sceneGameOver = RunMainMenuScene();
  // Runs after the widgets above exist with their source texts. The repair and buy labels have
  // prices mixed in, so they looked up their words through SceneText when they were made.
  LocalizeLevelTexts();

  // What follows is for autoplay alone; anything a normal game needs has to be set up above this
  // line.
  if (!engine::GetLaunchOptions().autoplay) return;
  engine::GameObject* botGo = engine::GameObject::Create("Bot");
  auto* fight = botGo->AddComponent<FightBot>();
  fight->keepMiddle = false;
  auto* bot = botGo->AddComponent<BarricadeBot>();
  // Both bots follow the same transform, and without a player both fields stay unset.
  if (player) fight->player = bot->player = player->transform();
}

}  // namespace

void RegisterBarricadeScene() { engine::SceneManager::Register(kBarricadeScene, BuildBarricade); }

}  // namespace game::content
