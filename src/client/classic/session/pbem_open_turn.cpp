// Opening a turn for its empire: the engine checks the host's signature,
// the host key and the password and opens the view; the client then checks
// the view against the data set and the host's digest, keeps it, and says
// why the empire cannot play it when it cannot.
#include "client/classic/session/pbem_files.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "game/turn/turn_queries.h"
#include "net/secrets.h"

#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using Opened = core::Result<PbemTurn, std::string>;

// The typed texts go however the open ends.
class WipedOnExit {
public:
    // Keeps references, not copies: the caller's own strings are wiped, so both must outlive this
    // object.
    WipedOnExit(std::string& first, std::string& second) : first_(first), second_(second) {}
    // A copy would wipe the caller's texts at its own end, perhaps while they are still needed.
    WipedOnExit(WipedOnExit const&) = delete;
    WipedOnExit& operator=(WipedOnExit const&) = delete;
    ~WipedOnExit() {
        wipeText(first_);
        wipeText(second_);
    }

private:
    // The order matters: clear only sets the length to zero and may leave the characters in
    // memory, and a span taken after it would be empty, with nothing to overwrite.
    static void wipeText(std::string& text) noexcept {
        net::wipe(std::span<char>(text));
        text.clear();
    }
    std::string& first_;
    std::string& second_;
};

// The sign is tested before the cast, so a negative number is never used as a size. With a count
// of 3, the numbers 0 to 2 pass; with 0, none does.
bool inRange(std::int32_t empire, std::size_t count) noexcept {
    return empire >= 0 && static_cast<std::size_t>(empire) < count;
}

// An id outside the list gives "nobody", so the refusal text can be built without a check of its
// own.
std::string stateEmpireName(game::GameState const& state, game::EmpireId empire) {
    if (!inRange(empire.value, state.empires.size())) return "nobody";
    return state.empires[static_cast<std::size_t>(empire.value)].name;
}

// The empire whose player turn is under way; none between player turns.
game::EmpireId playerTurnUnderWay(game::GameState const& state) noexcept {
    if (state.player_turn.started == 0) return game::EmpireId::none();
    return game::playerTurnEmpire(state);
}

// A turn file given by its bare name, such as "g_01.turn", has an empty parent path; "." then
// names the current folder.
fs::path ordersFolderFor(fs::path const& turnFile, fs::path const& given) {
    if (!given.empty()) return given;
    fs::path folder = turnFile.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

Opened openForEmpire(OpenedTurnFile& opened, std::int32_t empire, std::string& password, fs::path const& ordersFolder,
                     std::string& newPassword, TurnOpenOptions const& options) {
    // Stands before the first return, so that each way out below wipes both texts, the early
    // refusals included.
    WipedOnExit const typed(password, newPassword);
    std::vector<std::string> const& names = opened.header.empireNames;
    if (!inRange(empire, names.size())) return Opened::failure("No such empire in this game.");
    // Another empire's file is refused here by the plain header, before the password is used at
    // all.
    if (empire != opened.fileEmpire) {
        std::string const& fileName = inRange(opened.fileEmpire, names.size())
                                          ? names[static_cast<std::size_t>(opened.fileEmpire)]
                                          : std::string("nobody");
        return Opened::failure(core::format("This turn file is {}'s, not {}'s. Ask the host for your own.", fileName,
                                            names[static_cast<std::size_t>(empire)]));
    }

    net::OpenTurnOptions engineOptions;
    engineOptions.trustChangedHostKey = options.trustNewKey;
    engineOptions.revealOldPassword = options.revealOldPassword;
    fs::path const known = options.knownHostsPath.empty() ? knownHostsPath() : options.knownHostsPath;
    // The engine takes the whole turn file, as decoded from the disk. Its failure text goes to the
    // player unchanged, and `opened` is untouched until the view has also passed the two checks
    // below.
    auto turn = net::openTurnFileForPlayer(opened.turnFile, known, password, newPassword, engineOptions);
    if (!turn.ok()) return Opened::failure(turn.error());
    net::OpenedTurn& unsealed = turn.value();

    auto decoded = game::decodeGameState(unsealed.viewState, opened.dataSet);
    if (!decoded.ok()) return Opened::failure("The turn file is damaged: " + decoded.error());
    // The digest is computed anew from the decoded state, so a view that decodes without error but
    // differs from what the host recorded is still refused.
    if (game::stateDigest(decoded.value()) != unsealed.viewDigest) {
        return Opened::failure("The turn file is damaged: its game does not match its checksum.");
    }
    // Kept before the checks on the game, so a turn refused as over, destroyed or another empire's
    // still leaves its view and digest with the caller. A failure further up leaves both as they
    // were.
    opened.state = std::move(decoded).value();
    opened.digest = unsealed.viewDigest;

    game::GameState const& state = opened.state;
    if (state.game_over != 0) return Opened::failure("The game is over.");
    // The number was checked against the header's names; the state has a list of its own, which
    // must be checked before it is indexed.
    if (!inRange(empire, state.empires.size())) return Opened::failure("No such empire in this game.");
    game::Empire const& own = state.empires[static_cast<std::size_t>(empire)];
    if (!own.isAlive()) return Opened::failure(core::format("{} has been destroyed.", own.name));
    if (!own.isHuman()) return Opened::failure(core::format("{} is played by the computer.", own.name));
    // In a simultaneous game every empire gives orders for the same turn, so nobody has to wait.
    // Otherwise only the empire whose player turn is under way goes on: with empire 0 at play,
    // empire 2 is refused and told the name of empire 0.
    if (!state.options.simultaneous) {
        game::EmpireId const whose = playerTurnUnderWay(state);
        if (whose.value != empire) {
            return Opened::failure(
                core::format("It is {}'s turn, not {}'s. Wait for the turn file the host sends for your turn.",
                             stateEmpireName(state, whose), own.name));
        }
    }

    PbemTurn made;
    made.turnFilePath = opened.path;
    made.ordersFolder = ordersFolderFor(opened.path, ordersFolder);
    made.header = opened.header;
    made.empire = empire;
    // The turn and the turn-based mark come from the checked state, not from the header or the
    // file's own mark. The digest goes along because the orders file and the draft both carry it.
    made.turn = state.turn;
    made.passwordKey = std::move(unsealed.passwordKey);
    made.oldPasswordForm = unsealed.oldPasswordHash;
    made.hostBoxKey = opened.turnFile.hostBoxKey;
    made.turnBased = !state.options.simultaneous;
    made.digest = opened.digest;
    // Moving a PbemTurn wipes the old password form in the source, so `made` keeps no copy of it.
    return Opened::success(std::move(made));
}

}  // namespace

Opened openTurnForEmpire(OpenedTurnFile& opened, std::int32_t empire, std::string& password,
                         fs::path const& ordersFolder, std::string& newPassword, TurnOpenOptions const& options) {
    // Both typed texts are already wiped when this returns, so the log lines below are written
    // without them.
    Opened turn = openForEmpire(opened, empire, password, ordersFolder, newPassword, options);
    std::string const path = core::pathToUtf8(opened.path);
    // Numbered from 1, as the screens, the turn files and the host number them.
    std::int64_t const shown = std::int64_t{empire} + 1;
    // The names and reasons may hold text from the file, so control characters are escaped before
    // they reach the log. The empire is widened to 64 bits before 1 is added, since it may be a
    // number that was refused and the sum must not overflow.
    if (turn.ok()) {
        core::logInfo("Play by e-mail: opened the turn file {} of '{}', turn {}, for empire {}", path,
                      core::escapeControlCharacters(opened.header.gameName), turn.value().turn, shown);
    } else {
        core::logWarn("Play by e-mail: the turn file {} is refused for empire {}: {}", path, shown,
                      core::escapeControlCharacters(turn.error()));
    }
    return turn;
}

}  // namespace vastrel::client::classic
