// Prints one line per portable function and per ease: its name and a digest of the bits of its
// results over a fixed grid of inputs. Built natively and in the browser build;
// tests/web/curves.test.mjs compares the two outputs line by line. The last line digests the C
// library's sinf over the same inputs, which the two builds round differently: it shows that
// the digests do tell the builds apart.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/PortableMath.h"
#include "engine/tween/Ease.h"

namespace {

// FNV-1a over the results' bits.
class Digest {
public:
    template <class T>
    void Add(T v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) {
            hash_ ^= b;
            hash_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

constexpr int kSteps = 20000;

template <class T>
void Print(const std::string& name, float from, float to, const std::function<T(float)>& f) {
    Digest d;
    for (int i = 0; i <= kSteps; ++i) d.Add(f(from + (to - from) * static_cast<float>(i) / kSteps));
    std::printf("%s %016llx\n", name.c_str(), static_cast<unsigned long long>(d.value()));
}

}  // namespace

int main() {
    using namespace engine;
    Print<float>("Sin", -40.0f, 40.0f, [](float x) { return Mathf::Sin(x); });
    Print<float>("Cos", -40.0f, 40.0f, [](float x) { return Mathf::Cos(x); });
    Print<float>("Tan", -1.5f, 1.5f, [](float x) { return Mathf::Tan(x); });
    Print<float>("Asin", -1.0f, 1.0f, [](float x) { return Mathf::Asin(x); });
    Print<float>("Acos", -1.0f, 1.0f, [](float x) { return Mathf::Acos(x); });
    Print<float>("Atan2", -30.0f, 30.0f, [](float x) { return Mathf::Atan2(x, 0.7f); });
    Print<float>("Exp2", -24.0f, 24.0f, [](float x) { return Mathf::Exp2(x); });
    Print<float>("Pow", 0.5f, 2.5f, [](float x) {
        return static_cast<float>(Mathf::Pow(static_cast<double>(x), 7) +
                                  Mathf::Pow(static_cast<double>(x), -3));
    });
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        Print<float>(std::string("Ease.") + std::string(Easing::Name(ease)), 0.0f, 1.0f,
                     [ease](float t) { return Easing::Evaluate(ease, t); });
    }
    Print<float>("libc sinf", -40.0f, 40.0f, [](float x) { return std::sin(x); });
    return 0;
}
