// Materials and programs: declared properties, per-renderer instances, and the CPU composite
// that a composing program builds at most once per frame.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Color32;
using engine::Material;
using engine::MaterialProgram;
using engine::MaterialPropertyType;

// Paints every opaque pixel with "_Paint" and counts how often it runs.
class PaintProgram : public MaterialProgram {
 public:
  // Three properties of three types, so that tests can try a name with the wrong type. Compose
  // reads `_Paint` alone; writing `_Amount` or `_Count` changes the material without changing the
  // picture.
  PaintProgram()
      : MaterialProgram("Test/Paint", {{"_Paint", MaterialPropertyType::Color, {}},
                                       {"_Amount", MaterialPropertyType::Float, {}},
                                       {"_Count", MaterialPropertyType::Int, {}}}) {}
  bool composes() const override { return true; }
  // `out` arrives holding the sprite's pixels and is painted in place. Pixels with alpha 0 are
  // skipped, so the sprite keeps its outline.
  void Compose(const engine::Sprite&, const Material& m, engine::Texture2D& out) const override {
    ++calls;
    const Color32 paint(m.GetColor("_Paint"));
    for (auto& p : out.MutablePixels())
      if (p.a > 0) p = paint;
  }
  mutable int calls = 0;
};

// The static local runs its initializer once per process, so the program is registered a single
// time and all tests here share the same object.
std::shared_ptr<PaintProgram> Paint() {
  static auto p = [] {
    auto prog = std::make_shared<PaintProgram>();
    MaterialProgram::Register(prog);
    return prog;
  }();
  return p;
}

TEST(MaterialTest, OnlyDeclaredPropertiesExist) {
  engine::Engine eng;
  auto m = Material::Create(Paint());
  EXPECT_TRUE(m->HasProperty("_Paint"));
  EXPECT_FALSE(m->HasProperty("_Color"));
  // The counter is compared before and after three writes that must be ignored: an unknown float,
  // a colour into a float property, and a texture this program does not declare.
  const uint64_t changes = m->changeCount();
  m->SetFloat("_Missing", 3);
  m->SetColor("_Amount", {1, 1, 1, 1});  // declared, but as a float
  m->SetTexture("_MainTex", engine::Texture2D::Create(1, 1));
  EXPECT_EQ(m->changeCount(), changes) << "writes to undeclared properties do nothing";
  // Reads that match no declared name and type give the type's zero value: 0, clear or null.
  EXPECT_EQ(m->GetFloat("_Missing"), 0);
  EXPECT_EQ(m->GetColor("_Amount"), engine::Color::Clear());
  EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(m->GetInt("_Paint"), 0);
  m->SetFloat("_Amount", 0.25f);
  m->SetInt("_Count", 7);
  EXPECT_EQ(m->GetFloat("_Amount"), 0.25f);
  EXPECT_EQ(m->GetInt("_Count"), 7);
  EXPECT_GT(m->changeCount(), changes);
}

TEST(MaterialTest, UnknownProgramFallsBackToTheDefault) {
  engine::Engine eng;
  // Must exist before Create, or the one line logged for the unknown name would not be captured.
  engine::LogCapture log;
  auto m = Material::Create("No/Such/Program");
  EXPECT_EQ(m->program().name(), MaterialProgram::kDefaultName);
  EXPECT_EQ(m->color(), engine::Color::White());
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(MaterialTest, InstanceIsClonedOnFirstAccessAndCopiedWithTheRenderer) {
  engine::Engine eng;
  auto shared = Material::Create(MaterialProgram::Default(), "Shared");
  auto* go = engine::GameObject::Create("R");
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sharedMaterial(shared);
  auto* other = engine::GameObject::Create("R2")->AddComponent<engine::SpriteRenderer>();
  other->set_sharedMaterial(shared);
  // Has to be checked before the first material() call, because that call replaces what
  // sharedMaterial() returns with the renderer's own clone.
  EXPECT_EQ(r->sharedMaterial(), shared.get());

  Material* inst = r->material();
  EXPECT_NE(inst, shared.get());
  EXPECT_EQ(r->material(), inst) << "one instance per renderer";
  EXPECT_EQ(r->sharedMaterial(), inst);
  inst->set_color({1, 0, 0, 1});
  EXPECT_EQ(shared->color(), engine::Color::White()) << "the shared material is untouched";
  EXPECT_EQ(other->sharedMaterial(), shared.get());

  // Values set away from their defaults, so that a field left out by Instantiate shows up in the
  // copy.
  r->set_flipX(true);
  r->set_sortingOrder(4);
  r->set_maskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  r->set_drawMode(engine::SpriteDrawMode::Sliced);
  auto* copy = engine::Instantiate(r);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->flipX());
  EXPECT_EQ(copy->sortingOrder(), 4);
  EXPECT_EQ(copy->maskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_EQ(copy->drawMode(), engine::SpriteDrawMode::Sliced);
  ASSERT_TRUE(copy->hasMaterialInstance());
  EXPECT_NE(copy->sharedMaterial(), inst) << "the copy has its own instance";
  EXPECT_EQ(copy->sharedMaterial()->color(), engine::Color(1, 0, 0, 1));
  engine::Ref<Material> instRef(inst);
  // The original goes away and a frame passes, giving any delayed teardown time to run; the copy
  // must still have its material.
  engine::Destroy(go);
  eng.Frame(0.016);
  EXPECT_TRUE(copy->sharedMaterial() != nullptr);
}

// A white 10x10 sprite at the output centre, covering x 95..104 and y 45..54, under a material
// that paints it blue. The texture holds no blue, so a blue pixel proves that the composite was
// drawn.
class CompositeTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    tex = Solid(10, 10, {255, 255, 255});
    r = AddSprite(tex, {0, 0});
    mat = Material::Create(Paint());
    mat->SetColor("_Paint", {0, 0, 1, 1});
    r->set_sharedMaterial(mat);
  }
  std::shared_ptr<engine::Texture2D> tex;
  engine::SpriteRenderer* r = nullptr;
  std::shared_ptr<Material> mat;
};

TEST_F(CompositeTest, DrawsTheCompositeAndRebuildsAtMostOncePerFrame) {
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), 1);
  EXPECT_EQ(Px(100, 50), Color32(0, 0, 255));

  // Nothing changed: no rebuild.
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), 1);

  // Several material changes in one frame: one rebuild, with the last value.
  mat->SetColor("_Paint", {1, 0, 0, 1});
  mat->SetColor("_Paint", {0, 1, 0, 1});
  // Compose does not read `_Amount`, yet the write counts as a change like the two before it; all
  // three together cost one build.
  mat->SetFloat("_Amount", 2);
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), 2);
  EXPECT_EQ(Px(100, 50), Color32(0, 255, 0));

  // New sprite pixels (Apply) rebuild; edits without Apply do not.
  tex->SetPixel32(0, 0, {0, 0, 0, 0});
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), 2);
  tex->Apply();
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), 3);
  // Texture pixel (0, 0) lands at (100 - 5, 50 - 5) = (95, 45), where the black background now
  // shows through.
  EXPECT_EQ(Px(95, 45), Color32(0, 0, 0)) << "the cleared corner stays clear in the composite";

  // Another sprite rebuilds.
  r->set_sprite(engine::Sprite::Create(tex, {0, 0, 5, 5}, {0.5f, 0.5f}, 100));
  eng.Frame(0.016);
  // Texture and material are the same as before; the different sprite alone makes the old
  // composite stale.
  EXPECT_EQ(r->compositeBuilds(), 4);
}

// Changes the material and asks for the composite twice within its Update, once.
class AskTwice : public engine::Component {
  ENGINE_COMPONENT(AskTwice)
 public:
  // The first request uses up the frame's build with `_Count` 1. The second finds a newer change
  // but gets the copy already built, which leaves `_Count` 2 for the next frame. `done` keeps
  // later frames free of new changes, so the test can count what is left over. Using
  // sharedMaterial() avoids creating an instance.
  void Update() override {
    if (done || !target) return;
    done = true;
    target->sharedMaterial()->SetInt("_Count", 1);
    target->PrepareDrawSource();
    target->sharedMaterial()->SetInt("_Count", 2);
    target->PrepareDrawSource();
  }
  // Not owned. It is null until the test sets it after AddComponent, and Update does nothing until
  // then.
  engine::SpriteRenderer* target = nullptr;
  bool done = false;
};

TEST_F(CompositeTest, AskingTwiceInAFrameBuildsOnce) {
  // Gets the initial build out of the way, so the counts that follow (2, 3, 3) come from the
  // asker's two changes.
  eng.Frame(0.016);
  ASSERT_EQ(r->compositeBuilds(), 1);
  auto* asker = engine::GameObject::Create("Asker")->AddComponent<AskTwice>();
  asker->target = r;
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), 2) << "the second change in the frame waits, the draw does not rebuild";
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), 3) << "the waiting change is built in the next frame";
  eng.Frame(0.016);
  EXPECT_EQ(r->compositeBuilds(), 3);
}

TEST_F(CompositeTest, EachRendererKeepsItsOwnComposite) {
  auto* second = AddSprite(tex, {0.5f, 0});
  second->set_sharedMaterial(mat);
  // material() clones `mat` for this renderer first, so red goes into the clone and the first
  // sprite stays blue. Both draw the same texture, so a composite cached per texture would give
  // them one colour.
  second->material()->SetColor("_Paint", {1, 0, 0, 1});
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), Color32(0, 0, 255));
  EXPECT_EQ(Px(150, 50), Color32(255, 0, 0));
  EXPECT_EQ(r->compositeBuilds(), 1);
  EXPECT_EQ(second->compositeBuilds(), 1);
}

}  // namespace
}  // namespace render_test
