/*
 * Writes one score row through a single path: Clear and the numbered SetFields both end in the
 * text SetFields, which fills the three texts and switches the mark.
 */
#include "online/element_highscores.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

namespace {
void Put(const engine::Ref<engine::Text>& t, std::string_view s) {
  // An unset text reference is skipped, so a row may lack some of its fields.
  if (engine::Text* text = t.Get()) text->text = std::string(s);
}
}  // namespace

// The typed first argument picks the text overload; a bare {} would fit the int one too.
void ElementHighscores::Clear() { SetFields(std::string_view{}, {}, {}, false); }

bool ElementHighscores::IsClear() const {
  const engine::Text* t = positionPlayer.Get();
  return !t || t->text.empty();
}

void ElementHighscores::Selected(bool selected) {
  if (engine::GameObject* m = mark.Get()) m->SetActive(selected);
}

void ElementHighscores::SetFields(std::string_view position, std::string_view name, std::string_view score,
                                  bool styleSelected) {
  Put(positionPlayer, position);
  Put(namePlayer, name);
  Put(scores, score);
  Selected(styleSelected);
}

void ElementHighscores::SetFields(int position, std::string_view name, std::string_view score, bool styleSelected) {
  // 3 becomes "3."; the temporary string outlives the call that views it.
  SetFields(std::to_string(position) + ".", name, score, styleSelected);
}

engine::RectTransform* ElementHighscores::GetTransform() const {
  return gameObject() ? gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace game
