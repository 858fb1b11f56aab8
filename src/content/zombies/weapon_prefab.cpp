/*
 * Turns a weapon spec into a complete but inactive object under the player's shoulder: sprite,
 * frame sequences, WeaponHands settings, cartridge, ejected parts, muzzle effect, laser and arms.
 * All offsets come from one pixel layout, so the pivot, the muzzle and the hands move together
 * when it changes. WeaponHands refers to sequences by name, and sounds and ejected parts to frames
 * by picture path, so those strings must match exactly. Cartridges are built once for each id and
 * shared through the context.
 */
#include "content/zombies/weapon_prefab.h"

#include <string>
#include <vector>

#include "animation/animator_sprite.h"
#include "content/art_sprite.h"
#include "content/zombies/projectile_prefab.h"
#include "content/zombies/shooter_materials.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"
#include "platform/resources/asset_store.h"

namespace game::content {

namespace {

// Pixels per world unit; the pixel distances below are divided by it to become local positions.
constexpr float kPpu = 100.0f;
// Pixel positions in the weapon picture, with y counted down from the top edge. Every weapon
// picture has to keep to this layout, or the hands and the muzzle miss it.
constexpr float kGripX = 30, kGripY = 30, kBoreY = 18, kHeight = 48;
// The shoulder sits this far left of and above the grip, in pixels.
constexpr float kShoulderDx = 38, kShoulderDy = 14;

std::string FramePath(const std::string& art, const std::string& frame) {
  return "art/weapons/" + art + "/" + frame + ".png";
}

// Puts the pivot on the shoulder, so turning the object swings the weapon around it. The origin is
// 30 - 38 = -8 across and 30 - 14 = 16 down; at width 80 the pivot is (-0.1, 0.67), just left of
// the picture. The y is flipped because pivots count from the bottom. Frames must share the idle
// picture's width, or the weapon jumps between them.
std::shared_ptr<engine::Sprite> WeaponSprite(const std::string& path, float width) {
  const float originX = kGripX - kShoulderDx, originY = kGripY - kShoulderDy;
  return SpriteOf(path.c_str(), {originX / width, (kHeight - originY) / kHeight});
}

// Frames `first`..`last` of one family; missing pictures are left out.
AnimationSprite Sequence(const std::string& name, const std::string& art, const std::string& stem, int first, int last,
                         float width) {
  // Holds bare pointers while each s lets go of its sprite at the end of its pass, so the sprites
  // must have another owner. With no pictures at all the list is simply empty.
  std::vector<engine::Sprite*> frames;
  for (int i = first; i <= last; ++i) {
    auto s = WeaponSprite(FramePath(art, stem + "_" + std::to_string(i)), width);
    if (!s) continue;
    frames.push_back(s.get());
  }
  return MakeAnimationSprite(name, frames);
}

// Draws the beam in code, once, under the cache key "laser".
std::shared_ptr<engine::Sprite> LaserSprite() {
  return CachedSprite("laser", [] {
    auto tex = engine::Texture2D::Create(100, 2, "laser");
    // The alpha falls from 200 at the muzzle to 101 at the far end, so the beam fades with
    // distance.
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 2; ++y) tex->SetPixel32(x, y, {255, 40, 30, static_cast<uint8_t>(200 - x)});
    tex->Apply();
    // The pivot is the middle of the left edge, so the beam grows forward from the muzzle. At 100
    // pixels per unit it is exactly 1 unit long, so its x scale equals its length.
    return engine::Sprite::Create(tex, {0, 0, 100, 2}, {0, 0.5f}, kPpu, {}, "laser");
  });
}

// Makes the template for both spent cases and dropped magazines. The hide flag marks the magazine:
// it is handed to the shell and also picks the landing sound.
WeaponShell* ShellTemplate(const std::string& name, const std::string& picture, float floorY, bool hide) {
  engine::GameObject* go = engine::GameObject::CreateTemplate(name);
  go->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(SpriteOf(picture.c_str()));
  r->set_sortingLayerName("Effects");
  r->set_sortingOrder(5);
  auto* shell = go->AddComponent<WeaponShell>();
  shell->render = r;
  shell->ground = floorY;
  shell->hide = hide;
  shell->soundGround = engine::AudioClip::Load(hide ? "sfx/weapons/mag_drop.wav" : "sfx/weapons/shell_drop.wav").get();
  shell->slideOnGround = 1.2f;
  shell->timeSlide = 0.5f;
  return shell;
}

WeaponShotEffect* MuzzleEffect(engine::Transform* weapon, engine::Vector2 at, const std::string& kind) {
  engine::GameObject* go = engine::GameObject::Create("Muzzle", weapon);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sortingLayerName("Effects");
  std::vector<engine::Sprite*> frames;
  // Only "fire" selects the flame pictures; any other kind gets the muzzle flash.
  const std::string stem = kind == "fire" ? "art/fx/flame_" : "art/fx/muzzle_flash_";
  for (int i = 0; i < 4; ++i)
    if (auto s = SpriteOf((stem + std::to_string(i) + ".png").c_str(), {0, 0.5f})) frames.push_back(s.get());
  auto* flipBook = go->AddComponent<AnimatorSprite>();
  flipBook->animations.push_back(MakeAnimationSprite("Flash", frames));
  flipBook->speed = 40;
  flipBook->loop = false;
  flipBook->playStart = false;
  auto* fx = go->AddComponent<WeaponShotEffect>();
  // A slight drift forwards, so the effect moves and hides itself when its sequence ends.
  fx->speedMin = 0.05f;
  fx->speedMax = 0.1f;
  fx->flipY = true;
  // Starts hidden; the caller hands it to the weapon as the `fire` of its first shot animation.
  go->SetActive(false);
  return fx;
}

std::vector<PhysicsMaterialMultiply> Factors(const CartridgeSpec& desc) {
  std::vector<PhysicsMaterialMultiply> out;
  for (const MaterialFactor& f : desc.materials)
    out.push_back({ShooterMaterial(f.material.c_str()), f.scaleFirst, f.scaleThrough});
  return out;
}

}  // namespace

// Returns the cartridge already built for this id or builds and stores it. Weapons with the same
// cartridge share one object, so a change made through one shows in all. The floor height of the
// first build stays in it.
std::shared_ptr<WeaponCartridge> CartridgeFor(const CartridgeSpec& desc, WeaponBuildContext& context) {
  if (auto it = context.cartridges.find(desc.id); it != context.cartridges.end()) return it->second;
  std::shared_ptr<WeaponCartridge> cartridge;
  if (desc.kind == CartridgeKind::Bullet) {
    auto line = std::make_shared<WeaponBulletLine>();
    line->distCamera = desc.distance <= 0;
    cartridge = line;
  } else {
    cartridge = BuildProjectileCartridge(desc, context.floorY);
  }
  cartridge->set_name(desc.id);
  WeaponSourceBullets& src = cartridge->sourceBullets;
  // Replaces the whole source, so the single fields have to be set after this line or they would
  // be lost.
  src = WeaponSourceBullets(desc.bullets, desc.damage, desc.impulse);
  // A projectile cartridge spreads its projectiles; the trace it fires on impact keeps only the
  // blast's own fan (rockets) and no random scatter.
  const bool projectile = desc.kind != CartridgeKind::Bullet;
  // Bullets and rockets keep the scatter from the spec; every other kind gets 0 here.
  src.angleScatter = projectile && desc.kind != CartridgeKind::Rocket ? 0 : desc.angleScatter;
  src.evenlySpread = desc.evenlySpread;
  // A distance of 0 or less counts as not given: the source falls back to 30, and a bullet line
  // also has distCamera set above.
  src.distance = desc.distance > 0 ? desc.distance : 30;
  src.hitsBullet = HitsBullet(desc.hitsMin, desc.hitsMax, desc.distHitsMin, desc.distHitsMax, desc.modeHit);
  src.damageMultiply = Factors(desc);
  src.layerBodies = kBulletLayers;
  // Each clip is stored under its material's name, so a new material needs both an entry here and
  // a file of the same name.
  for (const char* m : {"flesh", "wood", "metal", "concrete"})
    cartridge->soundsHit.push_back({m, engine::AudioClip::Load(std::string("sfx/impact/") + m + ".wav").get()});
  engine::AssetStore::Keep(cartridge);
  context.cartridges[desc.id] = cartridge;
  return cartridge;
}

// Builds one weapon and returns it inactive. The cartridge is looked up before any object is
// created, so an unknown one gives a warning and null and leaves nothing half built under the
// shoulder.
WeaponHands* BuildWeapon(const WeaponSpec& desc, engine::Transform* shoulder, WeaponBuildContext& context) {
  const CartridgeSpec* cs = context.table ? context.table->FindCartridge(desc.cartridge) : nullptr;
  if (!cs) {
    engine::Log::Warning("Weapon '" + desc.id + "': unknown cartridge '" + desc.cartridge + "'");
    return nullptr;
  }
  auto idleTex = engine::LoadTexture(FramePath(desc.art, "idle"));
  // The idle picture sets the width for all frames; 80 stands in when it cannot be loaded.
  const float width = idleTex ? static_cast<float>(idleTex->width()) : 80.0f;
  const float originX = kGripX - kShoulderDx, originY = kGripY - kShoulderDy;
  // The muzzle is 2 pixels inside the right edge, at bore height, measured from the shoulder. For
  // width 80 that is (80 - 2 + 8) / 100 = 0.86 across and (16 - 18) / 100 = -0.02, slightly below.
  const engine::Vector2 muzzle{(width - 2 - originX) / kPpu, (originY - kBoreY) / kPpu};

  engine::GameObject* go = engine::GameObject::Create(desc.id, shoulder);
  auto* render = go->AddComponent<engine::SpriteRenderer>();
  render->set_sortingLayerName("Characters");
  render->set_sortingOrder(20);
  auto idle = WeaponSprite(FramePath(desc.art, "idle"), width);
  render->set_sprite(idle);

  auto* flipBook = go->AddComponent<AnimatorSprite>();
  flipBook->speed = 16;
  flipBook->loop = false;
  flipBook->playStart = false;
  flipBook->animations.push_back(MakeAnimationSprite("Idle", {idle.get()}));
  flipBook->animations.push_back(Sequence("Shot", desc.art, "shot", 0, 2, width));
  // Loads the shot frames a second time because the bolt frames are appended to this list in
  // place. With all pictures present it has 3 + 4 = 7 frames, while "Shot" keeps its 3.
  AnimationSprite shotBolt = Sequence("ShotBolt", desc.art, "shot", 0, 2, width);
  AnimationSprite bolt = Sequence("Bolt", desc.art, "bolt", 0, 3, width);
  if (shotBolt.frames && bolt.frames)
    shotBolt.frames->insert(shotBolt.frames->end(), bolt.frames->begin(), bolt.frames->end());
  flipBook->animations.push_back(shotBolt);
  flipBook->animations.push_back(bolt);
  flipBook->animations.push_back(Sequence("Reload", desc.art, "reload", 0, 7, width));
  // The reload strip also serves in two halves for weapons loaded shell by shell: frames 0 to 3
  // open the weapon and 4 to 7 put one shell in.
  flipBook->animations.push_back(Sequence("Open", desc.art, "reload", 0, 3, width));
  flipBook->animations.push_back(Sequence("Insert", desc.art, "reload", 4, 7, width));
  // Comes after the sequences are added, since it picks one of them by name.
  flipBook->SwitchAnimation("Idle");

  auto* w = go->AddComponent<WeaponHands>();
  w->ID = desc.id;
  w->animator = flipBook;
  w->automat = desc.automat;
  w->shotsInMinute = desc.shotsInMinute;
  w->magazineMax = desc.magazine;
  w->set_magazine(desc.magazine);
  w->recoilMax = desc.recoilMax;
  w->recoilSteps = desc.recoilSteps;
  w->recoilDecrease = desc.recoilDecrease;
  w->shotDirection = desc.shotDirection;
  w->scaleAngleScatter = desc.scaleAngleScatter;
  w->delayBullet = desc.delayBullet;
  w->stepAnimationShot = desc.stepAnimationShot;
  w->timeFreezeShot = desc.timeFreezeShot;
  w->boltX = muzzle.x;
  w->boltY = muzzle.y;
  w->cartridge = CartridgeFor(*cs, context);
  if (!desc.sound.empty()) w->audioShot = engine::AudioClip::Load(desc.sound).get();
  w->soundDryFire = engine::AudioClip::Load("sfx/weapons/dry_fire.wav").get();
  w->reloadCompleteAnim = "Idle";
  w->onEnableAnim = "Idle";
  // The bolt moves as part of the shot only when the spec has both a bolt and a freeze time after
  // the shot.
  const bool boltAfterShot = desc.timeFreezeShot > 0 && desc.bolt;
  switch (desc.reload) {
    case ReloadKind::Magazine:
      w->addBulletAnim = "Reload";
      // Without a count in the spec one reload brings a full magazine: with a size of 30 and a
      // count of 0, 30 rounds are added.
      w->addBulletsReload = desc.addBulletsReload > 0 ? desc.addBulletsReload : desc.magazine;
      if (desc.bolt) w->boltAnim = "Bolt";
      break;
    case ReloadKind::Shells:
      w->addBulletAnim = "Open";
      w->anotherBulletAnim = "Insert";
      w->completeReloadAnim = "Bolt";
      // At least one shell goes in for each insert; a count of 0 would never fill the weapon.
      w->addBulletsReload = std::max(1, desc.addBulletsReload);
      break;
    case ReloadKind::Single:
      w->addBulletAnim = "Reload";
      w->addBulletsReload = 1;
      break;
    case ReloadKind::None:
      break;
  }

  // Sounds bound to frames: the magazine out and in, the pump or bolt, each shell going in.
  auto frameSound = [&](const std::string& frame, const char* clip) {
    w->soundsAnimation.push_back({FramePath(desc.art, frame), engine::AudioClip::Load(clip).get()});
  };
  frameSound("reload_1", "sfx/weapons/mag_out.wav");
  // Frame 6 belongs to "Insert", so with shells this sound comes with each one put in, while frame
  // 1 belongs to "Open" and sounds once for each reload.
  frameSound("reload_6", desc.reload == ReloadKind::Shells ? "sfx/weapons/shell_insert.wav" : "sfx/weapons/mag_in.wav");
  frameSound("bolt_1", desc.reload == ReloadKind::Shells ? "sfx/weapons/pump.wav" : "sfx/weapons/bolt.wav");

  if (!desc.shell.empty()) {
    WeaponShell* tmpl = ShellTemplate(desc.id + "Shell", desc.shell, context.floorY, false);
    w->shell.original = tmpl;
    w->shell.numCreate = 10;
    // The case leaves a little under halfway to the muzzle; for width 80 that is about (0.39,
    // 0.02). The angle of 100 points up and slightly back.
    w->shell.position = {muzzle.x * 0.45f, muzzle.y + 0.04f};
    w->shell.impulse = 4;
    w->shell.angle = 100;
    w->shell.angleScatter = 30;
    w->shell.angleRotation = 0;
    // Ties the case to the bolt's second frame, so it flies out as the action opens and not at the
    // moment of firing.
    if (boltAfterShot || desc.reload == ReloadKind::Shells) w->shell.frame = FramePath(desc.art, "bolt_1");
  }
  if (desc.dropMagazine) {
    WeaponShell* tmpl =
        ShellTemplate(desc.id + "Magazine", "art/weapons/" + desc.art + "/magazine.png", context.floorY, true);
    w->magazineAnimation.original = tmpl;
    w->magazineAnimation.numCreate = 2;
    // One frame after the sound of the magazine coming out. The angle of -90 sends it straight
    // down.
    w->magazineAnimation.frame = FramePath(desc.art, "reload_2");
    w->magazineAnimation.position = {muzzle.x * 0.5f, -0.1f};
    w->magazineAnimation.impulse = 1;
    w->magazineAnimation.angle = -90;
  }
  if (boltAfterShot || desc.reload == ReloadKind::Shells)
    w->shotAnimations.push_back({"ShotBolt", {}});
  else if (desc.reload != ReloadKind::Single)
    w->shotAnimations.push_back({"Shot", {}});
  // Arrows make no flash. A Single weapon without a bolt after the shot has no shot animation, and
  // the check for an empty list keeps front() from being called on it.
  if (cs->kind != CartridgeKind::Arrow && !w->shotAnimations.empty())
    w->shotAnimations.front().fire =
        MuzzleEffect(go->transform(), muzzle, cs->kind == CartridgeKind::Fire ? "fire" : "flash");

  if (desc.laser) {
    engine::GameObject* l = engine::GameObject::Create("Laser", go->transform());
    auto* lr = l->AddComponent<engine::SpriteRenderer>();
    lr->set_sprite(LaserSprite());
    lr->set_sortingLayerName("Characters");
    l->transform()->SetLocalPosition({muzzle.x, muzzle.y, 0});
    w->laser = lr;
    // The same layers as the bullets, so the beam and the shots meet the same things.
    w->laserLayers = kBulletLayers;
    w->distLaser = 14;
  }

  // The arms: from the shoulder to the grip, and to the fore-end.
  auto arm = [&](const char* name, engine::Vector2 hand, int order) {
    engine::GameObject* a = engine::GameObject::Create(name, go->transform());
    auto* ar = a->AddComponent<engine::SpriteRenderer>();
    ar->set_sprite(SpriteOf("art/player/arm.png", {0.1f, 0.5f}));
    ar->set_sortingLayerName("Characters");
    ar->set_sortingOrder(order);
    const float len = hand.Magnitude();
    a->transform()->SetLocalEulerZ(std::atan2(hand.y, hand.x) * 57.29578f);
    // The arm is turned toward the hand and stretched to reach it, with 0.40 as its unscaled
    // length. For the back arm the hand is at (0.38, -0.14): a length of about 0.405, a scale of
    // 1.01 and a turn of about -20 degrees.
    a->transform()->SetLocalScale({len / 0.40f, 1, 1});
  };
  // Orders 19 and 21 lie on either side of the weapon's 20, so one arm is drawn behind it and the
  // other in front.
  arm("ArmBack", {kShoulderDx / kPpu, -kShoulderDy / kPpu}, 19);
  // The front hand holds the weapon at 62% of its width, but never nearer than the grip. Width 80
  // gives (49.6 + 8) / 100 = 0.576, while pictures narrower than about 48 pixels use the grip's
  // 0.38.
  arm("ArmFront", {std::max(kShoulderDx, width * 0.62f - originX) / kPpu, -(kShoulderDy + 2) / kPpu}, 21);

  // Every weapon is built under a shoulder in the same place, so each starts hidden until it is
  // switched on.
  go->SetActive(false);
  return w;
}

}  // namespace game::content
