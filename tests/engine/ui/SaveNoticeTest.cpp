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
    void Again() { CountProblem(); }

protected:
    bool PersistSet(std::string_view, const PrefValue&) override { return true; }
    bool PersistDelete(std::string_view) override { return true; }
    bool PersistDeleteAll() override { return true; }
};

// The strip shows each new problem of the installed store for a few seconds of play, then
// leaves the screen to the game while the same problem lasts; another problem, or the same one
// happening again, shows again.
TEST(SaveNoticeTest, ShowsEachNewProblemForAWhile) {
    auto owned = std::make_unique<TroubledStore>();
    TroubledStore& store = *owned;
    auto previous = Preferences::Install(std::move(owned));
    {
        Scene scene;
        SaveNotice& notice = SaveNotice::Of(scene);
        EXPECT_EQ(&SaveNotice::Of(scene), &notice);
        auto frames = [&scene](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) scene.Frame(1.0f / 60);
        };
        frames(0.1f);
        EXPECT_EQ(notice.shownText(), "");
        store.problem = "Progress cannot be saved right now";
        frames(0.1f);
        EXPECT_EQ(notice.shownText(), "Progress cannot be saved right now");
        frames(SaveNotice::kShowSeconds - 0.5f);
        EXPECT_EQ(notice.shownText(), "Progress cannot be saved right now");
        frames(1.0f);
        EXPECT_EQ(notice.shownText(), "");
        store.problem = "Storage is full";
        frames(0.1f);
        EXPECT_EQ(notice.shownText(), "Storage is full");
        frames(SaveNotice::kShowSeconds + 0.5f);
        EXPECT_EQ(notice.shownText(), "");
        store.Again();
        frames(0.1f);
        EXPECT_EQ(notice.shownText(), "Storage is full");
        store.problem.clear();
        frames(0.1f);
        EXPECT_EQ(notice.shownText(), "");
    }
    Preferences::Install(std::move(previous));
}

}  // namespace
