#pragma once
// The push-messaging part of the cloud services: hands out this install's push token. The
// answer comes later, at Dispatch on the main thread, as the real service answers.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class PushMessaging {
public:
    static constexpr const char* kDefaultToken = "local-push-token";

    void GetToken(std::function<void(const std::string& token)> done);
    void SetToken(std::string token) { token_ = std::move(token); }

    // Runs, on the calling thread, every answer that is due.
    void Dispatch();

private:
    std::string token_ = kDefaultToken;
    std::vector<std::function<void()>> due_;
};

}  // namespace engine
