#pragma once
// The browser's store: the page origin's localStorage. Every value lives in one item,
// "geargate.prefs", one line per key (a JSON array of the key and its value as text: "i:42",
// "f:0.5", "s:any text") under a first line naming the format. Each change, and each batch
// whole, is one setItem of that item, so the storage holds the state before or after it and
// never part of it. A line that cannot be read is dropped alone, with one console line.
//
// Earlier builds kept one item per key, "geargate/KEY"; a store without the one item is read
// from those, written as the one item and then cleared of them.
//
// Storage belongs to the origin, port included.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace engine {

// What the store needs of localStorage. Text that is not well-formed UTF-16 (a lone
// surrogate) reaches Read with U+0001 in place of each bad code unit, which no line of this
// store holds, so that the line or item it is in fails to read on its own.
class WebStorage {
public:
    virtual ~WebStorage() = default;
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    // False when the browser refuses (the origin's storage is full).
    virtual bool Write(const std::string& key, const std::string& text) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() = 0;
};

class WebPrefStore final : public PrefStore {
public:
    static constexpr std::string_view kItem = "geargate.prefs";
    static constexpr std::string_view kHeader = "geargate prefs 2";
    // The item per key of earlier builds.
    static constexpr std::string_view kPrefix = "geargate/";

#ifdef __EMSCRIPTEN__
    // The store over this origin's localStorage; null with one line in error when the browser
    // gives no storage (some private modes, pages opened from a file).
    static std::unique_ptr<WebPrefStore> Open(std::string& error);
#endif
    // The store over storage, loading what it holds (and moving an earlier build's items
    // into the one item).
    static std::unique_ptr<WebPrefStore> Open(std::unique_ptr<WebStorage> storage);
    // The store over a storage of its own holding items of (storage key, text), as the browser
    // would hold them: for tests and fuzzing.
    static std::unique_ptr<WebPrefStore> FromItems(
        const std::vector<std::pair<std::string, std::string>>& items);

    static std::string Encode(const PrefValue& value);
    // Null for text this store did not write.
    static std::optional<PrefValue> Decode(std::string_view text);

    std::string Source() const override { return "the browser's storage"; }
    // Sets aside room for a change before it is made: false, with one console line and a
    // problem for the player, when the storage is too full for it.
    bool CanSave() override;
    std::string SaveProblem() override { return problem_.empty() ? refusal_ : problem_; }

    // From now on nothing is written: another tab has the game.
    void StopWriting() { stopped_ = true; }

protected:
    bool PersistSet(std::string_view key, const PrefValue& value) override;
    bool PersistDelete(std::string_view key) override;
    bool PersistDeleteAll() override;
    bool PersistBatch(const std::vector<PrefChange>& changes) override;

private:
    explicit WebPrefStore(std::unique_ptr<WebStorage> storage) : storage_(std::move(storage)) {}
    void LoadItem(const std::string& text);
    void LoadEarlierItems();
    // Writes lines as the one item; on success they are what the storage holds.
    bool WriteLines(std::map<std::string, std::string> lines);
    void Refused(std::string_view what);
    bool HasRoom();

    std::unique_ptr<WebStorage> storage_;
    // Key to encoded value, as the storage holds them.
    std::map<std::string, std::string> lines_;
    std::string problem_;  // writes are failing
    std::string refusal_;  // a purchase was refused; stays until there is room again
    bool stopped_ = false;
};

}  // namespace engine
