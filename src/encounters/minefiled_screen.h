// MinefiledScreen: the small screen for buying and choosing mines with the weapon store's money.
// Each screen mine shows how many the player owns and is chosen by its button; choosing one the
// player owns none of opens the mine store, whose entries buy one more for their price at the
// store's cash desk. The counts are kept per mode in the save store under
// gameMode + ".mine." + id. A mine laid in a level is taken from the chosen kind's count.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class StoreWeapons;

struct MineOnScreen {
  std::string id;
  engine::Ref<engine::Button> buttonSelect;
  engine::Ref<engine::Text> textAmount;
  int numAmount = 0;
};

struct MineOfStore {
  std::string id;
  engine::Ref<engine::Button> buttonBuy;
  engine::Ref<engine::Text> textAmount;
  int numAmount = 0;
  int cost = 0;
};

class MinefiledScreen : public engine::Component {
  ENGINE_COMPONENT(MinefiledScreen)
 public:
  std::string gameMode;
  engine::Ref<StoreWeapons> storeWeapon;
  engine::Ref<engine::GameObject> windowStore;
  engine::Ref<engine::Text> moneyStore;
  engine::Ref<engine::Button> closeStore;
  std::vector<MineOnScreen> mines;
  std::vector<MineOfStore> minesStore;
  // The kind a laid mine is taken from (the last owned one chosen).
  std::string selected;

  void Start() override;

  std::string KeyOf(const std::string& id) const { return gameMode + ".mine." + id; }
  void UpdateTextMine();
  void BuyMine(const std::string& id);
  void SelectMine(const std::string& id);
  void ShowStore();
  void CloseStore();
  int GetMineByID(int instanceID) const;
  // Takes one mine of the chosen kind (or of the first kind owned) for laying; its id, or empty
  // when the player owns none.
  std::string TakeMine();
};

}  // namespace game
