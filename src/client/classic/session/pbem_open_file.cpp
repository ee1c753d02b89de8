// Opening a turn file in the client: what the file is, whether it belongs
// to the data set and mods in use, and the choices and trust the player
// sees before typing a password.
#include "client/classic/session/pbem_files.h"

#include "client/classic/session/header_checks.h"
#include "client/settings/user_paths.h"
#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/codec/container.h"
#include "game/rules/rules.h"
#include "net/known_hosts.h"
#include "net/legacy_password.h"

#include <limits>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using Opened = core::Result<OpenedTurnFile, std::string>;

// Puts the separator before every text but the first, so "a" and "b" give "a; b", one text stands
// alone and an empty list gives an empty string.
std::string joined(std::vector<std::string> const& texts) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) text += (i == 0 ? "" : "; ") + texts[i];
    return text;
}

// The file stores the number unsigned. A value above 2147483647 has no place in the signed type
// and becomes -1, which readTurnFile then refuses as no empire of the game.
std::int32_t empireOfFile(std::uint32_t empire) noexcept {
    if (empire > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return -1;
    return static_cast<std::int32_t>(empire);
}

// The player sees the file's name before the reason, which the readers give
// in lower case ("the player turn file (.turn) is corrupt: ...") or after
// the whole path.
std::string refusedFile(std::string_view verb, fs::path const& path, std::string_view reason) {
    // Takes the full path off the front of the reason, so that it is not told twice: for
    // "mail/g_01.turn", the reason "mail/g_01.turn: too large" becomes "Cannot read g_01.turn: too
    // large". A reason that starts otherwise is kept whole.
    std::string const whole = core::pathToUtf8(path) + ": ";
    if (reason.starts_with(whole)) reason.remove_prefix(whole.size());
    return core::format("Cannot {} {}: {}", verb, core::pathToUtf8(path.filename()), reason);
}

// Each check returns at its first failure, so the player reads one reason, and a file that fails
// several checks is answered by the earliest. Nothing of a refused file reaches the caller but the
// text.
Opened readTurnFile(game::Rules const& rules, fs::path const& path) {
    auto read = core::readFileBytes(path, core::kLargeFileLimit);
    if (!read.ok()) return Opened::failure(refusedFile("read", path, read.error()));
    std::vector<std::uint8_t> const& bytes = read.value();

    // Only whether the container opens as a saved game matters here; its contents are dropped.
    // This comes before the turn file's decoding so that a player who picked the wrong kind of
    // file is told which one to open, not that the file is corrupt.
    if (game::openContainer(std::span<std::uint8_t const>(bytes), game::kSavedGameMagic, game::kSavedGameKind).ok()) {
        return Opened::failure(
            "This is a host's game file, with the whole game in it. The host sends each player a turn file of "
            "their own (<game>_<NN>.turn): open that one.");
    }

    auto decoded = net::decodeTurnFile(bytes);
    if (!decoded.ok()) return Opened::failure(refusedFile("open", path, decoded.error()));

    OpenedTurnFile opened;
    opened.path = path;
    opened.turnFile = std::move(decoded).value();
    // Header, empire, verifier and the turn-based mark are copies: turnFile must stay whole,
    // because the host key check and the opening of the turn read it again later.
    opened.header = opened.turnFile.header;
    opened.fileEmpire = empireOfFile(opened.turnFile.empire);
    opened.turnBased = opened.turnFile.turnBased;
    opened.fileEmpireVerifier = opened.turnFile.verifier;
    // Taken from the rules in use now, since openForEmpire gets no rules and decodes the view
    // against these sizes.
    opened.dataSet = rules.dataSetSizes();

    // An empty list means the mods agree. Mods are compared before the data set, so a file that
    // differs in both gets the text about mods, which the player can act on in the Mods window.
    std::vector<std::string> const differences = rules.modDifferences(opened.header.mods, "the game");
    if (!differences.empty()) {
        return Opened::failure(core::format(
            "The game was played with other mods than the ones in use (choose them in the main menu's Mods "
            "window): {}.",
            joined(differences)));
    }

    if (!headerMatchesRules(opened.header, rules)) return Opened::failure(dataSetMismatchText(opened.header, rules));

    // With four empire names, 0 to 3 pass, and -1 from empireOfFile is refused. After this,
    // fileEmpire is a valid index into the header's names for as long as the caller leaves both
    // alone.
    if (opened.fileEmpire < 0 || static_cast<std::size_t>(opened.fileEmpire) >= opened.header.empireNames.size()) {
        return Opened::failure("The turn file is damaged: it names no empire of the game.");
    }
    return Opened::success(std::move(opened));
}

// Files that come by e-mail pile up in one folder under names of their own
// ("Gold_Rush_01 (2).turn"): the newest turn of this game and empire among
// them, when it is later than the opened file's.
std::optional<NewerTurnFile> newerTurnFile(OpenedTurnFile const& opened) {
    // A game id of 0 is not used to match files, so such a file is never reported as old.
    if (opened.header.gameId == 0) return std::nullopt;
    fs::path const folder = opened.path.has_parent_path() ? opened.path.parent_path() : fs::path(".");
    std::error_code ignored;
    std::optional<NewerTurnFile> newest;
    for (fs::path const& other : listTurnFiles(folder)) {
        // Skips the opened file itself, also when the list reaches it by another path. Should the
        // comparison fail, the file is only read again: its turn is not later than its own, so it
        // cannot be chosen.
        if (fs::equivalent(other, opened.path, ignored)) continue;
        auto read = net::readTurnFile(other);
        // Whatever else lies in the folder must not hinder the opening, so files that cannot be
        // read are passed over.
        if (!read.ok()) continue;
        net::TurnFile const& file = read.value();
        if (file.header.gameId != opened.header.gameId || file.empire != opened.turnFile.empire) continue;
        // The bar starts at the opened turn and rises with each find: opened at turn 5 beside
        // files of turns 6, 8 and 7, the result is 8. As the comparison is strict, the most
        // recently written of two files of the same turn wins, because listTurnFiles gives it
        // first.
        std::int32_t const newestTurn = newest ? newest->turn : opened.header.turn;
        if (file.header.turn > newestTurn) newest = NewerTurnFile{other, file.header.turn};
    }
    return newest;
}

}  // namespace

std::string oldTurnFileText(OpenedTurnFile const& opened) {
    if (!opened.newer) return {};
    return core::format("This turn file is old: it is of turn {}, and {} beside it is of turn {}. The host has most "
                        "likely played this turn already: open the newer file.",
                        opened.header.turn, core::pathToUtf8(opened.newer->path.filename()), opened.newer->turn);
}

// The search for a newer file runs only once this one has passed its checks, as it needs the game
// id and the folder. A newer file is noted and logged but does not refuse the opening; the caller
// decides what to do with it.
Opened openTurnFile(game::Rules const& rules, fs::path const& path) {
    Opened read = readTurnFile(rules, path);
    if (!read.ok()) {
        // A file's own texts may be part of the reason.
        core::logWarn("Play by e-mail: the turn file {} is refused: {}", core::pathToUtf8(path),
                      core::escapeControlCharacters(read.error()));
        return read;
    }
    read.value().newer = newerTurnFile(read.value());
    if (read.value().newer) core::logWarn("Play by e-mail: {}", core::escapeControlCharacters(oldTurnFileText(read.value())));
    return read;
}

std::int32_t turnEmpire(OpenedTurnFile const& opened) noexcept { return opened.turnBased ? opened.fileEmpire : -1; }

// The index is the position in the header's names, the same number openTurnForEmpire takes. The
// list of players may be shorter than that of empires: with three empires and two players, the
// third choice keeps an empty playerName.
std::vector<EmpireChoice> empireChoices(OpenedTurnFile const& opened) {
    std::vector<std::string> const& empires = opened.header.empireNames;
    std::vector<std::string> const& players = opened.header.playerNames;
    std::vector<EmpireChoice> choices;
    choices.reserve(empires.size());
    for (std::size_t i = 0; i < empires.size(); ++i) {
        EmpireChoice& choice = choices.emplace_back();
        choice.index = static_cast<std::int32_t>(i);
        choice.empireName = empires[i];
        if (i < players.size()) choice.playerName = players[i];
        choice.isFileEmpire = choice.index == opened.fileEmpire;
    }
    return choices;
}

// Needs only the verifier copied from the file, so it can be asked before a password is typed.
bool hasLegacyPassword(OpenedTurnFile const& opened) noexcept {
    return net::isLegacyPasswordHash(opened.fileEmpireVerifier);
}

fs::path knownHostsPath() { return userFolder() / net::kKnownHostsFileName; }

// An empty path falls back to the same file as in openTurnForEmpire, so the trust shown to the
// player and the trust checked at opening rest on the same record.
HostKeyTrust hostKeyTrust(OpenedTurnFile const& opened, fs::path const& knownHosts) {
    return net::checkTurnFileHost(opened.turnFile, knownHosts.empty() ? knownHostsPath() : knownHosts);
}

}  // namespace vastrel::client::classic
