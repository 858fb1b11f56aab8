/*
 * Holds what a sprite needs to be drawn and registers itself with the render module while enabled.
 * For drawing, PrepareDrawSource picks either the sprite's own texture or a cached composite made
 * by the material's program. Materials resolve from the private instance, then the shared
 * reference, then the engine default. Layer position and composite are both cached against version
 * counters, so a change is noticed on the next request rather than pushed.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/guard.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/render_module.h"
#include "platform/render/sorting.h"

namespace engine {

void InstallSpriteBoundsForBoxes() {
  // The static initialiser runs once, however many renderers are constructed.
  static const bool installed = [] {
    BoxCollider2D::LocalBoundsProvider() = [](const GameObject& g) -> std::optional<Bounds> {
      const SpriteRenderer* r = g.GetComponent<SpriteRenderer>();
      if (!r || !r->sprite()) return std::nullopt;
      return r->localBounds();
    };
    return true;
  }();
  (void)installed;
}

SpriteRenderer::SpriteRenderer() : seq_(NextDrawSequence()) { InstallSpriteBoundsForBoxes(); }

SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Component(o),
      sprite_(o.sprite_),
      color_(o.color_),
      flipX_(o.flipX_),
      flipY_(o.flipY_),
      layerName_(o.layerName_),
      order_(o.order_),
      drawMode_(o.drawMode_),
      size_(o.size_),
      mask_(o.mask_),
      shared_(o.shared_),
      seq_(NextDrawSequence()) {
  // The member list copied a reference to the source's private material. It is pointed at the new
  // clone here, otherwise edits through one renderer would show on the other.
  if (o.instance_) {
    instance_ = o.instance_->Clone(o.instance_->name(), false);
    shared_ = instance_.get();
  }
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::set_sortingLayerName(std::string name) {
  layerName_ = std::move(name);
  // Layer versions start at 1, so 0 forces a new lookup.
  layerVersion_ = 0;
}

int SpriteRenderer::sortingLayerValue() const {
  // The version is read before the position. If the list changes in between, the older version is
  // stored and the next call looks the name up again.
  uint64_t v = SortingLayers::Version();
  if (v != layerVersion_) {
    layerValue_ = SortingLayers::ValueOf(layerName_);
    layerVersion_ = v;
  }
  return layerValue_;
}

Material* SpriteRenderer::sharedMaterial() const {
  if (instance_) return instance_.get();
  if (Material* m = shared_.Get()) return m;
  return Material::DefaultSprite();
}

void SpriteRenderer::set_sharedMaterial(Material* m) {
  // The instance takes precedence in sharedMaterial(), so it has to go for the new material to
  // show.
  instance_.reset();
  shared_ = m;
}

Material* SpriteRenderer::material() {
  if (!instance_) {
    Material* base = sharedMaterial();
    instance_ = base ? base->Clone({}, false) : Material::Create(MaterialProgram::Default());
    // The reference follows the clone, which instance_ owns.
    shared_ = instance_.get();
  }
  return instance_.get();
}

Bounds SpriteRenderer::localBounds() const {
  const Sprite* s = sprite_.Get();
  if (!s) return {};
  Bounds b = s->bounds();
  // A flip mirrors the sprite around its pivot, which sits at the object's origin.
  if (flipX_) b.center.x = -b.center.x;
  // Only the centre moves, the extents stay: a sprite whose pivot is on its bottom edge has centre
  // y 1 at height 2, and -1 when flipped.
  if (flipY_) b.center.y = -b.center.y;
  return b;
}

Bounds SpriteRenderer::bounds() const {
  const Transform* t = transform();
  if (!sprite_.Get() || !t) return {t ? Vector2(t->position()) : Vector2{}, {}};
  Bounds local = localBounds();
  const Matrix2D& m = t->localToWorld();
  Vector2 mn = local.min(), mx = local.max();
  Vector2 c0 = m.MultiplyPoint(mn), c1 = m.MultiplyPoint({mx.x, mn.y});
  Vector2 c2 = m.MultiplyPoint(mx), c3 = m.MultiplyPoint({mn.x, mx.y});
  // Starts as a point and grows over the other corners, because rotation can make any corner the
  // outermost: a unit square turned 45 degrees needs a box about 1.41 wide.
  Bounds b{c0, {}};
  b.Encapsulate(c1);
  b.Encapsulate(c2);
  b.Encapsulate(c3);
  return b;
}

SpriteRenderer::DrawSource SpriteRenderer::PrepareDrawSource() {
  Sprite* s = sprite_.Get();
  if (!s || !s->texture() || s->rect().width <= 0 || s->rect().height <= 0) return {};
  Material* m = sharedMaterial();
  if (!m || !m->program().composes()) {
    // Frees the cached pixels; a later composing program finds no texture and builds afresh.
    composite_.texture.reset();
    return {s->texture(), s->rect()};
  }
  Composite& c = composite_;
  const uint64_t frame = Time::frameCount();
  const bool changed = !c.texture || c.spriteId != s->GetInstanceID() ||
                       c.pixelsVersion != s->texture()->updateCount() || c.materialId != m->GetInstanceID() ||
                       c.materialChanges != m->changeCount();
  // If something changes again after this frame's build, the existing composite is drawn. The
  // stored versions still differ, so the next frame rebuilds it.
  if (changed && c.builtFrame != frame) {
    Rect r = s->rect();
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // The size must match before the copy below, since SetPixels32 rejects a wrong pixel count.
    if (!c.texture)
      c.texture = Texture2D::CreateShared(w, h, s->name() + " (composite)");
    else if (c.texture->width() != w || c.texture->height() != h)
      c.texture->Reinitialize(w, h);
    const Texture2D& src = *s->texture();
    c.texture->set_filterMode(src.filterMode());
    c.texture->set_wrapMode(TextureWrapMode::Clamp);
    auto block = src.GetPixels32(static_cast<int>(r.x), static_cast<int>(r.y), w, h);
    // Resets the texture to the sprite's pixels, so Compose does not build on its previous result.
    c.texture->SetPixels32(block);
    // A throwing program leaves the sprite's own pixels showing.
    Guarded(m->program().name(), "Compose", [&] { m->program().Compose(*s, *m, *c.texture); });
    c.texture->Apply();
    c.spriteId = s->GetInstanceID();
    c.pixelsVersion = s->texture()->updateCount();
    c.materialId = m->GetInstanceID();
    // Counters are read after Compose, so changes the program itself makes to the material do not
    // trigger another build.
    c.materialChanges = m->changeCount();
    c.builtFrame = frame;
    ++compositeBuilds_;
  }
  return {c.texture.get(), {0, 0, float(c.texture->width()), float(c.texture->height())}};
}

void SpriteRenderer::OnEnable() {
  if (Engine* e = Engine::Current()) e->GetModule<RenderModule>().AddRenderer(*this);
}

void SpriteRenderer::OnDisable() {
  // The module's list holds a raw pointer to this renderer, so it must be removed before the
  // component goes away.
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindModule<RenderModule>()) r->RemoveRenderer(*this);
}

void SpriteRenderer::OnDestroy() {
  instance_.reset();
  composite_.texture.reset();
}

}  // namespace engine
