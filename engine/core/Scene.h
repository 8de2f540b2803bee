#pragma once
// The scene owns every GameObject and runs the frame.
//
// Frame order, every Frame(frameTime):
//   input (the host feeds it before calling Frame)
//   -> fixed steps of Time::fixedDeltaTime scaled seconds: FixedUpdate, then each
//      system's FixedStep (rigid bodies, trigger contacts)
//   -> Start of components that have not started -> Update -> systems' AfterUpdate
//      (tweens) -> routines resuming after a frame, seconds or a condition, then timed
//      invocations -> LateUpdate -> systems' Render -> routines waiting for the end of
//      the frame -> deferred destroys.
// Changes made while the scene is being traversed (destroying, instantiating,
// activating) are queued or take effect safely; a component created during a phase gets
// its first call of that phase in the next frame.
//
// Teardown: destroying the scene destroys every live object as DestroyImmediate would,
// root objects in creation order, each parent before its children: OnDisable of its
// enabled components (if active in the hierarchy), then OnDestroy of those that woke. The
// scene's systems, routines and invocations still exist while these run and go after
// them. A component that sets static state (a singleton's Instance, run-wide flags)
// clears it in its OnDestroy, so the next scene of the process starts clean. Objects
// created or destroys queued during teardown are torn down too.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// A per-scene module (physics, tweens, renderer) driven by the frame.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
};

using PrefabFactory = std::function<void(GameObject& root)>;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that static helpers (GameObject::Find, tweens) act on: the newest alive.
    static Scene& Current();
    static bool HasCurrent();

    // Advance one frame of frameTime unscaled seconds (capped at Time::maximumDeltaTime).
    void Frame(float frameTime);

    // A new live object: its components wake as they are added.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    void RegisterPrefab(std::string name, PrefabFactory factory);
    bool HasPrefab(std::string_view name) const;
    // Every registered prefab name, sorted.
    std::vector<std::string> PrefabNames() const;
    // Runs the factory on a new object, then Awake and OnEnable of its active components.
    // Null with a console line for an unknown prefab. A made object that misses required
    // references (ReferenceList.h) logs one line naming them all.
    GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view prefab, Transform* parent, const Vector3& position,
                            const Quaternion& rotation);
    // Wakes every object created inside the callback at once, as a prefab would.
    GameObject* Build(std::string name, const PrefabFactory& factory, Transform* parent = nullptr);

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroy after a delay in scaled seconds.
    void Destroy(GameObject* object, float delay);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const { return objects_.size(); }

    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_)
            if (o->IsAlive() && o->activeInHierarchy())
                if (T* t = o->template GetComponent<T>()) return t;
        return nullptr;
    }

    template <class T>
    T& System() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systemOrder_.push_back(owned.get());
        systems_.emplace(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Routines and invocations, normally reached through Component.
    Coroutine StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Coroutine id);
    void StopRoutinesOf(const Component& owner);
    size_t routineCount() const;
    void AddInvoke(Component& owner, std::string_view name, float delay, float period,
                   std::function<void()> action);
    void CancelInvokes(const Component& owner, std::string_view name, bool allNames);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Fixed steps taken in the last frame.
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

    // Counts changes of the tree's shape: objects made or destroyed, components added or
    // removed, a parent or a sibling order changed. What is worked out from the shape alone holds
    // while this stays the same.
    unsigned long long structureVersion() const { return structureVersion_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct RoutineEntry;
    struct InvokeEntry {
        Component* owner;
        std::weak_ptr<char> life;
        std::string name;
        double fireAt;
        float period;  // < 0: once
        std::function<void()> action;
        bool cancelled = false;
    };

    void Wake(GameObject& root);
    GameObject* CheckMade(std::string_view prefab, GameObject* made);
    void ActivationChanged(GameObject& object, bool nowActive);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunFixedSteps();
    void StartNewComponents();
    void ResumeRoutines(bool endOfFrame);
    void RunInvokes();
    void FlushDestroys();
    void DestroyHierarchy(GameObject& object);
    void TearDownObjects();
    void Register(Component& c);
    void Forget(Component* c);
    void MarkStarted(Component& c);
    void CollectDead();

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every non-transform component in registration order, split in those not started yet and
    // those started, so that the update passes do not step over the many that never start
    // (inactive objects). A destroyed one is null until the end of the frame.
    std::vector<Component*> unstarted_;
    std::vector<std::pair<unsigned long long, Component*>> started_;  // by order_
    unsigned long long nextOrder_ = 0;
    bool behaviourHoles_ = false;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::map<std::string, PrefabFactory, std::less<>> prefabs_;
    std::map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    std::vector<GameObject*> constructing_;
    int constructionDepth_ = 0;
    double fixedAccumulator_ = 0.0;
    int fixedStepsLastFrame_ = 0;
    unsigned long long nextRoutineId_ = 1;
    bool deadObjects_ = false;
    Scene* previous_ = nullptr;
    // Counts changes of any object's active flag or parent: an object's remembered
    // activeInHierarchy holds while this stays the same.
    unsigned long long hierarchyVersion_ = 0;
    // Counts what else can make an unstarted component startable: one registered, woken or
    // enabled. The two scanned values are what the last scan for Start began at.
    unsigned long long startVersion_ = 0;
    unsigned long long structureVersion_ = 0;
    unsigned long long scannedHierarchyVersion_ = ~0ull;
    unsigned long long scannedStartVersion_ = ~0ull;
};

}  // namespace engine
