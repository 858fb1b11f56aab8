/*
 * Polls the text table and writes the result into a text widget, so a language switch needs no
 * notification. LocalizeSceneTexts is the one-time counterpart for a whole object tree.
 */
#include "shell/localization_text.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "shell/localization.h"

namespace game {

void LocalizationText::Refresh() {
  engine::Text* t = text_.Get();
  if (!t) {
    t = GetComponent<engine::Text>();
    if (!t) t = GetComponentInChildren<engine::Text>(true);
    if (!t) return;
    text_ = t;
  }
  std::string value = Tr(key);
  // Assigns just on a change, since this runs every frame.
  if (t->text != value) t->text = std::move(value);
}

LocalizationText* LocalizationText::Attach(engine::GameObject* go, std::string key) {
  auto* lt = go->AddComponent<LocalizationText>();
  lt->key = std::move(key);
  lt->Refresh();
  return lt;
}

void LocalizeSceneTexts(engine::GameObject* root) {
  if (!root) return;
  const LocalizationManager& lm = LocalizationManager::GetInstance();
  // Each text serves as its own lookup key and is then overwritten, so the tree must still hold
  // its original texts.
  for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true)) t->text = lm.SceneText(t->text);
}

}  // namespace game
