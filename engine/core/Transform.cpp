/*
 * Keeps position, rotation and scale relative to the parent and derives world values by climbing
 * the parents. Points go through a cached world matrix that compares its inputs on every call, so
 * the local fields can be written directly with no dirty flag to set. World rotation and scale are
 * composed without the matrix. World setters convert back to local values against the current
 * parent, and changes of parent or sibling order raise the scene's version counters.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    // Bit for bit on purpose: a zero's sign counts as a change.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Shared by all transforms of a thread, so a new stamp differs from earlier ones; 0 is left to
// mean never computed.
thread_local unsigned long long lastWorldStamp = 0;

}  // namespace

const Matrix4x4& Transform::WorldMatrix() const {
    // Must come before the parent's stamp is read: this call may recompute the parent and give it
    // a new stamp.
    const Matrix4x4* parentWorld = parent_ ? &parent_->WorldMatrix() : nullptr;
    const unsigned long long parentStamp = parent_ ? parent_->worldStamp_ : 0;
    // When a grandparent moves, the parent recomputes and takes a new stamp, say 8 after 5; the
    // child still remembers 5 and recomputes too, though its own local values are unchanged.
    if (worldStamp_ != 0 && worldFromParent_ == parent_ && worldFromParentStamp_ == parentStamp &&
        SameBits(worldFromPosition_, localPosition) && SameBits(worldFromRotation_, localRotation) &&
        SameBits(worldFromScale_, localScale))
        return world_;
    const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(Matrix4x4(1.0f), localScale);
    world_ = parentWorld ? *parentWorld * local : local;
    worldFromPosition_ = localPosition;
    worldFromRotation_ = localRotation;
    worldFromScale_ = localScale;
    worldFromParent_ = parent_;
    worldFromParentStamp_ = parentStamp;
    worldStamp_ = ++lastWorldStamp;
    return world_;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// Multiplied axis by axis, ignoring rotations between the levels.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(WorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(WorldMatrix()) * Vector4(world, 1.0f));
}

// Undoes rotation only, so the vector's length is kept whatever the scale.
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    const Quaternion q = Quat::Euler(eulerDegrees);
    if (relativeToSelf)
        localRotation = glm::normalize(localRotation * q);
    else
        SetRotation(glm::normalize(q * rotation()));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    SetRotation(Quat::LookRotation(worldPoint - position(), up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    assert(!(newParent && newParent->IsChildOf(this)) && "SetParent would make a transform its own ancestor");
    // Activity and world values depend on the old parent, so they are read before the links
    // change.
    const bool wasActive = gameObject().activeInHierarchy();
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Raised before activeInHierarchy is asked again below, since its remembered answer holds
    // while this count stays the same.
    ++scene().hierarchyVersion_;
    ++scene().structureVersion_;
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale
        // is 0 takes the world scale, avoiding a division by zero.
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vec3::one;
        localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                             ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                             ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    const bool nowActive = gameObject().activeInHierarchy();
    if (wasActive != nowActive) scene().ActivationChanged(gameObject(), nowActive);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name: if the rest of the path fails under one, the next match is
        // tried.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
    ++scene().structureVersion_;
}

// A transform counts as a child of itself; a null other gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
