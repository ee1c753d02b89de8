// The classic game's own mod sub-folder, as Path.txt and the classic-style
// command line name it.
#include "media/media_index.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/log.h"
#include "media/media_name.h"

#include <cstdint>
#include <utility>

namespace vastrel::client {

namespace {

std::string_view trimmed(std::string_view text, std::string_view strip) {
    std::size_t const first = text.find_first_not_of(strip);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(strip) - first + 1);
}

}  // namespace

std::string readPathTxtModFolder(std::string_view text) {
    constexpr std::string_view kPhrase = "using mod directory";
    while (true) {
        std::size_t const lineEnd = text.find('\n');
        std::string_view const line = text.substr(0, lineEnd);
        // The name rule lowers ASCII letters without moving a byte, so the
        // phrase is found at its place in the line itself.
        std::size_t const phrase = normalizeMediaName(line).find(kPhrase);
        std::size_t const colons = line.find("::");
        if (phrase != std::string_view::npos && colons != std::string_view::npos && colons > phrase) {
            std::string_view const value = trimmed(line.substr(colons + 2), "\t\r /\\");
            if (value.empty() || normalizeMediaName(value) == "none") return {};
            return std::string(value);
        }
        if (lineEnd == std::string_view::npos) return {};
        text.remove_prefix(lineEnd + 1);
    }
}

std::string classicModFolderArgument(std::span<std::string const> positional) {
    return positional.size() >= 4 ? positional[3] : std::string();
}

MediaFiles::MediaFiles(std::filesystem::path root) : root_(std::move(root)), files_(indexMediaFolder(root_)) {
    std::optional<std::filesystem::path> const pathTxt = lookup("Path.txt");
    if (!pathTxt) return;
    auto const bytes = core::readFileBytes(*pathTxt, core::kSmallFileLimit);
    if (!bytes) return;
    std::vector<std::uint8_t> const& content = bytes.value();
    modFolder_ = normalizeMediaName(
        readPathTxtModFolder(std::string_view(reinterpret_cast<char const*>(content.data()), content.size())));
    if (!modFolder_.empty()) core::logInfo("Mod folder from Path.txt: {}", core::escapeControlCharacters(modFolder_));
}

void MediaFiles::setModFolder(std::string_view folder) {
    // Unlike Path.txt's value, a carriage return here is part of the name.
    modFolder_ = normalizeMediaName(trimmed(folder, " \t/\\"));
    core::logInfo("Mod folder from the command line: {}",
                  modFolder_.empty() ? std::string("none") : core::escapeControlCharacters(modFolder_));
}

}  // namespace vastrel::client
