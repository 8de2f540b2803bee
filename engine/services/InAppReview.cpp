/*
 * Simulates a review request and launch by queuing closures that Dispatch runs later. With
 * showsDialog set, a launch keeps its callback in launchDone_ until CloseDialog queues it, so
 * completion takes a further Dispatch.
 */
#include "engine/services/InAppReview.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void InAppReview::RequestReviewFlow(std::function<void(ReviewError, const ReviewInfo&)> done) {
    const ReviewError error = requestFails ? ReviewError::Unavailable : ReviewError::None;
    // A failed request gets id 0 and uses up no number; successful ones count 1, 2, 3.
    const ReviewInfo info{requestFails ? 0 : nextId_++};
    due_.push_back([done = std::move(done), error, info] {
        if (done) done(error, info);
    });
}

void InAppReview::LaunchReviewFlow(const ReviewInfo&, std::function<void()> done) {
    due_.push_back([this, done = std::move(done)]() mutable {
        // Checked when the closure runs, not when it is queued. Of two launches in one Dispatch,
        // the first opens the dialog and the second completes at once, uncounted.
        if (!showsDialog || dialogOpen_) {
            if (!showsDialog) {
                ++launchCount_;
                Debug::Log("In-app review: rating dialog shown (simulated)");
            }
            if (done) done();
            return;
        }
        ++launchCount_;
        Debug::Log("In-app review: rating dialog shown");
        dialogOpen_ = true;
        launchDone_ = std::move(done);
    });
}

void InAppReview::CloseDialog() {
    if (!dialogOpen_) return;
    dialogOpen_ = false;
    due_.push_back([done = std::move(launchDone_)] {
        if (done) done();
    });
    launchDone_ = nullptr;
}

void InAppReview::Dispatch() {
    std::vector<std::function<void()>> due;
    // Swapping first lets a callback queue more work without changing the vector being walked;
    // that work waits for the next Dispatch.
    due.swap(due_);
    for (auto& answer : due) answer();
}

}  // namespace engine
