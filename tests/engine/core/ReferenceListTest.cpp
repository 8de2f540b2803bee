/*
 * Checks that components can declare the references they need and that gaps are reported as
 * readable lines. Wired declares its fields in DescribeReferences, MissingReferences gathers the
 * gaps for a scene or a single object, and Instantiate logs them for a new prefab instance. Lines
 * for one component follow the order in which it declares its fields.
 */
#include "engine/core/ReferenceList.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

struct Wired : Component {
    Ref<GameObject> panel;
    Ref<Transform> optionalParent;  // optional: not listed
    std::vector<Ref<GameObject>> slots;
    std::shared_ptr<int> material;
    std::string prefab;
    // Filled by default, so a test that leaves it alone gets no line for it as long as Coin is
    // registered.
    std::vector<std::string> prefabs{"Coin"};
    // The strings passed here are the field names that appear in the reports, so the expected
    // lines depend on them and on their order.
    void DescribeReferences(ReferenceList& refs) const override {
        refs.Required("panel", panel);
        refs.Required("slots", slots);
        refs.Required("material", material);
        refs.RequiredPrefab("prefab", prefab);
        refs.RequiredPrefabs("prefabs", prefabs);
    }
};

struct ReferenceListTest : ::testing::Test {
    Scene scene;
    void SetUp() override {
        // Prefab fields hold names, which are looked up in the scene; without this, the Coin
        // entries would be reported as well.
        scene.RegisterPrefab("Coin", [](GameObject&) {});
    }
    // Every required field set, with the given slots.
    static void Fill(Wired& w, GameObject& target, std::vector<Ref<GameObject>> slots) {
        w.panel = &target;
        w.slots = std::move(slots);
        w.material = std::make_shared<int>(1);
        w.prefab = "Coin";
    }
};

TEST_F(ReferenceListTest, ReportsEveryUnsetFieldByOwnerFieldAndPathIncludingInactiveObjects) {
    GameObject* root = scene.CreateGameObject("Root");
    GameObject* child = scene.CreateGameObject("Child", &root->transform());
    child->SetActive(false);
    // Entry 0 resolves and entry 1 does not, which gives prefabs[1]. The other listed fields stay
    // unset.
    child->AddComponent<Wired>()->prefabs = {"Coin", "Nope"};
    // Root is complete, so no line names it. Its references point to the inactive child, which
    // still counts as set.
    Fill(*root->AddComponent<Wired>(), *child, {child});
    EXPECT_EQ(MissingReferences(scene),
              (Lines{"Wired.panel (on object Root/Child)", "Wired.slots (empty) (on object Root/Child)",
                     "Wired.material (on object Root/Child)", "Wired.prefab (on object Root/Child)",
                     "Wired.prefabs[1] (no prefab named Nope) (on object Root/Child)"}));
}

TEST_F(ReferenceListTest, AListWithADestroyedEntryAndADestroyedTargetAreMissing) {
    GameObject* target = scene.CreateGameObject("Target");
    GameObject* kept = scene.CreateGameObject("Kept");
    GameObject* owner = scene.CreateGameObject("Owner");
    Fill(*owner->AddComponent<Wired>(), *target, {kept, target});
    // Shows that nothing was missing beforehand, so the lines below come from the destruction
    // alone.
    EXPECT_TRUE(MissingReferences(*owner).empty());
    // Panel and slot 1 both refer to this object and go null together; slot 0 still holds Kept, so
    // only slots[1] is named.
    scene.DestroyImmediate(target);
    EXPECT_EQ(MissingReferences(*owner),
              (Lines{"Wired.panel (on object Owner)", "Wired.slots[1] (on object Owner)"}));
}

TEST_F(ReferenceListTest, InstantiateLogsOneLineForAPrefabMissingReferences) {
    // Sets material alone, and prefabs has its default, which leaves panel, slots and prefab to
    // report.
    scene.RegisterPrefab(
        "Bad", [](GameObject& root) { root.AddComponent<Wired>()->material = std::make_shared<int>(0); });
    scene.RegisterPrefab("Good", [this](GameObject& root) {
        GameObject* slot = scene.CreateGameObject("Slot", &root.transform());
        Fill(*root.AddComponent<Wired>(), *slot, {slot});
    });
    testing_support::LogCapture log;
    ASSERT_NE(scene.Instantiate("Good"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // Missing references do not stop the prefab from being made: the object is returned, and its
    // three gaps are joined into one error line.
    ASSERT_NE(scene.Instantiate("Bad", nullptr, {1, 2, 3}, Quaternion{1, 0, 0, 0}), nullptr);
    EXPECT_EQ(log.Lines(),
              (Lines{"Error: Prefab Bad: Missing required references: Wired.panel (on object Bad), "
                     "Wired.slots (empty) (on object Bad), Wired.prefab (on object Bad)"}));
}

}  // namespace
