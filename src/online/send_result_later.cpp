/*
 * Moves a pending score between the static hand-over in SendHighscores and three keys of the save
 * store. Awake connects the buttons and the form's success event. ShowResult replays the kept data
 * through GameOver, so the form treats it like a run that has just ended.
 */
#include "online/send_result_later.h"

#include "online/highscores.h"
#include "online/send_highscores.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "save/player_prefs_file.h"

namespace game {

void SendResultLater::DeclareMethods(engine::MethodTable& m) {
  m.Add("SaveResult", &SendResultLater::SaveResult);
  m.Add("DeleteResult", &SendResultLater::DeleteResult);
  m.Add("ShowResult", &SendResultLater::ShowResult);
}

void SendResultLater::Awake() {
  SendHighscores* form = sender.Get();
  // An assigned sender wins over the search. The form found is stored in sender because ShowResult
  // needs it for Refresh.
  if (!form && formSend.Get()) form = formSend.Get()->GetComponentInChildren<SendHighscores>(true);
  if (form) {
    sender = form;
    form->onResultAdded.AddPersistent(this, "DeleteResult");
  }
  if (engine::Button* b = buttonSave.Get()) b->onClick.AddPersistent(this, "SaveResult");
  if (engine::Button* b = button.Get()) {
    b->onClick.AddPersistent(this, "ShowResult");
    // The presence of the form id key marks a kept result, not its value, since GameOver may be
    // given an empty id.
    b->gameObject()->SetActive(PlayerPrefsFile::HasKey(kIdFormKey));
  }
}

void SendResultLater::SaveResult() {
  if (engine::Button* b = button.Get()) b->gameObject()->SetActive(true);
  PlayerPrefsFile::SetString(kIdFormKey, SendHighscores::idForm);
  PlayerPrefsFile::SetString(kAddonKey, SendHighscores::addonInfo);
  PlayerPrefsFile::SetInt(kScoresKey, Highscores::scores());
  if (Highscores::scores() != scores_) {
    scores_ = Highscores::scores();
    PlayerPrefsFile::Save();
  }
}

void SendResultLater::DeleteResult() {
  if (engine::Button* b = button.Get()) b->gameObject()->SetActive(false);
  PlayerPrefsFile::DeleteKey(kIdFormKey);
  PlayerPrefsFile::DeleteKey(kAddonKey);
  PlayerPrefsFile::DeleteKey(kScoresKey);
  PlayerPrefsFile::Save();
}

void SendResultLater::ShowResult() {
  // The one-argument overload appends the text unchanged; the cleaning one would turn its item
  // commas into points. It must come before GameOver, which moves the collected text into the
  // pending slot.
  SendHighscores::AddonInfo(PlayerPrefsFile::GetString(kAddonKey));
  SendHighscores::GameOver(PlayerPrefsFile::GetInt(kScoresKey, 0), PlayerPrefsFile::GetString(kIdFormKey));
  engine::GameObject* f = formSend.Get();
  // Read before SetActive, because afterwards an already open form could not be told from one just
  // opened.
  const bool showing = f && f->activeInHierarchy();
  if (f) f->SetActive(true);
  // A form already on screen is not enabled again: bring it up to date by hand.
  if (showing)
    if (SendHighscores* form = sender.Get()) form->Refresh();
}

}  // namespace game
