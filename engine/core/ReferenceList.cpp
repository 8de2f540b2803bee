/*
 * Walks live objects and words the required references they lack for a log. A fresh ReferenceList
 * goes to a component's DescribeReferences, which fills it; its entries then get the component's
 * type name in front and the object's path behind. The walk is depth first, an object before its
 * children.
 */
#include "engine/core/ReferenceList.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

void CollectOwn(const GameObject& object, std::vector<std::string>& out) {
    for (const auto& c : object.components()) {
        if (!c->IsAlive()) continue;
        ReferenceList refs(object.scene());
        c->DescribeReferences(refs);
        // Leaves before the path is built, which climbs the parents, so fully wired components
        // cost little.
        if (refs.missing().empty()) continue;
        const std::string owner = c->TypeName();
        const std::string where = " (on object " + PathOf(object) + ")";
        for (const std::string& field : refs.missing()) out.push_back(owner + "." + field + where);
    }
}

void CollectTree(const GameObject& object, std::vector<std::string>& out) {
    CollectOwn(object, out);
    for (const Transform* child : object.transform().children()) CollectTree(child->gameObject(), out);
}

}  // namespace

// An empty name is listed as the bare field, an unregistered one with the name that was not found.
void ReferenceList::RequiredPrefab(std::string_view field, const std::string& prefab) {
    if (prefab.empty())
        missing_.emplace_back(field);
    else if (!scene_.HasPrefab(prefab))
        missing_.push_back(std::string(field) + " (no prefab named " + prefab + ")");
}

// With Coin registered, field drops holding {"Coin", ""} yields drops[1] alone.
void ReferenceList::RequiredPrefabs(std::string_view field, const std::vector<std::string>& prefabs) {
    if (prefabs.empty()) missing_.push_back(std::string(field) + " (empty)");
    for (size_t i = 0; i < prefabs.size(); ++i)
        RequiredPrefab(std::string(field) + "[" + std::to_string(i) + "]", prefabs[i]);
}

// A destroyed root gives an empty list.
std::vector<std::string> MissingReferences(const GameObject& root) {
    std::vector<std::string> out;
    if (root.IsAlive()) CollectTree(root, out);
    return out;
}

std::vector<std::string> MissingReferences(const Scene& scene) {
    std::vector<std::string> out;
    for (const GameObject* root : scene.RootObjects()) CollectTree(*root, out);
    return out;
}

std::string MissingReferencesLine(const std::vector<std::string>& missing) {
    if (missing.empty()) return {};
    std::string line = "Missing required references: ";
    for (size_t i = 0; i < missing.size(); ++i) line += (i ? ", " : "") + missing[i];
    return line;
}

}  // namespace engine
