/*
 * Keeps one process-wide store and one shared rule set, both in function-local statics built on
 * first use. The rules are held apart from the store so that each store put in place receives
 * them.
 */
#include "engine/prefs/Preferences.h"

#include "engine/prefs/MemoryPrefStore.h"

namespace engine {
namespace {
std::unique_ptr<PrefStore>& Installed() {
    static std::unique_ptr<PrefStore> store;
    return store;
}
std::shared_ptr<const PrefRules>& Rules() {
    static std::shared_ptr<const PrefRules> rules;
    return rules;
}
}  // namespace

std::unique_ptr<PrefStore> Preferences::Install(std::unique_ptr<PrefStore> store) {
    // After the swap the parameter holds the previous store, which is handed back.
    std::swap(Installed(), store);
    if (Installed()) Installed()->UseRules(Rules());
    return store;
}

void Preferences::UseRules(std::shared_ptr<const PrefRules> rules) {
    Rules() = std::move(rules);
    Store().UseRules(Rules());
}

PrefStore& Preferences::Store() {
    std::unique_ptr<PrefStore>& store = Installed();
    if (!store) {
        store = std::make_unique<MemoryPrefStore>();
        store->UseRules(Rules());
    }
    return *store;
}

}  // namespace engine
