/*
 * Turns the decoded records of an empire file, a map file or a saved game into a few lines of
 * plain text, and an engine turn into a classic date. Each summary starts a string with a version
 * line and then appends to it, so the order of the calls is the order of the text. The map and
 * save summaries share the helpers for galaxy counts and object classes, the empire and save
 * summaries the sum of tech levels. The records are only read, and nothing is kept between calls.
 */
#include "classicfile/inspect_summaries.h"

#include "classicfile/record_names.h"
#include "core/format.h"
#include "game/score/player_logs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>

namespace vastrel::classicfile {

namespace {

// std::accumulate adds in the type of its start value, so the 64-bit zero is what keeps the sum in
// 64 bits whatever the width of one level. An empire without tech areas gives 0.
std::uint64_t techLevelSum(ClassicEmpireRecord const& r) {
    return std::accumulate(r.tech_levels.begin(), r.tech_levels.end(), std::uint64_t{0});
}

// " {} {}{}" per class value that occurs, in ascending order.
void appendClassGroups(std::string& out, std::vector<ClassicObject> const& objects) {
    // count takes in the blank objects as well, so blank is at most count.
    struct Group {
        std::size_t count = 0;
        std::size_t blank = 0;
    };
    // The ordered map gives the ascending order without a sort. operator[] makes a zeroed Group
    // when a class is first met, so a class that does not occur leaves no text.
    std::map<std::uint8_t, Group> groups;
    for (ClassicObject const& o : objects) {
        Group& g = groups[o.object_class];
        ++g.count;
        if (o.isBlank()) ++g.blank;
    }
    for (auto const& [objectClass, g] : groups) {
        // Each group brings its own leading space, since the callers stop at a colon: three
        // objects of one class with one blank, then two of another, append " 3 X (1 blank) 2 Y".
        // No objects append nothing.
        core::formatTo(out, " {} {}", g.count, objectClassName(objectClass));
        if (g.blank != 0) core::formatTo(out, " ({} blank)", g.blank);
    }
}

void appendGalaxyCounts(std::string& out, std::size_t systems, std::size_t specific, std::size_t common) {
    core::formatTo(out, "{} systems, {} specific and {} common starting points\n", systems, specific, common);
}

}  // namespace

std::string describeEmpireFile(ClassicEmpire const& file) {
    ClassicEmpireRecord const& r = file.empire;
    std::string out = core::format("Farcourt Saga empire file, version {}\n", file.version);
    // Optional parts such as ", neutral" carry their own comma, so leaving one out leaves no stray
    // separator.
    core::formatTo(out, "{} ({}), led by {}; player {} in the game it was saved from, {}{}\n", empireFullName(r), r.race_folder,
                   leaderFullName(r), r.player_number, r.computer_controlled ? "computer" : "human",
                   r.neutral ? ", neutral" : "");
    std::size_t const setTraits = static_cast<std::size_t>(std::count(r.traits.begin(), r.traits.end(), true));
    core::formatTo(out, "{} of {} racial traits, experience {}; {} tech areas ({} levels)\n", setTraits, r.traits.size(), r.experience,
                   r.tech_levels.size(), techLevelSum(r));
    core::formatTo(out, "{} strategies, {} design types, {} colony types, {} queue templates, {} repair priorities\n",
                   r.strategies.size(), r.design_types.size(), r.colony_types.size(), r.queue_templates.size(),
                   r.repair_priorities.size());
    std::size_t const ministersOn = static_cast<std::size_t>(std::count(r.ministers.begin(), r.ministers.end(), true));
    // The 25 is part of the text and not taken from r.ministers.size(), so a change to the number
    // of switches has to be made here too. An empty style or e-mail drops out together with its
    // label.
    core::formatTo(out, "{} of 25 minister switches on{}; {}{}\n", ministersOn,
                   r.minister_style.empty() ? std::string() : ", minister style " + r.minister_style,
                   r.password.empty() ? "no password" : "a password", r.email.empty() ? std::string() : ", e-mail " + r.email);
    core::formatTo(out, "{} designs\n", file.designs.size());
    return out;
}

std::string describeMapFile(ClassicMap const& map) {
    std::string out = core::format("Farcourt Saga map file, version {}\n", map.version);
    appendGalaxyCounts(out, map.systems.size(), map.specific_starting_points.size(), map.common_starting_points.size());
    core::formatTo(out, "{} objects:", map.objects.size());
    appendClassGroups(out, map.objects);
    // appendClassGroups leaves its line open, so the line feed is added here; a map without
    // objects ends in "0 objects:".
    out += '\n';
    return out;
}

std::string describeSave(ClassicSave const& save) {
    std::string out = core::format("Farcourt Saga saved game, version {}\n", save.version);
    std::int32_t const date = save.prologue.date;
    // The last decimal digit of the counter goes behind the point: 24037 splits into 2403 and 7
    // and shows as 2403.7, with the raw counter after it.
    core::formatTo(out, "Date {}.{} (date counter {}, turn counter {}), {} game\n", date / 10, date % 10, date,
                   save.prologue.turn_counter, save.options.simultaneous ? "simultaneous" : "turn-based");
    core::formatTo(out, "Current player {}, seed {}\n", save.globals.current_player, save.globals.seed);
    // Name, tutorial mark and page are shown only under the scenario flag; a game without it gets
    // no such line, whatever those fields hold.
    if (save.globals.scenario) {
        core::formatTo(out, "A game of the scenario {}{}, page {} shown last\n", save.globals.scenario_name,
                       save.globals.tutorial ? " (the tutorial)" : "", save.globals.scenario_page);
    }
    core::formatTo(out, "{} empires:\n", save.empires.size());
    for (ClassicEmpireRecord const& r : save.empires) {
        // The width of 2 keeps the names in line when one-digit and two-digit player numbers are
        // mixed.
        core::formatTo(out, "  {:2}. {} ({}), {}{}{}; {} tech areas ({} levels), {} log entries, {} fleet slots, {} strategies\n",
                       r.player_number, empireFullName(r), r.race_folder, r.computer_controlled ? "computer" : "human",
                       r.neutral ? ", neutral" : "", r.destroyed ? ", destroyed" : "", r.tech_levels.size(), techLevelSum(r),
                       r.log_entries.size(), r.fleets.size(), r.strategies.size());
    }
    appendGalaxyCounts(out, save.systems.size(), save.specific_starting_points.size(), save.common_starting_points.size());
    // A design with owner 0 counts as a free slot. These slots are part of the total printed
    // before them, not in addition to it.
    std::size_t const freeSlots =
        static_cast<std::size_t>(std::count_if(save.designs.begin(), save.designs.end(), [](ClassicDesign const& d) { return d.owner == 0; }));
    core::formatTo(out, "{} designs ({} free slots)\n", save.designs.size(), freeSlots);
    core::formatTo(out, "{} objects:", save.objects.size());
    appendClassGroups(out, save.objects);
    // Colonies are found by the flag on each object, so the number is a part of the object total
    // above.
    std::size_t const colonies = static_cast<std::size_t>(
        std::count_if(save.objects.begin(), save.objects.end(), [](ClassicObject const& o) { return o.colony_follows; }));
    // The line feed at the start closes the objects line that appendClassGroups left open.
    core::formatTo(out, "\n{} colonies, {} timed-event slots, {} launches this turn\n", colonies, save.timed_events.size(),
                   save.launches.size());
    return out;
}

std::string classicDateText(std::uint32_t turn) {
    // The engine's turns are signed; a turn count beyond them shows as the
    // last date there is rather than one before the game began.
    constexpr auto kLastTurn = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    // The value is held to the limit before the cast, because 4294967295 cast directly would
    // become -1. It becomes 2147483647 instead, while turn 37 passes unchanged.
    return game::dateText(static_cast<std::int32_t>(std::min(turn, kLastTurn)));
}

}  // namespace vastrel::classicfile
