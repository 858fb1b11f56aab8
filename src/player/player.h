// Player: the zombie mode's player character. This file holds what carries from one level scene
// to the next in process-wide statics: the health to start the next scene with and the weapons
// (with their magazines) that were in hand when the last scene was left.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace game {

class Player : public engine::Component {
  ENGINE_COMPONENT(Player)
 public:
  static constexpr int NONE = -1;

  static inline bool godMode = false;
  static inline int money = 0;
  static inline std::string idLastWeapon, idLastWeaponMain, idLastWeaponBackup;
  static inline int magazinMain = -1, magazinBackup = -1;
  // Health for the next scene; 0 means start with full health.
  static inline int currentHealth = 0;
  static inline engine::Vector3 positionDeath{};
  static inline engine::Ref<Player> onStage;

  // Forgets the weapons carried between scenes.
  static void ResetWeapon() {
    idLastWeapon.clear();
    idLastWeaponMain.clear();
    idLastWeaponBackup.clear();
    magazinMain = -1;
    magazinBackup = -1;
  }

  static void ResetStatics() {
    ResetWeapon();
    godMode = false;
    money = 0;
    currentHealth = 0;
    positionDeath = {};
    onStage = nullptr;
  }
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
