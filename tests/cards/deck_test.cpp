// The deck, its shuffle, the deal onto the table and picking a card with the pointer's ray.
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/card_click_handler.h"
#include "cards/duel_fixture.h"
#include "platform/physics/collider_2d.h"

namespace game::testing {
namespace {

TEST_F(DuelTest, TheSceneFindsAllItsPicturesAndDataAndOnlySoundsMayBeMissing) {
  engine::LogCapture log;
  Load();
  for (const auto& line : log.lines()) {
    if (line.level == engine::LogLevel::Info) continue;
    const bool sound = line.text.find("\"sfx/") != std::string::npos || line.text.find("\"music/") != std::string::npos;
    EXPECT_TRUE(sound && line.level == engine::LogLevel::Warning) << line.text;
  }
}

TEST_F(DuelTest, TheDeckHoldsTwentyTwoToolsThirteenAgainsAndFourteenFires) {
  Load();
  std::vector<CardType>& deck = cm().cardDeck;
  ASSERT_EQ(deck.size(), 49u);
  EXPECT_EQ(std::count(deck.begin(), deck.end(), CardType::Tool), 22);
  EXPECT_EQ(std::count(deck.begin(), deck.end(), CardType::Again), 13);
  EXPECT_EQ(std::count(deck.begin(), deck.end(), CardType::Fire), 14);
}

TEST_F(DuelTest, ShuffleSwapsEachPlaceWithARandomLaterOne) {
  std::vector<CardType> deck = {CardType::Tool, CardType::Again, CardType::Fire, CardType::Tool};
  // Position k swaps with the scripted draw from k..last.
  eng_->random().Script({3, 2, 3, 3});
  CardManager::ShuffleDeck(deck);
  // k=0 <-> 3: T A F T; k=1 <-> 2: T F A T; k=2 <-> 3: T F T A; k=3 stays.
  EXPECT_EQ(deck, (std::vector<CardType>{CardType::Tool, CardType::Fire, CardType::Tool, CardType::Again}));
}

TEST_F(DuelTest, TheSameSeedDealsTheSameTable) {
  Load();
  const std::vector<CardType> first = cm().cardDeck;
  eng_->random().Seed(7);
  cm().InitializeDeck();
  std::vector<CardType> again = cm().cardDeck;
  eng_->random().Seed(8);
  cm().InitializeDeck();
  EXPECT_EQ(first, again);
  EXPECT_NE(cm().cardDeck, again);
}

TEST_F(DuelTest, TheDealSplitsTheTableIntoTheTwoPartsAndTheSharedRow) {
  StartDuel();
  EXPECT_EQ(cm().EnemyCars.size(), 28u);
  EXPECT_EQ(cm().PlayerCars.size(), 28u);
  for (int i = 0; i < 49; ++i) {
    SCOPED_TRACE(i);
    Card& c = card(i);
    EXPECT_EQ(c.cardId, i);
    EXPECT_EQ(c.cardType, cm().cardDeck[i]);
    const bool enemy = std::any_of(cm().EnemyCars.begin(), cm().EnemyCars.end(),
                                   [&](const engine::Ref<Card>& r) { return r.Get() == &c; });
    const bool player = std::any_of(cm().PlayerCars.begin(), cm().PlayerCars.end(),
                                    [&](const engine::Ref<Card>& r) { return r.Get() == &c; });
    EXPECT_EQ(enemy, i <= 27);
    EXPECT_EQ(player, i >= 21);
    EXPECT_EQ(c.IsNotInEnemyCardsList(), !enemy);
    const bool live = i == 3 || i == 45;
    EXPECT_EQ(c.cardCollider->enabled(), i > 20 && !live);
    EXPECT_EQ(c.angle(), live ? Card::kFaceUp : Card::kFaceDown);
    EXPECT_FALSE(c.isFlipped);
    EXPECT_EQ(c.face->sprite(), live ? cm().liveMaterial.Get() : cm().GetMaterialForCardType(c.cardType));
  }
  // Seen from the player's side: the computer's rows above, columns from left to right.
  EXPECT_GT(card(0).transform()->position().y, card(48).transform()->position().y);
  EXPECT_LT(card(0).transform()->position().x, card(6).transform()->position().x);
  EXPECT_NEAR(card(1).transform()->position().x - card(0).transform()->position().x, 0.0979f * 9, 1e-3f);
  EXPECT_NEAR(card(0).transform()->position().y - card(7).transform()->position().y, 0.1005f * 9, 1e-3f);
}

TEST_F(DuelTest, ThePointersRayFindsTheNearestEnabledCardCollider) {
  StartDuel();
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto screenOf = [&](int i) {
    const engine::Vector3 at = cam->WorldToScreenPoint(card(i).transform()->position());
    return engine::Vector2{at.x, at.y};
  };
  const uint32_t mask = 1u << CardClickHandler::kCardLayer;
  EXPECT_EQ(PickCard(*cam, screenOf(30), 9999, mask), &card(30));
  // The computer's cards and the live cards have no collider on.
  EXPECT_EQ(PickCard(*cam, screenOf(10), 9999, mask), nullptr);
  EXPECT_EQ(PickCard(*cam, screenOf(45), 9999, mask), nullptr);
  // Another layer, or a ray too short to reach the table, finds nothing.
  EXPECT_EQ(PickCard(*cam, screenOf(30), 9999, 1u << 3), nullptr);
  EXPECT_EQ(PickCard(*cam, screenOf(30), 1, mask), nullptr);
  // Of two cards under the pointer, the one nearer the camera.
  card(31).transform()->SetPosition(card(30).transform()->position() + engine::Vector3{0, 0, -1});
  Step();  // the physics world sees the move at its next step
  EXPECT_EQ(PickCard(*cam, screenOf(30), 9999, mask), &card(31));
  card(31).SetColliderEnabled(false);
  EXPECT_EQ(PickCard(*cam, screenOf(30), 9999, mask), &card(30));
}

}  // namespace
}  // namespace game::testing
