// ShareImage: the share button of a result screen. A press waits for the end of the frame (so the
// picture is complete), saves the game's view as the 24-bit RGB PNG "share-vatum.png" in the data
// folder and hands it with a short message (Russian on Russian, Ukrainian and Belarusian systems)
// to the share sheet as "image/png". Sharing again overwrites the file; the file is deleted when
// the component goes (leaving the scene).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine

namespace game {

class ShareImage : public engine::Component {
  ENGINE_COMPONENT(ShareImage)
 public:
  static constexpr const char* kFileName = "share-vatum.png";

  engine::Ref<engine::Camera> cameraScene;  // empty: the scene's main camera
  std::string messageRus = "Текст сообщения";
  std::string messageEng = "Text message";
  std::string message;
  engine::Ref<engine::Button> button;  // empty: the button on this object

  void SendImage();
  const std::string& destination() const { return destination_; }

  void Start() override;
  void OnDestroy() override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  engine::Routine Capture();
  std::string destination_;
};

}  // namespace game
