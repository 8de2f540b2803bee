/*
 * Keeps one parsed model library at a time and hands it on to the process-wide one. GameModelsIn
 * stores its last good read in Latest(), with the folder and text it came from. The first
 * GameModels() call moves that library out when its folder equals Folder(), and otherwise loads
 * the file itself.
 */
#include "game/assets/GameModels.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace game {

namespace {
std::string& Folder() {
#ifdef GEARGATE_DEFAULT_CONTENT_DIR
    static std::string folder = GEARGATE_DEFAULT_CONTENT_DIR;
#else
    static std::string folder = "content";
#endif
    return folder;
}

// The models last read by GameModelsIn, with the folder and the text they were read from.
struct Read {
    std::string folder;
    std::string text;
    std::unique_ptr<GameModelLibrary> models;
};
Read& Latest() {
    static Read read;
    return read;
}
}  // namespace

void SetGameModelsFolder(std::string folder) { Folder() = std::move(folder); }

const GameModelLibrary* GameModelsIn(const std::string& folder) {
    const std::string path = folder + "/models.json";
    std::optional<std::string> text = engine::ReadTextFile(path);
    Read& latest = Latest();
    // The whole text is compared, so an unchanged file costs a read but no parsing.
    if (text && latest.models && latest.folder == folder && latest.text == *text) return latest.models.get();
    auto models = std::make_unique<GameModelLibrary>();
    if (!text) {
        engine::Debug::LogError("models.json: cannot be read: no models are built");
        return nullptr;
    }
    // A failed load leaves latest untouched, so the previous good library stays cached.
    if (!models->Load(*text, "models.json")) return nullptr;
    latest = {folder, std::move(*text), std::move(models)};
    return latest.models.get();
}

const GameModelLibrary& GameModels() {
    static const GameModelLibrary library = [] {
        // The content check has usually just read them.
        Read& latest = Latest();
        if (latest.models && latest.folder == Folder()) {
            GameModelLibrary models = std::move(*latest.models);
            // Emptied so that GameModelsIn cannot match and return the moved-from library.
            latest = {};
            return models;
        }
        GameModelLibrary models;
        models.LoadFile(Folder() + "/models.json");
        return models;
    }();
    return library;
}

}  // namespace game
