#include "content/zombies/menu_bot.h"

#include <cctype>

#include "content/zombies/menu_scenes.h"
#include "content/zombies/run_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/loading_show.h"

namespace game::content {

namespace {
constexpr const char* kTag = "MenuBot";

void Say(const std::string& line) { engine::Log::Info("MenuBot: " + line); }

std::string Active() { return engine::SceneManager::GetActiveSceneName(); }

// What the named text shows, or empty.
std::string TextOf(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : std::string();
}

// The result screen's rows as the player reads them.
std::string ResultRows() {
  std::string rows;
  for (const char* name : {"scores", "timeLives", "kills", kCorridorMode}) {
    const std::string text = TextOf((std::string("Result ") + name).c_str());
    if (text.empty()) continue;
    rows += rows.empty() ? text : " | " + text;
  }
  return rows;
}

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
  while (const LoadingShow* overlay = LoadingShow::instance.Get()) {
    if (!overlay->running()) break;
    co_await engine::Wait::NextFrame();
  }
  // Let the scene's components start before looking at it.
  co_await engine::Wait::Seconds(0.3);
}

engine::Routine MenuBot::Play() {
  co_await engine::Wait::NextFrame();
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

  co_await Click("Corridors");
  co_await WaitForScene(kRunStartScene);
  Say("at the corridor run's start screen with " + TextOf("Canvas/StartScreen/Money"));

  // Clear corridors until the weapon is affordable, then buy it and take it as the main weapon.
  bool bought = false;
  for (int level = 0; level < 12 && !bought; ++level) {
    co_await Click("StoreButton");
    co_await engine::Wait::Seconds(0.2);
    co_await Click("Tab " + weaponCategory);
    co_await engine::Wait::Seconds(0.2);
    const int money = TrailingNumber(TextOf("Canvas/Store/Money"));
    const int price = TrailingNumber(TextOf(("Price " + weapon).c_str()));
    if (money >= 0 && price >= 0 && money >= price) {
      Say("has " + std::to_string(money) + ", the " + weapon + " costs " + std::to_string(price));
      co_await Click("Weapon " + weapon);
      co_await engine::Wait::Seconds(0.2);
      co_await Click("SelectMain");
      co_await engine::Wait::Seconds(0.2);
      Say("the money now reads " + TextOf("Canvas/Store/Money"));
      bought = true;
    }
    co_await Click("Canvas/Store/Close");
    if (bought) break;
    co_await Click("Start");
    co_await WaitForScene(kRunLevelScene);
    co_await Click("Cleared");
    Say("cleared a corridor");
    co_await WaitForScene(kRunStartScene);
  }
  Say(bought ? "bought the " + weapon + " and set it as main" : "could not pay for the " + weapon);

  // Play on until the run is over.
  for (int life = 0; life < 10 && Active() != kZombieMainMenuScene; ++life) {
    co_await Click("Start");
    co_await WaitForScene(kRunLevelScene);
    co_await Click("Died");
    Say("lost a life");
    while (Active() != kRunStartScene && Active() != kZombieMainMenuScene) co_await engine::Wait::NextFrame();
    co_await WaitForScene(Active());
  }
  co_await WaitForScene(kZombieMainMenuScene);
  Say("the run is over; the result screen reads: " + ResultRows());
  co_await Click("CloseResult");
  co_await engine::Wait::Seconds(0.3);
  Say(engine::GameObject::Find("MainScreen") ? "back at the zombie main menu" : "the main menu is not showing");
}

}  // namespace game::content
