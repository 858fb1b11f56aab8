/*
 * Puts a fixed text into a widget and then removes the component; Awake and OnEnable both lead to
 * Apply, which returns at once when already destroyed.
 */
#include "run/simple_localisation.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace game {

void SimpleLocalisation::Apply() {
  if (IsDestroyed()) return;
  if (engine::Text* t = GetComponent<engine::Text>(); t && t->text.find(russian) == std::string::npos)
    t->text = russian;
  engine::Destroy(this);
}

void EventSimpleLocalisation::Invoke() {
  if (SimpleLocalisation::isRussia())
    russian.Invoke();
  else
    english.Invoke();
}

}  // namespace game
