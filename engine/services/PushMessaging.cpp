/*
 * Queues token requests and answers them in Dispatch with the token held at that moment, so a
 * SetToken made in between is seen.
 */
#include "engine/services/PushMessaging.h"

#include <utility>

namespace engine {

void PushMessaging::GetToken(std::function<void(const std::string& token)> done) {
    due_.push_back([this, done = std::move(done)] {
        if (done) done(token_);
    });
}

void PushMessaging::Dispatch() {
    std::vector<std::function<void()>> due;
    // Requests made by a callback land in the emptied due_ and wait for the next Dispatch.
    due.swap(due_);
    for (auto& answer : due) answer();
}

}  // namespace engine
