// MainMgr: the sword mode's game-state machine in the start scene "Main". At start it loads the
// course scene "Stage" next to it and shows the start menu; its calls move between the menu, a
// game, a new game and the result. A second manager destroys itself.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "sword/check_point_item.h"
#include "sword/main_ui.h"
#include "sword/sword_types.h"

namespace game {

class MainMgr : public engine::Component {
  ENGINE_COMPONENT(MainMgr)
 public:
  static inline engine::Ref<MainMgr> Instance;
  static constexpr const char* kStageScene = "Stage";

  MAIN_STATE state = MAIN_STATE::NONE;
  engine::Ref<MainUI> mainUI;
  // Kept for the scene's layout; the player controller owns the live checkpoints.
  engine::Ref<CheckPointItem> checkPoint_Init;
  engine::Ref<CheckPointItem> checkPoint_Curr;

  void Awake() override;
  void Start() override;

  // True when the live manager is in state s.
  static bool CompareState(MAIN_STATE s);
  void Game_Init();
  void Game_Menu();
  void Game_Play();
  // After the last stage; a second call while the result is pending changes nothing.
  void Game_Over();
  void Game_New();
  void Set_CheckPoint(CheckPointItem* item);
  // Waits `delay` seconds of game time, then calls back (dropped with this manager).
  void DelayCoroutine(float delay, std::function<void()> callback);

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { Instance = nullptr; }

 private:
  engine::Routine Delay(float delay, std::function<void()> callback);
};

}  // namespace game
