#pragma once
// The in-app review: request a review flow, then launch it. Simulated on these hosts: the
// request succeeds (unless told to fail) and the launch shows the store's rating dialog. Both
// answer from Dispatch, which the frame loop calls on the main thread, never inside the call.
//
// Headless, the launch writes a console line and completes at once. A host with a screen sets
// showsDialog: the launch then opens a dialog that the interface draws while dialogOpen() and
// completes when the player closes it (CloseDialog).
#include <functional>
#include <vector>

namespace engine {

enum class ReviewError { None, Unavailable };

// What a successful request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

class InAppReview {
public:
    void RequestReviewFlow(std::function<void(ReviewError, const ReviewInfo&)> done);
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done);
    void Dispatch();

    bool dialogOpen() const { return dialogOpen_; }
    // The player closes the dialog: the launch completes at the next Dispatch. Nothing when no
    // dialog is open.
    void CloseDialog();
    // Launches the dialog has been shown for, on any host.
    int launchCount() const { return launchCount_; }

    // Makes requests answer Unavailable, as a device without a store would.
    bool requestFails = false;
    bool showsDialog = false;

private:
    std::vector<std::function<void()>> due_;
    int nextId_ = 1;
    bool dialogOpen_ = false;
    int launchCount_ = 0;
    // The launch that waits for the player; a launch while one is open completes at once, as
    // the store shows one dialog at a time.
    std::function<void()> launchDone_;
};

}  // namespace engine
