#pragma once
// A store that lives as long as the object: tests and headless runs without --prefs.
#include "engine/prefs/PrefStore.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
protected:
    bool PersistSet(std::string_view, const PrefValue&) override { return true; }
    bool PersistDelete(std::string_view) override { return true; }
    bool PersistDeleteAll() override { return true; }
};

}  // namespace engine
