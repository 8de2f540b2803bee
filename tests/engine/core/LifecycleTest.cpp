/*
 * Pins down the order in which a scene calls component hooks through creation, frames,
 * deactivation, destruction and teardown. Most tests attach a Recorder, drive the scene with
 * Build, Instantiate and Frame, and compare the log with the exact sequence. Inside a factory,
 * hooks wait until the factory returns, so a log pointer set there catches Awake too. A component
 * added to an active object outside a factory wakes within AddComponent, before its log is set, so
 * its Awake goes unrecorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

// Records every hook it receives, prefixed with its label.
class Recorder : public Component {
public:
    // May be null: hooks that run before it is set are dropped by Add.
    Log* log = nullptr;
    std::string label;
    std::function<void(Recorder&)> onFirstUpdate;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        // The exchange empties the member before the call, so the callback runs once even if it
        // causes another Update, and the callable stays alive in a temporary while it runs.
        if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)(*this);
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* hook) {
        if (log) log->push_back(label + "." + hook);
    }
};

struct LifecycleTest : ::testing::Test {
    Log log;  // before the scene: its teardown still records
    Scene scene;
    // The label is captured by value because the factory runs later, at Instantiate, when the
    // caller's string may be gone.
    void RegisterRecorder(const std::string& prefab, const std::string& label) {
        scene.RegisterPrefab(prefab, [this, label](GameObject& root) {
            auto* r = root.AddComponent<Recorder>();
            r->log = &log;
            r->label = label;
        });
    }
    // Matches by substring over the whole line, so a label containing the hook's name would be
    // dropped too.
    Log Without(const std::string& hook) const {
        Log out;
        for (const auto& l : log)
            if (l.find(hook) == std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(LifecycleTest, SpawnDuringUpdateStartsNextFrame) {
    RegisterRecorder("B", "B");
    scene.Build("A", [&](GameObject& root) {
        auto* a = root.AddComponent<Recorder>();
        a->log = &log;
        a->label = "A";
        a->onFirstUpdate = [this](Recorder&) { scene.Instantiate("B"); };
    });
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    // Build logs A.Awake. Frame one logs A.Start, A.Update and B.Awake, the last from inside A's
    // Update. Frame two runs the pending B.Start before any Update, then updates A and B.
    EXPECT_EQ(Without("OnEnable"),
              (Log{"A.Awake", "A.Start", "A.Update", "B.Awake", "B.Start", "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, AwakeAndOnEnableRunAfterTheFactoryAtInstantiate) {
    bool fieldSetBeforeAwake = false;
    struct Probe : Component {
        int value = 0;
        bool* seen = nullptr;
        // If Awake ran inside AddComponent, seen would still be null here and value would be 0.
        void Awake() override { *seen = value == 7; }
    };
    scene.RegisterPrefab("P", [&](GameObject& root) {
        auto* p = root.AddComponent<Probe>();
        p->seen = &fieldSetBeforeAwake;
        p->value = 7;
    });
    scene.Instantiate("P");
    EXPECT_TRUE(fieldSetBeforeAwake);
}

TEST_F(LifecycleTest, DestroyRunsDisableAndDestroyAtFrameEndAndRefReadsNullAfter) {
    RegisterRecorder("X", "X");
    GameObject* x = scene.Instantiate("X");
    Ref<GameObject> ref(x);
    Ref<Recorder> comp(x->GetComponent<Recorder>());
    scene.Frame(1 / 60.f);
    // Destroy only marks the object: it still gets its Update in the following frame, hence two
    // X.Update lines, and its OnDisable and OnDestroy come after that.
    scene.Destroy(x);
    EXPECT_TRUE(ref) << "Destroy takes effect at the end of the frame";
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(
        log, (Log{"X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.Update", "X.OnDisable", "X.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateTakesEffectAtOnce) {
    RegisterRecorder("X", "X");
    Ref<GameObject> ref(scene.Instantiate("X"));
    scene.DestroyImmediate(ref.Get());
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateInsideAFactoryDropsThatObjectAndWakesTheRest) {
    scene.RegisterPrefab("P", [&](GameObject& root) {
        for (const char* label : {"kept", "dropped", "later"}) {
            GameObject* child = scene.CreateGameObject(label, &root.transform());
            auto* r = child->AddComponent<Recorder>();
            r->log = &log;
            r->label = label;
            // The child is still asleep at this point, since hooks wait for the factory to return,
            // so it leaves no line in the log. Its siblings before and after it must be
            // unaffected.
            if (std::string(label) == "dropped") scene.DestroyImmediate(child);
        }
    });
    GameObject* made = scene.Instantiate("P");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().children().size(), 2u);
    EXPECT_EQ(Without("OnEnable"), (Log{"kept.Awake", "later.Awake"}));
    // The root, kept and later.
    EXPECT_EQ(scene.objectCount(), 3u);
}

TEST_F(LifecycleTest, SetActiveCascadesToChildrenButKeepsTheirOwnFlags) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* off = nullptr;
    scene.Build("Parent", [&](GameObject& root) {
        parent = &root;
        child = scene.CreateGameObject("Child", &root.transform());
        off = scene.CreateGameObject("Off", &root.transform());
        auto* r = child->AddComponent<Recorder>();
        r->log = &log;
        r->label = "C";
        auto* r2 = off->AddComponent<Recorder>();
        r2->log = &log;
        r2->label = "O";
        off->SetActive(false);
    });
    EXPECT_EQ(log, (Log{"C.Awake", "C.OnEnable"})) << "an inactive object does not wake";
    log.clear();
    // Only the parent's own flag changes. The child keeps activeSelf true and so comes back with
    // the parent, while the other object's own false flag holds it inactive throughout.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_FALSE(off->activeInHierarchy());
    off->SetActive(true);
    // C wakes only once, so its second activation gives OnEnable alone. O was inactive from the
    // start, so its first activation gives Awake and then OnEnable.
    EXPECT_EQ(log, (Log{"C.OnDisable", "C.OnEnable", "O.Awake", "O.OnEnable"}));
}

TEST_F(LifecycleTest, StartWaitsForTheComponentToBeEnabled) {
    RegisterRecorder("X", "X");
    GameObject* x = scene.Instantiate("X");
    auto* r = x->GetComponent<Recorder>();
    // Awake and OnEnable have already run, but Start is still pending. The first frame adds
    // nothing to the log; the second runs Start and then Update.
    r->SetEnabled(false);
    scene.Frame(1 / 60.f);
    r->SetEnabled(true);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(log, (Log{"X.Awake", "X.OnEnable", "X.OnDisable", "X.OnEnable", "X.Start", "X.Update"}));
}

TEST_F(LifecycleTest, AnObjectActivatedByAStartStartsInTheNextFrame) {
    // The later component's Start activates an object whose component the frame's scan for
    // Start has already passed over.
    struct Activator : Component {
        GameObject* target = nullptr;
        void Start() override { target->SetActive(true); }
    };
    RegisterRecorder("X", "X");
    GameObject* x = scene.Instantiate("X");
    x->SetActive(false);
    // X was created before A, so the scan reaches it first, while it is still inactive.
    scene.Build("A", [&](GameObject& root) { root.AddComponent<Activator>()->target = x; });
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    // The first frame adds only the second X.OnEnable: no Update may come before Start, so both
    // wait for the second frame.
    EXPECT_EQ(log, (Log{"X.Awake", "X.OnEnable", "X.OnDisable", "X.OnEnable", "X.Start", "X.Update"}));
}

TEST_F(LifecycleTest, FindsByNameAndPath) {
    scene.Build("Root", [&](GameObject& root) {
        auto* a = scene.CreateGameObject("A", &root.transform());
        scene.CreateGameObject("Leaf", &a->transform());
    });
    // A second object with the same name, at the root, so the path lookup has to tell them apart
    // by their ancestors. The bare name may match either one, so that check asks only for a
    // non-null result.
    GameObject* other = scene.CreateGameObject("Leaf");
    ASSERT_NE(scene.Find("Root/A/Leaf"), nullptr);
    EXPECT_NE(scene.Find("Root/A/Leaf"), other);
    EXPECT_EQ(scene.Find("Root/Missing"), nullptr);
    EXPECT_NE(scene.Find("Leaf"), nullptr);
}

TEST_F(LifecycleTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    struct Marker : Component {};
    GameObject* root = scene.Build("R", [&](GameObject& r) {
        auto* c = scene.CreateGameObject("C", &r.transform());
        c->AddComponent<Marker>();
        c->SetActive(false);
    });
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
}

// Keeps one instance: the first to wake takes Instance, and a later one asks the scene to destroy
// that component, not its object. OnDestroy clears Instance only for its holder, so removing a
// duplicate leaves the first in place.
struct Single : Component {
    // Static, so it outlives a scene; the holder's OnDestroy must reset it or the next scene would
    // see a dangling pointer.
    static inline Single* Instance = nullptr;
    void Awake() override {
        if (Instance && Instance != this) {
            scene().Destroy(this);
            return;
        }
        Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

TEST_F(LifecycleTest, DuplicateSingletonDestroysItsComponentOnly) {
    GameObject* first = scene.CreateGameObject("First");
    first->AddComponent<Single>();
    GameObject* second = scene.CreateGameObject("Second");
    Ref<Single> dup(second->AddComponent<Single>());
    // A Destroy requested from Awake also waits for the end of a frame, so dup reads null only
    // after this.
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(dup);
    EXPECT_EQ(Single::Instance, first->GetComponent<Single>());
    EXPECT_NE(scene.Find("Second"), nullptr);
}

TEST_F(LifecycleTest, SceneTeardownDestroysRootsInCreationOrderParentsFirst) {
    // Declared outside the block because the scene's destructor writes to it.
    Log teardown;
    {
        Scene local;
        auto add = [&](GameObject& o, const char* label) {
            auto* r = o.AddComponent<Recorder>();
            r->log = &teardown;
            r->label = label;
        };
        local.Build("A", [&](GameObject& a) {
            add(a, "A");
            GameObject* child = local.CreateGameObject("A1", &a.transform());
            add(*child, "A1");
            GameObject* off = local.CreateGameObject("A2", &a.transform());
            add(*off, "A2");
            off->SetActive(false);
        });
        local.Build("B", [&](GameObject& b) { add(b, "B"); });
        GameObject* asleep = local.Build("C", [&](GameObject& c) { c.SetActive(false); });
        // C was made inactive in its factory, so this recorder is added to an inactive object and
        // does not wake.
        add(*asleep, "C");
        local.Frame(1 / 60.f);
        local.Frame(1 / 60.f);
        local.Build("D", [&](GameObject& d) { add(d, "D"); })->GetComponent<Recorder>()->SetEnabled(false);
        // Drops what was logged while the scene was alive, including the OnDisable that disabling
        // D has just caused, so only teardown lines are compared.
        teardown.clear();
    }
    // A2 and C never woke: no hooks. D woke but is disabled: OnDestroy only.
    EXPECT_EQ(teardown, (Log{"A.OnDisable", "A.OnDestroy", "A1.OnDisable", "A1.OnDestroy", "B.OnDisable",
                             "B.OnDestroy", "D.OnDestroy"}));
}

TEST_F(LifecycleTest, TeardownOnDestroyMayCreateAndDestroyObjects) {
    struct Spawner : Component {
        Log* log = nullptr;
        void OnDestroy() override {
            log->push_back("Spawner.OnDestroy");
            // Late wakes inside AddComponent, before its log is set, so only its OnDisable and
            // OnDestroy can show.
            auto* r = scene().CreateGameObject("Late")->AddComponent<Recorder>();
            r->log = log;
            r->label = "Late";
            // Other is itself waiting for teardown. Its hooks must run once, not once for this
            // request and again for the teardown.
            scene().Destroy(scene().Find("Other"));
        }
    };
    Log teardown;
    {
        Scene local;
        // Created first, so teardown reaches Spawner while Other still exists to be found.
        local.CreateGameObject("Spawner")->AddComponent<Spawner>()->log = &teardown;
        auto* other = local.CreateGameObject("Other")->AddComponent<Recorder>();
        other->log = &teardown;
        other->label = "Other";
        teardown.clear();
    }
    EXPECT_EQ(teardown, (Log{"Spawner.OnDestroy", "Other.OnDisable", "Other.OnDestroy", "Late.OnDisable",
                             "Late.OnDestroy"}));
}

}  // namespace
