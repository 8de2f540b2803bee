#pragma once
// Components: the behaviour attached to a GameObject.
//
// Lifecycle (pinned by tests/engine/core/LifecycleTest.cpp):
// - Awake and then OnEnable run when the component's object is first active in the
//   hierarchy: at once for AddComponent on a live object, after the factory for Instantiate.
// - Start runs before the component's first Update, in the frame after it was created
//   when it was created during that frame's updates.
// - OnDisable runs when it is disabled or its object leaves the active hierarchy;
//   OnDestroy when it is destroyed (end of frame for Destroy, at once for DestroyImmediate,
//   and when its scene is destroyed: see Scene.h for the teardown order).
// - Deactivating or destroying the object stops its routines; destroying it ends its
//   timed invocations.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
class ReferenceList;

// Identifies one started routine, for StopCoroutine.
struct Coroutine {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    inline bool isActiveAndEnabled() const;  // defined in GameObject.h

    // The type's readable name, for the automation protocol's find answer.
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that the type has no such step, so that the frame's passes skip it
    // from then on instead of calling an empty function each frame.
    virtual void Update() { noSteps_ |= kNoUpdate; }
    virtual void LateUpdate() { noSteps_ |= kNoLateUpdate; }
    virtual void FixedUpdate() { noSteps_ |= kNoFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Lists the references this component cannot work without (see ReferenceList.h);
    // none by default.
    virtual void DescribeReferences(ReferenceList&) const {}

    // Timed invocations on scaled time, named as the method they stand for.
    void Invoke(std::string_view name, float delay, std::function<void()> action);
    void InvokeRepeating(std::string_view name, float delay, float period, std::function<void()> action);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    unsigned long long order_ = 0;    // when it was registered: the frame's passes run in this order
    bool enabledHookCalled_ = false;  // OnEnable ran and OnDisable has not yet
    static constexpr unsigned char kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    unsigned char noSteps_ = 0;  // the per-frame steps its type leaves at the default
};

}  // namespace engine
