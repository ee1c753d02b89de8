#include "game/commands/checks/clean_name.h"

#include "core/format.h"
#include "core/utf8.h"

namespace vastrel::game {
namespace {

// C0 controls, DEL and the C1 controls: a terminal acts on every one.
bool isControl(char32_t c) noexcept { return c < 32 || (c >= 127 && c <= 0x9F); }

void trimSpaces(std::string& text) {
    std::size_t const first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    std::size_t const last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

}  // namespace

std::string cleanName(std::string_view text) { return cleanText(text, kCleanNameMaxBytes); }

std::string cleanText(std::string_view text, std::size_t maxBytes) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        core::DecodedCodePoint const decoded = core::decodeUtf8(text, pos);
        // Invalid sequences are dropped too: a name is cut on character
        // boundaries below and must stay readable wherever it is shown.
        if (decoded.valid && !isControl(decoded.value))
            kept.append(text.substr(pos, decoded.length));
        pos += decoded.length;
    }
    trimSpaces(kept);
    if (kept.size() > maxBytes) {
        std::size_t end = 0;
        for (std::size_t pos = 0; pos < kept.size();) {
            std::size_t const next = pos + core::decodeUtf8(kept, pos).length;
            if (next > maxBytes) break;
            end = pos = next;
        }
        kept.resize(end);
        // The cut may land just behind a space; a name never ends in one.
        trimSpaces(kept);
    }
    return kept;
}

std::optional<std::string> tooLong(std::string_view text, std::size_t maxBytes, std::string_view what) {
    if (text.size() <= maxBytes) return std::nullopt;
    return core::format("{} too long", what);
}

std::optional<std::string> nameTooLong(std::string_view text, std::string_view what) {
    return tooLong(text, kCleanNameMaxBytes, what);
}

}  // namespace vastrel::game
