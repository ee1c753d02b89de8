// The player log record of a human empire and the line formats of its three
// files.

#include "game/score/player_logs.h"

#include "core/format.h"
#include "game/diplomacy/contact.h"
#include "game/diplomacy/event_texts.h"
#include "game/diplomacy/message_types.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/score/empire_destruction.h"
#include "game/score/statistics_sheet.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Turns one empire's view of the game state into the text lines of a score table, an event list
// and a message log. The four-argument buildPlayerLogFiles drives it: score rows first, from
// figures already worked out, then the message log, then the events of the turn before the report
// turn. Events come from delivered diplomatic messages and from the empire's own turn log, whose
// entries are recognised by comparing them with texts built anew for each other empire. The state
// is only read.
constexpr std::size_t kRuleWidth = 78;

// Widened before adding, so a report turn near the 32-bit limit cannot overflow.
std::int64_t withFirstDate(std::int32_t reportTurn) noexcept {
    return static_cast<std::int64_t>(kFirstDate) + reportTurn;
}

std::int64_t number(EmpireId empire) noexcept { return static_cast<std::int64_t>(empire.value) + 1; }

// A line break of either kind becomes one space, so that a message stays on
// one line of the file; a carriage return alone breaks no line and stays.
std::string onOneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both characters of the pair are consumed, so "a\r\nb" becomes "a b" with one space,
        // while "\n\n" gives two. The bounds test keeps a carriage return at the very end from
        // reading past the text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else if (text[i] == '\n') {
            line += ' ';
        } else {
            line += text[i];
        }
    }
    return line;
}

// The texts by which the turn log speaks of one other empire.
struct EmpireTexts {
    EmpireId id;
    std::string title;
    // This text and the two contact texts are compared whole with a log entry's text: a difference
    // of one character means no event.
    std::string destroyed;
    std::string madeContact;
    std::string lostContact;
    // Only its length is used, to find where the treaty name starts in an entry.
    std::string treatyPrefix;
};

// Built from the state as it stands now, not as it stood when an entry was logged. An entry
// matches only while these functions still give the same wording.
EmpireTexts textsAbout(GameState const& state, EmpireId id, Empire const& empire) {
    EmpireTexts texts;
    texts.id = id;
    texts.title = empireTitle(empire);
    texts.destroyed = empireDestroyedText(state, id);
    texts.madeContact = madeContactText(state, id);
    texts.lostContact = lostRouteText(state, id);
    texts.treatyPrefix = core::format("Our treaty with the {} is now ", texts.title);
    return texts;
}

// The treaty a "Treaty Enacted" entry names: the known treaty name that
// follows the prefix up to its full stop, else whatever stands there.
std::string enactedTreaty(std::string_view text, std::size_t prefixLength) {
    // substr throws when the start lies past the end; the clamp gives an empty rest instead.
    std::string_view const rest = text.substr(std::min(prefixLength, text.size()));
    for (int value = 0; value < kTreatyCount; ++value) {
        std::string_view const name = treatyName(static_cast<Treaty>(value));
        // The name must end at the end of the text or at a full stop, so a treaty name that merely
        // begins a longer one is not taken for it.
        if (rest.starts_with(name) && (rest.size() == name.size() || rest[name.size()] == '.')) {
            return std::string{name};
        }
    }
    // Without a full stop find gives npos, and substr then takes the whole rest.
    return std::string{rest.substr(0, rest.find('.'))};
}

std::int32_t reportOffset(GameState const& state) noexcept { return state.options.simultaneous ? 1 : 0; }

// In a simultaneous game an entry stamped turn 9 belongs to report turn 10, otherwise to 9. The
// sum is 64-bit, so it cannot overflow.
std::int64_t loggedReportTurn(GameState const& state, LogEntry const& entry) noexcept {
    return static_cast<std::int64_t>(entry.turn) + reportOffset(state);
}

void addMessageLog(Rules const& rules, GameState const& state, Empire const& empire, PlayerLogFiles& files) {
    // An empty log gives no lines at all, so the header never stands alone.
    if (!rules.settings.flag(kCreateLogTextFilesSetting, false) || empire.turn_log.empty()) return;
    files.log_lines.reserve(empire.turn_log.size() + 2);
    files.log_lines.push_back(messageLogHeader());
    files.log_lines.emplace_back(kRuleWidth, '-');
    for (LogEntry const& entry : empire.turn_log) {
        // The whole turn log is written, not just the event turn. The clamp brings the 64-bit turn
        // back into the range the line format takes.
        files.log_lines.push_back(messageLogLine(clampTo32(loggedReportTurn(state, entry)), entry.title, entry.text));
    }
}

void addDiplomaticEvents(GameState const& state, EmpireId self, std::int32_t eventTurn, PlayerLogFiles& files) {
    for (Message const& message : state.messages) {
        // A message's date is compared as it stands, without the offset that log entries get.
        if (message.delivered == 0 || message.dated != eventTurn) continue;
        if (message.from_empire != self && message.to_empire != self) continue;
        // The recipient of a message this empire sent, or the sender of one it received. The event
        // reads the same both ways: "War declared" does not say who declared it.
        EmpireId const other = message.from_empire == self ? message.to_empire : message.from_empire;
        switch (message.type) {
            case kMessageDeclareWar: files.event_lines.push_back(eventLine(eventTurn, other, "War declared")); break;
            case kMessageBreakTreaty: files.event_lines.push_back(eventLine(eventTurn, other, "Treaty broken")); break;
            case kMessageAcceptTreaty:
                files.event_lines.push_back(eventLine(
                    eventTurn, other, core::format("{} established", treatyName(static_cast<Treaty>(message.treaty)))));
                break;
            default: break;
        }
    }
}

// The one event line an entry gives about the empire, if any.
std::optional<std::string> contactEvent(GameState const& state, LogEntry const& entry, EmpireTexts const& about) {
    // Title and text must both match. The tests return at the first hit, so an entry gives at most
    // one event for each empire.
    if (entry.title == "Empire Destroyed" && entry.text == about.destroyed) {
        return core::format("The {} was destroyed", about.title);
    }
    if (entry.title == "First Contact" && entry.text == about.madeContact) {
        return core::format("First contact with the {}", about.title);
    }
    // Treaties enacted through gifts and trades: no contact is made there.
    if (state.isTreatyEnactedEntry(entry, about.id)) {
        return core::format("{} established", enactedTreaty(entry.text, about.treatyPrefix.size()));
    }
    if (entry.title == "Contact Lost" && entry.text == about.lostContact) {
        return core::format("Lost contact with the {}", about.title);
    }
    return std::nullopt;
}

void addContactEvents(GameState const& state, EmpireId self, Empire const& record, std::int32_t eventTurn,
                      PlayerLogFiles& files) {
    // The texts about the others are written out at the first entry of the
    // turn: most turns log nothing that reaches this far.
    std::vector<EmpireTexts> others;
    // A flag of its own, because the list stays empty when this is the only empire.
    bool written = false;
    for (LogEntry const& entry : record.turn_log) {
        if (loggedReportTurn(state, entry) != eventTurn) continue;
        if (!written) {
            written = true;
            for (std::size_t i = 0; i < state.empires.size(); ++i) {
                EmpireId const id{static_cast<std::int32_t>(i)};
                // Dead empires are included: the entry about a fallen empire can only be matched
                // by its texts.
                if (id != self) others.push_back(textsAbout(state, id, state.empires[i]));
            }
        }
        // Lines follow the log's order, and within one entry the order of the ids.
        for (EmpireTexts const& about : others) {
            if (std::optional<std::string> text = contactEvent(state, entry, about)) {
                files.event_lines.push_back(eventLine(eventTurn, about.id, *text));
            }
        }
    }
}

}  // namespace

std::string dateText(std::int32_t turn) {
    // Whole years round down, so that a date before 2400.0 still shows a
    // tenth from 0 to 9.
    std::int32_t year = yearOfTurn(turn);
    // The remainder takes the sign of the turn. For turn -3 it is -3, which becomes 7 while the
    // year drops by one, giving "2399.7". For -10 it is 0 and the year stays.
    std::int32_t tenth = turn % kTurnsPerYear;
    if (tenth < 0) {
        tenth += kTurnsPerYear;
        --year;
    }
    return core::format("{}.{}", year, tenth);
}

std::string yearsText(std::int32_t turns) {
    // Negated in 64 bits, since the lowest 32-bit number has no positive counterpart there. The
    // sign is printed apart because -3 / 10 is 0 and would lose it.
    std::int64_t const magnitude = turns < 0 ? -static_cast<std::int64_t>(turns) : turns;
    return core::format("{}{}.{}", turns < 0 ? "-" : "", magnitude / kTurnsPerYear, magnitude % kTurnsPerYear);
}

std::string scoreLine(EmpireId empire, std::int32_t reportTurn, EmpireStats const& stats) {
    std::int64_t const resources =
        saturatingAdd(saturatingAdd(stats.production.minerals, stats.production.organics),
                      stats.production.radioactives);
    // The widths add up to 145 characters when every figure fits its column.
    return core::format("{:>5}{:>8}{:>12}{:>12}{:>12}{:>12}{:>12}{:>12}{:>12}{:>12}{:>12}{:>12}{:>12}", number(empire),
                        withFirstDate(reportTurn), stats.score, resources, stats.research, stats.intelligence,
                        stats.tech_levels, stats.systems, stats.planets, stats.population, stats.units, stats.ships,
                        stats.bases);
}

std::string eventLine(std::int32_t reportTurn, EmpireId other, std::string_view text) {
    // The text starts after 24 characters: 8 + 5 + 5 + 5 and a space.
    return core::format("{:>8}{:>5}{:>5}{:>5} {}", withFirstDate(reportTurn), number(other), 0, 0, text);
}

std::string messageLogLine(std::int32_t reportTurn, std::string_view title, std::string_view text) {
    return core::format("{:<9}{:<40} {}", dateText(reportTurn), title, onOneLine(text));
}

// The 41 is the title's 40 columns and the space after them, so "Text" stands above the messages
// at column 50. Change these widths together with those in messageLogLine.
std::string messageLogHeader() { return core::format("{:<9}{:<41}{}", "Date", "Header", "Text"); }

namespace {

std::vector<EmpireId> shownTo(GameState const& state, EmpireId viewer) {
    std::vector<EmpireId> shown;
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        EmpireId const id{static_cast<std::int32_t>(i)};
        // A dead viewer is missing even from its own list.
        if (state.empires[i].isAlive() && state.showsScoreOf(viewer, id)) shown.push_back(id);
    }
    return shown;
}

}  // namespace

std::vector<OtherEmpireStats> visibleStatistics(Rules const& rules, GameState const& state, EmpireId viewer,
                                                EmpireStats const& own) {
    std::vector<EmpireId> const shown = shownTo(state, viewer);
    // The others' figures together: they share one pass over the state.
    std::vector<EmpireId> others;
    for (EmpireId const id : shown)
        if (id != viewer) others.push_back(id);
    std::vector<EmpireStats> const theirs = statisticsOfEmpires(rules, state, others);
    std::vector<OtherEmpireStats> visible;
    visible.reserve(shown.size());
    std::size_t next = 0;
    // Relies on statisticsOfEmpires answering in the order asked. With 0, 2 and 3 shown to viewer
    // 2, the others are 0 and 3: the rows take theirs[0], own, theirs[1], and `next` moves only
    // for the others.
    for (EmpireId const id : shown) visible.push_back(OtherEmpireStats{id, id == viewer ? own : theirs[next++]});
    return visible;
}

std::vector<OtherEmpireStats> visibleStatistics(Rules const& rules, GameState const& state, EmpireId viewer) {
    std::vector<EmpireId> const shown = shownTo(state, viewer);
    std::vector<EmpireStats> const stats = statisticsOfEmpires(rules, state, shown);
    std::vector<OtherEmpireStats> visible;
    visible.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) visible.push_back(OtherEmpireStats{shown[i], stats[i]});
    return visible;
}

PlayerLogFiles buildPlayerLogFiles(Rules const& rules, GameState const& state, EmpireId empire) {
    // An unknown empire skips the statistics; the other overload still fills in the id and turn
    // and returns no lines.
    if (state.findEmpire(empire) == nullptr) return buildPlayerLogFiles(rules, state, empire, {});
    std::vector<OtherEmpireStats> const visible =
        visibleStatistics(rules, state, empire, rules.empireStatistics(state, empire));
    return buildPlayerLogFiles(rules, state, empire, visible);
}

PlayerLogFiles buildPlayerLogFiles(Rules const& rules, GameState const& state, EmpireId empire,
                                   std::span<OtherEmpireStats const> visible) {
    PlayerLogFiles files;
    files.empire = empire;
    files.turn = state.turn;
    Empire const* const self = state.findEmpire(empire);
    if (self == nullptr) return files;

    std::int32_t const reportTurn = state.phaseTurn();
    files.score_lines.reserve(visible.size());
    for (OtherEmpireStats const& seen : visible) {
        files.score_lines.push_back(scoreLine(seen.empire, reportTurn, seen.stats));
    }
    addMessageLog(rules, state, *self, files);
    // At report turn 0 there is no earlier turn to tell of; the score and message lines made above
    // are kept.
    if (reportTurn <= 0) return files;
    // A report for turn 12 lists the events of turn 11, and they carry that earlier date.
    std::int32_t const eventTurn = reportTurn - 1;
    addDiplomaticEvents(state, empire, eventTurn, files);
    addContactEvents(state, empire, *self, eventTurn, files);
    return files;
}

}  // namespace vastrel::game
