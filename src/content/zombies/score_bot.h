// ScoreBot: the --autoplay player of the "ScoreSubmit" scene. It presses the scene's buttons and
// types into its name field through the engine's input layer, as a player would: ends the run,
// types a name, sends, and waits for the table (or the error panel). It logs one plain line per
// step ("ScoreBot: ...") for tests to read.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

namespace game {
class Highscores;
}

namespace game::content {

class ScoreBot : public engine::Component {
  ENGINE_COMPONENT(ScoreBot)
 public:
  engine::Ref<engine::Button> endRun;
  engine::Ref<engine::InputField> nameField;
  engine::Ref<engine::Button> send;
  engine::Ref<engine::GameObject> errorPanel;
  engine::Ref<game::Highscores> table;
  std::string name = "Бот Вася";

  void Start() override;

 private:
  engine::Routine Play();
  engine::Routine Click(engine::Ref<engine::GameObject> target);
};

}  // namespace game::content
