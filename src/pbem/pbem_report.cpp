/*
 * Turns a processed turn's outcome into text for the operator. pbemTurnReport builds the lines
 * with the headline first, and pbemCommandLineLogLine relies on that place when it takes the front
 * line for the log. printPbemReport wipes the lines as it writes them, so anything else that needs
 * the report, the log line included, must be made before printing.
 */
#include "pbem/pbem_report.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "net/secrets.h"

#include <cstdio>

namespace vastrel::net {

namespace {

// Names, warnings and paths can carry a file's text: a line end or a
// terminal escape in one must not forge or hide a line of the report.
std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

std::string headline(PbemTurnOutcome const& outcome) {
    if (!outcome.turnBased) {
        return core::format("Processed turn {}; the game is now at turn {}.", outcome.turnBefore, outcome.turnAfter);
    }
    // A turn-based run puts the current empire's name in exactly one of the two lists: orders when
    // its file was taken, playedByComputer when not. Both are empty when no player's turn was
    // under way.
    std::string const* name = nullptr;
    if (!outcome.orders.empty()) {
        name = &outcome.orders.front();
    } else if (!outcome.playedByComputer.empty()) {
        name = &outcome.playedByComputer.front();
    }
    if (name == nullptr) {
        return core::format("The computer players played on; the game is now at turn {}.", outcome.turnAfter);
    }
    return core::format("Played {}'s turn of turn {}; the game is now at turn {}.", shown(*name), outcome.turnBefore,
                        outcome.turnAfter);
}

std::string playerOf(game::SavedGameHeader const& header, std::uint32_t empire) {
    // The name list may be shorter than the empire number asks for; a missing or empty name adds
    // nothing, so the line reads "empire 3." rather than "empire 3, player .".
    if (empire >= header.playerNames.size() || header.playerNames[empire].empty()) return {};
    return ", player " + shown(header.playerNames[empire]);
}

}  // namespace

std::vector<std::string> pbemTurnReport(PbemTurnOutcome const& outcome, bool deletedProcessed,
                                        game::SavedGameHeader const& header) {
    std::vector<std::string> lines;
    lines.push_back(headline(outcome));
    for (std::string const& name : outcome.orders) lines.push_back("  orders: " + shown(name));
    for (std::string const& name : outcome.playedByComputer) {
        lines.push_back("  no orders, played by the computer: " + shown(name));
    }
    for (std::string const& warning : outcome.warnings) lines.push_back("  warning: " + shown(warning));
    for (std::string const& name : outcome.passwordMigrations) {
        lines.push_back(core::format(
            "  password migration: {} showed the form of Vastrel 0.6 of its password once; its new password "
            "counts from now on.",
            shown(name)));
    }
    for (std::string const& refusal : outcome.refused) lines.push_back("  refused: " + shown(refusal));
    if (deletedProcessed && !outcome.processedFiles.empty()) {
        lines.push_back(core::format("  deleted {} processed .plr files", outcome.processedFiles.size()));
    }
    // The name stays empty after a simultaneous turn, or when no player's turn has started, and
    // then there is no "Next" line.
    if (!outcome.nextEmpireName.empty()) {
        // Empires count from 0 inside and from 1 in the report, so 2 is shown as 3. Widening to 64
        // bits first keeps the addition from wrapping at 4294967295.
        lines.push_back(
            core::format("Next: empire {} ({}).", std::uint64_t{outcome.nextEmpire} + 1, shown(outcome.nextEmpireName)));
    }
    for (WrittenTurnFile const& file : outcome.turnFiles) {
        lines.push_back(core::format("Send {} to empire {}{}.", shown(core::pathToUtf8(file.path)),
                                     std::uint64_t{file.empire} + 1, playerOf(header, file.empire)));
    }
    for (PbemPasswordReset const& reset : outcome.passwordResets) {
        lines.push_back(core::format("Password Reset: empire {} gets the password {}.",
                                     std::uint64_t{reset.empire} + 1, reset.password));
    }
    return lines;
}

std::string pbemCommandLineLogLine(std::filesystem::path const& gamePath, std::vector<std::string> const& report) {
    // Only the front line is taken, since later lines can hold new passwords. An empty report just
    // ends the sentence without the colon.
    std::string const first = report.empty() ? std::string() : ": " + report.front();
    return core::format("Command line: the turn of {} is processed and the game saved{}", shown(core::pathToUtf8(gamePath)),
                        first);
}

void printPbemReport(std::vector<std::string>& lines) {
    for (std::string& line : lines) {
        line += '\n';
        // Written by length, not as a format string, so a percent sign in a name is printed as it
        // stands.
        std::fwrite(line.data(), 1, line.size(), stdout);
        net::wipe(line);
    }
    std::fflush(stdout);
}

}  // namespace vastrel::net
