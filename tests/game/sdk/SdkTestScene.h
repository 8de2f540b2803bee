#pragma once
// A headless scene of its own for each test, over a memory preference store that can outlive
// it (a restart is a second scene over the same store).
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Services.h"

namespace testing_support {

class SdkTestScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    SdkTestScene()
        : previousStore_(engine::Preferences::Install(std::make_unique<engine::MemoryPrefStore>())) {
        Restart();
    }
    ~SdkTestScene() {
        scene_.reset();
        engine::Preferences::Install(std::move(previousStore_));
    }

    // A new scene over the same store, as the next start of the app.
    void Restart() {
        scene_.reset();
        scene_ = std::make_unique<engine::Scene>();
    }

    engine::Scene& scene() { return *scene_; }
    engine::Services& services() { return scene_->System<engine::Services>(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene_->Frame(kFrame);
    }
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // Frames until the condition holds, giving worker threads a moment between frames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            scene_->Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }

private:
    std::unique_ptr<engine::PrefStore> previousStore_;
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace testing_support
