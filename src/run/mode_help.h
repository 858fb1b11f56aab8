// The help screens of the zombie main menu, both of which mute the game's sound while they show.
// GameModeHelp: one mode's page of the modes screen. Its show button selects it (title, text and
// screenshot; the other pages on the same object step back), and the play button starts its level
// only while it is the selected one, so every page of the screen can share one play button.
// HowToPlay: the picture book; its button turns to the next page, after the last back to the first.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// Mutes the global volume while a screen is enabled and puts it back afterwards (only when it had
// a sound level to put back and something else has not changed it meanwhile).
class VolumeMute {
 public:
  void Mute();
  void Restore();

 private:
  float audioVolume_ = 0;
};

class GameModeHelp : public engine::Component {
  ENGINE_COMPONENT(GameModeHelp)
 public:
  static inline std::string selectedMode;
  engine::Ref<engine::Button> buttonShow, buttonPlay;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> title, text;
  engine::Ref<engine::Sprite> screenshot;
  std::string sceneName;

  void Awake() override;
  void Start() override;
  void OnEnable() override { mute_.Mute(); }
  void OnDisable() override { mute_.Restore(); }

  void Show();
  void LoadScene();
  void Hide();
  bool selected() const { return selectedMode == sceneName; }

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { selectedMode.clear(); }
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  std::vector<engine::Ref<GameModeHelp>> screenHelp_;
  VolumeMute mute_;
};

class HowToPlay : public engine::Component {
  ENGINE_COMPONENT(HowToPlay)
 public:
  engine::Ref<engine::Image> imageFrame;
  engine::Ref<engine::Text> textCurrentFrame;
  std::vector<engine::Ref<engine::Sprite>> frames;
  std::vector<engine::Ref<engine::GameObject>> description;  // one per frame
  engine::Ref<engine::Button> buttonNextFrame;

  void Start() override;
  void OnEnable() override { mute_.Mute(); }
  void OnDisable() override { mute_.Restore(); }
  void NextFrame();
  int current() const { return current_; }

  static void DeclareMethods(engine::MethodTable& m);

 private:
  int current_ = -1;
  VolumeMute mute_;
};

}  // namespace game
