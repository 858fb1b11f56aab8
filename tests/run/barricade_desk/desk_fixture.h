// A fresh engine with the weapon store as the cash desk, holding `money` coins in the save.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/statics.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "save/player_prefs_file.h"
#include "store/store_weapons.h"

namespace game::testing {

// Gives desk tests an engine, a store with a set balance and small widget builders. The engine
// member outlives both static resets, being built before the constructor body and destroyed after
// the destructor body.
class DeskTest : public ::testing::Test {
 protected:
  DeskTest() { engine::ResetAllStatics(); }
  ~DeskTest() override { engine::ResetAllStatics(); }

  StoreWeapons* Desk(int money) {
    PlayerPrefsFile::SetInt("desk.money", money);
    engine::GameObject* go = engine::GameObject::Create("CashDesk");
    // Kept inactive until idStore is set, so the store wakes with the prefix that matches the
    // saved key "desk.money".
    go->SetActive(false);
    auto* store = go->AddComponent<StoreWeapons>();
    store->idStore = "desk.";
    go->SetActive(true);
    return store;
  }
  engine::Button* Button(const char* name) { return engine::ui::CreateButton(name, nullptr, name); }
  engine::Text* Text(const char* name) { return engine::ui::CreateText(name, nullptr, ""); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(0.05);
  }

  engine::Engine eng;
};

}  // namespace game::testing
