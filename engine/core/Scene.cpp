/*
 * Owns the game objects and runs them: it builds and wakes them, queues and carries out their
 * destruction, and drives components, systems, routines and timed calls. Callbacks can change the
 * scene while it is being walked, so the component, routine and invocation lists are walked by
 * index up to a size taken beforehand, and an entry that goes away is nulled or flagged and swept
 * later. Frame sets the order: fixed steps, starts, updates, routines, invocations, late updates,
 * rendering, end-of-frame routines and last the queued destroys.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Time.h"

namespace engine {

// The scheduler's record of one routine. It holds the handle released from the Routine, so the
// scene must destroy it. The life token is tested before a resume, which keeps the body from
// running after its owner has gone; finished only marks the entry for the sweep at the end of
// ResumeRoutines.
struct Scene::RoutineEntry {
    unsigned long long id;
    Component* owner;
    std::weak_ptr<char> life;
    Routine::Handle handle;
    std::shared_ptr<bool> parentWaiting;  // set when this is a child routine
    bool finished = false;
};

namespace {
Scene* g_current = nullptr;
// Absorbs rounding in the summed clocks, so a wait or step that is due now is not put off a frame
// by a tiny shortfall.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// The newest scene becomes the current one and remembers the one before it, which its destructor
// puts back; nested scenes must therefore end in reverse order. The clocks are static, so each new
// scene restarts them.
Scene::Scene() : previous_(g_current) {
    g_current = this;
    Time::Reset();
    RoutineClock::inEndOfFramePass = false;
    RoutineClock::endOfFramePass = 0;
}

Scene::~Scene() {
    // Runs first so that OnDestroy still finds the routines, invocations and systems in place. The
    // coroutine frames go next, before the objects that their locals may point to are freed.
    TearDownObjects();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    invokes_.clear();
    systems_.clear();
    systemOrder_.clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->EndLife();
        o->EndLife();
    }
    objects_.clear();
    g_current = previous_;
}

void Scene::TearDownObjects() {
    // Index loop: OnDestroy may create objects, which are torn down in turn. An object whose
    // parent is already gone counts as a root.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // Refers to the object, not to its slot: objects_ may grow during OnDestroy and move the
        // slots, while the object stays put.
        GameObject& o = *objects_[i];
        if (!o.IsAlive()) continue;
        Transform* parent = o.transform_->parent_;
        if (!parent || !parent->IsAlive()) DestroyHierarchy(o);
    }
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
}

Scene& Scene::Current() {
    assert(g_current && "no Scene exists: create one before using scene helpers");
    return *g_current;
}
bool Scene::HasCurrent() { return g_current != nullptr; }

// --- objects -------------------------------------------------------------------------

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* o = objects_.back().get();
    ++structureVersion_;
    // While a factory runs, new objects are only listed. Build wakes them when the outermost
    // factory is done, and until then ActivationChanged ignores them.
    if (constructionDepth_ > 0) {
        o->constructing_ = true;
        constructing_.push_back(o);
    }
    if (parent) {
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_);
        ++hierarchyVersion_;
    }
    return o;
}

void Scene::RegisterPrefab(std::string name, PrefabFactory factory) {
    // A second registration under the same name replaces the first.
    prefabs_[std::move(name)] = std::move(factory);
}
bool Scene::HasPrefab(std::string_view name) const { return prefabs_.find(name) != prefabs_.end(); }

std::vector<std::string> Scene::PrefabNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : prefabs_) names.push_back(name);
    return names;
}

GameObject* Scene::Build(std::string name, const PrefabFactory& factory, Transform* parent) {
    // The depth counter holds back waking while factories run, so Awake sees a finished tree. When
    // one factory instantiates another prefab the depth goes 1, 2, 1, 0, and only the last step
    // wakes what both of them made.
    ++constructionDepth_;
    GameObject* root = CreateGameObject(std::move(name), parent);
    factory(*root);
    --constructionDepth_;
    if (constructionDepth_ == 0) {
        std::vector<GameObject*> built;
        // The list is taken out first because an Awake may start a build of its own, which fills
        // constructing_ anew.
        built.swap(constructing_);
        // All flags are cleared before the first Awake, so one that activates a later object of
        // the same build is not ignored by ActivationChanged.
        for (GameObject* o : built) o->constructing_ = false;
        // Wake in creation order, which puts parents before their children.
        for (GameObject* o : built)
            if (o->IsAlive() && o->activeInHierarchy()) Wake(*o);
        CollectDead();
    }
    return root;
}

GameObject* Scene::Instantiate(std::string_view prefab, Transform* parent) {
    auto it = prefabs_.find(prefab);
    if (it == prefabs_.end()) {
        Debug::LogError("No prefab named " + std::string(prefab));
        return nullptr;
    }
    PrefabFactory factory = it->second;  // a factory may register prefabs
    return CheckMade(prefab, Build(std::string(prefab), factory, parent));
}

GameObject* Scene::Instantiate(std::string_view prefab, Transform* parent, const Vector3& position,
                               const Quaternion& rotation) {
    auto it = prefabs_.find(prefab);
    if (it == prefabs_.end()) {
        Debug::LogError("No prefab named " + std::string(prefab));
        return nullptr;
    }
    PrefabFactory factory = it->second;
    GameObject* made = Build(
        std::string(prefab),
        [&](GameObject& root) {
            // Placed before the factory runs, so the factory and each Awake already see the final
            // position and rotation, and children are added to a placed root.
            root.transform().SetPosition(position);
            root.transform().SetRotation(rotation);
            factory(root);
        },
        parent);
    return CheckMade(prefab, made);
}

GameObject* Scene::CheckMade(std::string_view prefab, GameObject* made) {
    // Only reports: the object is returned even with references missing. In an outermost build
    // this runs after Awake, so references filled in there count as set; a prefab made inside
    // another factory is checked before it wakes.
    const std::string missing = MissingReferencesLine(MissingReferences(*made));
    if (!missing.empty()) Debug::LogError("Prefab " + std::string(prefab) + ": " + missing);
    return made;
}

void Scene::Wake(GameObject& object) {
    // Index loop: Awake may add components.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Awake runs once in a component's life; a later activation of its object goes straight to
        // the enabling below. The version change makes StartNewComponents scan again.
        if (!c.awoken_) {
            c.awoken_ = true;
            ++startVersion_;
            c.Awake();
        }
        // Read after Awake, which may have disabled the component or switched its object off. If
        // Awake already led to OnEnable through another path, the hook flag prevents a second
        // call.
        if (c.IsAlive() && c.enabled_ && !c.enabledHookCalled_ && object.activeInHierarchy())
            EnableComponent(c);
    }
}

void Scene::EnableComponent(Component& c) {
    if (c.enabledHookCalled_) return;
    // Set before the hook, so a nested call from inside OnEnable returns at the test above.
    // Together with DisableComponent this keeps OnEnable and OnDisable strictly alternating.
    c.enabledHookCalled_ = true;
    c.OnEnable();
}

void Scene::DisableComponent(Component& c) {
    if (!c.enabledHookCalled_) return;
    c.enabledHookCalled_ = false;
    c.OnDisable();
}

void Scene::ActivationChanged(GameObject& object, bool nowActive) {
    // Objects under construction get their activation from Build, once the whole tree exists.
    if (object.constructing_) return;
    if (nowActive) {
        Wake(object);
    } else {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            // Deactivation ends routines for good: activating the object again does not bring them
            // back.
            StopRoutinesOf(c);
            DisableComponent(c);
        }
    }
    // Children whose own flag is off stay as they were.
    const std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children)
        if (child->gameObject().activeSelf_) ActivationChanged(child->gameObject(), nowActive);
}

void Scene::Register(Component& c) {
    // Transforms have no Start and no frame steps here, so they get no order number and never
    // enter the two lists.
    if (dynamic_cast<Transform*>(&c)) return;
    c.order_ = nextOrder_++;
    unstarted_.push_back(&c);
    ++startVersion_;
}

void Scene::Forget(Component* c) {
    // Slots are nulled, not erased, because a frame loop may be walking these lists by index and a
    // removal would shift the entries behind it. FlushDestroys closes the holes.
    std::replace(unstarted_.begin(), unstarted_.end(), c, static_cast<Component*>(nullptr));
    if (c->started_) {
        // The order number is stored beside the pointer, so the list stays sorted and searchable
        // even where pointers have been nulled.
        auto it = std::lower_bound(started_.begin(), started_.end(), c->order_,
                                   [](const auto& e, unsigned long long order) { return e.first < order; });
        if (it != started_.end() && it->second == c) it->second = nullptr;
    }
    behaviourHoles_ = true;
}

void Scene::MarkStarted(Component& c) {
    c.started_ = true;
    // Keeps started_ in registration order whatever the order of starting: component 3, starting
    // long after component 5, is still inserted and updated ahead of it. Inserting shifts later
    // entries, so this must not happen during a walk over started_.
    auto it = std::upper_bound(started_.begin(), started_.end(), c.order_,
                               [](unsigned long long order, const auto& e) { return order < e.first; });
    started_.insert(it, {c.order_, &c});
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_ || !object->IsAlive()) return;
    // The object stays alive and keeps running until FlushDestroys; the flag stops a second
    // request from queueing it again.
    object->destroyQueued_ = true;
    pendingDestroy_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    assert(!dynamic_cast<Transform*>(component) &&
           "a Transform goes with its object: destroy the GameObject");
    // Nothing guards against queueing a component twice: the flush tests each reference before
    // using it.
    pendingComponentDestroy_.emplace_back(component);
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0.0f) return Destroy(object);
    // The object's own transform carries the invocation, so it ends with the object.
    Ref<GameObject> ref(object);
    // The negative period makes this a single call. With a delay of 2 at time 3 it fires in the
    // first frame whose clock reaches 5, and since invocations run before FlushDestroys, the
    // object goes at the end of that same frame.
    AddInvoke(object->transform(), "__destroy", delay, -1.0f, [this, ref] {
        if (ref) Destroy(ref.Get());
    });
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Unlinked before any hook runs, so the surviving parent keeps no pointer to a transform that
    // is about to die.
    if (Transform* parent = object->transform_->parent_) std::erase(parent->children_, object->transform_);
    object->transform_->parent_ = nullptr;
    ++hierarchyVersion_;
    DestroyHierarchy(*object);
    CollectDead();
}

void Scene::DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive()) return;
    GameObject& o = component->gameObject();
    // The order matters: OnDisable and OnDestroy need a live component, OnDestroy runs only if
    // Awake did, and Forget needs the order number. The erase at the end frees the component, so
    // the pointer must not be used after it.
    DisableComponent(*component);
    StopRoutinesOf(*component);
    if (component->awoken_) component->OnDestroy();
    component->EndLife();
    Forget(component);
    ++structureVersion_;
    std::erase_if(o.components_, [component](const auto& c) { return c.get() == component; });
}

void Scene::DestroyHierarchy(GameObject& object) {
    if (!object.IsAlive()) return;
    // Read once, before the hooks, so a hook that changes the active state does not alter which of
    // the remaining components get OnDisable.
    const bool active = object.activeInHierarchy();
    for (auto& c : object.components_) {
        StopRoutinesOf(*c);
        if (active) DisableComponent(*c);
    }
    // A separate loop, so that each component has had its OnDisable before the first OnDestroy
    // runs.
    for (auto& c : object.components_) {
        if (c->awoken_ && c->IsAlive()) c->OnDestroy();
    }
    const std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children) DestroyHierarchy(child->gameObject());
    // The object's own components end only after the children are destroyed, so a child's
    // OnDestroy can still reach its parent's components.
    for (auto& c : object.components_) {
        c->EndLife();
        if (c.get() != object.transform_) Forget(c.get());
    }
    object.EndLife();
    // The memory is kept until CollectDead, since callers further up may still be holding
    // references into this tree.
    deadObjects_ = true;
    ++structureVersion_;
}

void Scene::CollectDead() {
    // Objects a factory made are listed for waking until the outermost build ends: the dead
    // among them are freed then, not while the list still points at them.
    if (!deadObjects_ || constructionDepth_ > 0) return;
    deadObjects_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Scene::FlushDestroys() {
    // Destroys queued by OnDestroy run in the same flush.
    for (size_t guard = 0; guard < 64 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty());
         ++guard) {
        // Moved to a local because hooks run in the loop may queue more; those wait for the next
        // round. At most 64 rounds run, so a chain in which every OnDestroy queues another destroy
        // cannot hang the frame, and what is left over stays queued for the next flush.
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& c : components)
            if (c) DestroyImmediate(c.Get());
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : objects)
            if (o) DestroyImmediate(o.Get());
    }
    // Closed up only here, at the end of the frame, when no loop is indexing into these lists.
    if (behaviourHoles_) {
        behaviourHoles_ = false;
        std::erase(unstarted_, nullptr);
        std::erase_if(started_, [](const auto& e) { return e.second == nullptr; });
    }
    CollectDead();
}

GameObject* Scene::Find(std::string_view path) const {
    // For Door/Handle the head is Door, and each live object of that name is tried until one has
    // Handle below it; active state plays no part in that case. Without a slash the head is the
    // whole path, and an inactive match is returned only when no active one exists.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // By name anywhere first (active objects before inactive ones), then as a path.
    GameObject* inactive = nullptr;
    for (const auto& o : objects_) {
        if (!o->IsAlive() || o->name != head) continue;
        if (slash == std::string_view::npos) {
            if (o->activeInHierarchy()) return o.get();
            if (!inactive) inactive = o.get();
            continue;
        }
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return inactive;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->IsAlive() && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

// --- routines ------------------------------------------------------------------------

Coroutine Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    // On refusal the handle is never released, so the Routine parameter destroys the coroutine
    // when it goes out of scope.
    if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                        "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->life = owner.LifeToken();
    entry->handle = routine.Release();
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    const Coroutine id{e->id};
    // Run to the first wait now; children it asks for start the same way.
    std::vector<RoutineEntry*> stack{e};
    while (!stack.empty()) {
        RoutineEntry* cur = stack.back();
        stack.pop_back();
        cur->handle.resume();
        RoutinePromise& p = cur->handle.promise();
        if (cur->handle.done()) {
            cur->finished = true;
            if (cur->parentWaiting) *cur->parentWaiting = false;
        } else if (p.pendingChild) {
            auto child = std::make_unique<RoutineEntry>();
            child->id = nextRoutineId_++;
            // Sharing owner and life token makes the child stop together with its parent when the
            // component is deactivated or destroyed.
            child->owner = cur->owner;
            child->life = cur->life;
            child->handle = std::exchange(p.pendingChild, {});
            child->parentWaiting = p.childRunning;
            stack.push_back(child.get());
            routines_.push_back(std::move(child));
        }
    }
    return id;
}

void Scene::StopRoutine(Coroutine id) {
    // Only marked, because a routine may stop itself and a coroutine must not be destroyed while
    // it is running. ResumeRoutines destroys the handle later.
    for (auto& r : routines_)
        if (r->id == id.id) r->finished = true;
}

void Scene::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->finished = true;
}

size_t Scene::routineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->finished; }));
}

void Scene::ResumeRoutines(bool endOfFrame) {
    RoutineClock::inEndOfFramePass = endOfFrame;
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next pass.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->finished) continue;
        if (r->life.expired()) {
            r->finished = true;
            continue;
        }
        RoutinePromise& p = r->handle.promise();
        bool ready = false;
        switch (p.wait.kind) {
            case WaitKind::None:
                ready = !endOfFrame;
                break;
            case WaitKind::NextFrame:
                // Strictly greater, so a wait made in frame 10 ends in frame 11 at the earliest.
                ready = !endOfFrame && Time::frameCount > p.wait.frame;
                break;
            case WaitKind::Seconds:
                ready = !endOfFrame && Time::time + kTimeEpsilon >= p.wait.until;
                break;
            case WaitKind::SecondsRealtime:
                ready = !endOfFrame && Time::unscaledTime + kTimeEpsilon >= p.wait.until;
                break;
            case WaitKind::EndOfFrame:
                // The comparison allows a later pass too, so a wait is not lost if its own pass
                // has gone by.
                ready = endOfFrame && RoutineClock::endOfFramePass >= p.wait.frame;
                break;
            case WaitKind::Until:
                ready = !endOfFrame && p.wait.condition();
                break;
            case WaitKind::While:
                ready = !endOfFrame && !p.wait.condition();
                break;
        }
        if (!ready) continue;
        r->handle.resume();
        // The resumed body may have started routines: re-read the entry by index.
        r = routines_[i].get();
        RoutinePromise& after = r->handle.promise();
        if (r->handle.done()) {
            r->finished = true;
            if (r->parentWaiting) *r->parentWaiting = false;
        } else if (after.pendingChild) {
            auto child = std::make_unique<RoutineEntry>();
            child->id = nextRoutineId_++;
            child->owner = r->owner;
            child->life = r->life;
            child->handle = std::exchange(after.pendingChild, {});
            child->parentWaiting = after.childRunning;
            RoutineEntry* c = child.get();
            routines_.push_back(std::move(child));
            c->handle.resume();
            if (c->handle.done()) {
                c->finished = true;
                *c->parentWaiting = false;
            }
        }
    }
    if (endOfFrame) {
        RoutineClock::inEndOfFramePass = false;
        ++RoutineClock::endOfFramePass;
    }
    // Handles are destroyed after the loop, when none of them is being resumed. A routine that was
    // stopped also clears its parent's flag here, so the parent goes on instead of waiting
    // forever.
    for (auto& r : routines_)
        if (r->finished && r->handle) {
            if (r->parentWaiting) *r->parentWaiting = false;
            r->handle.destroy();
            r->handle = {};
        }
    std::erase_if(routines_, [](const auto& r) { return !r->handle; });
}

// --- timed invocations ---------------------------------------------------------------

void Scene::AddInvoke(Component& owner, std::string_view name, float delay, float period,
                      std::function<void()> action) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = &owner;
    e->life = owner.LifeToken();
    e->name = std::string(name);
    // A negative delay counts as zero, which means the next time RunInvokes runs. A negative
    // period means one call only.
    e->fireAt = Time::time + std::max(0.0f, delay);
    e->period = period;
    e->action = std::move(action);
    invokes_.push_back(std::move(e));
}

void Scene::CancelInvokes(const Component& owner, std::string_view name, bool allNames) {
    // Only flagged, because an action may cancel while RunInvokes is walking the list; the entries
    // are erased at its end.
    for (auto& e : invokes_)
        if (e->owner == &owner && (allNames || e->name == name)) e->cancelled = true;
}

bool Scene::IsInvoking(const Component& owner, std::string_view name) const {
    for (const auto& e : invokes_)
        if (!e->cancelled && e->owner == &owner && e->name == name && !e->life.expired()) return true;
    return false;
}

void Scene::RunInvokes() {
    // Invocations added by an action lie beyond n and wait for the next frame, even with no delay.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->cancelled || e->life.expired()) {
            e->cancelled = true;
            continue;
        }
        if (Time::time + kTimeEpsilon < e->fireAt) continue;
        if (e->period < 0.0f) e->cancelled = true;  // before the call, so it may invoke itself again
        auto action = e->action;
        action();
        e = invokes_[i].get();
        // The action may have cancelled its own entry, so the flag is read again. The minimum step
        // keeps the due time moving forward when the period is zero.
        if (!e->cancelled) {
            // At most one call a frame; a long frame does not replay missed periods.
            e->fireAt += std::max(e->period, 0.0001f);
            // With period 1 and due time 2, a call at 2.3 is next due at 3 and keeps its rhythm. A
            // call at 5.5 would be due at 3, already past, so it is put at 6.5 instead.
            if (e->fireAt + kTimeEpsilon < Time::time) e->fireAt = Time::time + e->period;
        }
    }
    std::erase_if(invokes_, [](const auto& e) { return e->cancelled; });
}

// --- the frame -----------------------------------------------------------------------

void Scene::RunFixedSteps() {
    // Time too short for a step is carried over: a frame of 0.05 with steps of 0.02 runs two and
    // leaves 0.01 for the next frame.
    fixedAccumulator_ += Time::deltaTime;
    fixedStepsLastFrame_ = 0;
    const float frameDelta = Time::deltaTime;
    // The test for a positive step length keeps a zero setting from looping forever.
    while (fixedAccumulator_ + kTimeEpsilon >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0.0f) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++fixedStepsLastFrame_;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // Code called in a step reads the step length as deltaTime; the frame's own value is put
        // back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        const size_t n = started_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = started_[i].second;
            if (c && !(c->noSteps_ & Component::kNoFixedUpdate) && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep();
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
}

void Scene::StartNewComponents() {
    // Most frames nothing became startable since the last scan: the unstarted are mostly on
    // inactive objects and stay so. A change during the scan (a Start activating an object
    // already passed) leaves the versions different, and the next frame scans again.
    if (hierarchyVersion_ == scannedHierarchyVersion_ && startVersion_ == scannedStartVersion_) return;
    scannedHierarchyVersion_ = hierarchyVersion_;
    scannedStartVersion_ = startVersion_;
    const size_t n = unstarted_.size();
    bool anyStarted = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = unstarted_[i];
        if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            // Marked before Start runs, so that if Start destroys the component, Forget knows to
            // look for it in started_. For the same reason c is not touched after the call.
            MarkStarted(*c);
            anyStarted = true;
            c->Start();
        }
    }
    // Null slots stay here for FlushDestroys; the test also keeps them from being dereferenced.
    if (anyStarted) std::erase_if(unstarted_, [](const Component* c) { return c && c->started_; });
}

void Scene::Frame(float frameTime) {
    // A long stall counts as maximumDeltaTime at most, which also bounds how many fixed steps one
    // frame can run; a negative time counts as zero.
    const float capped = std::clamp(frameTime, 0.0f, Time::maximumDeltaTime);
    ++Time::frameCount;
    Time::unscaledDeltaTime = capped;
    Time::deltaTime = capped * Time::timeScale;
    Time::unscaledTime += capped;
    Time::time += Time::deltaTime;

    RunFixedSteps();

    StartNewComponents();
    // Taken after the starts, so a component gets its first Update in the frame it starts. Its
    // first FixedUpdate comes in a later frame, because the fixed steps have already run.
    size_t n = started_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = started_[i].second;
        // A null entry is a component destroyed earlier in the frame. The noSteps_ bits skip
        // components without this step before their active state is looked up.
        if (c && !(c->noSteps_ & Component::kNoUpdate) && c->isActiveAndEnabled()) c->Update();
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->AfterUpdate();
    ResumeRoutines(false);
    RunInvokes();
    n = started_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = started_[i].second;
        if (c && !(c->noSteps_ & Component::kNoLateUpdate) && c->isActiveAndEnabled()) c->LateUpdate();
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Render();
    ResumeRoutines(true);
    // Last, so an object queued for destruction during Update still gets its LateUpdate and is
    // still there when the systems render.
    FlushDestroys();
}

}  // namespace engine
