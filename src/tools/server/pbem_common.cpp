// What the play-by-e-mail commands share: the send lines, the folder of the
// turn files and the reset list.
#include "tools/server/pbem_commands.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "game/model/empire.h"

#include <cstdio>
#include <fmt/format.h>

namespace vastrel::server {

// Prints one line per file and flushes once at the end. An empty list prints nothing.
void printSendLines(std::span<net::WrittenTurnFile const> files, std::span<std::string const> playerNames) {
    for (net::WrittenTurnFile const& file : files) {
        std::string player;
        // The names may be fewer than the empires: an index past the end, or an empty name, leaves
        // the player part out.
        if (file.empire < playerNames.size() && !playerNames[file.empire].empty())
            player = ", player " + core::escapeControlCharacters(playerNames[file.empire]);
        // The index is widened to 64 bits before 1 is added, so the sum cannot wrap to 0 at the
        // top of a 32-bit range.
        std::string const line = fmt::format("Send {} to empire {}{}.\n",
                                             core::escapeControlCharacters(core::pathToUtf8(file.path)),
                                             std::uint64_t{file.empire} + 1, player);
        // Written by length and not as a format string, so a '%' in a path or name comes out as it
        // is.
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::fflush(stdout);
}

// With nothing given, "saves/a.gam" yields "saves"; a bare "a.gam" has no parent path and yields
// ".".
std::filesystem::path turnFilesFolder(std::string const& given, std::filesystem::path const& gamePath) {
    if (!given.empty()) return core::pathFromUtf8(given);
    if (gamePath.has_parent_path()) return gamePath.parent_path();
    return ".";
}

// "1,3," gives {0, 2}. Order and duplicates are kept, and whether such an empire exists is not
// checked here. An empty text is a valid empty list, but "," alone or "1,,2" fails on an empty
// piece.
core::Result<std::vector<std::uint32_t>, std::string> parseResetList(std::string const& text) {
    using Parsed = core::Result<std::vector<std::uint32_t>, std::string>;
    std::vector<std::uint32_t> empires;
    if (text.empty()) return Parsed::success(std::move(empires));
    std::string_view rest = text;
    // Just one trailing comma is dropped, so "1,," still leaves an empty last piece and fails.
    if (rest.back() == ',') rest.remove_suffix(1);
    while (true) {
        std::size_t const comma = rest.find(',');
        std::string_view const piece = rest.substr(0, comma);
        std::uint64_t number = 0;
        bool good = !piece.empty();
        for (char const c : piece) {
            if (c < '0' || c > '9') {
                good = false;
                break;
            }
            number = number * 10 + static_cast<std::uint64_t>(c - '0');
            // Tested after each digit: the number is at most UINT32_MAX before the next
            // multiplication by 10, so the 64-bit value cannot overflow however long the piece is.
            if (number > UINT32_MAX) {
                good = false;
                break;
            }
        }
        // 0 must be refused here, because the subtraction below would wrap it to the largest
        // index.
        if (!good || number == 0)
            return Parsed::failure(fmt::format("--reset-passwords: '{}' is not an empire number", piece));
        empires.push_back(static_cast<std::uint32_t>(number - 1));
        // Without a comma, substr(0, npos) has already taken the whole remainder, so this was the
        // last piece.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return Parsed::success(std::move(empires));
}

// Every value other than the human and computer constants falls to "neutral", including values
// that have no constant.
std::string_view empireKindName(std::uint8_t kind) {
    switch (kind) {
        case game::kEmpireHuman: return "human";
        case game::kEmpireComputer: return "computer";
        default: return "neutral";
    }
}

}  // namespace vastrel::server
