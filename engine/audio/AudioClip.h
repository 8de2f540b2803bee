#pragma once
// A sound asset: its length, and its samples once a backend needs them (the null backend only
// keeps time). Shared by every source that plays it.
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
    std::vector<float> samples;
};

}  // namespace engine
