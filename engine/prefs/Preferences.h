#pragma once
// The preference store the game calls. Forwards to the store installed for this run; before
// any Install it uses a fresh memory store.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace engine {

class Preferences {
public:
    // Makes store the one every later call uses and returns the previous one (null when
    // none was in use). After installing null the next call starts a fresh memory store.
    static std::unique_ptr<PrefStore> Install(std::unique_ptr<PrefStore> store);
    static PrefStore& Store();
    // The rules for the installed store and every store installed later (PrefStore::UseRules).
    static void UseRules(std::shared_ptr<const PrefRules> rules);

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }

    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
};

// Installs a store for as long as it lives; at its end the store is closed (a file store folds
// its log back into the file) and the store installed before it is back, on every way out.
class ScopedPrefStore {
public:
    explicit ScopedPrefStore(std::unique_ptr<PrefStore> store)
        : previous_(Preferences::Install(std::move(store))) {}
    ~ScopedPrefStore() { Preferences::Install(std::move(previous_)); }
    ScopedPrefStore(const ScopedPrefStore&) = delete;
    ScopedPrefStore& operator=(const ScopedPrefStore&) = delete;

private:
    std::unique_ptr<PrefStore> previous_;
};

// Every change made while it lives reaches the installed store's backend in one transaction
// when it ends. The store must stay installed meanwhile.
class PrefBatch {
public:
    PrefBatch() : store_(Preferences::Store()) { store_.BeginBatch(); }
    ~PrefBatch() { store_.CommitBatch(); }
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

private:
    PrefStore& store_;
};

}  // namespace engine
