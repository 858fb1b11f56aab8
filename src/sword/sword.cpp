/*
 * Runs the blade's contact state, its growth and its hinge motor. Collisions set isHit and restart
 * a timer, and Update clears the contact when that timer runs out. Start, Grow and Reset all end
 * in ApplyForm, which derives scale, mass, picture and centre of mass from `length` alone. The
 * order inside ApplyForm matters, because syncing the physics world must come before mass and
 * centre are written.
 */
#include "sword/sword.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "shell/localization.h"
#include "sword/black_smith.h"
#include "sword/sound_mgr.h"

namespace game {

engine::Rigidbody2D* Sword::Body() const {
  const engine::HingeJoint2D* j = sword_Joint.Get();
  return j ? j->attachedRigidbody() : GetComponent<engine::Rigidbody2D>();
}

void Sword::CaptureBaseMass() {
  // The mass is read once, before ApplyForm first changes it. Read again later, it would already
  // include growth and would climb with each reset: from a base of 1, length 3 must give 1.5 every
  // time.
  if (baseCaptured_) return;
  if (engine::Rigidbody2D* b = Body()) {
    baseMass_ = b->mass();
    baseCaptured_ = true;
  }
}

void Sword::Start() {
  CaptureBaseMass();
  ApplyForm();
}

void Sword::Update() {
  hitSFXTimer -= engine::Time::deltaTime();
  engine::GameObject* sparks = sword_Particle.Get();
  // Without sparks to show, the contact simply runs out with the timer.
  if (hitSFXTimer <= 0 && (!sparks || sparks->activeSelf())) {
    isHit = false;
    if (sparks) sparks->SetActive(false);
  }
}

void Sword::ShowSparks(const engine::Collision2D& collision) {
  engine::GameObject* sparks = sword_Particle.Get();
  if (!sparks) return;
  if (!collision.contacts.empty()) sparks->transform()->SetPosition(collision.contacts.front().point);
  sparks->SetActive(true);
}

void Sword::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ShowSparks(collision);
  // The timer is tested before it is restarted below. Staying in contact keeps restarting it, so a
  // new touch within 0.25 seconds of the last one is silent.
  if (hitSFXTimer <= 0) SoundMgr::Play_OneShot(Clips::SWORD_HIT);
  isHit = true;
  hitSFXTimer = hitSFXDelay;
}

void Sword::OnCollisionStay2D(const engine::Collision2D& collision) {
  ShowSparks(collision);
  isHit = true;
  hitSFXTimer = hitSFXDelay;
}

void Sword::Grow() {
  // With 5 sprites growth stops at length 5; with none the sword cannot grow at all.
  if (isLastForm()) return;
  length += 1;
  ApplyForm();
  if (BlackSmith* smith = BlackSmith::Instance.Get()) smith->Show_Dialog(Tr("sword.longer"));
}

void Sword::Reset(bool newGame) {
  if (newGame) length = 1;
  ApplyForm();
}

void Sword::ResetRotation() {
  transform()->SetLocalEulerZ(0);
  // Turning the transform alone would leave the body's spin, and the blade would swing away again.
  if (engine::Rigidbody2D* b = Body()) b->set_angularVelocity(0);
}

void Sword::ApplyForm() {
  CaptureBaseMass();
  // `length` is a public field, so it is brought up to at least 1 before the formulas use it.
  // Length 3 gives a vertical scale of 2 * 1.1 + 1 = 3.2.
  length = std::max(1, length);
  if (engine::Transform* c = sword_Collider.Get()) {
    engine::Vector3 s = c->localScale();
    c->SetLocalScale({s.x, ScaleFor(length), s.z});
  }
  ResetRotation();
  // The scaled shape is rebuilt now, so the mass and centre set below are the ones that stay.
  if (engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::Current()) world->Sync();
  if (engine::Rigidbody2D* b = Body()) b->set_mass(MassFor(length));
  UpdateSwordState();
}

void Sword::UpdateSwordState() {
  if (engine::SpriteRenderer* r = sword_Renderer.Get()) {
    r->transform()->SetLocalPosition({0.03f, BladeOffsetFor(length), 0});
    if (!sword_Sprites.empty()) {
      const size_t i = static_cast<size_t>(std::clamp(length - 1, 0, static_cast<int>(sword_Sprites.size()) - 1));
      r->set_sprite(sword_Sprites[i].Get());
    }
  }
  engine::Rigidbody2D* b = Body();
  const engine::Transform* tip = sword_End.Get();
  if (!b || !tip) return;
  // The joint's own frame is the sword body's.
  const engine::Vector2 local = b->transform()->InverseTransformPoint(tip->position());
  // Half the tip's local position is the point midway between the body's origin and the tip.
  b->set_centerOfMass(local * 0.5f);
}

void Sword::SetMotorSpeed(float speed) {
  engine::HingeJoint2D* j = sword_Joint.Get();
  // A speed that is not finite is dropped and the motor stays as it was.
  if (!j || !std::isfinite(speed)) return;
  if (speed == 0) {
    if (j->useMotor()) j->set_useMotor(false);
    return;
  }
  engine::JointMotor2D m = j->motor();
  // The controller calls this every frame, so the joint is written only when something changes. A
  // speed of -500 gets a torque limit of 250, since the limit takes the absolute value.
  if (m.motorSpeed != speed || !j->useMotor()) {
    m.motorSpeed = speed;
    m.maxMotorTorque = std::fabs(speed) * 0.5f;
    j->set_motor(m);
    j->set_useMotor(true);
  }
}

}  // namespace game
