#pragma once
// Base of everything the scene owns, and the weak handle that reads null once it is gone.
#include <cassert>
#include <cstddef>
#include <memory>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Shared with every Ref to this object; reset when the object is destroyed.
    std::weak_ptr<char> LifeToken() const { return life_; }
    bool IsAlive() const { return life_ != nullptr; }

protected:
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// A weak reference to a scene object or component: null after the object is destroyed
// (at the end of the frame of a Destroy, at once for DestroyImmediate), never dangling.
//
// Code that sees T only declared (a lower layer holding a component of a higher one) can still
// copy the reference and reach the object through an interface it implements: As<I>().
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), object_(p) {
        if (p) life_ = p->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    // The object as an interface it implements (or as one of its bases); null when the
    // object is gone or does not implement I. Needs T declared only.
    template <class I>
    I* As() const {
        return life_.expired() ? nullptr : dynamic_cast<I*>(object_);
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "Ref used after its object was destroyed or never set: check it before use");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    Object* object_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
