// Panel lists: buttons select panels, the two ways of showing (only the selected one, or all but
// it), bringing panels to the front, the default panel and when it is shown, a wish carried into
// the next scene, and a whole scene asked to show one panel.
#include "run/switch_ui.h"
#include "run/run_process.h"

namespace game {
namespace {

using testing::RunProcessTest;

struct ListSetup {
  bool hideNotSelected = true;
  bool slideToFront = false;
  ShowUIDefault showDefault = ShowUIDefault::Start;
  int idDefault = 0;
};

// Panels "Main", "Scores", "Result", "Scores" (a second one of that name) under "Root" with a
// button for each, and a second list "Other" with one panel "Extra".
class SwitchUITest : public RunProcessTest {
 protected:
  void Build(ListSetup setup) {
    engine::SceneManager::Register("Panels", [setup](engine::Scene&) {
      engine::GameObject* root = engine::GameObject::Create("Root");
      SwitchUI* ui = root->AddComponent<SwitchUI>();
      ui->hideNotSelected = setup.hideNotSelected;
      ui->slideToFront = setup.slideToFront;
      ui->showDefault = setup.showDefault;
      ui->idDefault = setup.idDefault;
      for (const char* name : {"Main", "Scores", "Result", "Scores"}) {
        ui->list.emplace_back(engine::GameObject::Create(name, root->transform()));
        ui->buttons.emplace_back(
            engine::GameObject::Create(std::string("Button ") + name)->AddComponent<engine::Button>());
      }
      engine::GameObject* other = engine::GameObject::Create("Other");
      SwitchUI* second = other->AddComponent<SwitchUI>();
      second->list.emplace_back(engine::GameObject::Create("Extra", other->transform()));
    });
    Load("Panels");
  }
  SwitchUI* List() { return engine::GameObject::Find("Root")->GetComponent<SwitchUI>(); }
  // "1010": which of the four panels are active.
  std::string Shown() {
    std::string out;
    for (auto& p : List()->list) out += p->activeSelf() ? '1' : '0';
    return out;
  }
};

TEST_F(SwitchUITest, ButtonsSelectPanelsEitherAloneOrAsTheOneHidden) {
  struct Case {
    bool hideNotSelected;
    const char* atStart;
    const char* afterResult;
    const char* afterHideAll;
  };
  const Case cases[] = {{true, "1000", "0010", "0000"}, {false, "0111", "1101", "1111"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hideNotSelected);
    Build({.hideNotSelected = c.hideNotSelected});
    EXPECT_EQ(Shown(), c.atStart);
    engine::GameObject::Find("Button Result")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Shown(), c.afterResult);
    EXPECT_EQ(List()->selected(), 2);
    List()->HideAll();
    EXPECT_EQ(Shown(), c.afterHideAll);
  }
}

TEST_F(SwitchUITest, ByNameAndByObjectAnUnknownPanelChangesNothing) {
  Build({});
  SwitchUI* ui = List();
  ui->Show(std::string("Scores"));
  EXPECT_EQ(Shown(), "0100") << "the first panel of that name";
  engine::GameObject* stranger = engine::GameObject::Create("Result");
  ui->Show(stranger);
  EXPECT_EQ(Shown(), "0100");
  EXPECT_EQ(ui->selected(), 1);
  ui->Show(std::string("Nowhere"));
  EXPECT_EQ(Shown(), "0100");
  ui->Show(ui->list[2].Get());
  EXPECT_EQ(Shown(), "0010");
  ui->SetDefault(stranger);
  EXPECT_EQ(ui->idDefault, 0);
  ui->SetDefault(std::string("Result"));
  ui->ShowDefault();
  EXPECT_EQ(Shown(), "0010");
}

TEST_F(SwitchUITest, SlideToFrontPutsEveryShownPanelInFront) {
  Build({.hideNotSelected = false, .slideToFront = true});
  engine::Transform* root = engine::GameObject::Find("Root")->transform();
  List()->Show(1);
  // Shown panels moved to the back of the sibling list, in list order; the hidden one stays first.
  std::string order;
  for (int i = 0; i < root->childCount(); ++i) order += root->GetChild(i)->gameObject()->name() + " ";
  EXPECT_EQ(order, "Scores Main Result Scores ");
  EXPECT_FALSE(root->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(SwitchUITest, TheDefaultPanelIsShownAtTheMomentItsSettingNames) {
  // None leaves the panels as built (all active); OnEnable shows again on every activation.
  Build({.showDefault = ShowUIDefault::None, .idDefault = 2});
  EXPECT_EQ(Shown(), "1111");
  Build({.showDefault = ShowUIDefault::Awake, .idDefault = 2});
  EXPECT_EQ(Shown(), "0010");
  Build({.showDefault = ShowUIDefault::OnEnable, .idDefault = 1});
  EXPECT_EQ(Shown(), "0100");
  List()->Show(3);
  engine::GameObject* root = engine::GameObject::Find("Root");
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(Shown(), "0100");
}

TEST_F(SwitchUITest, ANameWishedForTheNextSceneOpensItsListsOnTheLastPanelOfThatName) {
  Build({});
  List()->SetDefaultScene("Scores");
  Build({});
  EXPECT_EQ(Shown(), "0001");
  EXPECT_EQ(List()->idDefault, 3);
  EXPECT_TRUE(SwitchUI::nameDefault.empty()) << "used up by the scene's start";
  Build({});
  EXPECT_EQ(Shown(), "1000");
}

TEST_F(SwitchUITest, ShowSceneAsksEveryListAndOnlyTheHolderChanges) {
  Build({});
  engine::GameObject* extra = engine::GameObject::Find("Other/Extra");
  ASSERT_NE(extra, nullptr);
  SwitchUI::ShowScene(List()->list[2].Get());
  EXPECT_EQ(Shown(), "0010");
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_EQ(SwitchUI::sceneList.size(), 2u);
  SwitchUI::ShowScene(nullptr);
  EXPECT_EQ(Shown(), "0010");
  // A new scene's lists are collected afresh.
  Build({});
  SwitchUI::ShowScene(List()->list[1].Get());
  EXPECT_EQ(Shown(), "0100");
  for (auto& ref : SwitchUI::sceneList) EXPECT_TRUE(ref) << "no list of the old scene is kept";
}

}  // namespace
}  // namespace game
