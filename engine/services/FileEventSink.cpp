/*
 * Appends events to a file that is opened on the first Write and then stays open. The first
 * failure to open sets failed_, after which later events are dropped without another attempt or
 * log line.
 */
#include "engine/services/FileEventSink.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

void FileEventSink::Write(const nlohmann::ordered_json& event) {
    if (failed_) return;
    if (!out_.is_open()) {
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
        // A bare file name has an empty parent and needs no folder. An error here is not checked
        // because the open below would then fail and report it.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        out_.open(path_, std::ios::app | std::ios::binary);
        if (!out_) {
            failed_ = true;
            Debug::Log("Events: cannot write " + path_ + "; events are dropped");
            return;
        }
    }
    out_ << event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace engine
