// Highscores: one online score table of the zombie main menu (rows of position, name and score for
// one game mode) and the process-wide pending score of the last run.
//
// LoadList posts the table request ("game", "version", "days", "version_comp", "amount",
// "russian") to the table URL; while it runs the status text says "Loading...", an answer fills
// the rows (the player's own result highlighted) and fires onLoadCompleted, a failure shows the
// error text and fires onLoadError. The rows are copies of the row template placed one row height
// apart. Several tables may share one object (one per game mode); their buttons switch between them.
//
// The pending score is kept in memory only in a disguised form (multiplied by a fixed factor) and
// read and written through scores().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/score_answer.h"
#include "platform/core/component.h"
#include "platform/core/scene_event.h"
#include "platform/net/http.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

#include "platform/core/statics.h"

namespace game {

class ElementHighscores;

class Highscores : public engine::Component {
  ENGINE_COMPONENT(Highscores)
 public:
  static constexpr int VERSION = 1;
  static constexpr int kScoreFactor = 7;

  static int scores() { return static_cast<int>(_scores / kScoreFactor); }
  static void set_scores(int value) { _scores = int64_t{value} * kScoreFactor; }

  static inline std::string currentPlayerName;
  static inline std::string currentGameMode;
  static inline bool russian = true;

  static void ResetStatics() {
    _scores = 0;
    currentPlayerName.clear();
    currentGameMode.clear();
    russian = true;
  }
  ENGINE_STATIC_RESET(ResetStatics);

  // Editor-set.
  std::string ID;
  std::string URL;  // empty: the table URL of the online settings
  std::string game = "game";
  int days = 0;
  int amount = 10;
  engine::Ref<engine::Text> status;
  engine::Ref<engine::GameObject> stateLoad;
  engine::Ref<ElementHighscores> elementOfList;
  engine::Ref<ElementHighscores> elementCurrentPlayer;
  engine::Ref<engine::RectTransform> containerList;
  engine::Ref<engine::Button> buttonLoad;
  engine::Ref<engine::Button> buttonGroup;
  engine::Ref<engine::Button> buttonShow;
  bool showOnLoad = false;
  engine::SceneEvent<> onLoadCompleted;
  engine::SceneEvent<> onLoadError;

  // Every table on this object, or those with the id.
  void LoadHighscores();
  void LoadHighscores(const std::string& id);
  void LoadList();
  // Sets the player's name and shows the tables with that id (every loaded scene).
  static void ShowHighscores(const std::string& id, const std::string& playerName);
  void ShowHighscores();
  void Show();
  void ShowAsInsert();
  void ShowAsGroup();
  void ResetList();

  const std::vector<PlayerElement>& showPlayers() const { return showPlayers_; }
  const std::string& showTextServer() const { return showTextServer_; }
  bool loading() const { return request_ != 0; }

  static std::string LoadingText();
  static std::string ErrorText();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  std::vector<Highscores*> Siblings() const;
  std::vector<ElementHighscores*> Rows() const;
  void OnAnswer(const engine::HttpResponse& response);
  static void SetClickable(const engine::Ref<engine::Button>& b, bool on);

  std::vector<PlayerElement> showPlayers_;
  std::string showTextServer_;
  engine::HttpRequestId request_ = 0;
  static inline int64_t _scores = 0;
};

}  // namespace game
