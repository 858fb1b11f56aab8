// DataMgr: the sword mode's process-wide progress. GameStage (the number of open sections) lives
// in a static and so survives every load of "Main"; the tutorial flag is read once from the
// engine preference "Tutorial" and written back there. Instance makes, on first use, a persistent
// object named "DataMgr" that carries the component.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class DataMgr : public engine::Component {
  ENGINE_COMPONENT(DataMgr)
 public:
  static inline int GameStage = 1;
  // Kept for the saved layout of the mode; nothing reads it.
  static inline int gameStage = 0;
  // -1 until the preference has been read.
  static inline int tutorial = -1;

  static DataMgr* Instance();
  // True while the tutorial has not been read (preference "Tutorial" is 1, the default).
  static bool Tutorial();
  static void SetTutorial(bool on);

  // Back to a fresh process (tests).
  static void ResetStatics();

 private:
  static inline engine::Ref<DataMgr> instance_;
};

}  // namespace game
