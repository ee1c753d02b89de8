/*
 * Turns a race's design name file into a list of names. The session overload finds the race's file
 * name and the game files, the other overload locates and reads the file, and decodeDesignNames
 * splits the text and passes each line to appendDesignName. A failed lookup ends with an empty
 * list; only a failed read is reported through the error flag.
 */
#include "client/classic/windows/ships/create_design_names.h"

#include "client/classic/session/classic_session.h"
#include "game/ai/data/ai_files.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "media/cp1252.h"
#include "ruleset/game_files.h"

namespace vastrel::client::classic {
namespace {

constexpr std::string_view kFolder = "Dsgnname";

[[nodiscard]] bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

}  // namespace

void appendDesignName(std::vector<std::string>& names, std::string_view line) {
    std::string name;
    name.reserve(line.size());
    // CRs go first, so that blanks standing before a CR at the line's end are trimmed too.
    for (char const c : line)
        if (c != '\r') name.push_back(c);
    std::size_t first = 0;
    while (first < name.size() && isBlank(name[first])) ++first;
    // Stopping at first leaves an empty range for a line of blanks alone, which is then not added.
    // Blanks inside a name stay.
    std::size_t last = name.size();
    while (last > first && isBlank(name[last - 1])) --last;
    if (last > first) names.push_back(name.substr(first, last - first));
}

std::vector<std::string> decodeDesignNames(std::span<std::uint8_t const> bytes) {
    std::string const text = client::cp1252ToUtf8(bytes);
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Without a closing LF the last line runs to the end of the text, and start then passes
        // the size, which ends the loop. For "A\nB" the lines are 0 to 1 and 2 to 3.
        if (end == std::string::npos) end = text.size();
        appendDesignName(names, std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char const c : name) {
        // The unsigned cast matters where char is signed: bytes from 0x80 up would otherwise be
        // negative, fall below 0x20 and refuse accented names.
        auto const byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::vector<std::string> loadDesignNames(ruleset::GameFiles const* files, std::string_view fileName, bool* error,
                                         std::uint64_t limit) {
    if (files == nullptr || !isPlainFileName(fileName)) return {};
    std::string const folder = game::ai::findGameEntry(*files, "", kFolder, true, true);
    if (folder.empty()) return {};
    std::string const path = game::ai::findGameEntry(*files, folder, fileName, false, false);
    if (path.empty()) return {};
    std::optional<std::filesystem::path> const found = files->findGameFile(path);
    if (!found) return {};
    BytesResult const read = readFileBytes(*found, limit);
    // The file was found but not read, the one case that sets the flag; the flag is never cleared
    // here, so the caller sets it to false beforehand.
    if (!read) {
        if (error != nullptr) *error = true;
        return {};
    }
    return decodeDesignNames(read.value());
}

std::vector<std::string> loadDesignNames(ClassicSession const& session, bool* error) {
    game::Empire const* const empire = session.state.findEmpire(session.empire);
    if (empire == nullptr || session.rules == nullptr) return {};
    return loadDesignNames(session.rules->gameFiles.get(), empire->race.design_name_file, error);
}

}  // namespace vastrel::client::classic
