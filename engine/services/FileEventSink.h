#pragma once
// Appends each event as one JSON object a line to a file, flushed at once so that a crash
// loses nothing written before it. The folder is created when the first event comes.
#include <fstream>
#include <string>

#include "engine/services/EventSink.h"

namespace engine {

class FileEventSink : public EventSink {
public:
    explicit FileEventSink(std::string path) : path_(std::move(path)) {}
    // A file that cannot be opened logs one line and drops the events.
    void Write(const nlohmann::ordered_json& event) override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace engine
