#pragma once
// The persistent key-value preference store behind Preferences.
//
// Values are kept in memory and every change is handed to the backend before the setter
// returns, so reads never touch the disk and cannot fail. Keys are case-sensitive. A key
// holds one value of one type; a read of another type returns the default.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };
// The variant's index is the PrefType.
using PrefValue = std::variant<int, float, std::string>;

PrefType TypeOf(const PrefValue& value);
// "int", "float" or "string": the names the automation protocol uses.
const char* PrefTypeName(PrefType type);
std::optional<PrefType> ParsePrefType(std::string_view name);

struct PrefEntry {
    std::string key;
    PrefValue value;
};

class PrefRules;

// One change of a batch: a value to set, or nothing to delete the key.
struct PrefChange {
    std::string key;
    std::optional<PrefValue> value;
};

class PrefStore {
public:
    PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    virtual ~PrefStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::optional<PrefValue> Get(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // Each change is persisted on its own. False when the backend could not persist it (a
    // console line says why); the value still reads back for the rest of the run.
    bool SetInt(std::string_view key, int value) { return Set(key, PrefValue{value}); }
    bool SetFloat(std::string_view key, float value) { return Set(key, PrefValue{value}); }
    bool SetString(std::string_view key, std::string_view value) {
        return Set(key, PrefValue{std::string(value)});
    }
    bool Set(std::string_view key, PrefValue value);
    // Deleting an absent key succeeds.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every key with its value, ordered by key.
    std::vector<PrefEntry> Entries() const;

    // From now on every value entering the store must fit rules (null: no rules). Values
    // already held that do not fit are dropped from memory, each with one console line, so
    // they read as absent; the backend keeps them until the key is written.
    void UseRules(std::shared_ptr<const PrefRules> rules);

    // Changes made between BeginBatch and CommitBatch reach the backend together, all or
    // none, at CommitBatch (for values that must change together, such as money and what it
    // bought). They read back at once. Batches nest; the outermost commit persists. False
    // when the backend could not persist them.
    void BeginBatch() { ++batchDepth_; }
    bool CommitBatch();

    // Where the values come from, for console lines: a file, the browser's storage, memory.
    virtual std::string Source() const { return "the memory store"; }

    // Whether a change made now can be kept: false, with one console line and a problem for
    // the player, when the backend would refuse it (the browser's storage is full). Asked
    // before a purchase, so that nothing is paid for that could not be saved.
    virtual bool CanSave() { return true; }
    // What the player should be told about saving now, empty while all is well. Main thread,
    // once a frame: a backend may log here what its own thread found.
    virtual std::string SaveProblem() { return {}; }
    // Changes when the same problem happens again (a second purchase refused), for the player
    // to be told again.
    unsigned SaveProblemCount() const { return problemCount_; }

protected:
    // Called before the in-memory value changes; false when the change was not persisted.
    virtual bool PersistSet(std::string_view key, const PrefValue& value) = 0;
    virtual bool PersistDelete(std::string_view key) = 0;
    virtual bool PersistDeleteAll() = 0;
    // The changes in one transaction; the default persists them one by one, which is as
    // good for backends whose writes cannot be cut between two calls.
    virtual bool PersistBatch(const std::vector<PrefChange>& changes);

    void CountProblem() { ++problemCount_; }
    // For backends that load their values when they open.
    void Load(std::string key, PrefValue value) { values_[std::move(key)] = std::move(value); }

private:
    std::map<std::string, PrefValue, std::less<>> values_;
    std::shared_ptr<const PrefRules> rules_;
    int batchDepth_ = 0;
    std::vector<PrefChange> pending_;
    unsigned problemCount_ = 0;
};

}  // namespace engine
