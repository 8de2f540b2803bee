#include "engine/prefs/Preferences.h"

#include "engine/prefs/MemoryPrefStore.h"

namespace engine {
namespace {
std::unique_ptr<PrefStore>& Installed() {
    static std::unique_ptr<PrefStore> store;
    return store;
}
}  // namespace

std::unique_ptr<PrefStore> Preferences::Install(std::unique_ptr<PrefStore> store) {
    std::swap(Installed(), store);
    return store;
}

PrefStore& Preferences::Store() {
    std::unique_ptr<PrefStore>& store = Installed();
    if (!store) store = std::make_unique<MemoryPrefStore>();
    return *store;
}

}  // namespace engine
