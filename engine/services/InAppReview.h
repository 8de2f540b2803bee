#pragma once
// The in-app review: request a review flow, then launch it. Simulated on these hosts: the
// request succeeds (unless told to fail) and the launch writes a console line. Both answer
// from Dispatch, which the frame loop calls on the main thread, never inside the call.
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

    // Makes requests answer Unavailable, as a device without a store would.
    bool requestFails = false;

private:
    std::vector<std::function<void()>> due_;
    int nextId_ = 1;
};

}  // namespace engine
