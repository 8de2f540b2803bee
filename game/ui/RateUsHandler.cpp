#include "game/ui/RateUsHandler.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/ui/RateUsPanel.h"

namespace game {

namespace {

// The review's answers, shared with its callbacks: a routine ended early must not leave them
// writing into its frame.
struct ReviewAnswers {
    bool requested = false;
    engine::ReviewError error = engine::ReviewError::None;
    engine::ReviewInfo info;
    bool launched = false;
};

std::shared_ptr<ReviewAnswers> Request(engine::InAppReview& review) {
    auto answers = std::make_shared<ReviewAnswers>();
    review.RequestReviewFlow([answers](engine::ReviewError error, const engine::ReviewInfo& info) {
        answers->requested = true;
        answers->error = error;
        answers->info = info;
    });
    return answers;
}

void Launch(engine::InAppReview& review, const std::shared_ptr<ReviewAnswers>& answers) {
    review.LaunchReviewFlow(answers->info, [answers] { answers->launched = true; });
}

}  // namespace

void RateUsHandler::Start() {
    startReview_ = RateUsPanel::OnStartReview.Connect([this] { StartCoroutine(ReviewFlow()); });
}

engine::Routine RateUsHandler::ReviewFlow() {
    engine::InAppReview& review = scene().System<engine::Services>().review;
    const std::shared_ptr<ReviewAnswers> answers = Request(review);
    // The waits see the answers through a plain pointer: this compiler destroys a co_await's
    // temporaries twice, which would release a captured shared pointer once too often.
    const ReviewAnswers* seen = answers.get();
    co_await engine::WaitUntil{[seen] { return seen->requested; }};
    if (answers->error != engine::ReviewError::None) co_return;
    Launch(review, answers);
    co_await engine::WaitUntil{[seen] { return seen->launched; }};
}

}  // namespace game
