#include "game/ui/RateUsHandler.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/ui/RateUsPanel.h"

namespace game {

void RateUsHandler::Start() {
    startReview_ = RateUsPanel::OnStartReview.Connect([this] { StartCoroutine(ReviewFlow()); });
}

engine::Routine RateUsHandler::ReviewFlow() {
    engine::InAppReview& review = scene().System<engine::Services>().review;
    // Shared with the answers: a routine ended early must not leave them writing into it.
    struct Answers {
        bool requested = false;
        engine::ReviewError error = engine::ReviewError::None;
        engine::ReviewInfo info;
        bool launched = false;
    };
    auto answers = std::make_shared<Answers>();
    review.RequestReviewFlow([answers](engine::ReviewError error, const engine::ReviewInfo& info) {
        answers->requested = true;
        answers->error = error;
        answers->info = info;
    });
    co_await engine::WaitUntil{[answers] { return answers->requested; }};
    if (answers->error != engine::ReviewError::None) co_return;
    review.LaunchReviewFlow(answers->info, [answers] { answers->launched = true; });
    co_await engine::WaitUntil{[answers] { return answers->launched; }};
}

}  // namespace game
