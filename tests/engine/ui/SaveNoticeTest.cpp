#include "engine/ui/SaveNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"

using namespace engine;

namespace {

// A store whose saving fails while problem holds a text.
class TroubledStore final : public PrefStore {
public:
    std::string problem;
    std::string SaveProblem() override { return problem; }

protected:
    bool PersistSet(std::string_view, const PrefValue&) override { return true; }
    bool PersistDelete(std::string_view) override { return true; }
    bool PersistDeleteAll() override { return true; }
};

// The strip follows the installed store's problem frame by frame: shown with its text while
// there is one, hidden once it has gone.
TEST(SaveNoticeTest, ShowsTheStoresProblemWhileItLasts) {
    auto owned = std::make_unique<TroubledStore>();
    TroubledStore& store = *owned;
    auto previous = Preferences::Install(std::move(owned));
    {
        Scene scene;
        SaveNotice& notice = SaveNotice::Of(scene);
        EXPECT_EQ(&SaveNotice::Of(scene), &notice);
        scene.Frame(1.0f / 60);
        EXPECT_EQ(notice.shownText(), "");
        store.problem = "Progress cannot be saved right now";
        scene.Frame(1.0f / 60);
        EXPECT_EQ(notice.shownText(), "Progress cannot be saved right now");
        store.problem.clear();
        scene.Frame(1.0f / 60);
        EXPECT_EQ(notice.shownText(), "");
    }
    Preferences::Install(std::move(previous));
}

}  // namespace
