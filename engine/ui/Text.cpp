/*
 * Cuts a label's string into runs of plain text and inline sprites. SplitRuns tries ParseSpriteTag
 * at each '<' and gathers everything else until a sprite or the end closes the run.
 */
#include "engine/ui/Text.h"

#include <cctype>

namespace engine {
namespace {

// Reads a sprite tag starting at text[pos] == '<'; the index, or -1 when it is no such tag.
int ParseSpriteTag(std::string_view text, size_t pos, size_t& end) {
    size_t i = pos + 1;
    auto skipSpaces = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    auto take = [&](std::string_view word) {
        if (text.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    };
    if (!take("sprite")) return -1;
    skipSpaces();
    if (take("index")) skipSpaces();
    if (!take("=")) return -1;
    skipSpaces();
    const char quote = i < text.size() && (text[i] == '"' || text[i] == '\'') ? text[i] : 0;
    if (quote) ++i;
    int index = 0;
    size_t digits = 0;
    // Six digits at most keep the index within int; a seventh is left unread, fails the closing
    // test and leaves the tag as text.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 6; ++i, ++digits)
        index = index * 10 + (text[i] - '0');
    if (digits == 0) return -1;
    if (quote && !take(std::string_view(&quote, 1))) return -1;
    skipSpaces();
    if (!take(">")) return -1;
    end = i;
    return index;
}

}  // namespace

std::vector<TextRun> Text::SplitRuns(std::string_view text) {
    std::vector<TextRun> runs;
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = 0;
        const int index = text[i] == '<' ? ParseSpriteTag(text, i, end) : -1;
        if (index < 0) {
            // A failed tag gives up only its '<', so "<<sprite=3>" still yields "<" and then
            // sprite 3.
            pending += text[i++];
            continue;
        }
        if (!pending.empty()) runs.push_back({std::move(pending), -1});
        // A moved-from string has unspecified contents, so it is emptied before reuse.
        pending.clear();
        runs.push_back({{}, index});
        i = end;
    }
    if (!pending.empty()) runs.push_back({std::move(pending), -1});
    return runs;
}

}  // namespace engine
