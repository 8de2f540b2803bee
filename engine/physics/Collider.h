#pragma once
// Base of the colliders: a shape on its object's world transform (lossy scale included)
// that takes part in trigger contacts and overlap queries while it is enabled and its object
// is active.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    // A trigger reports contacts and never stops a body; a contact needs at least one trigger.
    bool isTrigger = false;
    // Local to the object, scaled with it.
    Vector3 center{0, 0, 0};

    const std::string& tag() const { return gameObject().tag; }
    bool CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }
    // The rigid body on this object or the nearest parent that has one; null when none.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape WorldShape() const = 0;
    Bounds bounds() const { return WorldShape().bounds(); }
    Vector3 ClosestPoint(const Vector3& p) const { return WorldShape().ClosestPoint(p); }

    void Awake() override;

protected:
    Collider() = default;

private:
    friend class PhysicsWorld;
    // Order of joining the world: ties and callbacks go in this order, so runs repeat.
    unsigned long long physicsId_ = 0;
};

}  // namespace engine
