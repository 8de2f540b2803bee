#pragma once
// Whole-file reads through C stdio: the file streams would link the locale machinery
// (tens of KiB of wasm) into the browser build for nothing.
#include <optional>
#include <string>

namespace engine {

// Reads a whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::string& path);
// Whether a file can be opened for reading.
bool FileReadable(const std::string& path);

}  // namespace engine
