/*
 * Holds preferences in an ordered map and mirrors changes to a backend through the virtual Persist
 * methods. Set checks the rules, then persists or queues the change, and only then updates the
 * map, so a refused value touches neither. Inside a batch, changes collect in pending_ until the
 * outermost CommitBatch passes them to PersistBatch. Reads use the map alone.
 */
#include "engine/prefs/PrefStore.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefRules.h"

namespace engine {

// Relies on PrefType listing its values in the order of the variant's alternatives; reordering one
// without the other would mislabel values.
PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

std::optional<PrefType> ParsePrefType(std::string_view name) {
    if (name == "int") return PrefType::Int;
    if (name == "float") return PrefType::Float;
    if (name == "string") return PrefType::String;
    return std::nullopt;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

std::optional<PrefValue> PrefStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Inside a batch the result is true once the rules accept the value; a backend failure then shows
// only in CommitBatch's result. The queue takes a copy of the value because the map update below
// moves from it.
bool PrefStore::Set(std::string_view key, PrefValue value) {
    if (rules_)
        if (auto problem = rules_->Problem(key, value)) {
            Debug::LogError(fmt::format("The preference {} was not set to {}: {}; it keeps its value", key,
                                        DescribePrefValue(value), *problem));
            return false;
        }
    bool persisted = true;
    if (batchDepth_ > 0)
        pending_.push_back({std::string(key), value});
    else
        persisted = PersistSet(key, value);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    return persisted;
}

bool PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    bool persisted = true;
    if (batchDepth_ > 0)
        pending_.push_back({std::string(key), std::nullopt});
    else
        persisted = PersistDelete(key);
    // Erased last, since key may view the string held in this very entry.
    values_.erase(it);
    return persisted;
}

// Queued changes are dropped because the wipe covers them; the wipe itself goes to the backend at
// once, even inside a batch.
bool PrefStore::DeleteAll() {
    pending_.clear();
    const bool persisted = PersistDeleteAll();
    values_.clear();
    return persisted;
}

std::vector<PrefEntry> PrefStore::Entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

void PrefStore::UseRules(std::shared_ptr<const PrefRules> rules) {
    rules_ = std::move(rules);
    if (!rules_) return;
    for (auto it = values_.begin(); it != values_.end();) {
        if (auto problem = rules_->Problem(it->first, it->second)) {
            Debug::LogError(fmt::format("The preference {} in {} holds {}, {}; it reads as its default",
                                        it->first, Source(), DescribePrefValue(it->second), *problem));
            it = values_.erase(it);
        } else {
            ++it;
        }
    }
}

bool PrefStore::CommitBatch() {
    // At depth 2 the inner commit lowers the count to 1 and returns true with nothing written. A
    // commit without a begin also returns true and leaves the count at 0.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
    std::vector<PrefChange> changes;
    // Emptied before persisting, so a failed batch is not sent again with the next one.
    changes.swap(pending_);
    return changes.empty() || PersistBatch(changes);
}

bool PrefStore::PersistBatch(const std::vector<PrefChange>& changes) {
    bool persisted = true;
    // The persist call stands left of &&, so later changes are still tried after one fails.
    for (const PrefChange& change : changes)
        persisted =
            (change.value ? PersistSet(change.key, *change.value) : PersistDelete(change.key)) && persisted;
    return persisted;
}

}  // namespace engine
