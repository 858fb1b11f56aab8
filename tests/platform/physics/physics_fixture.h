// Shared helpers for the physics tests: a fresh engine, objects with a body and a shape, stepping.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace physicstest {

using namespace engine;

class PhysicsTest : public testing::Test {
 protected:
  Engine eng;
  PhysicsWorld2D& world = eng.GetModule<PhysicsWorld2D>();

  // A box object at a position; with a body type unless `bodyless`.
  GameObject* Box(const char* name, Vector2 pos, Vector2 size = {1, 1}, bool withBody = false,
                  RigidbodyType2D type = RigidbodyType2D::Dynamic, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(pos);
    if (withBody) g->AddComponent<Rigidbody2D>()->set_bodyType(type);
    g->AddComponent<BoxCollider2D>()->set_size(size);
    return g;
  }
  // A static floor whose top is at y = 0.
  GameObject* Floor(float width = 50) { return Box("floor", {0, -0.5f}, {width, 1}); }
  // Runs n fixed steps (one frame each).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(eng.time().fixedDeltaTime);
  }
};

}  // namespace physicstest
