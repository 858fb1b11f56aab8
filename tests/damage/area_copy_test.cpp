// A copied body part: callbacks kept as values by components of the tree name the copy's owner,
// so hooking them again in the copy leaves each one once.
#include <gtest/gtest.h>

#include "area_fixtures.h"

using namespace damagetest;

namespace {

// Keeps its callbacks as values, bound once when the template is built.
class CachedWatcher : public engine::Component {
  ENGINE_COMPONENT(CachedWatcher)
 public:
  game::AreaDamage::Listener onArea;
  game::ComponentListener<RecordingReaction>::Callback onReaction;
  int areas = 0;
  int reactions = 0;
  void Bind() {
    onArea = engine::Event<game::AreaDamage*>::Bind(this, &CachedWatcher::OnArea);
    onReaction = game::ComponentListener<RecordingReaction>::Bind(this, &CachedWatcher::OnReaction);
  }
  void OnArea(game::AreaDamage*) { ++areas; }
  void OnReaction(RecordingReaction*) { ++reactions; }
};

TEST_F(AreaTest, CopiedAreaHooksEachCachedCallbackOnce) {
  game::AreaDamage* area = MakeArea();
  auto* reaction = area->gameObject()->AddComponent<RecordingReaction>();
  area->listComps.push_back(reaction);
  auto* watcher = area->gameObject()->AddComponent<CachedWatcher>();
  watcher->Bind();

  game::AreaDamage* copy = engine::Instantiate(area);
  auto* w = copy->GetComponent<CachedWatcher>();
  ASSERT_NE(w, watcher);
  // The same callbacks, once as the copied values and once bound afresh by the copy's owner.
  copy->AddComponentListener<RecordingReaction>(w->onReaction);
  copy->AddComponentListener(w, &CachedWatcher::OnReaction);
  copy->AddListener(w->onArea);
  copy->AddListener(w, &CachedWatcher::OnArea);
  EXPECT_EQ(copy->activationListeners().size(), 1u);
  eng.Frame(0.02);
  copy->Activation();
  EXPECT_EQ(w->reactions, 1);
  EXPECT_EQ(w->areas, 1);
  EXPECT_EQ(watcher->reactions, 0);
  EXPECT_EQ(watcher->areas, 0);
}

}  // namespace
