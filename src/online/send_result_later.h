// SendResultLater: keeps the pending score in the save store so it can be sent another time.
// "Save" writes the form id, the add-on text and the score ("resultLater.*"); the kept-result
// button brings it back as the pending score and opens the form. The kept result is deleted only
// once the server has stored it (the form's onResultAdded), and that deletion is saved at once: a
// failed send, or leaving the screen before the answer, keeps it; a stored one is not offered again.
#pragma once

#include "platform/core/component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SendHighscores;

class SendResultLater : public engine::Component {
  ENGINE_COMPONENT(SendResultLater)
 public:
  static constexpr const char* kIdFormKey = "resultLater.idForm";
  static constexpr const char* kAddonKey = "resultLater.addonStringInfo";
  static constexpr const char* kScoresKey = "resultLater.scores";

  engine::Ref<engine::Button> buttonSave;
  engine::Ref<engine::Button> button;  // shows the kept result
  engine::Ref<engine::GameObject> formSend;
  engine::Ref<SendHighscores> sender;  // the form whose success deletes the kept result; found in formSend when empty

  void SaveResult();
  void DeleteResult();
  void ShowResult();

  void Awake() override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  int scores_ = 0;
};

}  // namespace game
