#pragma once
// The browser's store: the page origin's localStorage, one item per key under "geargate/KEY"
// holding the type and the value as text ("i:42", "f:0.5", "s:any text"). localStorage writes
// are synchronous, so every change is kept before the setter returns and survives a reload or
// a closed tab. Storage belongs to the origin, port included. A batch's items are set one after
// another in the same call, which a closing tab cannot cut, so they stay together.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace engine {

class WebPrefStore final : public PrefStore {
public:
    static constexpr std::string_view kPrefix = "geargate/";

#ifdef __EMSCRIPTEN__
    // The store over this origin's localStorage; null with one line in error when the browser
    // gives no storage (some private modes, pages opened from a file).
    static std::unique_ptr<WebPrefStore> Open(std::string& error);
#endif

    static std::string Encode(const PrefValue& value);
    // Null for text this store did not write.
    static std::optional<PrefValue> Decode(std::string_view text);

    // A store holding what the storage held: items of (storage key, text). Items without the
    // prefix belong to someone else and are skipped; a value that does not decode logs one line
    // naming the key and is left out (and left in the storage until the key is written).
    static std::unique_ptr<WebPrefStore> FromItems(
        const std::vector<std::pair<std::string, std::string>>& items);

    std::string Source() const override { return "the browser's storage"; }

protected:
    bool PersistSet(std::string_view key, const PrefValue& value) override;
    bool PersistDelete(std::string_view key) override;
    bool PersistDeleteAll() override;

private:
    WebPrefStore() = default;
};

}  // namespace engine
