#pragma once
// Captures console lines written during a test.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture() { engine::Console::Take(); }
    // Lines since construction or the last call.
    std::vector<std::string> Lines() { return engine::Console::Take(); }
    bool Contains(const std::string& line) {
        auto lines = Lines();
        kept_.insert(kept_.end(), lines.begin(), lines.end());
        return std::find(kept_.begin(), kept_.end(), line) != kept_.end();
    }

private:
    std::vector<std::string> kept_;
};

}  // namespace testing_support
