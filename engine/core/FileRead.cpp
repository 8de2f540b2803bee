/*
 * Reads files through an owning handle that closes them on every return path, in binary mode so
 * that bytes arrive unchanged.
 */
#include "engine/core/FileRead.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string text;
    char chunk[16384];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        text.append(chunk, n);
        if (n < sizeof chunk) break;
    }
    // A short read means either end of file or an error; only this check keeps a partly read file
    // from passing as whole.
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

bool FileReadable(const std::string& path) { return FilePtr(std::fopen(path.c_str(), "rb")) != nullptr; }

}  // namespace engine
