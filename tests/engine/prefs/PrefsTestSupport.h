#pragma once
// Fixtures shared by the preference tests: a scratch folder and an installed store.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"

namespace prefs_testing {

// A fresh folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "geargate-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Installs a store for the lifetime of the object, then puts the previous one back.
class ScopedPrefStore {
public:
    explicit ScopedPrefStore(
        std::unique_ptr<engine::PrefStore> store = std::make_unique<engine::MemoryPrefStore>())
        : previous_(Fresh(std::move(store))) {}
    ~ScopedPrefStore() {
        engine::Preferences::UseRules(nullptr);
        engine::Preferences::Install(std::move(previous_));
    }
    ScopedPrefStore(const ScopedPrefStore&) = delete;
    ScopedPrefStore& operator=(const ScopedPrefStore&) = delete;

private:
    // No rules from an earlier test: the game's rules come with the game scene.
    static std::unique_ptr<engine::PrefStore> Fresh(std::unique_ptr<engine::PrefStore> store) {
        engine::Preferences::UseRules(nullptr);
        return engine::Preferences::Install(std::move(store));
    }
    std::unique_ptr<engine::PrefStore> previous_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace prefs_testing
