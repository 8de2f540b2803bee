#pragma once
// The wiring contract: a component names the references it cannot work without, and one
// check after assembly (or after a prefab is made) reports every one left unset.
//
// Required references are listed in the component's DescribeReferences; a reference not
// listed there is optional, may stay null, and says so at its field.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;

class ReferenceList {
public:
    explicit ReferenceList(const Scene& scene) : scene_(scene) {}

    template <class T>
    void Required(std::string_view field, const Ref<T>& reference) {
        if (!reference) missing_.emplace_back(field);
    }
    template <class T>
    void Required(std::string_view field, const std::shared_ptr<T>& reference) {
        if (!reference) missing_.emplace_back(field);
    }
    // Not empty, and every entry set.
    template <class T>
    void Required(std::string_view field, const std::vector<Ref<T>>& references) {
        if (references.empty()) missing_.push_back(std::string(field) + " (empty)");
        for (size_t i = 0; i < references.size(); ++i)
            if (!references[i]) missing_.push_back(std::string(field) + "[" + std::to_string(i) + "]");
    }
    // A prefab name that the scene has registered.
    void RequiredPrefab(std::string_view field, const std::string& prefab);
    void RequiredPrefabs(std::string_view field, const std::vector<std::string>& prefabs);

    // The fields left unset, in the order they were listed.
    const std::vector<std::string>& missing() const { return missing_; }

private:
    const Scene& scene_;
    std::vector<std::string> missing_;
};

// Every required reference left unset on root and its descendants (active or not), each as
// "Owner.field (on object Path/To/Object)", in hierarchy order.
std::vector<std::string> MissingReferences(const GameObject& root);
// The same for every live object of the scene.
std::vector<std::string> MissingReferences(const Scene& scene);
// One line naming them all; empty when there are none.
std::string MissingReferencesLine(const std::vector<std::string>& missing);

}  // namespace engine
