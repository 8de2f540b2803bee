/*
 * Builds objects, attaches components and tracks whether an object is active in the hierarchy.
 * That answer is cached against the scene's hierarchyVersion_, so a change to a flag must raise
 * the version before anyone asks again.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), hierarchyVersion_(&scene.hierarchyVersion_) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->transform_ = t.get();
    // The Transform bypasses Attach, so it is marked as awoken and started by hand.
    t->awoken_ = true;
    t->started_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Every frame asks activeInHierarchy of every component several times; the walk to the root is
// only needed after a flag or a parent changed somewhere.
bool GameObject::WorkOutActiveInHierarchy() const {
    bool active = true;
    for (const Transform* t = transform_; t && active; t = t->parent()) active = t->gameObject().activeSelf_;
    activeInHierarchy_ = active;
    activeVersion_ = scene_->hierarchyVersion_;
    return active;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Read before the flag changes, to compare with the answer after it. Under an inactive parent
    // both are false, and the scene is not told.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    ++scene_->hierarchyVersion_;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !constructing_) scene_->ActivationChanged(*this, nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    c->transform_ = transform_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    ++scene_->structureVersion_;
    scene_->Register(ref);
    if (!constructing_ && activeInHierarchy()) {
        ref.awoken_ = true;
        ++scene_->startVersion_;
        ref.Awake();
        // Awake may have destroyed or disabled the component, so both are checked again.
        if (ref.IsAlive() && ref.enabled_) scene_->EnableComponent(ref);
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return Scene::Current().Find(nameOrPath); }

}  // namespace engine
