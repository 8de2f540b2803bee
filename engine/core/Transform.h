#pragma once
// Position, rotation and scale, local to the parent; world values are derived.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quat::Euler(degrees); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }

    // Remembered with the local values it was made from: worked out again only after one of them,
    // or the parent's matrix, changed (compared bit for bit, so a result never differs from
    // working it out afresh).
    Matrix4x4 localToWorldMatrix() const { return WorldMatrix(); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::up);

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as the editor would; false keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "a/b" below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* root();

private:
    friend class GameObject;
    friend class Scene;
    const Matrix4x4& WorldMatrix() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world matrix and what it was made from; a stamp of 0 holds nothing. Stamps are unique
    // on the thread, so a child can tell whether its parent's matrix is the one it used.
    mutable Matrix4x4 world_{1.0f};
    mutable Vector3 worldFromPosition_{0, 0, 0};
    mutable Quaternion worldFromRotation_{1, 0, 0, 0};
    mutable Vector3 worldFromScale_{1, 1, 1};
    mutable const Transform* worldFromParent_ = nullptr;
    mutable unsigned long long worldFromParentStamp_ = 0;
    mutable unsigned long long worldStamp_ = 0;
};

}  // namespace engine
