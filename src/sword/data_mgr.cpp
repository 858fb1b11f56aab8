/*
 * Keeps progress in statics, with the tutorial flag cached in front of the preference store: the
 * first read fills the cache, and SetTutorial updates both.
 */
#include "sword/data_mgr.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace game {

namespace {
constexpr const char* kTutorialKey = "Tutorial";
}

DataMgr* DataMgr::Instance() {
  if (DataMgr* d = instance_.Get()) return d;
  engine::GameObject* go = engine::GameObject::Create("DataMgr");
  engine::DontDestroyOnLoad(go);
  DataMgr* d = go->AddComponent<DataMgr>();
  instance_ = d;
  return d;
}

bool DataMgr::Tutorial() {
  // A preference that was never stored yields 1, so a first run has the tutorial on.
  if (tutorial < 0) tutorial = engine::Prefs::GetInt(kTutorialKey, 1);
  return tutorial == 1;
}

void DataMgr::SetTutorial(bool on) {
  tutorial = on ? 1 : 0;
  engine::Prefs::SetInt(kTutorialKey, tutorial);
  if (!engine::Prefs::Flush()) engine::Log::Warning("DataMgr: the tutorial flag was not saved");
}

void DataMgr::ResetStatics() {
  GameStage = 1;
  gameStage = 0;
  tutorial = -1;
  instance_ = nullptr;
}

}  // namespace game
