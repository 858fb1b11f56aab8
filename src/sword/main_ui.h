// MainUI: the sword mode's screens. Exactly one view (the start menu or the game's controls) and
// at most one pop-up (pause, result, transfer) show at a time; changing screens runs the fade
// transition. Every named button goes through Button_Clicked, which clicks first. Showing the
// menu, the result and the transfer offer tells the host application (codes 1, 3 and 4). While the
// pause pop-up shows, game time stands still; Escape (Back on a phone) opens and closes it during
// a game. The latest MainUI to wake is the Instance.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "sword/sword_types.h"
#include "sword/transition_item.h"

namespace engine {
class GameObject;
}

namespace game {

class MainUI : public engine::Component {
  ENGINE_COMPONENT(MainUI)
 public:
  static inline engine::Ref<MainUI> Instance;
  // Where the other two games start.
  static constexpr const char* kZombieScene = "SceneLoading";
  static constexpr const char* kZombieFallbackScene = "RunStart";
  static constexpr const char* kCardScene = "Game";

  std::vector<engine::Ref<engine::GameObject>> views;   // by MAIN_VIEW
  std::vector<engine::Ref<engine::GameObject>> popups;  // by MAIN_POPUP
  engine::Ref<engine::GameObject> controls;
  engine::Ref<TransitionItem> transition;
  engine::Ref<engine::Text> text_Length;
  // Shown over the first game until it is read (the preference "Tutorial").
  engine::Ref<engine::GameObject> tutorial;

  void Awake() override { Instance = this; }
  void Update() override;
  void OnDestroy() override;

  void Init();
  void Show_View(int view);
  void Show_Popup(int popup);
  void Show_MenuView(std::function<void()> callback = {});
  void Show_GameView();
  void Show_ResultView();
  void Button_Clicked(const std::string& name);
  void Update_Infos();
  void Change_State(int state);
  void Play_Sound();
  // The zombie mode, and the card mode.
  void mode2();
  void mode3();
  // The tutorial panel's close button: read, never shown again.
  void Close_Tutorial();
  MAIN_POPUP currentPopup() const { return popup_; }

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { Instance = nullptr; }

 private:
  void Transition(std::function<void()> middle, std::function<void()> complete = {});
  MAIN_POPUP popup_ = MAIN_POPUP::NONE;
};

}  // namespace game
