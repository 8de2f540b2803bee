/*
 * Puts component calls through to the scene: enabling, timed invocations and routines are handed
 * to the Scene reached through the owning object, with the component itself as the key in most
 * calls. The component keeps its own flags, and the scene runs the hooks that follow from them.
 * Since gameObject_ is set only on attaching, these calls need an attached component and cannot be
 * made from a constructor. Type names are worked out here from RTTI.
 */
#include "engine/core/Component.h"

#ifndef __EMSCRIPTEN__
#include <cxxabi.h>
#endif

#include <cstdlib>
#include <string_view>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Scene& Component::scene() const { return gameObject_->scene(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    ++scene().startVersion_;
    // Before Awake, or under an inactive object, only the flag changes. GameObject::Attach reads
    // it after Awake, so a component disabled early gets no OnEnable there.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (value)
        scene().EnableComponent(*this);
    else
        scene().DisableComponent(*this);
}

namespace {

// The last name of a plain class's mangled name ("N6engine9TransformE" or "9Transform");
// empty for anything else (templates, local classes), which the full demangler reads.
std::string_view LastPlainName(std::string_view mangled) {
    const bool nested = !mangled.empty() && mangled.front() == 'N';
    if (nested) {
        if (mangled.size() < 2 || mangled.back() != 'E') return {};
        // "N6engine9TransformE" becomes "6engine9Transform"; the loop then reads 6 and "engine",
        // then 9 and "Transform", and the last one read is the answer.
        mangled = mangled.substr(1, mangled.size() - 2);
    }
    std::string_view last;
    while (!mangled.empty()) {
        size_t length = 0, digits = 0;
        while (digits < mangled.size() && mangled[digits] >= '0' && mangled[digits] <= '9')
            length = length * 10 + static_cast<size_t>(mangled[digits++] - '0');
        // A part that doesn't start with a count, as with template arguments, gives up here, as
        // does a count reaching past the end.
        if (digits == 0 || length == 0 || digits + length > mangled.size()) return {};
        last = mangled.substr(digits, length);
        mangled.remove_prefix(digits + length);
        if (!nested && !mangled.empty()) return {};
    }
    return last;
}

}  // namespace

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    // The browser build leaves the demangler out (a twentieth of its download): the plain
    // classes that components are need none.
    if (const std::string_view plain = LastPlainName(mangled); !plain.empty()) return std::string(plain);
#ifdef __EMSCRIPTEN__
    return mangled;
#else
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle returns a malloc'd buffer, so it is freed once copied; free accepts the null
    // of a failed call.
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
#endif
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
