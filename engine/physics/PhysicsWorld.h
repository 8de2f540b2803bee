#pragma once
// The scene's physics, run in every fixed step after FixedUpdate: rigid bodies first, then
// trigger contacts.
//
// Contacts: a pair of colliders of different objects (and not of one rigid body), at least
// one a trigger, both enabled on active objects, whose shapes touch. When a contact begins,
// OnTriggerEnter(other) runs on every component of each of the two objects, the object that
// joined the world first going first; when it ends, OnTriggerExit(other) likewise, once per
// contact. A contact also ends when a collider is disabled or its object deactivated (Exit
// still reaches the side that is active) or destroyed (its partner hears nothing: there is
// no collider left to name). Ends are reported before beginnings, each in a fixed order, so a
// run repeats exactly.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene&) {}

    Vector3 gravity{0, -9.81f, 0};
    // Falling bodies stop on a plane at groundHeight.
    bool groundPlane = true;
    float groundHeight = 0.0f;
    // Coulomb friction of a body sliding on the ground.
    float groundFriction = 0.6f;
    // Share of the landing speed kept as a bounce.
    float groundBounciness = 0.2f;

    void FixedStep() override;

    // Every enabled collider of an active object that touches the sphere, in the order they
    // joined the world.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         bool includeTriggers = true) const;

    size_t contactCount() const { return contacts_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Member {
        Ref<Collider> ref;
        Collider* collider;
        unsigned long long id;
    };
    struct Proxy {
        Collider* collider;
        unsigned long long id;
        ColliderShape shape;
        Bounds bounds;
    };
    struct Contact {
        unsigned long long a, b;  // a < b
        Ref<Collider> first, second;
        bool entered = false;
    };

    void Add(Collider& collider);
    void Add(Rigidbody& body);
    void Prune();
    std::vector<Proxy> Proxies() const;
    void UpdateContacts();
    static bool MayTouch(const Collider& a, const Collider& b);
    static void Notify(Collider& self, Collider& other, bool enter);

    std::vector<Member> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Contact> contacts_;  // sorted by (a, b)
    unsigned long long nextId_ = 1;
};

}  // namespace engine
