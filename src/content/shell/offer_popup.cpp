/*
 * Builds the hidden offer pop-up, the translated buttons that go with offers, and the host objects
 * a scene needs for them. BuildOfferPopup creates the widgets and stores them in the
 * RewardManager, which from then on holds the pop-up, its prompt and its yes button.
 * EnsureHostBridge may be called repeatedly while a scene is built.
 */
#include "content/shell/offer_popup.h"

#include "content/ui_place.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/constant.h"
#include "shell/localization_text.h"
#include "shell/reward_node.h"
#include "shell/rewards.h"
#include "shell/shell_art.h"

namespace game::content {

namespace {
constexpr engine::Color kOfferPaper{0.98f, 0.95f, 0.88f, 1};

engine::Image* OfferPicture(const char* name, engine::Transform* parent, const char* path, engine::Vector2 size,
                            engine::Vector2 at) {
  engine::Image* img = PlaceAt(engine::ui::CreateImage(name, parent, size), at);
  img->sprite = ShellSprite(path);
  img->preserveAspect = true;
  return img;
}
}  // namespace

// The button starts with an empty caption; the LocalizationText on the same object supplies it
// from the key.
engine::Button* OfferKeyButton(const char* name, engine::Transform* parent, const char* key, engine::Vector2 at,
                               engine::Vector2 size) {
  engine::Button* b = PlaceAt(engine::ui::CreateButton(name, parent, "", size, 22), at);
  LocalizationText::Attach(b->gameObject(), key);
  return b;
}

// The manager must outlive the pop-up's use, as it is the target of the no button.
void BuildOfferPopup(RewardManager* rm, engine::Transform* canvas) {
  engine::RectTransform* tips = engine::ui::CreateRect("Tips", canvas, {0, 0});
  tips->Stretch();
  engine::Transform* t = tips->gameObject()->transform();
  engine::Image* dim = engine::ui::CreateImage("Dim", t, {0, 0}, {0, 0, 0, 0.6f});
  dim->GetComponent<engine::RectTransform>()->Stretch();
  // Lets the dim layer catch clicks, so widgets under the pop-up are not pressed through it.
  dim->raycastTarget = true;
  engine::Transform* panel = OfferPicture("Panel", t, "art/shell/popup.png", {560, 360}, {0, 0})->transform();
  OfferPicture("Video", panel, "art/shell/video.png", {80, 80}, {0, 105});
  engine::Text* prompt = PlaceAt(
      engine::ui::CreateText("RewardText", panel, "", 34, kOfferPaper, engine::TextAnchor::MiddleCenter, {500, 60}),
      {0, 20});
  engine::Button* yes = OfferKeyButton("Yes", panel, "offers.yes", {-120, -110}, {200, 60});
  engine::Button* no = OfferKeyButton("No", panel, "offers.no", {120, -110}, {200, 60});
  // Bound by name, so CloseTips must stay declared under this string. The yes button gets no
  // handler here, only a place in the manager.
  no->onClick.AddPersistent(rm, "CloseTips");
  rm->tips = tips->gameObject();
  rm->rewardText = prompt;
  rm->yes = yes;
  tips->gameObject()->SetActive(false);
}

// The search includes inactive objects. Finding a bridge skips the RewardNode step as well.
void EnsureHostBridge() {
  // The last scene's bridge is gone by now; one built earlier in this scene has not started yet.
  if (engine::FindObjectOfType<Constant>(true)) return;
  engine::GameObject::Create("Constant")->AddComponent<Constant>()->isTest = false;
  RewardNode::Ensure();
}

}  // namespace game::content
