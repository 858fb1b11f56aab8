// LoadingAnimation: the text shown while a scene is being entered: the table's "loading.entering"
// followed by one, two, then three dots, one step every animationSpeed seconds, forever.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class LoadingAnimation : public engine::Component {
  ENGINE_COMPONENT(LoadingAnimation)
 public:
  engine::Ref<engine::Text> loadingText;
  float animationSpeed = 0.15f;

  void Update() override;

 private:
  float elapsed_ = 0;
  int step_ = 0;
};

}  // namespace game
