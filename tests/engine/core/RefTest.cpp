#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

class Greets {
public:
    virtual ~Greets() = default;
    virtual int Greet() const = 0;
};

class Greeter : public Component, public Greets {
public:
    int Greet() const override { return 7; }
};

class Silent : public Component {};

}  // namespace

// A reference reaches its object through an interface the object implements, and that view
// goes null with the object as the reference does.
TEST(RefTest, AsViewsTheObjectThroughAnInterfaceUntilItIsDestroyed) {
    Scene scene;
    GameObject* object = scene.CreateGameObject("G");
    const Ref<Greeter> greeter(object->AddComponent<Greeter>());
    const Ref<Silent> silent(object->AddComponent<Silent>());
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is looked through
    const Ref<Greeter> copy = greeter;

    ASSERT_NE(copy.As<Greets>(), nullptr);
    EXPECT_EQ(copy.As<Greets>()->Greet(), 7);
    EXPECT_EQ(greeter.As<Component>(), greeter.Get());
    EXPECT_EQ(silent.As<Greets>(), nullptr) << "a component that does not implement the interface";
    EXPECT_EQ(Ref<Greeter>().As<Greets>(), nullptr);

    scene.DestroyImmediate(object);
    EXPECT_EQ(copy.As<Greets>(), nullptr);
    EXPECT_EQ(greeter.As<Component>(), nullptr);
}
