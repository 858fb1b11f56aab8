// SendHighscores: the score submission form of a result screen, and the process-wide hand-over of
// a finished run's score (GameOver) with its add-on text ("name: value," items).
//
// The form shows the pending score, takes a name (send is enabled for more than 2 characters,
// counted as UTF-16 units, and a score above 0), and posts the signed form to the score URL over
// the engine's HTTP module. The answer shows the score tables on success or the error panel
// (network failure, a status outside 2xx, no "players:", or the server's own reason). A silent
// server ends at the settings' total time-out as a network error. onResultAdded fires once the
// server has stored the result (a result kept for later is deleted then, and only then).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/scene_event.h"
#include "platform/core/statics.h"
#include "platform/net/http.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class Highscores;
struct SubmitAnswer;

class SendHighscores : public engine::Component {
  ENGINE_COMPONENT(SendHighscores)
 public:
  static inline std::string idForm;              // the form that may send the pending score
  static inline std::string showHigscoresScene;  // kept, not read
  static inline std::string addonInfo;           // add-on text of the pending score
  static inline std::string addonInfoTemp;       // add-on text being collected

  // Engine preference keys.
  static constexpr const char* kTimeGameKey = "SendHighscores_TimeGame";
  static constexpr const char* kPlayerIdKey = "idPlayer";
  static constexpr const char* kPlayerNameKey = "currentPlayerName";

  // Adds "name: value," after trimming both and turning "," into "."; an empty name or value adds nothing.
  static void AddonInfo(std::string_view name, std::string_view value);
  static void AddonInfo(std::string_view name, const char* value) { AddonInfo(name, std::string_view(value)); }
  static void AddonInfo(std::string_view name, int value);
  static void AddonInfo(std::string_view name, float value);
  // Left out when `value` equals `remove` (the caller's "nothing to report").
  static void AddonInfo(std::string_view name, std::string_view value, std::string_view remove);
  // Appends `value` unchanged.
  static void AddonInfo(std::string_view value);

  static void GameOver(int scores) { GameOver(scores, ""); }
  static void GameOver(int scores, std::string_view idForm);

  static void ResetStatics() {
    idForm.clear();
    showHigscoresScene.clear();
    addonInfo.clear();
    addonInfoTemp.clear();
  }

  // The signature of a submission: MD5 of game + version + decimal(timeGame + scores + secret).
  static std::string ScoreHash(std::string_view game, std::string_view version, int64_t timeGame, int scores,
                               int64_t secret);
  static std::string GetHashMD5(std::string_view text);

  // Editor-set.
  std::string id;
  std::string URL;  // empty: the score URL of the online settings
  std::string game = "game";
  engine::Ref<engine::InputField> playerName;
  engine::Ref<engine::Button> buttonSend;
  engine::Ref<engine::Text> scoresDisplay;
  engine::Ref<engine::GameObject> screenFrom;
  engine::Ref<engine::GameObject> screenSending;
  engine::Ref<engine::GameObject> screenError;
  engine::Ref<engine::Text> errorDisplay;
  engine::Ref<Highscores> highscores;
  std::string showHighscores;
  engine::Ref<engine::GameObject> screenHighscores;
  engine::SceneEvent<> onResultAdded;

  void SendResult();
  void OnEnterName(const std::string& value);
  void ShowScreenForm();
  void ShowScreenError(const std::string& text);
  // What enabling the form does: when it holds the pending score, show it, check the name and
  // show the form panel.
  void Refresh();

  int timeGame() const { return timeGame_; }
  bool sending() const { return request_ != 0; }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  bool IsCurrentForm() const { return id == idForm; }
  void StoreTimeGame();
  void RefreshScore();
  void OnAnswer(const engine::HttpResponse& response);
  static void Show(const engine::Ref<engine::GameObject>& panel, bool on);

  int timeGame_ = 0;
  std::string idPlayer_;
  std::string serverText_;
  std::string sentName_;
  engine::HttpRequestId request_ = 0;
  bool started_ = false;
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
