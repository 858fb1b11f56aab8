// ElementHighscores: one row of a score table (position, name, score) with a mark that shows when
// the row is the player's own.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ElementHighscores : public engine::Component {
  ENGINE_COMPONENT(ElementHighscores)
 public:
  engine::Ref<engine::Text> positionPlayer;
  engine::Ref<engine::Text> namePlayer;
  engine::Ref<engine::Text> scores;
  engine::Ref<engine::GameObject> mark;

  void Clear();
  // The position text is empty.
  bool IsClear() const;
  void Selected(bool selected);
  void SetFields(std::string_view position, std::string_view name, std::string_view score, bool styleSelected = false);
  // The position is written as the number followed by ".".
  void SetFields(int position, std::string_view name, std::string_view score, bool styleSelected = false);
  engine::RectTransform* GetTransform() const;
};

}  // namespace game
