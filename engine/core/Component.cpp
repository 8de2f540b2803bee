#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (value)
        scene().EnableComponent(*this);
    else
        scene().DisableComponent(*this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> action) {
    scene().AddInvoke(*this, name, delay, -1.0f, std::move(action));
}
void Component::InvokeRepeating(std::string_view name, float delay, float period,
                                std::function<void()> action) {
    scene().AddInvoke(*this, name, delay, period, std::move(action));
}
void Component::CancelInvoke(std::string_view name) { scene().CancelInvokes(*this, name, false); }
void Component::CancelInvoke() { scene().CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return scene().IsInvoking(*this, name); }

Coroutine Component::StartCoroutine(Routine routine) {
    return scene().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(Coroutine routine) { scene().StopRoutine(routine); }
void Component::StopAllCoroutines() { scene().StopRoutinesOf(*this); }

}  // namespace engine
