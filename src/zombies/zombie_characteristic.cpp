/*
 * Turns a freshly made zombie into one of a given kind. OnStartZombie scatters its position, sets
 * strike and health, picks colours and skin, prepares the animator and hit areas, and may add
 * wounds; GetBehaviour then supplies the matching brain, which the caller owns. The skin counter
 * carries over from one ChangeSprite to the next, so successive zombies get different sprites. The
 * rescued person reuses this set-up and changes its sounds, one death setting and the brain.
 */
#include "zombies/zombie_characteristic.h"

#include <algorithm>
#include <cmath>

#include "damage/area_reactions.h"
#include "damage/damage_gore.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "zombies/zombie_behaviour.h"
#include "zombies/zombie_in_home.h"

namespace game {

namespace {
float Hundredths(float v) { return std::floor(v * 100.0f) / 100.0f; }

// The list must not be empty, so callers test that first; the use as an index relies on RangeInt
// leaving out its upper bound.
template <class T>
const T& Pick(const std::vector<T>& list) {
  return list[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(list.size())))];
}
}  // namespace

void ZombieCharacteristic::OnStartZombie(ZombieInHome& zombie) {
  const float u1 = engine::Random::RangeFloat(0, 1), u2 = engine::Random::RangeFloat(0, 1);
  // The offset lies between -slide and +slide in hundredth parts: a draw of 0.756 with slide 2
  // gives 0.75 * 4 - 2 = 1.
  zombie.transform()->Translate({Hundredths(u1) * 2 * slide.x - slide.x, Hundredths(u2) * 2 * slide.y - slide.y, 0});
  zombie.damageStrike = damageStrike;
  zombie.health = static_cast<float>(health);
  if (!colorsBody.empty()) zombie.colorBody = Pick(colorsBody);
  if (!colorsLegs.empty()) zombie.colorLegs = Pick(colorsLegs);
  ChangeSprite(*zombie.gameObject(), zombie.colorBody, zombie.colorLegs, zombie.spritesOfBody, zombie.spritesOfLegs);
  if (engine::Animator* a = zombie.animator.Get()) {
    if (animatorController) a->SetController(animatorController);
    zombie.SetScaleSpeed(zombie.scaleSpeedMove);
    a->Advance(engine::Time::deltaTime());
    if (!animationStart.empty()) a->Play(Pick(animationStart), 0);
  }
  // An entry sets the state it carries, so it can switch an area on as well as off.
  for (const AreaNameEnabled& entry : areaDamageDisable)
    for (const auto& ref : zombie.areas())
      if (AreaDamage* area = ref.Get(); area && area->areaName == entry.areaName) area->set_enabled(entry.enabled);
  // A counter coming from 0 jumps to a random start below 400 and then goes up by one per zombie.
  // ChangeSprite has already run, so the new value serves the next call: 57 picks entry 1 of a
  // four-sprite list, 58 entry 2.
  randomSkin += 1;
  if (randomSkin == 1) randomSkin = engine::Random::RangeInt(1, 400);
  if (damageSkin) RandomDamageSprites(zombie);
}

std::unique_ptr<EntityBehaviour> ZombieCharacteristic::GetBehaviour(ZombieInHome& zombie) {
  return std::make_unique<ZombieBehaviour>(engine::Ref<ZombieInHome>(&zombie));
}

void ZombieCharacteristic::ChangeSprite(engine::GameObject& parent, engine::Color colorBody, engine::Color colorLegs,
                                        const std::vector<engine::Ref<engine::SpriteRenderer>>& body,
                                        const std::vector<engine::Ref<engine::SpriteRenderer>>& legs) {
  // The tints go on before the sprite rules, because a rule with resetColor has to be able to
  // replace them with white.
  for (const auto& ref : body)
    if (engine::SpriteRenderer* r = ref.Get()) r->set_color(colorBody);
  for (const auto& ref : legs)
    if (engine::SpriteRenderer* r = ref.Get()) r->set_color(colorLegs);
  for (engine::SpriteRenderer* r : parent.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    for (const RandomSpriteName& rule : randomSprites) {
      // Read anew for each rule, so a sprite put in by one rule can be matched by a later one.
      const engine::Sprite* current = r->sprite();
      if (!current || current->name() != rule.replace) continue;
      if (rule.sprites.empty()) {
        // Taking a skin modulo an empty list has no answer: the rule is left out.
        engine::Log::Warning("ZombieCharacteristic " + name + ": the sprite rule for " + rule.replace +
                             " lists no sprites and is skipped");
        continue;
      }
      // The same number serves all renderers of the zombie, so lists in the same order and of
      // equal length give parts that belong together.
      r->set_sprite(rule.sprites[static_cast<size_t>(randomSkin) % rule.sprites.size()]);
      if (rule.resetColor) r->set_color({1, 1, 1, 1});
    }
    // Looks at the sprite left after the rules. A match flips the object's active state instead of
    // setting it, so calling this again can flip it back.
    const engine::Sprite* shown = r->sprite();
    if (shown &&
        std::any_of(switchRenders.begin(), switchRenders.end(), [shown](const auto& s) { return s.get() == shown; }))
      r->gameObject()->SetActive(!r->gameObject()->activeSelf());
  }
}

void ZombieCharacteristic::RandomDamageSprites(ZombieInHome& zombie) {
  IDamageGore* gore = DamageGore::Get();
  const auto& sprites = zombie.spritesRigidbodies;
  if (!gore || !DamageOfSprite::enabledComponents || sprites.empty()) return;
  const engine::SpriteRenderer* first = sprites.front().Get();
  const float ppu = first && first->sprite() ? first->sprite()->pixelsPerUnit() : 100.0f;
  // Pixels to world units: a hole 32 pixels wide at 100 pixels per unit reaches 0.32.
  const float reach = static_cast<float>(gore->HoleWidthPixels()) / ppu;
  auto fleshOf = [&zombie](const engine::SpriteRenderer& r) -> engine::Collider2D* {
    for (engine::Collider2D* c : r.gameObject()->GetComponents<engine::Collider2D>())
      if (c->sharedMaterial() && c->sharedMaterial() == zombie.materialBody.Get()) return c;
    return nullptr;
  };
  int firstPick = -1;
  for (int pick = 0; pick < 2; ++pick) {
    const int i = engine::Random::RangeInt(0, static_cast<int>(sprites.size()));
    // A repeated part is skipped, not drawn again, so a zombie ends up with two wounds at most,
    // not counting the spill into neighbours.
    if (i == firstPick) continue;
    if (pick == 0) firstPick = i;
    engine::SpriteRenderer* r = sprites[static_cast<size_t>(i)].Get();
    engine::Collider2D* c = r ? fleshOf(*r) : nullptr;
    if (!c) continue;
    const engine::Bounds b = c->bounds();
    // The point is drawn from the collider's bounding box, so it may fall beside the actual shape.
    const engine::Vector2 p{engine::Random::RangeFloat(b.min().x * 100, b.max().x * 100) / 100,
                            engine::Random::RangeFloat(b.min().y * 100, b.max().y * 100) / 100};
    gore->PunchHole(*r, p);
    zombie.ShowMeat(r->transform());
    // The wound reaches over into the parts it borders on.
    if (reach <= 0) continue;
    const engine::Transform* picked = r->transform();
    for (const auto& ref : sprites) {
      engine::SpriteRenderer* n = ref.Get();
      if (!n || n == r) continue;
      const engine::Transform* t = n->transform();
      // Bordering means direct parent or child in the hierarchy; siblings do not share a wound.
      if (t->parent() != picked && picked->parent() != t) continue;
      const engine::Collider2D* nc = fleshOf(*n);
      if (!nc) continue;
      const engine::Bounds nb = nc->bounds();
      // The gap to the box on each axis, 0 when the point is within it. For a box from 1 to 2 and
      // a point at 0.7 dx is 0.3; with dy 0 and reach 0.32, 0.09 is below 0.1024 and the neighbour
      // is wounded too.
      const float dx = std::max({nb.min().x - p.x, 0.0f, p.x - nb.max().x});
      const float dy = std::max({nb.min().y - p.y, 0.0f, p.y - nb.max().y});
      if (dx * dx + dy * dy > reach * reach) continue;
      gore->PunchHole(*n, p);
      zombie.ShowMeat(n->transform());
    }
  }
}

void AlivePersonCharacter::OnStartZombie(ZombieInHome& zombie) {
  ZombieCharacteristic::OnStartZombie(zombie);
  // Emptied on this zombie after the common set-up, so the person has no rage, pain or death
  // sounds to choose from.
  zombie.soundsRage.clear();
  zombie.soundsPain.clear();
  zombie.soundsDie.clear();
  zombie.dieOnCutLoose = true;
}

std::unique_ptr<EntityBehaviour> AlivePersonCharacter::GetBehaviour(ZombieInHome& zombie) {
  return std::make_unique<AlivePersonBehaviour>(engine::Ref<ZombieInHome>(&zombie));
}

}  // namespace game
