#pragma once
// A sound asset: its length, and its samples once a backend needs them (the null backend only
// keeps time). Shared by every source that plays it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string clipName, float lengthSeconds) : name(std::move(clipName)), length(lengthSeconds) {}

    std::string name;
    float length;  // seconds at pitch 1
    int frequency = 44100;
    int channels = 1;
    // Interleaved, -1 to 1; empty until loaded.
    mutable std::vector<float> samples;
    // A clip made in code makes its samples when first needed, not at start-up: making them is
    // a cache fill, the clip is the same sound before and after.
    mutable std::function<std::vector<float>()> make;

    // Makes the samples if they are still to be made; true when it did.
    bool Load() const {
        if (!make) return false;
        samples = make();
        make = nullptr;
        return true;
    }
};

}  // namespace engine
