/*
 * Builds two UI scenes in code and registers their builder functions under the scene names. Each
 * builder makes a camera and a canvas, lays out the widgets, and then adds components that hold
 * references to them, so a widget has to exist before the component that points at it is filled
 * in. Both scenes use the same tables panel, whose returned first table goes to the opening loader
 * in one scene and to the send form and the bot in the other. In the submit scene a button writes
 * a finished run into the SettingsStartGame statics, ends it and refreshes the form. Each builder
 * localizes the canvas last, when its texts are all in place.
 */
#include "content/zombies/score_scenes.h"
#include "content/ui_place.h"

#include <string>
#include <vector>

#include "content/art_sprite.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/score_bot.h"
#include "online/element_highscores.h"
#include "online/highscores.h"
#include "online/list_last_best_players.h"
#include "online/send_highscores.h"
#include "online/send_result_later.h"
#include "online/share_image.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/settings_start_game.h"
#include "shell/localization_text.h"

namespace game::content {

namespace {
using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

constexpr Color kScorePanel{0.12f, 0.12f, 0.14f, 0.95f};
constexpr Color kMark{0.95f, 0.75f, 0.2f, 0.35f};
// The lists are sized in whole rows: the tables list is 10 * 34 + 8 = 348 tall for 10 entries, and
// the banner's is 3 * 34 = 102 for 3. Change a table's amount together with its list height.
constexpr float kRowHeight = 34;

struct Mode {
  const char* game;
  const char* label;
};
// The order matters. The first entry's table is the one BuildTablesPanel returns, and the submit
// scene expects it to be the corridor table; the banner pairs its icons with these entries by
// index. The loops over this array, the button spacing and the icon list all assume three entries,
// so a fourth has to be added in each of those places.
constexpr Mode kModes[] = {{kCorridorMode, "Коридоры"}, {"waves", "Волны"}, {"crowd", "Толпа"}};

void AddCamera() {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<engine::Camera>()->set_backgroundColor({0.08f, 0.09f, 0.12f, 1});
}

// One row: a highlight mark behind the position, the name and the score.
ElementHighscores* BuildRow(const std::string& name, engine::Transform* parent, float width) {
  engine::RectTransform* rt = ui::CreateRect(name, parent, {width, kRowHeight});
  ElementHighscores* row = rt->gameObject()->AddComponent<ElementHighscores>();
  engine::Image* mark = ui::CreateImage("Mark", rt->transform(), {width, kRowHeight}, kMark);
  // A new row starts unmarked. The row keeps the mark's object rather than its image, so the
  // highlight is switched by activating that object.
  mark->gameObject()->SetActive(false);
  row->mark = mark->gameObject();
  row->positionPlayer = PlaceAt(ui::CreateText("Position", rt->transform(), "", 22, Color::White(),
                                               engine::TextAnchor::MiddleRight, {60, kRowHeight}),
                                {-width / 2 + 40, 0});
  // Offsets are measured from the row's centre, and the name column takes the width the other two
  // leave. For a row 552 wide the position spans -266 to -206, the name is 332 wide and spans -186
  // to 146, and the score begins at 146 and ends at 266.
  row->namePlayer = PlaceAt(ui::CreateText("Name", rt->transform(), "", 22, Color::White(),
                                           engine::TextAnchor::MiddleLeft, {width - 220, kRowHeight}),
                            {-20, 0});
  row->scores = PlaceAt(ui::CreateText("Score", rt->transform(), "", 22, {1, 0.9f, 0.5f, 1},
                                       engine::TextAnchor::MiddleRight, {120, kRowHeight}),
                        {width / 2 - 70, 0});
  return row;
}

// Loads the first table when the scene opens (the main menu will do this from its banner).
class OpenFirstTable : public engine::Component {
  ENGINE_COMPONENT(OpenFirstTable)
 public:
  engine::Ref<Highscores> first;
  // The builder assigns the reference just after adding this component, so the load waits for
  // Start, when the reference is in place. An empty reference means nothing is loaded.
  void Start() override {
    if (Highscores* h = first.Get()) {
      // Set before the load is requested, so the flag already holds when the answer comes.
      h->showOnLoad = true;
      h->LoadList();
    }
  }
};

// The tables panel: a button per game mode above one list; every mode's table sits on one object.
// Returns the first mode's table.
Highscores* BuildTablesPanel(engine::Transform* parent, Vector2 at, Vector2 size) {
  engine::Image* panel = PlaceAt(ui::CreateImage("ScoreTables", parent, size, kScorePanel), at);
  engine::Transform* p = panel->transform();
  PlaceAt(ui::CreateText("Title", p, "Рекорды", 32, Color::White(), engine::TextAnchor::MiddleCenter, {400, 44}),
          {0, size.y / 2 - 34});

  // Leaves a margin of 20 on each side: a panel 640 wide gets a list of 600, and one 600 wide gets
  // 560.
  const float listWidth = size.x - 40;
  engine::ScrollView* scroll = PlaceAt(ui::CreateScrollView("List", p, {listWidth, 10 * kRowHeight + 8}), {0, -10});
  engine::RectTransform* content = scroll->content.Get();
  ElementHighscores* templ = BuildRow("Row", content->transform(), listWidth - 8);
  if (auto* r = templ->GetTransform()) {
    // Anchored to the middle of the content's top edge, so the row stays with that edge if the
    // content's height changes.
    r->SetAnchorPoint({0.5f, 1});
    r->anchoredPosition = {0, 0};
  }
  engine::Text* status = PlaceAt(
      ui::CreateText("Status", p, "", 24, {0.85f, 0.87f, 0.92f, 1}, engine::TextAnchor::MiddleCenter, {listWidth, 80}),
      {0, 40});
  ElementHighscores* playerRow = PlaceAt(BuildRow("PlayerRow", p, listWidth - 8), {0, -size.y / 2 + 40});

  // This object is a direct child of the panel, and BuildScoreSubmit relies on that: it takes the
  // parent of the returned table's object as the panel to show.
  engine::GameObject* tables = engine::GameObject::Create("Tables", p);
  std::vector<Highscores*> made;
  // The width inside the margins is split into three equal steps, with each button 12 narrower
  // than its step. For a panel 640 wide the step is 200, so buttons 188 wide sit at -200, 0 and
  // 200.
  const float step = (size.x - 40) / 3;
  for (int i = 0; i < 3; ++i) {
    const Mode& m = kModes[i];
    engine::Button* b = PlaceAt(ui::CreateButton(std::string("Mode ") + m.game, p, m.label, {step - 12, 48}, 22),
                                {-step + step * i, size.y / 2 - 90});
    Highscores* h = tables->AddComponent<Highscores>();
    h->ID = m.game;
    h->game = m.game;
    h->amount = 10;
    // The three tables share one status text, row template, player row and list, so they take
    // turns on the same widgets and only one can be on display at a time.
    h->status = status;
    h->elementOfList = templ;
    h->elementCurrentPlayer = playerRow;
    h->containerList = content;
    h->buttonLoad = b;
    // The mode's button also makes its table the shown one, so its answer fills the list.
    b->onClick.AddPersistent(h, "Show");
    made.push_back(h);
  }
  // The vector only remembers the order of creation; the components belong to the "Tables" object
  // and outlive it.
  return made.front();
}

// The best-players banner: the top three of one mode with its icon, a different mode each visit.
void BuildBanner(engine::Transform* parent, Vector2 at) {
  const Vector2 size{300, 260};
  engine::Image* panel = PlaceAt(ui::CreateImage("BestPlayers", parent, size, kScorePanel), at);
  engine::Transform* p = panel->transform();
  engine::Image* icon = PlaceAt(ui::CreateImage("Icon", p, {48, 48}), {-110, 95});
  icon->preserveAspect = true;
  PlaceAt(ui::CreateText("Title", p, "Лучшие", 26, Color::White(), engine::TextAnchor::MiddleLeft, {180, 40}),
          {10, 95});
  engine::RectTransform* list = PlaceAt(ui::CreateRect("List", p, {280, 3 * kRowHeight}), {0, 10});
  list->SetAnchorPoint({0.5f, 0.5f});
  ElementHighscores* templ = BuildRow("Row", list->transform(), 280);
  // Lifts the template one row above the centre. Its top edge is then at 34 + 17 = 51, which is
  // the top of the list 102 tall.
  if (auto* r = templ->GetTransform()) r->anchoredPosition = {0, kRowHeight};
  engine::Text* status = PlaceAt(
      ui::CreateText("Status", p, "", 20, {0.85f, 0.87f, 0.92f, 1}, engine::TextAnchor::MiddleCenter, {280, 60}),
      {0, 0});
  Highscores* table = panel->gameObject()->AddComponent<Highscores>();
  // An id of its own keeps this table apart from the mode tables. No game is set here, because the
  // mode comes from the list given to ListLastBestPlayers below.
  table->ID = "banner";
  table->amount = 3;
  table->showOnLoad = true;
  table->status = status;
  table->elementOfList = templ;
  ListLastBestPlayers* banner = panel->gameObject()->AddComponent<ListLastBestPlayers>();
  banner->imageIcon = icon;
  const char* icons[] = {"art/ui/heart.png", "art/ui/coin.png", "art/weapons/pistol.png"};
  for (int i = 0; i < 3; ++i) banner->games.push_back({kModes[i].game, SpriteOf(icons[i]).get()});
}

void BuildScoreTables(engine::Scene&) {
  AddCamera();
  engine::Transform* canvas = ui::CreateCanvas("Canvas")->transform();
  Highscores* first = BuildTablesPanel(canvas, {110, 0}, {640, 640});
  canvas->gameObject()->AddComponent<OpenFirstTable>()->first = first;
  BuildBanner(canvas, {-420, 150});
  LocalizeSceneTexts(canvas->gameObject());
}

// Ends a corridor run the way a level does when the last life is lost, so the result screen has
// a pending score and add-on text to send.
class EndRunButton : public engine::Component {
  ENGINE_COMPONENT(EndRunButton)
 public:
  // Buttons find the method by this string, so the name here and the one passed to AddPersistent
  // in BuildScoreSubmit have to stay the same.
  static void DeclareMethods(engine::MethodTable& m) { m.Add("EndRun", &EndRunButton::EndRun); }
  engine::Ref<SendHighscores> form;
  // The statics are filled first because GameOver takes only two flags and gets none of these
  // values as arguments. The refresh comes last, so the form reads the result after the run has
  // ended.
  void EndRun() {
    // A mode of its own: ending it deletes only its own save keys, never a real corridor run.
    SettingsStartGame::gameMode = "scoredemo";
    // The same key the form receives as its id, so the result is kept for the corridor table
    // although the run's mode is "scoredemo".
    SettingsStartGame::idFormHigscores = kCorridorMode;
    SettingsStartGame::numLives = 1;
    SettingsStartGame::kills = engine::Random::RangeInt(10, 60);
    SettingsStartGame::allMoney = engine::Random::RangeInt(50, 400);
    SettingsStartGame::scores = engine::Random::RangeInt(500, 5000);
    SettingsStartGame::currentCorridor = engine::Random::RangeInt(1, 6);
    SettingsStartGame::GameOver(false, true);
    if (SendHighscores* f = form.Get()) f->Refresh();
  }
};

void BuildScoreSubmit(engine::Scene&) {
  AddCamera();
  engine::Transform* canvas = ui::CreateCanvas("Canvas")->transform();

  engine::Image* result = PlaceAt(ui::CreateImage("Result", canvas, {560, 640}, kScorePanel), {-320, 0});
  engine::Transform* r = result->transform();
  PlaceAt(ui::CreateText("Title", r, "Забег окончен", 32, Color::White(), engine::TextAnchor::MiddleCenter, {480, 44}),
          {0, 280});
  // A child of the result panel and not of the form, so it does not disappear when the form gives
  // way to the sending or error panel.
  engine::Button* endRun = PlaceAt(ui::CreateButton("EndRun", r, "Закончить забег", {300, 52}), {0, 220});

  // The form panel, the sending panel and the error panel take the same place.
  engine::RectTransform* formPanel = PlaceAt(ui::CreateRect("Form", r, {520, 300}), {0, 40});
  engine::Transform* f = formPanel->transform();
  PlaceAt(ui::CreateText("ScoreLabel", f, "Ваш результат:", 24, {0.75f, 0.75f, 0.75f, 1},
                         engine::TextAnchor::MiddleRight, {240, 40}),
          {-110, 110});
  engine::Text* score = PlaceAt(
      ui::CreateText("Score", f, "0", 30, {1, 0.9f, 0.5f, 1}, engine::TextAnchor::MiddleLeft, {200, 40}), {120, 110});
  engine::InputField* name = PlaceAt(ui::CreateInputField("Name", f, "Ваше имя", {400, 52}), {0, 40});
  name->characterLimit = 24;
  engine::Button* send = PlaceAt(ui::CreateButton("Send", f, "Отправить", {260, 52}), {0, -30});
  engine::Button* save = PlaceAt(ui::CreateButton("Save", f, "Отправить позже", {260, 52}, 22), {0, -100});

  engine::RectTransform* sending = PlaceAt(ui::CreateRect("Sending", r, {520, 300}), {0, 40});
  ui::CreateText("Text", sending->transform(), "Отправка...", 28, Color::White(), engine::TextAnchor::MiddleCenter,
                 {480, 60});
  engine::RectTransform* error = PlaceAt(ui::CreateRect("Error", r, {520, 300}), {0, 40});
  engine::Text* errorText = PlaceAt(ui::CreateText("ErrorText", error->transform(), "", 24, {1, 0.55f, 0.5f, 1},
                                                   engine::TextAnchor::MiddleCenter, {500, 120}),
                                    {0, 60});
  PlaceAt(ui::CreateButton("Back", error->transform(), "Назад", {200, 52}), {0, -50});

  engine::Button* kept = PlaceAt(ui::CreateButton("Kept", r, "Отложенный результат", {300, 52}, 22), {0, -170});
  engine::Button* share = PlaceAt(ui::CreateButton("Share", r, "Поделиться", {300, 52}, 22), {0, -240});

  Highscores* firstTable = BuildTablesPanel(canvas, {300, 0}, {600, 640});

  // Placed on the result panel and not on formPanel: the form is one of the screens this component
  // switches, and hiding it must not deactivate the object that carries the component.
  SendHighscores* form = result->gameObject()->AddComponent<SendHighscores>();
  form->id = kCorridorMode;
  form->game = kCorridorMode;
  form->playerName = name;
  form->buttonSend = send;
  form->scoresDisplay = score;
  form->screenFrom = formPanel->gameObject();
  form->screenSending = sending->gameObject();
  form->screenError = error->gameObject();
  form->errorDisplay = errorText;
  form->highscores = firstTable;
  form->showHighscores = kCorridorMode;
  // Two steps up: from the table to its "Tables" object, then to the "ScoreTables" panel, so the
  // whole panel is the screen and not just the object holding the components.
  form->screenHighscores = firstTable->gameObject()->transform()->parent()->gameObject();

  // The save button lives inside the form and goes away with it, while the button for the kept
  // result sits on the result panel and can be reached without the form.
  SendResultLater* later = result->gameObject()->AddComponent<SendResultLater>();
  later->buttonSave = save;
  later->button = kept;
  later->formSend = formPanel->gameObject();
  later->sender = form;

  ShareImage* shareImage = share->gameObject()->AddComponent<ShareImage>();
  shareImage->messageRus = "Мой результат в зомби-доме";
  shareImage->messageEng = "My score in the zombie house";

  EndRunButton* ender = endRun->gameObject()->AddComponent<EndRunButton>();
  ender->form = form;
  endRun->onClick.AddPersistent(ender, "EndRun");

  // The bot exists only under autoplay. It is given the same widgets a player uses, plus the error
  // panel and the corridor table, which are the two places where a send can end.
  if (engine::GetLaunchOptions().autoplay) {
    ScoreBot* bot = engine::GameObject::Create("ScoreBot")->AddComponent<ScoreBot>();
    bot->endRun = endRun;
    bot->nameField = name;
    bot->send = send;
    bot->errorPanel = error->gameObject();
    bot->table = firstTable;
  }
  LocalizeSceneTexts(canvas->gameObject());
}

}  // namespace

// Only hands over the builders under their names, so it has to run before either scene is opened
// by name.
void RegisterScoreScenes() {
  engine::SceneManager::Register(kScoreTablesScene, BuildScoreTables);
  engine::SceneManager::Register(kScoreSubmitScene, BuildScoreSubmit);
}

}  // namespace game::content
