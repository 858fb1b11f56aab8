/*
 * Tests lookups of components and objects by type, name, tag and interface. The tests mix active,
 * inactive and just-destroyed things, because by default a search is expected to pass over the
 * last two.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;

namespace {

// Not derived from Component, so SendToAll has to find implementers through the interface alone.
struct IPing {
  virtual ~IPing() = default;
  virtual void Ping() = 0;
};

class Pinger : public Component, public IPing {
  ENGINE_COMPONENT(Pinger)
 public:
  int pings = 0;
  void Ping() override { ++pings; }
};

class Other : public Component {
  ENGINE_COMPONENT(Other)
};

TEST(FindTest, OnObjectChildrenAndParents) {
  Engine eng;
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  auto* p1 = root->AddComponent<Pinger>();
  auto* p2 = leaf->AddComponent<Pinger>();
  auto* p3 = leaf->AddComponent<Pinger>();  // several of one type
  // Switching off the middle object hides the leaf below it as well: the plain search finds only
  // p1, the one with true finds all three.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Pinger>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Pinger>(true).size(), 3u);
  // The search upwards starts at the object itself, so it gives p2 and not the root's p1.
  EXPECT_EQ(leaf->GetComponentInParent<Pinger>(true), p2);
  EXPECT_EQ(leaf->GetComponents<Pinger>(), (std::vector<Pinger*>{p2, p3}));
  mid->SetActive(true);
  Destroy(p2);
  // p2 is passed over at once, before any frame has run.
  EXPECT_EQ(leaf->GetComponent<Pinger>(), p3);
  EXPECT_EQ(p3->GetComponentInParent<Other>(), nullptr);
  (void)p1;
}

TEST(FindTest, ByNameTagTypeAndInterface) {
  Engine eng;
  GameObject* a = GameObject::Create("Player");
  a->set_tag("Player");
  a->AddComponent<Pinger>();
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Pinger>();
  hidden->SetActive(false);
  GameObject::Create("Canvas");
  GameObject::Create("Panel", GameObject::Find("Canvas")->transform());
  EXPECT_EQ(GameObject::Find("Player"), a);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_NE(GameObject::Find("Canvas/Panel"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  // Canvas and Panel; the hidden object is untagged too but inactive.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Pinger>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Pinger>(true).size(), 2u);
  int n = 0;
  SendToAll<IPing>([&](IPing& p) {
    p.Ping();
    ++n;
  });
  // Only the active Pinger is reached. The call on the object below reaches it again, which makes
  // 2 pings.
  EXPECT_EQ(n, 1);
  a->SendToAll<IPing>([](IPing& p) { p.Ping(); });
  EXPECT_EQ(a->GetComponent<Pinger>()->pings, 2);
}

TEST(FindTest, LayersAreRangeChecked) {
  Engine eng;
  LogCapture log;
  GameObject* g = GameObject::Create();
  g->set_layer(31);
  // 32 is refused with a message and the earlier 31 stays.
  g->set_layer(32);
  EXPECT_EQ(g->layer(), 31);
  EXPECT_TRUE(log.Contains("range [0...31]"));
}

}  // namespace
