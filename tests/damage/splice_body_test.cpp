// Cutting a limb: boxes shortened by side, circles kept on their side, joints handed to the piece
// their neighbour belongs to, and sprites cut into pieces with their pivots kept on the same image
// point, cached for the next limb, and a line that misses the sprite leaving one piece whole.
#include "damage/splice_body.h"

#include <gtest/gtest.h>

#include "damage/gore_fixtures.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/joints.h"

namespace {

using game::SpliceBody;

// Builds a limb under a parent, with a rigid body and a SpliceBody whose line sits at local y 0.4,
// and checks the cut at three depths. The box tests call the splitting methods directly, the full
// cut goes through Activation with a frame before and after it, and the sprite tests call CreateUp
// and CreateDown with a line of their own. Finished pieces go into the SpriteWithDamage registry,
// which is static, so the base fixture empties it around each test.
class SpliceTest : public goretest::GoreTest {
 protected:
  SpliceTest() {
    parent = engine::GameObject::Create("Zombie");
    limb = engine::GameObject::Create("Limb", parent->transform());
    body = limb->AddComponent<engine::Rigidbody2D>();
    splice = limb->AddComponent<SpliceBody>();
    splice->body = body;
    splice->lineSplice = 0.4f;
  }
  engine::GameObject *parent = nullptr, *limb = nullptr;
  engine::Rigidbody2D* body = nullptr;
  SpliceBody* splice = nullptr;
};

TEST_F(SpliceTest, BoxesAreShortenedToTheirSideOfTheLine) {
  auto* box = limb->AddComponent<engine::BoxCollider2D>();
  // The box spans y 0 to 1. Cut at 0.4, the upper part runs from 0.4 to 1, which is size 0.6
  // around 0.7, and the lower from 0 to 0.4, which is size 0.4 around 0.2.
  box->set_size({0.3f, 1});
  box->set_offset({0, 0.5f});
  splice->SpliceUpBoxCollider(*box);
  EXPECT_FLOAT_EQ(box->size().y, 0.6f);
  EXPECT_FLOAT_EQ(box->offset().y, 0.7f);
  // The upper cut changed this box in place, so it is restored before the lower one is tried.
  box->set_size({0.3f, 1});
  box->set_offset({0, 0.5f});
  splice->SpliceDownBoxCollider(*box);
  EXPECT_FLOAT_EQ(box->size().y, 0.4f);
  EXPECT_FLOAT_EQ(box->offset().y, 0.2f);
  EXPECT_FLOAT_EQ(box->size().x, 0.3f);
  // The box now ends at 0.4, so a line at 0.3 crosses it and one at 0.45 passes above.
  EXPECT_TRUE(splice->LineIsSpliceBoxCollider(*box, 0.3f));
  EXPECT_FALSE(splice->LineIsSpliceBoxCollider(*box, 0.45f));
}

TEST_F(SpliceTest, TheCutSplitsCollidersAndJointsAndPushesThePartsApart) {
  auto* box = limb->AddComponent<engine::BoxCollider2D>();
  box->set_size({0.3f, 1});
  box->set_offset({0, 0.5f});
  auto* high = limb->AddComponent<engine::CircleCollider2D>();
  high->set_offset({0, 0.8f});
  // Centred exactly on the line, this circle must end up on both pieces, while the one at 0.8
  // stays with the limb alone.
  auto* onLine = limb->AddComponent<engine::CircleCollider2D>();
  onLine->set_offset({0, 0.4f});
  auto* upperNeighbour = engine::GameObject::Create("Thigh", parent->transform())->AddComponent<engine::Rigidbody2D>();
  auto* lowerNeighbour = engine::GameObject::Create("Foot", parent->transform())->AddComponent<engine::Rigidbody2D>();
  auto* hipJoint = upperNeighbour->gameObject()->AddComponent<engine::HingeJoint2D>();
  hipJoint->set_connectedBody(body);
  auto* ankle = lowerNeighbour->gameObject()->AddComponent<engine::HingeJoint2D>();
  ankle->set_connectedBody(body);
  splice->jointsBody1 = {upperNeighbour};
  splice->jointsBody2 = {lowerNeighbour};
  splice->massBody2 = 0.5f;
  int heard = 0;
  // The listener must find newBody already set, so the lower piece has to exist before listeners
  // are told.
  splice->onActivationListener->Add({}, [&](SpliceBody* s) {
    ++heard;
    EXPECT_NE(s->newBody, nullptr);
  });
  eng.Frame(0.02f);
  splice->Activation(nullptr);
  eng.Frame(0.02f);

  EXPECT_EQ(heard, 1);
  // The lower piece is a new object named after the limb with "Splice" added, and the limb itself
  // remains as the upper piece.
  engine::GameObject* lower = engine::GameObject::Find("LimbSplice");
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->transform()->parent(), parent->transform());
  EXPECT_EQ(lower->GetComponent<SpliceBody>(), nullptr) << "the copy keeps no behaviour of its own";
  EXPECT_EQ(limb->GetComponent<SpliceBody>(), nullptr) << "a limb is cut once";
  EXPECT_EQ(lower->GetComponents<engine::CircleCollider2D>().size(), 1u) << "only the circle on the line";
  EXPECT_EQ(limb->GetComponents<engine::CircleCollider2D>().size(), 2u);
  EXPECT_FLOAT_EQ(lower->GetComponent<engine::BoxCollider2D>()->size().y, 0.4f);
  EXPECT_FLOAT_EQ(box->size().y, 0.6f);
  EXPECT_EQ(hipJoint->connectedBody(), body);
  // The ankle hinge was connected to the limb's body; being listed in jointsBody2 moves it to the
  // copy's, while jointsBody1 keeps its connection.
  EXPECT_EQ(ankle->connectedBody(), lower->GetComponent<engine::Rigidbody2D>());
  EXPECT_FLOAT_EQ(lower->GetComponent<engine::Rigidbody2D>()->mass(), 0.5f);
}

class SpliceSprites : public SpliceTest {
 protected:
  SpliceSprites() {
    // 64 × 100 with the pivot 50 pixels up; the line at local y 0.2 runs 30 rows below the top.
    auto tex = goretest::Solid(64, 100, {180, 120, 110, 255});
    // At 100 pixels per unit, the line at 0.2 lies 20 pixels above the pivot at row 50, so the cut
    // falls at row 70 and leaves 70 rows below and 30 above.
    limbSprite = engine::Sprite::Create(tex, {0, 0, 64, 100}, {0.5f, 0.5f}, 100, {}, "Shin");
    splice->blood = goretest::SpriteOf(goretest::Solid(8, 8, {150, 0, 0, 200}), "Blood").get();
    splice->hole = goretest::SpriteOf(goretest::HoleMask(8, 8, 2), "Hole").get();
  }
  std::shared_ptr<engine::Sprite> limbSprite;
};

TEST_F(SpliceSprites, PiecesKeepThePivotOnTheSameImagePointAndAreReusedByTheNextLimb) {
  engine::Sprite* up = splice->CreateUp(limbSprite.get(), limb->transform(), 0.2f, limb->transform());
  engine::Sprite* down = splice->CreateDown(limbSprite.get(), limb->transform(), 0.2f, limb->transform());
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(up->texture()->height(), 30);
  EXPECT_EQ(down->texture()->height(), 70);
  EXPECT_EQ(down->texture()->width(), 64);
  EXPECT_NEAR(down->pivot().y, 50, 1e-3f);
  // The upper piece starts at row 70 of the image, so the old pivot at row 50 becomes 50 - 70 =
  // -20, below the piece's bottom edge.
  EXPECT_NEAR(up->pivot().y, 30 * (1 - 50.0f / 30), 1e-3f) << "the pivot may lie outside the piece";
  // Row 69 is the top row of the lower piece, right under the cut; the pixel at (5, 5) is far from
  // it and must stay opaque.
  EXPECT_LT(down->texture()->GetPixel32(32, 69).a, 255) << "the cut edge is holed";
  EXPECT_EQ(down->texture()->GetPixel32(5, 5).a, 255);
  // A second limb with the same sprite and group, cut elsewhere, gets the same pieces.
  EXPECT_EQ(splice->CreateDown(limbSprite.get(), limb->transform(), -0.3f, limb->transform()), down);
  // Cut afresh at -0.3, the line would fall at row 20 and give pieces of 20 and 80 rows. The same
  // pointers come back because the lookup does not depend on where the line is.
  EXPECT_EQ(splice->CreateUp(limbSprite.get(), limb->transform(), -0.3f, limb->transform()), up);
  EXPECT_EQ(game::SpriteWithDamage::sprites().size(), 2u);
}

TEST_F(SpliceSprites, AWoundedSpriteIsCutOnceAndAFullRegistryLeavesThePiecesWithTheRenderer) {
  // The limb shows a wounded copy from a damage list of another group.
  ASSERT_TRUE(game::SpriteWithDamage::Create(limbSprite.get(), "wounds", "eye", nullptr, {10, 10}));
  engine::Sprite* wounded = game::SpriteWithDamage::sprites().back().sprite();
  engine::Sprite* down = splice->CreateDown(wounded, limb->transform(), 0.2f, limb->transform());
  ASSERT_NE(down, wounded);
  EXPECT_EQ(splice->CreateDown(wounded, limb->transform(), 0.2f, limb->transform()), down)
      << "the second cut of the same wounded sprite finds the piece";
  // One entry is the wounded copy and the other its lower piece; the repeated cut adds nothing.
  EXPECT_EQ(game::SpriteWithDamage::sprites().size(), 2u);
  // With the registry full the pieces are still made; the limb's renderer object keeps them.
  while (static_cast<int>(game::SpriteWithDamage::sprites().size()) < game::SpriteWithDamage::maxSprites)
    game::SpriteWithDamage::AddDamage(game::ObjectDamage(limbSprite.get(), limbSprite.get(), "", "x"));
  // Held through a Ref, which turns false once the sprite is gone, so the check after the limb's
  // destruction can see it freed.
  engine::Ref<engine::Sprite> up = splice->CreateUp(limbSprite.get(), limb->transform(), 0.2f, limb->transform());
  ASSERT_TRUE(up);
  auto* kept = limb->GetComponent<game::SplicePieces>();
  ASSERT_NE(kept, nullptr);
  // Only the upper piece is here, since the lower one was made while the registry still had room.
  EXPECT_EQ(kept->pieces.size(), 1u);
  engine::Destroy(limb);
  // The limb and the pieces it keeps are checked only after a frame has run; limb must not be used
  // from here on.
  eng.Frame(0.016);
  EXPECT_FALSE(up) << "freed with the limb";
  // Clearing the registry frees the copies it owns.
  engine::Ref<engine::Sprite> cached = down;
  game::SpriteWithDamage::Clear();
  EXPECT_FALSE(cached);
}

// The sprite covers local y -0.5 to 0.5, so lines at 5 and -5 miss it on either side. The whole
// side gets the very sprite passed in rather than a copy, which is why the registry stays empty.
TEST_F(SpliceSprites, ALineThatMissesTheSpriteLeavesOnePieceEmptyAndTheOtherWhole) {
  engine::Transform* t = limb->transform();
  EXPECT_EQ(splice->CreateUp(limbSprite.get(), t, 5, t), nullptr) << "nothing above a line over the sprite";
  EXPECT_EQ(splice->CreateDown(limbSprite.get(), t, 5, t), limbSprite.get());
  EXPECT_EQ(splice->CreateDown(limbSprite.get(), t, -5, t), nullptr);
  EXPECT_EQ(splice->CreateUp(limbSprite.get(), t, -5, t), limbSprite.get());
  EXPECT_TRUE(game::SpriteWithDamage::sprites().empty());
}

}  // namespace
