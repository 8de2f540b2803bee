#pragma once
// The back-off of failed advert loads: 2, 4, 8, 16, 32, then 64 seconds for every further
// consecutive failure.
#include <algorithm>

namespace ZephlinSDK {

inline float AdLoadRetryDelay(int retryAttempt) {
    return static_cast<float>(1 << std::clamp(retryAttempt, 0, 6));
}

}  // namespace ZephlinSDK
