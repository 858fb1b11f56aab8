/*
 * The saved counts are the truth, and each numAmount is a copy that UpdateTextMine reloads
 * together with its label. Start wires the buttons to SelectMine and BuyMine; buying and taking
 * write the new count first and then refresh both lists. gameMode is part of every key, so it has
 * to be set before Start.
 */
#include "encounters/minefiled_screen.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "save/player_prefs_file.h"
#include "store/store_weapons.h"

namespace game {

namespace {
void ShowMineCount(const engine::Ref<engine::Text>& text, int n) {
  if (engine::Text* t = text.Get()) t->text = std::to_string(n);
}
}  // namespace

void MinefiledScreen::Start() {
  if (engine::GameObject* w = windowStore.Get()) w->SetActive(false);
  UpdateTextMine();
  if (engine::Button* b = closeStore.Get()) b->onClick.AddListener(this, &MinefiledScreen::CloseStore);
  // The handlers hold a Ref and look it up on each click, so a click after the screen is gone does
  // nothing.
  const engine::Ref<MinefiledScreen> self(this);
  // Wired in pairs up to the shorter list; entries past that get no click handler here.
  for (size_t i = 0; i < mines.size() && i < minesStore.size(); ++i) {
    if (engine::Button* b = mines[i].buttonSelect.Get())
      b->onClick.AddListener([self, id = mines[i].id] {
        if (MinefiledScreen* s = self.Get()) s->SelectMine(id);
      });
    if (engine::Button* b = minesStore[i].buttonBuy.Get())
      b->onClick.AddListener([self, id = minesStore[i].id] {
        if (MinefiledScreen* s = self.Get()) s->BuyMine(id);
      });
  }
}

void MinefiledScreen::UpdateTextMine() {
  for (MineOnScreen& m : mines) {
    m.numAmount = PlayerPrefsFile::GetInt(KeyOf(m.id), 0);
    ShowMineCount(m.textAmount, m.numAmount);
  }
  for (MineOfStore& m : minesStore) {
    m.numAmount = PlayerPrefsFile::GetInt(KeyOf(m.id), 0);
    ShowMineCount(m.textAmount, m.numAmount);
  }
}

void MinefiledScreen::BuyMine(const std::string& id) {
  if (minesStore.empty()) return;
  auto it = std::find_if(minesStore.begin(), minesStore.end(), [&](const MineOfStore& m) { return m.id == id; });
  // An unknown id buys the first entry; the check for an empty list above is what makes front()
  // valid.
  MineOfStore& entry = it != minesStore.end() ? *it : minesStore.front();
  StoreWeapons* store = storeWeapon.Get();
  if (!store || !store->Buy(entry.cost, moneyStore.Get())) return;
  entry.numAmount += 1;
  PlayerPrefsFile::SetInt(KeyOf(entry.id), entry.numAmount);
  engine::Log::Info("MinefiledScreen: bought mine " + entry.id + ", " + std::to_string(entry.numAmount) + " owned");
  UpdateTextMine();
}

void MinefiledScreen::SelectMine(const std::string& id) {
  auto it = std::find_if(mines.begin(), mines.end(), [&](const MineOnScreen& m) { return m.id == id; });
  if (it == mines.end()) return;
  // Picking a kind with none left opens the store and leaves the earlier choice in place.
  if (it->numAmount <= 0) {
    ShowStore();
    return;
  }
  selected = id;
  engine::Log::Info("MinefiledScreen: mine " + id + " chosen");
}

void MinefiledScreen::ShowStore() {
  if (engine::GameObject* w = windowStore.Get()) w->SetActive(true);
  StoreWeapons* store = storeWeapon.Get();
  if (engine::Text* t = moneyStore.Get(); t && store) t->text = store->GetMoney();
}

void MinefiledScreen::CloseStore() {
  if (engine::GameObject* w = windowStore.Get()) w->SetActive(false);
}

// Gives the index in mines of the entry whose select button has this instance id; an unknown id
// logs a warning and gives 0.
int MinefiledScreen::GetMineByID(int instanceID) const {
  for (size_t i = 0; i < mines.size(); ++i) {
    const engine::Button* b = mines[i].buttonSelect.Get();
    if (b && b->gameObject()->GetInstanceID() == instanceID) return static_cast<int>(i);
  }
  engine::Log::Warning("GetMineByID(): мина не найдена, " + std::to_string(instanceID));
  return 0;
}

// The chosen kind goes first if any are left, otherwise the first owned in list order: with B
// chosen at 0 and A at 2, A drops to 1 and its id is returned. selected itself does not change.
std::string MinefiledScreen::TakeMine() {
  UpdateTextMine();
  auto owned = [](const MineOnScreen& m) { return m.numAmount > 0; };
  auto it = std::find_if(mines.begin(), mines.end(), [&](const MineOnScreen& m) { return m.id == selected; });
  if (it == mines.end() || !owned(*it)) it = std::find_if(mines.begin(), mines.end(), owned);
  if (it == mines.end()) return {};
  PlayerPrefsFile::SetInt(KeyOf(it->id), it->numAmount - 1);
  // Reloads counts in place without resizing mines, so the iterator is still valid below.
  UpdateTextMine();
  return it->id;
}

}  // namespace game
