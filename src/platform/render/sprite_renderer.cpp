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

namespace detail {
SpriteRendererRun::SpriteRendererRun() : seq_(NextDrawSequence()) {}

RendererMaterial::RendererMaterial(const RendererMaterial& o)
    : shared(o.shared), instance(o.instance ? o.instance->Clone(o.instance->name(), false) : nullptr) {
  if (instance) shared = instance.get();
}
}  // namespace detail

SpriteRenderer::SpriteRenderer() { InstallSpriteBoundsForBoxes(); }

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::set_sortingLayerName(std::string name) {
  layerName_ = std::move(name);
  layerVersion_ = 0;
}

int SpriteRenderer::sortingLayerValue() const {
  uint64_t v = SortingLayers::Version();
  if (v != layerVersion_) {
    layerValue_ = SortingLayers::ValueOf(layerName_);
    layerVersion_ = v;
  }
  return layerValue_;
}

Material* SpriteRenderer::sharedMaterial() const {
  if (material_.instance) return material_.instance.get();
  if (Material* m = material_.shared.Get()) return m;
  return Material::DefaultSprite();
}

void SpriteRenderer::set_sharedMaterial(Material* m) {
  material_.instance.reset();
  material_.shared = m;
}

Material* SpriteRenderer::material() {
  if (!material_.instance) {
    Material* base = sharedMaterial();
    material_.instance = base ? base->Clone({}, false) : Material::Create(MaterialProgram::Default());
    material_.shared = material_.instance.get();
  }
  return material_.instance.get();
}

Bounds SpriteRenderer::localBounds() const {
  const Sprite* s = sprite_.Get();
  if (!s) return {};
  Bounds b = s->bounds();
  // A flip mirrors the sprite around its pivot, which sits at the object's origin.
  if (flipX_) b.center.x = -b.center.x;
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
    composite_.texture.reset();
    return {s->texture(), s->rect()};
  }
  Composite& c = composite_;
  const uint64_t frame = Time::frameCount();
  const bool changed = !c.texture || c.spriteId != s->GetInstanceID() ||
                       c.pixelsVersion != s->texture()->updateCount() || c.materialId != m->GetInstanceID() ||
                       c.materialChanges != m->changeCount();
  if (changed && c.builtFrame != frame) {
    Rect r = s->rect();
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    if (!c.texture)
      c.texture = Texture2D::CreateShared(w, h, s->name() + " (composite)");
    else if (c.texture->width() != w || c.texture->height() != h)
      c.texture->Reinitialize(w, h);
    const Texture2D& src = *s->texture();
    c.texture->set_filterMode(src.filterMode());
    c.texture->set_wrapMode(TextureWrapMode::Clamp);
    auto block = src.GetPixels32(static_cast<int>(r.x), static_cast<int>(r.y), w, h);
    c.texture->SetPixels32(block);
    // A throwing program leaves the sprite's own pixels showing.
    Guarded(m->program().name(), "Compose", [&] { m->program().Compose(*s, *m, *c.texture); });
    c.texture->Apply();
    c.spriteId = s->GetInstanceID();
    c.pixelsVersion = s->texture()->updateCount();
    c.materialId = m->GetInstanceID();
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
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindModule<RenderModule>()) r->RemoveRenderer(*this);
}

void SpriteRenderer::OnDestroy() {
  material_.instance.reset();
  composite_.texture.reset();
}

}  // namespace engine
