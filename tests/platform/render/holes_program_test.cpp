// The holes program: slots cut the mask and lay the blood on the renderer's cached copy, the
// sprite's own pixels stay whole, and a volley of slot writes in one frame rebuilds the copy once.
#include <gtest/gtest.h>

#include "platform/render/holes_program.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Color32;

// Cuts slots into a 64x64 body sprite and reads the result from the renderer's copy rather than
// from the output. SetUp wires body, material and renderer together; each test then writes slot
// vectors through `mat`, runs a frame so that the copy is built, and looks at single pixels with
// Composite or at the renderer's build counter. The material is set as the shared one, so writes
// through `mat` reach the renderer as long as nothing asks it for its own instance.
class HolesProgramTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    body = engine::Sprite::FromTexture(Solid(64, 64, {200, 150, 140, 255}));
    auto* go = engine::GameObject::Create("Body");
    r = go->AddComponent<engine::SpriteRenderer>();
    r->set_sprite(body);
    mat = engine::Material::Create(engine::HolesProgram::kName);
    hole = Solid(8, 8, {0, 0, 0, 255});       // cuts all it covers
    blood = Solid(16, 16, {255, 0, 0, 128});  // half-strength red around it
    mat->SetTexture("_HoleTex", hole);
    mat->SetTexture("_BloodTex", blood);
    r->set_sharedMaterial(mat);
  }
  Color32 Composite(int x, int y) {
    engine::SpriteRenderer::DrawSource src = r->PrepareDrawSource();
    return src.texture->GetPixel32(x, y);
  }
  std::shared_ptr<engine::Sprite> body;
  std::shared_ptr<engine::Material> mat;
  std::shared_ptr<engine::Texture2D> hole, blood;
  engine::SpriteRenderer* r = nullptr;
};

TEST_F(HolesProgramTest, DeclaresItsSlotsAndNamedProperties) {
  // Both slot counts are probed at their limit: 8 exists and 9 does not, 16 exists and 17 does
  // not.
  const auto m16 = engine::Material::Create(engine::HolesProgram::kName16);
  EXPECT_TRUE(m16->HasProperty("PositionHole16"));
  EXPECT_FALSE(m16->HasProperty("PositionHole17"));
  for (const char* p : {"CurrentHole", "PositionHole1", "PositionHole8", "_WidthMainTex", "_HeightMainTex", "_HoleTex",
                        "_BloodTex", "_Color"})
    EXPECT_TRUE(mat->HasProperty(p)) << p;
  EXPECT_FALSE(mat->HasProperty("PositionHole9"));
}

TEST_F(HolesProgramTest, UsedSlotsCutHolesAndBleedWhileTheSpriteStaysWhole) {
  // Positions are fractions of the sprite: 0.25 * 64 = 16 and 0.75 * 64 = 48, hence pixel (16, 48)
  // below.
  mat->SetVector("PositionHole1", {0.25f, 0.75f, 30, 1});
  mat->SetVector("PositionHole2", {0.75f, 0.25f, 0, 0});  // an unused slot draws nothing
  eng.Frame(0.016);
  EXPECT_EQ(Composite(16, 48).a, 0) << "the hole centre (v counts up from the bottom)";
  // Six pixels out is past the 8x8 hole, whose corners reach 4 * 1.41 = 5.7, but within the 16x16
  // blood, whose sides lie 8 away. Half red over (200, 150, 140) gives about (228, 75, 70).
  const Color32 rim = Composite(16 + 6, 48);
  EXPECT_EQ(rim.a, 255);
  EXPECT_GT(rim.r, 220);
  EXPECT_LT(rim.g, 100) << "blood around the hole";
  EXPECT_EQ(Composite(48, 16), Color32(200, 150, 140, 255));
  EXPECT_EQ(body->texture()->GetPixel32(16, 48).a, 255) << "only the renderer's copy is cut";
}

TEST_F(HolesProgramTest, AVolleyInOneFrameRebuildsTheCopyOnce) {
  eng.Frame(0.016);
  // The first frame already built the copy for the writes in SetUp, so only later builds count.
  const int builds = r->compositeBuilds();
  for (int n = 1; n <= 8; ++n) mat->SetVector("PositionHole" + std::to_string(n), {0.1f * n, 0.5f, 0, 1});
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), builds + 1);
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), builds + 1) << "nothing changed";
}

TEST_F(HolesProgramTest, HolesAtTheEdgeAndBadSlotsStayInsideTheCopy) {
  // Two holes centred on opposite corners, one far outside, and two that are not finite.
  // Converting NaN or infinity to an integer is undefined in C++, so such slots must be dropped
  // before any pixel index is computed.
  const engine::Vector4 slots[] = {
      {0, 0, 45, 1}, {1, 1, 200, 1}, {-3, 7, 0, 1}, {NAN, 0.5f, 0, 1}, {0.5f, INFINITY, 0, 1}};
  int n = 1;
  for (const auto& s : slots) mat->SetVector("PositionHole" + std::to_string(n++), s);
  eng.Frame(0.016);
  EXPECT_EQ(Composite(0, 0).a, 0);
  EXPECT_EQ(Composite(63, 63).a, 0);
  // Both non-finite slots have 0.5 as their other coordinate; the middle stays opaque, so neither
  // was pulled onto it.
  EXPECT_EQ(Composite(32, 32).a, 255);
}

}  // namespace
}  // namespace render_test
