#include "content/zombies/menu_bot.h"

#include <cctype>
#include <string>
#include <vector>

#include "content/zombies/house_scenes.h"
#include "content/zombies/menu_scenes.h"
#include "content/zombies/run_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/loading_show.h"

namespace game::content {

namespace {
void Say(const std::string& line) { engine::Log::Info("MenuBot: " + line); }

std::string Active() { return engine::SceneManager::GetActiveSceneName(); }

// The house's scenes by their names' form ("Corridor2", "Room2_3").
bool IsHouseCorridor(const std::string& scene) { return scene.starts_with("Corridor"); }
bool IsHouseRoom(const std::string& scene) { return scene.starts_with("Room"); }

// What the named text shows, or empty.
std::string TextOf(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : std::string();
}

// The result screen's rows as the player reads them.
std::string ResultRows() {
  std::string rows;
  for (const char* name : {"scores", "timeLives", "kills", kCorridorMode, "lastWave"}) {
    const std::string text = TextOf((std::string("Result ") + name).c_str());
    if (text.empty()) continue;
    rows += rows.empty() ? text : " | " + text;
  }
  return rows;
}

// Whether the named object is there and showing.
bool Showing(const std::string& name) {
  const engine::GameObject* go = engine::GameObject::Find(name);
  return go && go->activeInHierarchy();
}

// The modes the bot plays after the corridor run, by their buttons on the modes screen. The
// endless ones never come back by themselves: the bot plays them a while and leaves through their
// pause menu, as a player does.
struct BotMode {
  const char* button;
  bool endless;
};
constexpr BotMode kBotModes[] = {{"Waves", false},     {"Crowd", false},    {"Rescue", false}, {"Stage", false},
                                 {"Barricade", false}, {"Training", false}, {"Fight", true},   {"Range", true}};
// A level's own bot ends it within about 1500 frames; past this the mode counts as stuck.
constexpr int kModeFrameLimit = 2400;
// Frames of play in an endless mode before the bot leaves it.
constexpr int kEndlessPlayFrames = 600;
// Frames a level gets to come back to the menu through its pause menu.
constexpr int kLeaveFrameLimit = 100;

// The last number in a text ("金币:120" gives 120); -1 without one.
int TrailingNumber(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1]))) --end;
  size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
  if (begin == end || end - begin > 9) return -1;
  return std::stoi(text.substr(begin, end - begin));
}
}  // namespace

void MenuBot::Ensure() {
  if (engine::GameObject::FindWithTag(kTag)) return;
  engine::GameObject* go = engine::GameObject::Create("MenuBot");
  go->set_tag(kTag);
  go->AddComponent<MenuBot>();
  engine::DontDestroyOnLoad(go);
}

void MenuBot::Start() { StartRoutine(Play()); }

engine::Routine MenuBot::Click(std::string name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  engine::Engine* e = engine::Engine::Current();
  auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !e) {
    Say("cannot find \"" + name + "\"");
    co_return;
  }
  engine::InputModule& input = e->GetModule<engine::InputModule>();
  engine::Vector2 c[4];
  rect->GetWorldCorners(c);
  const engine::Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  // A button still held (a level bot's trigger) is let go first, or this press would not start.
  input.InjectMouseButton(0, false, at);
  co_await engine::Wait::NextFrame();
  input.InjectMouseMove(at);
  input.InjectMouseButton(0, true, at);
  co_await engine::Wait::NextFrame();
  input.InjectMouseButton(0, false, at);
  co_await engine::Wait::NextFrame();
  Say("press \"" + name + "\"");
}

engine::Routine MenuBot::WaitForScene(std::string name) {
  while (Active() != name) co_await engine::Wait::NextFrame();
  // A player waits for the loading overlay (it starts with the scene's first frame) to lift before
  // pressing anything under it.
  co_await engine::Wait::NextFrame();
  while (LoadingShow::Covering()) co_await engine::Wait::NextFrame();
  // Let the scene's components start before looking at it.
  co_await engine::Wait::Seconds(0.3);
}

engine::Routine MenuBot::ClearRoom() {
  // The house bot walks out of a room into the corridor only once the room is clear.
  std::string room;
  while (true) {
    const std::string now = Active();
    if (IsHouseRoom(now)) room = now;
    if (!room.empty() && IsHouseCorridor(now)) break;
    if (now == kRunStartScene || now == kZombieMainMenuScene) {
      Say("the house sent it back before a room was clear");
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
  Say("the house bot cleared " + room + " and walked back to " + Active());
}

engine::Routine MenuBot::LoseLife() {
  fightRooms = false;
  if (Active() == kRunStartScene) co_await Click("Start");
  while (!IsHouseRoom(Active())) co_await engine::Wait::NextFrame();
  Say("stops fighting in " + Active());
  while (Active() != kRunStartScene && Active() != kZombieMainMenuScene) co_await engine::Wait::NextFrame();
  Say("lost a life");
  co_await WaitForScene(Active());
}

engine::Routine MenuBot::BuyWeapon() {
  co_await Click("StoreButton");
  co_await engine::Wait::Seconds(0.2);
  const int money = TrailingNumber(TextOf("Canvas/Store/Money"));
  // The store's tabs each show one category's page; its rows show a price only for the weapons
  // not owned yet. The bot looks through every tab, as a player would.
  std::string weapon, weaponTab;
  int price = -1;
  std::vector<std::string> categories;
  if (engine::GameObject* pages = engine::GameObject::Find("Canvas/Store/Weapons"))
    for (const engine::Transform* page : pages->transform()->children())
      if (page->gameObject()->name().starts_with("Page ")) categories.push_back(page->gameObject()->name().substr(5));
  for (const std::string& category : categories) {
    co_await Click("Tab " + category);
    co_await engine::Wait::Seconds(0.2);
    engine::GameObject* page = engine::GameObject::Find("Canvas/Store/Weapons/Page " + category);
    if (!page) continue;
    for (const engine::Transform* row : page->transform()->children()) {
      const std::string name = row->gameObject()->name();
      if (!name.starts_with("Weapon ")) continue;
      const std::string id = name.substr(7);
      engine::GameObject* tag = engine::GameObject::Find("Price " + id);
      if (!tag || !tag->activeInHierarchy()) continue;
      engine::Text* text = tag->GetComponent<engine::Text>();
      const int cost = text ? TrailingNumber(text->text) : -1;
      if (cost > 0 && cost <= money && (price < 0 || cost < price)) {
        price = cost;
        weapon = id;
        weaponTab = category;
      }
    }
  }
  if (weapon.empty()) {
    Say("has " + std::to_string(money) + ", not enough for a weapon");
  } else {
    Say("has " + std::to_string(money) + ", the " + weapon + " costs " + std::to_string(price));
    co_await Click("Tab " + weaponTab);
    co_await engine::Wait::Seconds(0.2);
    co_await Click("Weapon " + weapon);
    co_await engine::Wait::Seconds(0.2);
    co_await Click("SelectMain");
    // The money text blinks the payment for about a second before it shows the balance again.
    co_await engine::Wait::Seconds(1.2);
    Say("bought the " + weapon + " and set it as main; the money now reads " + TextOf("Canvas/Store/Money"));
  }
  co_await Click("Canvas/Store/Close");
}

engine::Routine MenuBot::BuyLife() {
  co_await Click("LivesButton");
  co_await engine::Wait::Seconds(0.2);
  const int money = TrailingNumber(TextOf("Canvas/LivesStore/Money"));
  // The first life on sale, as a player reads the desk: a clickable button with its price.
  std::string life;
  int price = -1;
  for (int n = 2; n <= 4 && life.empty(); ++n) {
    const std::string name = "Canvas/LivesStore/Life " + std::to_string(n);
    engine::GameObject* go = engine::GameObject::Find(name);
    const engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!b || !b->interactable()) continue;
    life = name;
    engine::Text* label = go->GetComponentInChildren<engine::Text>();
    price = label ? TrailingNumber(label->text) : -1;
  }
  if (life.empty() || price < 0 || price > money) {
    Say("has " + std::to_string(money) + ", no life it can buy");
  } else {
    co_await Click(life);
    co_await engine::Wait::Seconds(1.2);
    Say("bought a life for " + std::to_string(price) + "; the money now reads " + TextOf("Canvas/LivesStore/Money"));
  }
  co_await Click("Canvas/LivesStore/Close");
}

engine::Routine MenuBot::OpenMode(std::string mode) {
  co_await Click("Canvas/MainScreen/Modes");
  co_await engine::Wait::Seconds(0.2);
  co_await Click("Canvas/ModesScreen/" + mode);
  co_await engine::Wait::Seconds(0.2);
  co_await Click("Canvas/ModesScreen/Play");
}

engine::Routine MenuBot::ReadHelp() {
  co_await Click("Canvas/MainScreen/Help");
  for (int page = 0; page < 4; ++page) {
    co_await engine::Wait::Seconds(0.5);
    Say("reads the picture book, page " + TextOf("Canvas/HelpScreen/PageNumber"));
    if (page < 3) co_await Click("Canvas/HelpScreen/Next");
  }
  co_await Click("Canvas/HelpScreen/Back");
  co_await Click("Canvas/MainScreen/Settings");
  co_await engine::Wait::Seconds(0.5);
  Say("looks at the settings; the volume reads " + TextOf("Canvas/SettingsScreen/VolumeValue"));
  co_await Click("Canvas/SettingsScreen/Back");
}

engine::Routine MenuBot::PressKey(engine::KeyCode key) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) co_return;
  engine::InputModule& input = e->GetModule<engine::InputModule>();
  input.InjectKey(key, true);
  co_await engine::Wait::NextFrame();
  input.InjectKey(key, false);
  co_await engine::Wait::NextFrame();
}

engine::Routine MenuBot::PauseOnce() {
  const std::string level = Active();
  // The pause takes no taps in a level's first seconds.
  co_await engine::Wait::Seconds(3);
  if (Active() != level || !Showing("Canvas/Pause")) co_return;
  // The level's own bot has the mouse; the pause has its key.
  co_await PressKey(engine::KeyCode::P);
  // The game clock stands still now: only frames go on.
  for (int f = 0; f < 5; ++f) co_await engine::Wait::NextFrame();
  if (!Showing("Canvas/PauseMenu")) {
    Say("cannot pause " + level);
    co_return;
  }
  Say("paused " + level + "; the pause menu shows");
  co_await PressKey(engine::KeyCode::P);
  Say(Showing("Canvas/PauseMenu") ? "cannot resume " + level : "resumed " + level);
}

engine::Routine MenuBot::LeaveByPause() {
  if (Showing("Canvas/Pause")) {
    co_await PressKey(engine::KeyCode::P);
    co_await Click("Canvas/PauseMenu/ExitInMenu");
  }
  for (int f = 0; f < kLeaveFrameLimit && Active() != kZombieMainMenuScene; ++f) co_await engine::Wait::NextFrame();
}

engine::Routine MenuBot::PlayModes() {
  if (Active() == kZombieMainMenuScene) co_await ReadHelp();
  for (const BotMode& entry : kBotModes) {
    const std::string mode = entry.button;
    if (Active() != kZombieMainMenuScene) {
      Say("is not in the zombie main menu; the walk through the modes ends");
      co_return;
    }
    // The menu shows a button only for the modes the game has.
    co_await Click("Canvas/MainScreen/Modes");
    co_await engine::Wait::Seconds(0.2);
    if (!Showing("Canvas/ModesScreen/" + mode)) {
      Say("mode " + mode + " has no button; skipped");
      co_await Click("Canvas/ModesScreen/Back");
      continue;
    }
    co_await Click("Canvas/ModesScreen/" + mode);
    co_await engine::Wait::Seconds(0.2);
    co_await Click("Canvas/ModesScreen/Play");
    int frames = 0;
    for (; frames < kLeaveFrameLimit && Active() == kZombieMainMenuScene; ++frames) co_await engine::Wait::NextFrame();
    Say("plays " + mode + " in " + Active());
    if (Active() != kZombieMainMenuScene) co_await PauseOnce();
    const int limit = entry.endless ? kEndlessPlayFrames : kModeFrameLimit;
    for (; frames < limit && Active() != kZombieMainMenuScene; ++frames) co_await engine::Wait::NextFrame();
    if (Active() != kZombieMainMenuScene) {
      Say(entry.endless ? "has played " + mode + " a while; leaves " + Active() + " through its pause menu"
                        : "mode " + mode + " timed out; leaves " + Active() + " through its pause menu");
      co_await LeaveByPause();
      if (Active() != kZombieMainMenuScene) {
        Say("cannot leave " + Active() + "; the walk through the modes ends");
        co_return;
      }
    }
    co_await WaitForScene(kZombieMainMenuScene);
    Say("mode " + mode + " done");
    if (Showing("Canvas/ResultScreen")) {
      Say("the result screen reads: " + ResultRows());
      co_await Click("Canvas/ResultScreen/CloseResult");
      co_await engine::Wait::Seconds(0.3);
    }
  }
  Say("every mode played");
}

engine::Routine MenuBot::Play() {
  co_await engine::Wait::NextFrame();
  if (Active() == kZombieMainMenuScene) {
    // Started in the menu itself: the corridor run is left out.
    co_await WaitForScene(kZombieMainMenuScene);
    Say("starts in the zombie main menu");
    co_await PlayModes();
    co_return;
  }
  while (Active() == kZombieEntryScene) co_await engine::Wait::NextFrame();
  if (Active() == kConsentScene) {
    co_await WaitForScene(kConsentScene);
    Say("the consent screen asks; answering yes");
    co_await Click("Yes");
    co_await engine::Wait::Seconds(0.3);
    co_await Click("Close");
  } else {
    Say("the consent was answered before");
  }
  while (Active() != kZombieLoadingScene && Active() != kZombieMainMenuScene) co_await engine::Wait::NextFrame();
  Say("waiting out the loading screen");
  co_await WaitForScene(kZombieMainMenuScene);
  Say("in the zombie main menu");

  co_await OpenMode("Corridors");
  co_await WaitForScene(kRunStartScene);
  Say("at the corridor run's start screen with " + TextOf("Canvas/StartScreen/Money"));

  // Into the house: the house bot fights until the first corridor is clear, and stops in the next
  // one's first room, which costs a life and brings the run back to its start screen with the pay.
  fightRooms = true;
  co_await Click("Start");
  while (!IsHouseCorridor(Active())) co_await engine::Wait::NextFrame();
  const std::string corridor = Active();
  Say("in the house (" + corridor + "); the house bot plays");
  // The whole first corridor: its rooms pay for a weapon, and its passage moves the run on.
  for (int room = 0; room < kHouseDoors && Active() == corridor; ++room) co_await ClearRoom();
  while (Active() == corridor) co_await engine::Wait::NextFrame();
  if (IsHouseCorridor(Active())) Say("the house bot cleared " + corridor + " and went on to " + Active());
  if (Active() != kRunStartScene && Active() != kZombieMainMenuScene) co_await LoseLife();

  if (Active() == kRunStartScene) co_await BuyWeapon();
  if (Active() == kRunStartScene) co_await BuyLife();
  // The other lives go the same way, until the run is over.
  for (int life = 0; life < 10 && Active() == kRunStartScene; ++life) co_await LoseLife();
  co_await WaitForScene(kZombieMainMenuScene);
  Say("the run is over; the result screen reads: " + ResultRows());
  co_await Click("CloseResult");
  co_await engine::Wait::Seconds(0.3);
  Say(engine::GameObject::Find("MainScreen") ? "back at the zombie main menu" : "the main menu is not showing");
  co_await PlayModes();
}

}  // namespace game::content
