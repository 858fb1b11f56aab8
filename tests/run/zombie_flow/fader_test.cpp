// The full-screen fader: a fade-in that hides it and tells the scene, a door's fade-out that tells
// the scene when it starts and once when the screen is black, and a second door that cannot take
// over a fade already asked for.
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "run/screen_apperance.h"
#include "run/zombie_flow/flow_fixture.h"

namespace game {
namespace {

using testing::FlowTest;

// Drives the fader in frames of one fixed step and checks what it shows and whom it tells. The
// fixture puts the fader on a canvas image and this recorder on a separate object, so the calls
// reach it through the scene and not through a direct link. Each callback appends to its own list,
// which lets a test see repeated calls as well as missing ones.
class Recorder : public engine::Component,
                 public IScreenApperance,
                 public IScreenApperanceExit,
                 public IScreenApperancePlayExit {
  ENGINE_COMPONENT(Recorder)
 public:
  std::vector<std::string> shown, exits, playExits;
  void OnScreenApperance(const std::string& n) override { shown.push_back(n); }
  void OnScreenExit(const std::string& n) override { exits.push_back(n); }
  void OnScreenPlayExit(const std::string& n) override { playExits.push_back(n); }
};

class FaderTest : public FlowTest {
 protected:
  FaderTest() {
    engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
    engine::Image* image = engine::ui::CreateImage("Fader", canvas->transform(), {1280, 720}, {0, 0, 0, 1});
    fader_ = image->gameObject()->AddComponent<ScreenApperance>();
    // At a step of 0.02 s this fade lasts about five steps, so three steps leave it under way and
    // seven see it finished.
    fader_->time = 0.1f;
    recorder_ = engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng_->Frame(engine::Time::fixedDeltaTime());
  }
  ScreenApperance* fader_;
  Recorder* recorder_;
};

TEST_F(FaderTest, AFadeInHidesTheFaderAndTellsTheScene) {
  Steps(3);
  EXPECT_EQ(ScreenApperance::main.Get(), fader_);
  EXPECT_GT(fader_->alpha(), 0);
  EXPECT_TRUE(recorder_->shown.empty());
  Steps(4);
  EXPECT_EQ(fader_->alpha(), 0);
  EXPECT_FALSE(fader_->gameObject()->activeSelf());
  EXPECT_EQ(recorder_->shown, (std::vector<std::string>{""}));
}

TEST_F(FaderTest, ADoorsFadeOutIsNotTakenOverAndEndsOnce) {
  Steps(8);
  fader_->PlayExit("DoorA");
  // No frame runs between the two requests, so the one entry below also shows that the start is
  // reported inside PlayExit itself.
  fader_->PlayExit("DoorB");
  EXPECT_EQ(recorder_->playExits, (std::vector<std::string>{"DoorA"})) << "the second door is ignored";
  EXPECT_EQ(ScreenApperance::nameObject, "DoorA");
  // Far more steps than the fade needs; a fader that went on reporting after black would leave
  // further entries in exits.
  Steps(20);
  EXPECT_EQ(fader_->alpha(), 1);
  EXPECT_EQ(recorder_->exits, (std::vector<std::string>{"DoorA"})) << "told once";
  // The name is held while a door's fade runs and cleared at its end, after which the next
  // PlayExit is accepted.
  EXPECT_TRUE(ScreenApperance::nameObject.empty());
  fader_->PlayExit("DoorB");
  EXPECT_EQ(recorder_->playExits.back(), "DoorB") << "free again once done";
}

TEST_F(FaderTest, AFaderOfNoLengthIsDoneInOneStep) {
  fader_->time = 0;
  fader_->action = ScreenApperance::Action::None;
  Steps(2);
  EXPECT_FALSE(fader_->gameObject()->activeSelf());
  EXPECT_EQ(recorder_->shown.size(), 1u);
}

}  // namespace
}  // namespace game
