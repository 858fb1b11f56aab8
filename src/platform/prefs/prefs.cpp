/*
 * Forwards each call to the PrefsStore module of the engine that is current at that moment.
 * Store() does the lookup and logs when there is no engine; its callers then fall back to a
 * default or do nothing. No store pointer is kept between calls, so a change of current engine
 * takes effect on the next one.
 */
#include "platform/prefs/prefs.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace engine::Prefs {
namespace {

PrefsStore* Store() {
  Engine* eng = Engine::Current();
  if (!eng) {
    Log::Error("Prefs: no running engine");
    return nullptr;
  }
  return &eng->GetModule<PrefsStore>();
}

}  // namespace

int GetInt(std::string_view key, int def) {
  PrefsStore* s = Store();
  return s ? s->GetInt(key, def) : def;
}
float GetFloat(std::string_view key, float def) {
  PrefsStore* s = Store();
  return s ? s->GetFloat(key, def) : def;
}
std::string GetString(std::string_view key, std::string_view def) {
  PrefsStore* s = Store();
  return s ? s->GetString(key, def) : std::string(def);
}
void SetInt(std::string_view key, int value) {
  if (PrefsStore* s = Store()) s->SetInt(key, value);
}
void SetFloat(std::string_view key, float value) {
  if (PrefsStore* s = Store()) s->SetFloat(key, value);
}
void SetString(std::string_view key, std::string_view value) {
  if (PrefsStore* s = Store()) s->SetString(key, value);
}
// Without an engine, every key counts as absent.
bool HasKey(std::string_view key) {
  PrefsStore* s = Store();
  return s && s->HasKey(key);
}
void DeleteKey(std::string_view key) {
  if (PrefsStore* s = Store()) s->DeleteKey(key);
}
void DeleteAll() {
  if (PrefsStore* s = Store()) s->DeleteAll();
}
// False means no engine or a failed save.
bool Flush() {
  PrefsStore* s = Store();
  return s && s->Flush();
}

}  // namespace engine::Prefs
