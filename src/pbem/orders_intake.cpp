/*
 * Collects the orders files in the host's folder and settles which one, if any, counts for each
 * empire. takePbemOrders lists the files, and checkFile tests each until its first fault, giving
 * either a candidate or a Fault. The faults are weighed only after the last file is read, because
 * whether a stale file stops the turn depends on what else that empire sent. If nothing stops the
 * turn, choose picks one candidate per empire. Warnings and superseded files gather in the shared
 * PbemTurnOutcome, and the digests of the empires' views in the shared ViewDigestCache.
 */
#include "pbem/orders_intake.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/state_digest.h"
#include "game/commands/checks/password_form.h"
#include "game/commands/dispatch/command_entry.h"
#include "game/turn/empire_view.h"
#include "net/legacy_password.h"
#include "net/verifier.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

namespace vastrel::net {

namespace fs = std::filesystem;

// Builds the empire's view and digests it on the first request, then answers from the map, so
// several files of one empire cost one view. A stored digest is not made again, so a cache serves
// one state of the game only.
std::uint64_t ViewDigestCache::digest(std::uint32_t empire) {
    auto const found = digests_.find(empire);
    if (found != digests_.end()) return found->second;
    std::uint64_t const made = game::stateDigest(game::empireView(rules_, state_, static_cast<std::int32_t>(empire)));
    digests_.emplace(empire, made);
    return made;
}

namespace {

using Taken = core::Result<std::vector<OrdersCandidate>, std::string>;

// Names a file by its name alone: the host's folders stay out of reports.
std::string nameOf(fs::path const& path) { return core::escapeControlCharacters(core::pathToUtf8(path.filename())); }

// The folder's orders files, by path; subfolders are not searched and a
// backup copy beside an orders file (".plr.bak") is not one.
std::vector<fs::path> ordersFilesIn(fs::path const& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        // An entry whose kind cannot be determined counts as not regular and is passed over.
        if (!it->is_regular_file(kindError)) continue;
        std::string extension = core::pathToUtf8(it->path().extension());
        // Only the letters A to Z are lowered, whatever the locale, so TURN.PLR is found as well
        // as turn.plr.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (extension == ".plr") files.push_back(it->path());
    }
    // Directory order is not defined; sorting makes the order of the reports the same on each run,
    // and also which of two equal files comes first in choose.
    std::sort(files.begin(), files.end());
    return files;
}

bool setsRefusedPassword(game::EmpireOrders const& orders) { return !game::commandsHaveValidVerifiers(orders.commands); }

// The password check of one file against its empire's stored verifier: the
// warning when it fails, else nothing (and the migration's new verifier).
std::optional<std::string> passwordFault(std::string const& name, OrdersFile const& file, std::string const& stored,
                                         std::string const& empireName, bool allowPasswordMigration,
                                         std::string& newVerifier) {
    // Taken over the orders as they arrived. This has to run before admitOrders gets hold of them,
    // or a good signature could fail.
    Bytes32 const digest = ordersDigest(file);
    if (!isLegacyPasswordHash(stored)) {
        // With a password in the present form the stored verifier alone decides. The verifier
        // inside the file is not consulted, so a player cannot bring in another key this way.
        if (checkPasswordSignature(stored, digest, file.signature)) return std::nullopt;
        return core::format("{}: wrong password for {}, or the file was changed after it was signed", name,
                            empireName);
    }
    if (!allowPasswordMigration) {
        return core::format(
            "{}: {}'s password is still in the form of Vastrel 0.6, and this host does not move such passwords "
            "itself: reset it (Reset Passwords)",
            name, empireName);
    }
    // In a move the old password is proven by the hash the file carries, because a legacy verifier
    // cannot check a signature.
    if (!legacyVerifierMatches(stored, file.oldPasswordHash)) {
        return core::format("{}: wrong password for {}", name, empireName);
    }
    // This text goes on to become the empire's new verifier, so it must be present and well
    // formed.
    if (file.verifier.empty() || !parseVerifier(file.verifier)) {
        return core::format("{}: {} needs a new password", name, empireName);
    }
    // The signature is checked against the new verifier from the file itself. The digest covers
    // that verifier and the orders, so neither can be altered separately from the signature; the
    // old hash is outside the digest and was matched above.
    if (!checkPasswordSignature(file.verifier, digest, file.signature)) {
        return core::format("{}: the file was changed after it was signed", name);
    }
    newVerifier = file.verifier;
    return std::nullopt;
}

// Why a file is not taken, and how much that weighs: most faults leave the
// file out with a warning, as a missing file would be; a file the host
// cannot read, or one of another turn for an empire that sent nothing else,
// holds a player's turn that would be lost, and one that does not open with
// the host's key says the host has the wrong key.
struct Fault {
    // What takePbemOrders makes of each: Warning never stops the turn, OtherKey always does,
    // Unreadable does unless skipBadOrders is set, and OtherTurn does only on further conditions.
    enum Kind : std::uint8_t { Warning, Unreadable, OtherTurn, OtherKey };
    Kind kind = Warning;
    std::string text;
    std::uint32_t empire = 0;  // for OtherTurn
};

// Checks one file in order; the first fault is why it is not taken.
std::optional<Fault> checkFile(fs::path const& path, game::GameState const& state, IntakeGame const& game,
                               BoxKey const& hostBox, ViewDigestCache& views, std::optional<OrdersCandidate>& passed) {
    // The order matters: game and turn come first, the empire's index is tested before it is used,
    // and the view digest and password come after the cheap comparisons. On success the candidate
    // is in passed and no fault is returned.
    std::string const name = nameOf(path);
    OrdersFileAddress address;
    auto read = readOrdersFile(path, hostBox, &address);
    if (!read.ok()) {
        std::string text = core::escapeControlCharacters(read.error());
        // A stray file of another game says so in the clear.
        if (address.read && address.gameId != game.header.gameId) {
            return Fault{Fault::Warning, core::format("{}: belongs to another game", name)};
        }
        // The container read but the seal did not open. What remains after this, such as a damaged
        // container or a malformed record that did open, is Unreadable.
        if (address.read && !address.opened) return Fault{Fault::OtherKey, std::move(text)};
        return Fault{Fault::Unreadable, std::move(text)};
    }
    OrdersFile& file = read.value();
    auto const warning = [](std::string text) { return Fault{Fault::Warning, std::move(text)}; };

    // The id alone could be shared by two games, so the name must agree too. Both now come from
    // the opened record.
    if (file.gameId != game.header.gameId || file.gameName != game.header.gameName) {
        return warning(
            core::format("{}: belongs to another game ('{}')", name, core::escapeControlCharacters(file.gameName)));
    }
    auto const turn = static_cast<std::uint32_t>(state.turn);
    // Tested before the empire's index, so the empire in this fault may lie outside the list;
    // takePbemOrders tests it before use.
    if (file.turn != turn) {
        return Fault{Fault::OtherTurn,
                     core::format("{}: out of date: it is for turn {}, and the game is at turn {}", name, file.turn,
                                  turn),
                     file.empire};
    }
    // In a game played one empire at a time, only the current empire may send. Both sides are
    // compared as 64-bit signed numbers: an empire of 4294967295 would otherwise turn into -1 and
    // match a currentEmpire of -1, which means nobody.
    if (!state.options.simultaneous && std::int64_t{file.empire} != game.currentEmpire) {
        std::string const current = game.currentEmpire < 0 ? "nobody" : empireNameOr(state, game.currentEmpire);
        return warning(core::format("{}: it is {}'s turn, not {}'s", name, current, empireNameOr(state, file.empire)));
    }
    if (file.empire >= state.empires.size()) return warning(core::format("{}: names an empire that does not exist", name));
    game::Empire const& empire = state.empires[file.empire];
    if (!empire.isHuman()) return warning(core::format("{}: {} is a computer empire", name, empire.name));
    if (!empire.isAlive()) return warning(core::format("{}: {} has been destroyed", name, empire.name));
    // The empire and turn stand twice in the record, once beside the orders and once inside them.
    // Only the outer pair was checked above, so a difference would run orders under another empire
    // or turn.
    if (file.orders.empire.value != static_cast<std::int32_t>(file.empire) || file.orders.turn != file.turn) {
        return warning(core::format("{}: its orders do not match its header", name));
    }
    if (setsRefusedPassword(file.orders)) {
        return warning(core::format("{}: its orders set a password of a kind the host does not take", name));
    }
    // Equal digests mean the orders were given on the view this host has for the empire now. A
    // turn file made before the game was changed within the same turn fails here.
    if (file.viewDigest != views.digest(file.empire)) {
        return warning(core::format("{}: made from another turn file than {}'s current one", name, empire.name));
    }
    std::string newVerifier;
    if (auto fault = passwordFault(name, file, empire.password_check, empire.name, game.allowPasswordMigration,
                                   newVerifier)) {
        return warning(std::move(*fault));
    }
    // Signed as sent; what goes on is what a player may give.
    game::CommandResult const admitted = game::admitOrders(file.orders, game::CommandSource::Player);
    if (!admitted.ok) return warning(core::format("{}: {}", name, core::escapeControlCharacters(admitted.text)));

    passed = OrdersCandidate{path, std::move(file), std::move(newVerifier)};
    return std::nullopt;
}

std::string joinedNames(std::vector<OrdersCandidate> const& candidates) {
    std::string joined;
    for (OrdersCandidate const& candidate : candidates) {
        if (!joined.empty()) joined += ", ";
        joined += nameOf(candidate.path);
    }
    return joined;
}

// One empire's files: the newest, unless they disagree on what to take.
std::optional<OrdersCandidate> choose(std::vector<OrdersCandidate> candidates, std::string const& empireName,
                                      PbemTurnOutcome& outcome) {
    // Only a legacy move fills newVerifier, so for other empires the set stays empty. Two files
    // with the same new password count once; two different passwords leave no way to tell which
    // one the player meant.
    std::set<std::string> newVerifiers;
    for (OrdersCandidate const& candidate : candidates) {
        if (!candidate.newVerifier.empty()) newVerifiers.insert(candidate.newVerifier);
    }
    if (newVerifiers.size() >= 2) {
        outcome.warnings.push_back(
            core::format("{}: different new passwords for {}; none is taken (ask the player which is theirs)",
                         joinedNames(candidates), empireName));
        return std::nullopt;
    }
    // Newest first. Files of equal time keep the order they were found in, which is by path.
    std::stable_sort(candidates.begin(), candidates.end(), [](OrdersCandidate const& a, OrdersCandidate const& b) {
        return a.file.writtenAt > b.file.writtenAt;
    });
    // Times of 500, 500 and 400 with different digests in the first two give no choice, so none is
    // taken. A plain copy of a file under another name has the same digest and goes on.
    if (candidates.size() >= 2 && candidates[0].file.writtenAt == candidates[1].file.writtenAt &&
        ordersDigest(candidates[0].file) != ordersDigest(candidates[1].file)) {
        outcome.warnings.push_back(core::format("{} and {}: two different files of the same revision for {}; none is taken",
                                                nameOf(candidates[0].path), nameOf(candidates[1].path), empireName));
        return std::nullopt;
    }
    std::string const newest = nameOf(candidates[0].path);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        outcome.warnings.push_back(
            core::format("{}: ignored, {} for {} is newer", nameOf(candidates[i].path), newest, empireName));
        // Listed as processed although its orders are not used, because a newer file has replaced
        // it. The chosen file is not added here.
        outcome.processedFiles.push_back(candidates[i].path);
    }
    // There is at least one candidate, as an empire enters the map only together with its first
    // file.
    return std::move(candidates[0]);
}

}  // namespace

Taken takePbemOrders(game::GameState const& state, IntakeGame const& game, fs::path const& folder,
                     BoxKey const& hostBox, ViewDigestCache& views, PbemTurnOutcome& outcome) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return Taken::failure(core::format("{}: no such directory", core::pathToUtf8(folder)));
    }

    // Ordered by empire number, so the chosen files and the warnings from choose come out in that
    // order, whatever the files are called.
    std::map<std::uint32_t, std::vector<OrdersCandidate>> byEmpire;
    std::vector<Fault> faults;
    for (fs::path const& path : ordersFilesIn(folder)) {
        std::optional<OrdersCandidate> passed;
        if (std::optional<Fault> fault = checkFile(path, state, game, hostBox, views, passed)) {
            faults.push_back(std::move(*fault));
            continue;
        }
        std::uint32_t const empire = passed->file.empire;
        byEmpire[empire].push_back(std::move(*passed));
    }

    // Nothing is run while a file that holds a player's turn cannot be used:
    // the turn would go on without it, and the game file and turn files that
    // replace it would lose that turn for good.
    std::vector<std::string> stopping;
    for (Fault& fault : faults) {
        bool stops = false;
        switch (fault.kind) {
            case Fault::Warning: break;
            // Stops the turn even with skipBadOrders: the wrong host key would shut out good files
            // as well. The continue goes on with the next fault and passes over the sorting below
            // the switch.
            case Fault::OtherKey:
                stopping.push_back(core::format(
                    "{} (this host's play-by-e-mail key is {}: give the key the game was made with, --host-key=FILE, "
                    "or move the file away)",
                    fault.text, game.hostKeyFingerprint));
                continue;
            case Fault::Unreadable: stops = !game.skipBadOrders; break;
            case Fault::OtherTurn: {
                // Whether the empire was due to send orders at all. An old file of a computer
                // empire, a destroyed one, or one that is not at turn costs nobody a turn and
                // gives only a warning. The range test must stand first.
                bool const plays = fault.empire < state.empires.size() && state.empires[fault.empire].isHuman() &&
                                   state.empires[fault.empire].isAlive() &&
                                   (state.options.simultaneous || std::int64_t{fault.empire} == game.currentEmpire);
                // If empire 2 sent a file for turn 7 and a good one for turn 8, the old file is
                // only a warning at turn 8. With the old file alone the turn stops.
                stops = plays && !game.skipBadOrders && !byEmpire.contains(fault.empire);
                break;
            }
        }
        if (stops) {
            stopping.push_back(fault.text);
        } else {
            outcome.warnings.push_back(std::move(fault.text));
        }
    }
    if (!stopping.empty()) {
        std::string text = "the turn was not processed: ";
        for (std::size_t i = 0; i < stopping.size(); ++i) text += (i == 0 ? "" : "; ") + stopping[i];
        // The advice about skipping is added only when a fault of a skippable kind exists. If only
        // the host key is wrong, the option would not help.
        bool const skippable = std::any_of(faults.begin(), faults.end(), [&](Fault const& fault) {
            return fault.kind == Fault::Unreadable || fault.kind == Fault::OtherTurn;
        });
        if (skippable && !game.skipBadOrders) {
            text += ". Get the player's file again, or give --skip-bad-orders to let the computer play an empire "
                    "whose orders file cannot be used";
        }
        // Warnings already put in the outcome stay there, so the host can show them beside this
        // refusal.
        return Taken::failure(std::move(text));
    }

    std::vector<OrdersCandidate> chosen;
    for (auto& [empire, candidates] : byEmpire) {
        // An empire whose files contradict each other gets a warning and no entry, but does not
        // stop the others. The index is within range, since checkFile tested it for each
        // candidate.
        if (auto taken = choose(std::move(candidates), state.empires[empire].name, outcome)) {
            chosen.push_back(std::move(*taken));
        }
    }
    // An empty list is a success too: a folder without orders files does not hold up the turn.
    return Taken::success(std::move(chosen));
}

}  // namespace vastrel::net
