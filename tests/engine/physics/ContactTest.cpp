#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes "<object> enter|exit <other's tag>" for every trigger call it hears.
class Recorder : public Component {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override {
        log_.push_back(gameObject().name + " enter " + other.tag());
    }
    void OnTriggerExit(Collider& other) override {
        log_.push_back(gameObject().name + " exit " + other.tag());
    }

private:
    Log& log_;
};

class Mover : public Component {
public:
    Vector3 velocity{0, 0, 0};
    void Update() override { transform().Translate(velocity * Time::deltaTime, false); }
};

void Frames(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(1 / 60.f);
}

GameObject* Make(Scene& scene, const std::string& name, const std::string& tag, const Vector3& position) {
    GameObject* o = scene.CreateGameObject(name);
    o->tag = tag;
    o->transform().localPosition = position;
    return o;
}

TEST(ContactTest, EnterAndExitOnceEachWithTheOthersTag) {
    Scene scene;
    Log log;
    GameObject* gate = Make(scene, "Gate", "Gate", {0, 0, 10});
    auto* trigger = gate->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {4, 2, 0.5f};
    gate->AddComponent<Recorder>(log);
    // The car's own collider is solid: one trigger in the pair is enough.
    GameObject* car = Make(scene, "Car", "Player", {0, 0, 0});
    car->AddComponent<SphereCollider>()->radius = 0.5f;
    car->AddComponent<Recorder>(log);
    car->AddComponent<Mover>()->velocity = {0, 0, 10};

    Frames(scene, 50);  // the car reaches the gate's face just before z = 9.25
    EXPECT_EQ(log, (Log{}));
    Frames(scene, 70);
    EXPECT_EQ(log, (Log{"Gate enter Player", "Car enter Gate", "Gate exit Player", "Car exit Gate"}));
    EXPECT_EQ(scene.System<PhysicsWorld>().contactCount(), 0u);
}

TEST(ContactTest, ContactEndsWhenASideIsSwitchedOffOrGoesAway) {
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject& car)> action;
        Log after;  // lines after both entered
    };
    const Case cases[] = {
        {"collider disabled",
         [](Scene&, GameObject& car) { car.GetComponent<Collider>()->SetEnabled(false); },
         {"Zone exit Player", "Car exit Zone"}},
        {"object deactivated", [](Scene&, GameObject& car) { car.SetActive(false); }, {"Zone exit Player"}},
        {"object destroyed", [](Scene& scene, GameObject& car) { scene.Destroy(&car); }, {}},
        {"disabled and enabled again",
         [](Scene& scene, GameObject& car) {
             car.GetComponent<Collider>()->SetEnabled(false);
             Frames(scene, 3);
             car.GetComponent<Collider>()->SetEnabled(true);
         },
         {"Zone exit Player", "Car exit Zone", "Zone enter Player", "Car enter Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Log log;
        GameObject* zone = Make(scene, "Zone", "Zone", {0, 0, 0});
        zone->AddComponent<SphereCollider>()->radius = 3.0f;
        zone->AddComponent<Recorder>(log);
        GameObject* car = Make(scene, "Car", "Player", {1, 0, 0});
        car->AddComponent<BoxCollider>()->isTrigger = true;
        car->AddComponent<Recorder>(log);
        Frames(scene, 3);
        ASSERT_EQ(log, (Log{"Zone enter Player", "Car enter Zone"}));
        log.clear();
        c.action(scene, *car);
        Frames(scene, 3);
        EXPECT_EQ(log, c.after);
    }
}

TEST(ContactTest, OnlyPairsWithATriggerOfTwoBodiesMeet) {
    Scene scene;
    Log log;
    // Two solid colliders overlapping: no contact.
    GameObject* a = Make(scene, "A", "A", {0, 0, 0});
    a->AddComponent<BoxCollider>();
    a->AddComponent<Recorder>(log);
    GameObject* b = Make(scene, "B", "B", {0.5f, 0, 0});
    b->AddComponent<BoxCollider>();
    b->AddComponent<Recorder>(log);
    // A trigger and a solid collider on one object, and a trigger on a child of the same
    // rigid body: no contact with each other either.
    GameObject* car = Make(scene, "Car", "Car", {20, 0, 0});
    car->AddComponent<Rigidbody>()->isKinematic = true;
    car->AddComponent<BoxCollider>();
    car->AddComponent<SphereCollider>()->isTrigger = true;
    car->AddComponent<Recorder>(log);
    GameObject* sensor = scene.CreateGameObject("Sensor", &car->transform());
    sensor->AddComponent<SphereCollider>()->isTrigger = true;
    sensor->AddComponent<Recorder>(log);
    Frames(scene, 5);
    EXPECT_EQ(log, (Log{}));

    // Boxes turned 45 degrees whose bounding boxes overlap but whose shapes do not, then do.
    GameObject* block = Make(scene, "Block", "Block", {40, 0, 0});
    block->AddComponent<BoxCollider>()->isTrigger = true;
    block->AddComponent<Recorder>(log);
    GameObject* turned = Make(scene, "Turned", "Turned", {41, 0, 1});
    turned->transform().localRotation = Quat::Euler(0, 45, 0);
    turned->AddComponent<BoxCollider>();
    Frames(scene, 5);
    EXPECT_EQ(log, (Log{}));
    turned->transform().localPosition = {40.8f, 0, 0.8f};
    Frames(scene, 5);
    EXPECT_EQ(log, (Log{"Block enter Turned"}));
}

// Switches its own collider off on contact, as a picked-up coin does.
class PickUp : public Component {
public:
    void OnTriggerEnter(Collider&) override { GetComponent<Collider>()->SetEnabled(false); }
};

// Destroys whatever touches it, at once.
class Crusher : public Component {
public:
    void OnTriggerEnter(Collider& other) override { scene().DestroyImmediate(&other.gameObject()); }
};

TEST(ContactTest, HandlersMaySwitchOffOrDestroyWhatTheyTouch) {
    Scene scene;
    Log log;
    GameObject* coin = Make(scene, "Coin", "MoneyObject", {0, 0, 0});
    coin->AddComponent<SphereCollider>()->isTrigger = true;
    coin->AddComponent<PickUp>();
    coin->AddComponent<Recorder>(log);
    GameObject* car = Make(scene, "Car", "Player", {0, 0, 0.5f});
    car->AddComponent<BoxCollider>()->isTrigger = true;
    car->AddComponent<Recorder>(log);
    Frames(scene, 3);
    // The coin's collider went off in the coin's own handler; the car still hears of it.
    EXPECT_EQ(
        log, (Log{"Coin enter Player", "Car enter MoneyObject", "Coin exit Player", "Car exit MoneyObject"}));

    log.clear();
    GameObject* press = Make(scene, "Press", "Press", {10, 0, 0});
    press->AddComponent<BoxCollider>()->isTrigger = true;
    press->AddComponent<Crusher>();
    press->AddComponent<Recorder>(log);
    car->transform().localPosition = {10, 0, 0};
    Frames(scene, 3);
    // The car joined first and hears first; then the press destroys it, and the press's
    // recorder is never handed a collider that is gone.
    EXPECT_EQ(log, (Log{"Car enter Press"}));
    EXPECT_EQ(scene.Find("Car"), nullptr);
    EXPECT_EQ(scene.System<PhysicsWorld>().contactCount(), 0u);
}

// Counts the contacts its object is in.
class Counter : public Component {
public:
    int touching = 0;
    void OnTriggerEnter(Collider&) override { ++touching; }
    void OnTriggerExit(Collider&) override { --touching; }
};

TEST(ContactTest, BroadPhaseFindsEveryTouchingPairAmongHundreds) {
    Scene scene;
    Random::InitState(7);
    struct Ball {
        Counter* counter;
        float radius;
    };
    std::vector<Ball> balls;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = scene.CreateGameObject("Ball");
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = Random::Range(0.2f, 1.5f);
        balls.push_back({o->AddComponent<Counter>(), sphere->radius});
    }
    auto scatter = [&] {
        for (Ball& b : balls)
            b.counter->transform().localPosition = {Random::Range(0.f, 60.f), Random::Range(0.f, 3.f),
                                                    Random::Range(0.f, 60.f)};
    };
    auto check = [&] {
        int pairs = 0;
        for (size_t i = 0; i < balls.size(); ++i) {
            SCOPED_TRACE(i);
            int expected = 0;
            for (size_t j = 0; j < balls.size(); ++j) {
                if (i == j) continue;
                const float d = glm::length(balls[i].counter->transform().position() -
                                            balls[j].counter->transform().position());
                if (d <= balls[i].radius + balls[j].radius) ++expected;
            }
            pairs += expected;
            EXPECT_EQ(balls[i].counter->touching, expected);
        }
        EXPECT_GT(pairs, 50);  // the layout is dense enough to mean something
    };
    scatter();
    Frames(scene, 3);
    check();
    scatter();  // everything moves at once: old contacts end, new ones begin
    Frames(scene, 3);
    check();
}

}  // namespace
