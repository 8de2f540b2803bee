#pragma once
// A named object in the scene: owns its Transform and its components.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        Attach(std::move(owned));
        return c;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    // Each component that is a T, in order, without building a list.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) f(*t);
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // An object of the current scene by name or by path "Parent/Child".
    static GameObject* Find(std::string_view nameOrPath);

private:
    friend class Scene;
    friend class Component;
    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> c);
    bool WorkOutActiveInHierarchy() const;
    // dynamic_cast<T*>, remembered per most derived type: whether a component of a given type is
    // a T, and where its T lies, never changes, and the lookups run for every object in every
    // frame. A small direct-mapped table per T and thread; a collision only costs a cast.
    template <class T>
    static T* As(Component* c) {
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
        };
        constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
        thread_local std::array<Entry, 256> cache{};
        const std::type_info* type = &typeid(*c);
        const auto slot = (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 56;
        Entry& e = cache[slot];
        if (e.type != type) {
            T* t = dynamic_cast<T*>(c);
            e.type = type;
            e.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotA;
            return t;
        }
        if (e.offset == kNotA) return nullptr;
        using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(c) + e.offset);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    const unsigned long long* hierarchyVersion_;  // the scene's
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    mutable bool activeInHierarchy_ = false;
    mutable unsigned long long activeVersion_ = ~0ull;  // the hierarchy version it was worked out at
    bool constructing_ = false;                         // inside a prefab factory: no Awake yet
    bool destroyQueued_ = false;
};

inline bool GameObject::activeInHierarchy() const {
    return activeVersion_ == *hierarchyVersion_ ? activeInHierarchy_ : WorkOutActiveInHierarchy();
}

inline bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
