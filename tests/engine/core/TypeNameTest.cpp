// The find answer names components by their class's own name, without namespaces or outer
// classes, whatever shape the mangled name has.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

class Plain : public engine::Component {};
struct Outer {
    class Inner : public engine::Component {};
};
template <class T>
class Holder : public engine::Component {};

}  // namespace

namespace outer {
class Named : public engine::Component {};
}  // namespace outer

TEST(TypeNameTest, NamesTheClassWithoutItsScopes) {
    class Local : public engine::Component {};
    engine::Scene scene;
    engine::GameObject* o = scene.CreateGameObject("o");
    const std::pair<engine::Component*, const char*> cases[] = {
        {&o->transform(), "Transform"},
        {o->AddComponent<Plain>(), "Plain"},
        {o->AddComponent<Outer::Inner>(), "Inner"},
        {o->AddComponent<outer::Named>(), "Named"},
        {o->AddComponent<Holder<int>>(), "Holder<int>"},
        {o->AddComponent<Local>(), "Local"},
    };
    for (const auto& [component, want] : cases) EXPECT_EQ(component->TypeName(), want);
}
