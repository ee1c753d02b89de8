// pbem orders: what a player's game does with a turn file, from the
// console: open it for the player and write an empty orders file.
#include "tools/server/pbem_commands.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "game/turn/turn_queries.h"
#include "net/known_hosts.h"
#include "net/legacy_password.h"
#include "net/secrets.h"
#include "pbem/open_turn.h"
#include "pbem/orders_file.h"
#include "pbem/turn_file.h"
#include "tools/server/console.h"
#include "tools/server/options.h"
#include "tools/server/server.h"
#include "tools/server/usage.h"

#include <cstdio>
#include <fmt/format.h>

namespace vastrel::server {

namespace {

// --game is accepted as another name for --turn; pbemOrders falls back to it when --turn is
// absent.
constexpr std::string_view kValues[] = {"turn", "game", "out"};
constexpr std::string_view kFlags[] = {"password", "new-password", "trust-new-host-key", "confirm-old-password",
                                       "help"};

// Texts of a turn file reach the console escaped.
void refuse(std::string const& text) { printError(core::escapeControlCharacters(text)); }

// Any outcome other than unknown or trusted is worded as a changed key that is now accepted. That
// fits only after the file has been opened successfully, which is when pbemOrders calls this.
std::string trustLine(int outcome, std::string const& fingerprint) {
    switch (outcome) {
        case net::kHostUnknown:
            return fmt::format("First turn file of this game: the host key {} is trusted from now on. Check it "
                               "against the one the host sees.",
                               fingerprint);
        case net::kHostTrusted: return fmt::format("The host key {} is the one trusted for this game.", fingerprint);
        default: return fmt::format("The new host key {} is trusted for this game from now on.", fingerprint);
    }
}

// Wipes both passwords on every way out of pbemOrders, early returns included. They stay empty
// when their flags are not given.
struct WipedPasswords {
    std::string password;
    std::string newPassword;
    ~WipedPasswords() {
        net::wipe(password);
        net::wipe(newPassword);
    }
};

}  // namespace

// Checks and opens the turn file, compares the game inside with its digest, then writes orders
// that name only the empire and the turn. A wrong command line ends with kExitCannotStart, a file
// that cannot be used with kExitFailed.
int pbemOrders(std::span<std::string const> arguments) {
    ParsedOptions const parsed = parseOptions(arguments, kValues, kFlags);
    if (!parsed) {
        printError(parsed.error());
        return kExitCannotStart;
    }
    Options const& options = parsed.value();
    if (hasOption(options, "help")) {
        printUsage();
        return kExitDone;
    }
    std::string const turnText = optionText(options, "turn", optionText(options, "game", ""));
    // Tests whether an option was given and not whether its text is empty; an empty path is left
    // for the reading below to report.
    if (!hasOption(options, "turn") && !hasOption(options, "game")) {
        printError("pbem orders needs --turn=FILE.turn (the player's turn file)");
        return kExitCannotStart;
    }
    auto read = net::readTurnFile(core::pathFromUtf8(turnText));
    if (!read) {
        refuse(read.error() + " (pbem orders needs the player's turn file)");
        return kExitFailed;
    }
    net::TurnFile const& file = read.value();
    std::filesystem::path const knownHosts = core::userFolder() / net::kKnownHostsFileName;
    // Kept for its fingerprint, which the trust line shows later. The outcome in that line comes
    // from opening the file, not from this check.
    net::HostTrust const trust = net::checkTurnFileHost(file, knownHosts);

    net::OpenTurnOptions open;
    // Both flags stand for consent that the player has to give explicitly, so they are off unless
    // named on the command line.
    open.trustChangedHostKey = hasOption(options, "trust-new-host-key");
    open.revealOldPassword = hasOption(options, "confirm-old-password");
    // Tested before any password is read, so the player is not asked for one only to be turned
    // away.
    if (net::isLegacyPasswordHash(file.verifier) && !hasOption(options, "new-password")) {
        printError("this game was made by Vastrel 0.6: give a --new-password for this empire");
        return kExitCannotStart;
    }
    WipedPasswords passwords;
    // The current password is read first and the new one second. Anyone feeding both through a
    // script depends on this order.
    if (hasOption(options, "password")) passwords.password = readPassword();
    if (hasOption(options, "new-password")) passwords.newPassword = readPassword();

    auto opened = net::openTurnFileForPlayer(file, knownHosts, passwords.password, passwords.newPassword, open);
    if (!opened) {
        refuse(opened.error());
        return kExitFailed;
    }
    net::OpenedTurn const& turn = opened.value();
    // Logged only after opening succeeded, since the wording says that the key is trusted from now
    // on.
    consoleLog(trustLine(turn.hostTrust, trust.fingerprint));

    auto view = game::decodeGameState(turn.viewState);
    if (!view) {
        refuse(view.error());
        return kExitFailed;
    }
    // The digest is computed from the decoded state, not from the stored bytes, so it also shows
    // that decoding gave back the same game. The same value goes into the orders file below.
    if (game::stateDigest(view.value()) != turn.viewDigest) {
        printError("The turn file is damaged: its game does not match its checksum.");
        return kExitFailed;
    }
    game::GameState const& state = view.value();
    // With simultaneous turns every empire may act. In a turn-based game a player turn must have
    // started, which is tested before the current empire is asked for, and it must belong to this
    // file's empire.
    bool const mayAct = state.options.simultaneous ||
                        (state.player_turn.started != 0 &&
                         game::playerTurnEmpire(state).value == static_cast<std::int32_t>(file.empire));
    if (!mayAct) {
        printError("it is not this empire's turn in this turn file");
        return kExitFailed;
    }

    // No order is added: the result is a valid way to pass the turn. The empire is counted from 0
    // here and from 1 in the message below.
    game::EmpireOrders orders;
    orders.empire = game::EmpireId{static_cast<std::int32_t>(file.empire)};
    orders.turn = static_cast<std::uint32_t>(state.turn);
    // The orders carry the digest of the view they were made for and are written with the password
    // key and the host's box key from the opened turn. Without --out they go to the current
    // folder.
    auto const written = net::writeOrdersFile(core::pathFromUtf8(optionText(options, "out", ".")), file.header,
                                              orders, turn.viewDigest, turn.passwordKey, file.hostBoxKey,
                                              turn.oldPasswordHash);
    if (!written) {
        refuse(written.error());
        return kExitFailed;
    }
    std::string const line =
        fmt::format("Wrote {} (turn {}, empire {}).\n", core::escapeControlCharacters(core::pathToUtf8(written.value())),
                    orders.turn, std::uint64_t{file.empire} + 1);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return kExitDone;
}

}  // namespace vastrel::server
