// The entry of the saved-game export and its game-wide steps: the checks of
// what the classic game cannot hold, the start of the current player's turn
// on a copy, the limits, the numbering, the settings, the timed events, the
// summary and the notes.

#include "classicfile/classic_numbers.h"
#include "classicfile/classic_text.h"
#include "classicfile/data_checksums.h"
#include "classicfile/file_writers.h"
#include "classicfile/key_header.h"
#include "classicfile/record_names.h"
#include "classicfile/save_exporter.h"
#include "classicfile/target_kinds.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "datafile/names.h"
#include "mods/mod_comparison.h"
#include "game/movement/move_days.h"
#include "game/rules/rules.h"
#include "game/turn/live_turn.h"

#include <algorithm>
#include <array>

namespace vastrel::classicfile {

namespace {

// checkLimits() refuses a game with more empires than this, which also keeps empire numbers (index
// + 1, so 1 to 20) inside the one-byte fields they are cast to later.
constexpr std::size_t kMostEmpires = 20;
constexpr std::size_t kMostListed = 5;

// "a, b, c" of the first five items and " and {} more" for the rest.
std::string shortList(std::vector<std::string> const& items) {
    // Seven items give "a, b, c, d, e and 2 more"; exactly five give no tail, and an empty list
    // gives an empty string.
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < kMostListed; ++i) {
        if (i != 0) out += ", ";
        out += items[i];
    }
    if (items.size() > kMostListed) out += core::format(" and {} more", items.size() - kMostListed);
    return out;
}

// A choice the engine counts from 0 as a classic code from 1 to `highest`.
std::uint8_t code(std::int64_t choice, std::uint8_t highest) {
    // With highest = 3, choice 0 becomes 1, 2 becomes 3, and 7 is held at 3. A negative choice
    // counts as the first one.
    if (choice < 0) return 1;
    return static_cast<std::uint8_t>(std::min<std::int64_t>(choice + 1, highest));
}

// The 1-based code of the candidate nearest to the value; on a tie the
// earlier one.
template <std::size_t N>
std::uint8_t snapped(std::int64_t value, std::array<std::int64_t, N> const& candidates) {
    // The search starts from candidate 0, so the array must hold at least one value.
    std::size_t best = 0;
    // Distances are compared as unsigned numbers and the negation is done after the cast, because
    // negating the lowest int64 value as a signed number would overflow.
    auto const distance = [&](std::size_t i) {
        std::int64_t const d = value - candidates[i];
        return d < 0 ? -static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);
    };
    for (std::size_t i = 1; i < N; ++i) {
        // The strict comparison is what makes the earlier candidate win a tie: 12500 lies 7500
        // from both 5000 and 20000 and gives code 1, while 12501 gives code 2.
        if (distance(i) < distance(best)) best = i;
    }
    return static_cast<std::uint8_t>(best + 1);
}

// The target's name without its last extension; a name whose only dot
// starts it stays whole.
std::string gameNameOf(std::filesystem::path const& target) {
    std::string const name = core::pathToUtf8(target.filename());
    std::size_t const dot = name.rfind('.');
    // "my.game.sav" becomes "my.game", while ".sav" and a name without a dot come back unchanged.
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

}  // namespace

// Picks the empire through whose eyes the save is written: the current player if its index is
// valid, else the first living human, else empire 0. The current player is taken without a look at
// whether it is alive or human, so callers that need this test it themselves. For a game without
// empires the result is still 0, so a caller must rule out that case before using it as an index.
std::size_t chosenExportEmpire(game::GameState const& state) noexcept {
    game::EmpireId const current = state.player_turn.empire;
    // The unsigned cast turns a negative index into a huge one, so the single comparison rejects
    // both ends of the range.
    if (current.isSome() && static_cast<std::uint32_t>(current.value) < state.empires.size()) return static_cast<std::size_t>(current.value);
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        if (state.empires[i].isAlive() && state.empires[i].isHuman()) return i;
    }
    return 0;
}

// Returns the text of the refusal, or nothing when the export may go on. The three checks run in
// order and the first that fails ends the function, so a player is told of one kind of obstacle at
// a time.
std::optional<std::string> checkModsForExport(game::Rules const& rules, game::GameState const& state, SaveExportOptions const& options) {
    if (!rules.modAbilities.empty()) {
        std::vector<std::string> items;
        for (game::ModAbility const& ability : rules.modAbilities) items.push_back(core::format("{} (mod {})", ability.name, ability.mod));
        return core::format("the game's mods declare ability names the original does not know: {}", shortList(items));
    }
    // A mod counts here only if it both changes the game and is listed by the caller as scripted;
    // one that changes nothing in the game passes even when listed.
    std::vector<mods::ModRef> scripted;
    for (mods::ModRef const& mod : state.mods) {
        bool const listed = std::find(options.scriptedModIds.begin(), options.scriptedModIds.end(), mod.id) != options.scriptedModIds.end();
        if (mod.changesGame && listed) scripted.push_back(mod);
    }
    if (!scripted.empty()) {
        return core::format("the game's mods {} carry computer players or rules scripts, which the original cannot run",
                            mods::modListText(scripted));
    }
    std::vector<std::string> found;
    std::vector<std::string> missing;
    for (game::Design const& design : state.designs) {
        // Designs without a picture of their own need no check. `found` remembers pictures already
        // confirmed, so a shared picture is looked up once; missing ones are not remembered, so
        // that every design using one is named in the refusal.
        if (design.picture.empty() || std::find(found.begin(), found.end(), design.picture) != found.end()) continue;
        // If the caller supplies no pictureExists, no picture can be confirmed, and a single
        // design with its own picture is enough to refuse the export.
        if (options.pictureExists && options.pictureExists(design.picture)) {
            found.push_back(design.picture);
            continue;
        }
        missing.push_back(core::format("{} ({})", design.name, design.picture));
    }
    if (!missing.empty()) {
        return core::format("designs show pictures of their own that the installed game does not have, which the original cannot show: {}",
                            shortList(missing));
    }
    return std::nullopt;
}

// Builds the save in memory and writes no file. `notes` may be null; the notes then go to a local
// list that is dropped on return. The caller's state is left as it is, since any turn start
// happens on a copy.
BuiltSave buildClassicSave(game::Rules const& rules, game::GameState const& state, ConversionNotes* notes, SaveExportOptions const& options) {
    ConversionNotes ignored;
    ConversionNotes& out = notes != nullptr ? *notes : ignored;
    // The refusal comes before the state is copied or a turn started, so a game that cannot be
    // exported costs neither.
    if (std::optional<std::string> refusal = checkModsForExport(rules, state, options)) return BuiltSave::failure(std::move(*refusal));

    // The classic game resumes a save inside a player's turn and never
    // starts one on loading: a turn not yet started is started on a copy.
    if (!state.options.simultaneous && state.game_over == 0 && !state.empires.empty()) {
        // The index is usable because the enclosing condition has ruled out an empty empire list.
        std::size_t const chosen = chosenExportEmpire(state);
        game::Empire const& empire = state.empires[chosen];
        game::EmpireId const id{static_cast<std::int32_t>(chosen)};
        // The turn is waiting if nobody is at play yet, or if the chosen empire is the current
        // player but its start has not been carried out. A turn already begun must not be started
        // a second time.
        bool const waiting = state.player_turn.empire.isNone() || (state.player_turn.empire == id && state.player_turn.started == 0);
        if (empire.isAlive() && empire.isHuman() && waiting) {
            game::GameState copy = state;
            // Taken before the start so that the battles it adds can be told from older ones.
            std::size_t const battles = copy.battles.size();
            (void)game::startHumanTurn(rules, copy, id, false);
            // The return value of startHumanTurn is dropped, and the copy itself shows whether the
            // turn began. If it did not, the copy is abandoned and the unchanged state is exported
            // below, where exportTurnState() supplies the start-of-turn movement instead.
            if (copy.player_turn.empire == id && copy.player_turn.started != 0) {
                // Four battles before and six after give 2. The comparison guards the unsigned
                // subtraction, which would wrap to a huge number if the list had become shorter.
                std::int64_t const fought = copy.battles.size() > battles ? static_cast<std::int64_t>(copy.battles.size() - battles) : 0;
                SaveExporter exporter(rules, copy, out, options);
                // This has to come before run(), whose turn-state step and closing notes depend on
                // whether the start was carried out.
                exporter.setTurnStart(true, fought);
                return exporter.run();
            }
        }
    }
    SaveExporter exporter(rules, state, out, options);
    return exporter.run();
}

// Takes the options by value because it may fill in the game name for this one export without
// changing the caller's copy.
ExportOutcome exportClassicSavedGame(game::Rules const& rules, game::GameState const& state, std::filesystem::path const& target,
                                     ConversionNotes* notes, SaveExportOptions options) {
    // A name given by the caller wins. The name reaches the save only in simultaneous games; see
    // exportSettings().
    if (options.gameName.empty()) options.gameName = gameNameOf(target);
    // What stops the export is told against the file it was meant for.
    std::string const shown = core::pathToUtf8(target);
    BuiltSave built = buildClassicSave(rules, state, notes, options);
    if (!built.ok()) return ExportOutcome::failure(core::format("{}: {}", shown, built.error()));
    // The save is moved out of `built`, which must not be read after this line.
    ClassicBytes const bytes = writeSave(std::move(built).value());
    if (!bytes.ok()) return ExportOutcome::failure(core::format("{}: {}", shown, bytes.error()));
    // The target is first touched here, after both building and encoding have succeeded, so a
    // refusal or an encoding error leaves an existing file as it was.
    return core::writeFileAtomically(target, bytes.value());
}

// Runs the export steps in an order they depend on. Numbering comes first because later records
// refer to objects, vehicles and fleets by classic number, and the summary comes after the
// settings and empires because it reads the current player and the empire records from save_.
// Steps report failure through firstError_ and do not return it, so it is tested at the points
// where going on would be pointless or unsound.
BuiltSave SaveExporter::run() {
    checkLimits();
    if (!firstError_.empty()) return BuiltSave::failure(firstError_);
    // An unknown data set only earns a note; the export goes on.
    if (rules_.installFolder.empty()) {
        addNote(notes_, std::string("This game was not played with an installed game's data set: the original needs the very same data files."));
    }
    numberObjects();
    // When numberObjects() fails it returns before sizing save_.objects and filling the number
    // tables, so no later step may run.
    if (!firstError_.empty()) return BuiltSave::failure(firstError_);
    numberFleets();
    exportTurnState();
    exportFixedParts();
    exportSettings();
    exportTimedEvents();
    exportSystems();
    exportStartingPoints();
    exportEmpires();
    exportDesigns();
    exportObjects();
    exportVehicles();
    exportLaunches();
    exportDateAndSummary();
    // The steps since the last test all run even if one of them records an error; the half-built
    // save is given up here, before any closing note is added.
    if (!firstError_.empty()) return BuiltSave::failure(firstError_);
    addClosingNotes();
    // save_ is moved out, so an exporter can be run only once.
    return BuiltSave::success(std::move(save_));
}

// Refuses whatever would not fit the classic records, before anything is built. Each `return
// recordError(...)` ends the checks, so only one excess is reported. Later casts to narrow fields
// rely on these limits; one that is raised here must be checked against them.
void SaveExporter::checkLimits() {
    std::size_t const empires = state_.empires.size();
    // exportSettings() takes the number of empires minus one as an index, which would wrap for an
    // empty list.
    if (empires == 0) return recordError("the game has no empire");
    if (empires > kMostEmpires) return recordError(core::format("the game has {} empires; the original holds at most {}", empires, kMostEmpires));
    if (state_.galaxy.systems.size() >= 256) {
        return recordError(core::format("the game has {} systems; the original holds at most 255", state_.galaxy.systems.size()));
    }
    if (state_.designs.size() >= 65536) {
        return recordError(core::format("the game has {} designs; the original holds at most 65,535", state_.designs.size()));
    }
    for (std::size_t j = 0; j < state_.colonies.size(); ++j) {
        // The colony list can have empty places, which are passed over.
        if (!state_.colonies[j]) continue;
        game::Colony const& colony = *state_.colonies[j];
        game::Object const* planet = state_.findObject(colony.planet);
        std::string const name = planet != nullptr ? planet->name : std::string();
        // Counts the copies of each facility: the list 4, 4, 9 gives two kinds with counts 2 and
        // 1. The number of kinds and the count of each kind have separate limits, so a colony may
        // hold more than 255 facilities in total.
        std::map<std::int32_t, std::size_t> kinds;
        for (std::int32_t const facility : colony.facilities) ++kinds[facility];
        if (kinds.size() >= 256) return recordError(core::format("{} has {} kinds of facilities; the original holds at most 255", name, kinds.size()));
        for (auto const& [facility, count] : kinds) {
            if (count > 255) return recordError(core::format("{} has {} facilities of one kind; the original holds at most 255", name, count));
        }
        if (colony.queue.items.size() >= 256) return recordError(core::format("the queue of {} has more than 255 items", name));
    }
    for (game::Empire const& empire : state_.empires) {
        // This limit is 250, not the 255 of the other lists.
        if (empire.design_types.size() > 250) {
            return recordError(core::format("the {} have {} design types; the original holds at most 250", empire.name, empire.design_types.size()));
        }
        if (empire.colony_types.size() > 255 || empire.systems_to_avoid.size() > 255) {
            return recordError(core::format("the {} have more than 255 colony types or systems to avoid", empire.name));
        }
        if (empire.queue_types.size() >= 256) {
            return recordError(core::format("the {} have {} queue types; the original holds at most 255", empire.name, empire.queue_types.size()));
        }
        for (game::QueueType const& type : empire.queue_types) {
            if (type.items.size() >= 256) return recordError(core::format("the {} queue type {} has more than 255 items", empire.name, type.name));
        }
        // The counts must match exactly, not merely fit: tech levels are held by position, one for
        // each tech area of the data set.
        if (empire.research.tech_levels.size() != rules_.techAreas.size()) {
            return recordError(core::format("the {} know {} tech areas; the data set has {}", empire.name, empire.research.tech_levels.size(),
                                            rules_.techAreas.size()));
        }
    }
    if (state_.events.size() >= 256) return recordError("the game has more than 255 timed events");
}

// Gives every object and vehicle its classic number, which is its slot plus one, and prepares one
// blank record per slot. Gaps between slots are kept, so a number always leads to the record at
// index number - 1.
void SaveExporter::numberObjects() {
    std::vector<game::SlotEntry> counted;
    std::uint64_t slots = 0;
    for (game::SlotEntry const& entry : state_.slotTable()) {
        if (entry.vehicle.isSome()) {
            // A vehicle that no longer exists, or whose count is below 1, gets no number. If it
            // held the highest slot, the record list also becomes shorter.
            game::Vehicle const* vehicle = state_.findVehicle(entry.vehicle);
            if (vehicle == nullptr || vehicle->count < 1) continue;
        }
        counted.push_back(entry);
        // This is the highest slot plus one, not the count of entries: slots 0, 1 and 7 give 8. A
        // negative slot becomes huge through the unsigned cast and is caught by the limit below.
        slots = std::max<std::uint64_t>(slots, std::uint64_t{static_cast<std::uint32_t>(entry.slot)} + 1);
    }
    // Tested before the casts to 16 bits further down, which would otherwise silently cut a number
    // short.
    if (slots >= 65536) return recordError(core::format("the game has {} object slots; the original holds at most 65,535", slots));
    // 0 is no valid number, as numbering starts at 1, so it marks an object without a slot.
    numbering.objectNumbers.assign(state_.galaxy.objects.size(), 0);
    for (game::SlotEntry const& entry : counted) {
        auto const number = static_cast<std::uint16_t>(entry.slot + 1);
        if (entry.object.isSome()) {
            if (static_cast<std::size_t>(entry.object.value) < numbering.objectNumbers.size()) {
                numbering.objectNumbers[static_cast<std::size_t>(entry.object.value)] = number;
            }
        } else {
            numbering.vehicleNumbers[entry.vehicle.value] = number;
        }
    }
    save_.objects.assign(slots, ClassicObject{});
    // A slot that nothing fills later is still written, as a blank storm record with its own id,
    // so that the records after it keep their positions.
    for (std::size_t i = 0; i < save_.objects.size(); ++i) {
        ClassicObject& blank = save_.objects[i];
        blank.object_class = kClassStorm;
        blank.record_class = kClassStorm;
        blank.id = static_cast<std::uint16_t>(i + 1);
    }
}

// Numbers fleets from 1 within each empire, in the order of the state's list. If fleets 10 and 12
// belong to one empire and 11 to another, they become 1, 2 and 1.
void SaveExporter::numberFleets() {
    numbering.empireFleets.assign(state_.empires.size(), {});
    for (game::Fleet const& fleet : state_.fleets) {
        // A fleet without an owning empire gets no number, and its owner must not be used as the
        // index below.
        if (!isEmpire(fleet.owner)) continue;
        auto& list = numbering.empireFleets[static_cast<std::size_t>(fleet.owner.value)];
        list.push_back(fleet.id);
        numbering.fleetNumbers[fleet.id.value] = clampToField<std::uint16_t>(static_cast<std::int64_t>(list.size()));
    }
}

// Deals with three states of a turn-based game: the start was carried out on the copy, the turn
// was already running, or it is still waiting. Simultaneous games have no current player's turn
// and leave at once.
void SaveExporter::exportTurnState() {
    if (state_.options.simultaneous) return;
    // The key texts given to countNote are also searched by their beginnings in addClosingNotes();
    // reword both together.
    countNote("open questions whether to enter a sector with enemies, not written",
              clampToField<std::int32_t>(static_cast<std::int64_t>(state_.player_turn.questions.size())));
    if (turnStarted_) {
        countNote("the start of the current player's turn carried out before writing (it had not started)");
        countNote("battles of that start fought strategically", clampToField<std::int32_t>(battlesAtTurnStart_));
        return;
    }
    game::EmpireId const chosen{static_cast<std::int32_t>(chosenExportEmpire(state_))};
    // In a running turn the vehicles' movement already stands in the state and must not be
    // refilled.
    if (state_.player_turn.empire == chosen && state_.player_turn.started != 0) return;
    // The start has not been carried out here, so only the movement it would give is worked out.
    // It is kept in startMovement_ by vehicle id, and state_ stays unchanged.
    for (auto const& [vehicle, points] : game::movement::empireMovementPoints(rules_, state_, chosen)) {
        game::Vehicle const* found = state_.findVehicle(vehicle);
        if (found == nullptr || found->count < 1) continue;
        startMovement_[vehicle.value] = points;
    }
    if (!startMovement_.empty()) {
        countNote("vehicles given their start-of-turn movement (the player's turn had not started)",
                  static_cast<std::int32_t>(startMovement_.size()));
    }
}

// The key header is made from the seed in the export options, which is separate from the game's
// own seed written in exportSettings(). The version goes into the save and its summary, and both
// must name the same one.
void SaveExporter::exportFixedParts() {
    save_.key_header = makeKeyHeader(options_.seed);
    save_.version = kNewestClassicVersion;
    save_.summary.version = kNewestClassicVersion;
    save_.racial_trait_count = rules_.racialTraits.size();
}

void SaveExporter::exportSettings() {
    game::GameOptions const& o = state_.options;
    ClassicGameOptions& c = save_.options;
    // Type 1 stands if no quadrant type of the data set has the game's name. Otherwise the type's
    // position plus one is written, so the third type gives 3.
    c.quadrant_type = 1;
    for (std::size_t q = 0; q < rules_.quadrantTypes.size(); ++q) {
        if (datafile::sameName(rules_.quadrantTypes[q].name, o.quadrant_type)) c.quadrant_type = clampToField<std::uint16_t>(static_cast<std::int64_t>(q + 1));
    }
    c.quadrant_size = code(o.quadrant_size, 3);
    c.all_warp_points_connected = o.all_warp_points_connected;
    c.no_warp_points = o.no_warp_points;
    c.warp_points_anywhere = o.warp_points_anywhere;
    c.all_systems_seen = o.all_systems_seen;
    c.omnipresent = o.omnipresent;
    c.finite_resources = o.finite_resources;
    c.same_size_planets = o.all_planets_same_size;
    c.event_frequency = code(o.event_frequency, 4);
    c.event_severity = code(o.max_event_severity, 4);
    c.technology_cost = code(o.tech_cost, 3);
    c.allowed_tech_areas.clear();
    for (std::size_t a = 0; a < rules_.techAreas.size(); ++a) {
        game::TechArea const& area = rules_.techAreas[a];
        // An area beyond the end of the allowed list counts as allowed, so an empty list allows
        // all of them.
        bool const allowed = a >= o.tech_areas_allowed.size() || o.tech_areas_allowed[a] != 0;
        // Only areas that can be removed are listed; the absence of any other area does not mean
        // that it is forbidden.
        if (area.canBeRemoved && allowed) c.allowed_tech_areas.push_back(text(area.name));
    }
    // Sorted after the conversion by text(), so the order is that of the written names and not
    // that of the data set.
    std::sort(c.allowed_tech_areas.begin(), c.allowed_tech_areas.end());
    // The engine holds a free amount where the classic game has three choices. Minerals alone
    // decide which one is nearest.
    c.starting_resources = snapped(o.starting_resources.minerals, std::array<std::int64_t, 3>{5000, 20000, 100000});
    c.home_planet_value = code(o.home_planet_value, 3);
    // 4 planets lie as near to 3 as to 5 and give code 2, the earlier choice.
    c.starting_planets = snapped(o.starting_planets, std::array<std::int64_t, 4>{1, 3, 5, 10});
    c.same_system = o.same_system_allowed;
    c.evenly_distributed = o.evenly_distributed;
    c.score_display = code(o.score_display, 3);
    c.starting_tech_level = code(o.start_tech_level, 3);
    c.racial_points = snapped(o.racial_points, std::array<std::int64_t, 4>{0, 2000, 3000, 5000});
    // This and the next three settings down to the number of computer players are fixed values,
    // not taken from the state.
    c.random_computer_empires = true;
    c.random_neutral_empires = true;
    c.computer_players = 2;
    c.computer_difficulty = code(o.ai_difficulty, 3);
    c.computer_bonus = code(o.ai_bonus, 255);
    c.maximum_units = clampToField<std::uint16_t>(o.max_units_per_player);
    c.maximum_ships = clampToField<std::uint16_t>(o.max_ships_per_player);
    c.team_mode = o.team_mode;
    c.no_tactical_combat = o.no_tactical_combat;
    c.complete_tech_tree = o.complete_tech_tree;
    c.gifts = o.allow_gifts;
    c.tech_trades = o.allow_tech_trades;
    c.surrender = o.allow_surrender;
    c.intelligence = o.allow_intel;
    c.no_ruins = o.no_ruins;
    c.only_breathable = o.only_breathable;
    c.only_home_type = o.only_home_type;
    c.save_map = o.players_save_map;
    c.play_style = 1;
    c.connection = 1;
    c.autosave = clampToField<std::uint8_t>(o.autosave_turns);
    c.turn_based = !o.simultaneous;
    c.simultaneous = o.simultaneous;
    if (o.simultaneous) c.game_name = text(options_.gameName);
    // A failure here does not stop the export. The field is filled with zeros, and only a
    // simultaneous game gets a note, since the sums matter there when players sign in.
    auto const sums = dataChecksums(rules_);
    if (sums.ok()) {
        std::copy(sums.value().sums.begin(), sums.value().sums.end(), c.data_checksums.begin());
    } else {
        c.data_checksums.fill(0);
        if (o.simultaneous) {
            addNote(notes_, core::format("The data-set checksums could not be computed ({}): players can sign in to this game in the original "
                                         "only after its host has processed a turn.",
                                         sums.error()));
        }
    }

    game::VictoryConditions const& w = o.victory;
    ClassicVictory& v = save_.victory;
    v.score_on = w.score;
    v.years_on = w.years;
    v.percent_on = w.percent_of_second;
    v.technology_on = w.tech_percent;
    v.peace_on = w.peace;
    v.delay_on = w.delay;
    v.score = clampToField<std::int32_t>(w.score_value);
    v.years = w.years_turns;
    v.percent = w.percent_of_second_value;
    v.technology = clampToField<std::uint16_t>(w.tech_percent_value);
    v.peace = w.peace_turns;
    v.delay = w.delay_turns;
    // Read as unsigned, a negative count becomes a very large one before it is fitted to the
    // field.
    v.peaceful_turns = clampToField<std::int32_t>(std::int64_t{static_cast<std::uint32_t>(state_.peaceful_turns)});
    v.completed = state_.game_over != 0 || state_.last_turn != 0;

    ClassicGlobals& g = save_.globals;
    // A simultaneous game is shown from its last empire, and the current player is the number of
    // empires: with four, index 3 and player 4. A turn-based game uses the chosen empire for both,
    // so index 1 gives player 2.
    std::size_t looked = state_.empires.size() - 1;
    if (o.simultaneous) {
        g.current_player = clampToField<std::uint8_t>(static_cast<std::int64_t>(state_.empires.size()));
    } else {
        looked = chosenExportEmpire(state_);
        g.current_player = static_cast<std::uint8_t>(looked + 1);
    }
    // The engine keeps no place a player last looked at: the classic game
    // opens on the empire's home.
    game::Empire const& shown = state_.empires[looked];
    g.shown_system = systemNumber(shown.home_system.value);
    g.shown_sector = sectorCode(shown.home_sector);
    auto const page = static_cast<std::uint16_t>(shown.interface_settings.scenario_page);
    // An unset page 0 is written as page 1.
    g.scenario_page = page == 0 ? 1 : page;
    // Only the remainder is kept, so seed 10000 becomes 1 and different games can end up with the
    // same classic seed.
    g.seed = static_cast<std::int32_t>(state_.seed % 9999);
    g.scenario = state_.classic_scenario != 0;
    g.tutorial = state_.tutorial != 0;
    g.scenario_name = text(state_.classic_scenario_name);
    // The scenario name may hold a path, and the classic form separates folders with backslashes.
    std::replace(g.scenario_name.begin(), g.scenario_name.end(), '/', '\\');
}

// Writes one record per pending event, in the same order. It needs the numbers given by
// numberObjects(), because an event's target is written as a classic number.
void SaveExporter::exportTimedEvents() {
    for (game::PendingEvent const& event : state_.events) {
        ClassicTimedEvent classic;
        // A free place in the event list is written as a blank record instead of being dropped, so
        // the events after it keep their positions.
        if (event.isFree() || event.event < 0) {
            save_.timed_events.push_back(classic);
            continue;
        }
        classic.event = wordNumber(event.event);
        classic.date = dateOfTurn(event.turn);
        classic.player = isEmpire(game::EmpireId{event.empire}) ? static_cast<std::uint8_t>(event.empire + 1) : 0;
        std::optional<game::Location> place;
        if (game::Object const* object = state_.findObject(game::ObjectId{event.object})) place = object->location();
        // Looked up after the object so that the vehicle's place wins when the event names both.
        if (game::Vehicle const* vehicle = state_.findVehicle(game::VehicleId{event.vehicle})) place = vehicle->location;
        // The event's own system goes before that of the place found. The sector comes only from
        // that place, so an event with a system but no object or vehicle gets sector 0.
        if (event.system != -1) {
            classic.system = systemNumber(event.system);
        } else if (place && place->system.isSome()) {
            classic.system = systemNumber(place->system.value);
        }
        classic.sector = place ? sectorCode(place->sector) : 0;
        // The kind of event decides which of the engine's ids is the target. The cast is sound
        // because negative events were turned into blanks above.
        switch (eventTargetKind(rules_, static_cast<std::size_t>(event.event))) {
        case EventTarget::Vehicle: classic.target = numbering.vehicleNumber(event.vehicle); break;
        case EventTarget::SpaceObject: classic.target = numbering.objectNumber(event.object); break;
        case EventTarget::System: classic.target = systemNumber(event.system); break;
        case EventTarget::Empire: classic.target = isEmpire(game::EmpireId{event.empire}) ? static_cast<std::uint16_t>(event.empire + 1) : 0; break;
        }
        save_.timed_events.push_back(classic);
    }
}

// Fills the two short descriptions of the game that go with the save. The empire count, names and
// rows come from the records in save_.empires, so this must run after exportEmpires().
void SaveExporter::exportDateAndSummary() {
    std::int32_t const date = dateOfTurn(state_.turn);
    auto const turn = std::int64_t{static_cast<std::uint32_t>(state_.turn)};
    std::uint8_t const empires = clampToField<std::uint8_t>(static_cast<std::int64_t>(save_.empires.size()));
    ClassicPrologue& p = save_.prologue;
    p.date = date;
    p.date_copy = date;
    // Added in 64 bits and fitted afterwards, so a very high turn cannot overflow; turn 10 gives
    // 377.
    p.turn_counter = clampToField<std::int32_t>(turn + 367);
    p.empire_count = empires;
    p.empire_count_copy = empires;
    // Must equal the value in the globals, so exportSettings() has to have run.
    p.current_player_copy = save_.globals.current_player;
    ClassicSaveSummary& s = save_.summary;
    s.date = date;
    s.empire_count = empires;
    s.simultaneous = state_.options.simultaneous;
    s.next_byte = 0;
    s.human_players = 0;
    for (ClassicEmpireRecord const& r : save_.empires) {
        std::string const fullName = empireFullName(r);
        std::string const leader = leaderFullName(r);
        p.empire_names.push_back({fullName, leader, r.race_folder});
        s.rows.push_back({r.player_number, fullName, leader, r.email, !r.destroyed});
        // Counts every empire not run by the computer, including destroyed ones.
        if (!r.computer_controlled) ++s.human_players;
    }
}

// Turns what the other steps counted into text for the player: a detail line with the number for
// each count, and a plain sentence for those that need explaining. It runs last because a count is
// complete only when all steps are done.
void SaveExporter::addClosingNotes() {
    for (auto const& [key, count] : countedNotes_) {
        // Steps may record a count of zero, as exportTurnState() does when no question is open;
        // such entries say nothing.
        if (count > 0) addDetail(notes_, core::format("{}: {}", key, count));
    }
    if (unshownCharacters_ > 0) addDetail(notes_, core::format("characters the original cannot show, written as '?': {}", unshownCharacters_));
    // Finds a counted note by the beginning of its key: "open questions whether to enter" matches
    // the longer key of exportTurnState(). A key reworded at its source no longer matches, and its
    // sentence disappears without any error.
    auto const counted = [&](std::string_view beginning) {
        return std::any_of(countedNotes_.begin(), countedNotes_.end(), [&](auto const& entry) {
            return entry.second > 0 && std::string_view(entry.first).starts_with(beginning);
        });
    };
    auto const note = [&](std::string_view text) { addNote(notes_, std::string(text)); };
    if (counted("passwords")) note("Passwords are not exported: every empire is open in the original. Set new passwords there (Change Password).");
    if (counted("ships with partly damaged")) note("Partly damaged components are written as intact: the original stores only destroyed parts.");
    // Either kind of order is enough, and the sentence appears once even when both were counted.
    if (counted("load and drop orders") || counted("launch and recover orders")) {
        note("Load, drop, launch and recover orders now act on every unit of their kind.");
    }
    if (counted("messages not yet delivered")) note("Messages not yet delivered are not exported.");
    if (counted("Explore, Resupply")) note("Explore, Resupply, Repair, Cloak and Decloak orders are not exported; give them again in the original.");
    if (counted("vehicles held in place")) note("Vehicles held in place by sabotage or an event can move again in the original.");
    if (turnStarted_) {
        note("The current player's turn had not started: its start was carried out before writing (movement, orders continued, ministers), "
             "as the original resumes inside a turn and never starts one on loading.");
    }
    if (battlesAtTurnStart_ > 0) note("Battles at the start of that turn were fought strategically; the original would have asked Tactical or Strategic.");
    if (counted("open questions whether to enter")) {
        note("Groups stopped before a sector with enemies keep their orders without the question whether to enter: in the original they go "
             "on when the order is given again, or at their next turn's start.");
    }
    if (unshownCharacters_ > 0) note("Characters the original cannot show are written as '?'.");

    std::vector<mods::ModRef> changing;
    std::vector<mods::ModRef> looking;
    // Each mod lands in exactly one list, in the order of state_.mods. That order matters for the
    // first list, as the note asks for the same mods in the same order.
    for (mods::ModRef const& mod : state_.mods) (mod.changesGame ? changing : looking).push_back(mod);
    if (!changing.empty()) {
        note(core::format("This game was played with mods that change the game's data ({}): the original plays it as here only with the same "
                          "data. Write it with vastrel-sdk dump (the same mods, in the same order) and put those files in a copy of the "
                          "original's game folder before loading the game there.",
                          mods::modListText(changing)));
    }
    if (!looking.empty()) note(core::format("The original shows its own pictures and plays its own sounds, not those of {}.", mods::modListText(looking)));
    // Counts designs, not pictures: three designs sharing one picture count as 3. Pictures that
    // could not be confirmed never get this far, because checkModsForExport() has already refused
    // the game.
    std::size_t const pictures = static_cast<std::size_t>(
        std::count_if(state_.designs.begin(), state_.designs.end(), [](game::Design const& design) { return !design.picture.empty(); }));
    if (pictures == 1) {
        note("1 design with a picture of its own shows its hull's picture in the original.");
    } else if (pictures > 1) {
        note(core::format("{} designs with a picture of their own show their hull's picture in the original.", pictures));
    }
    // The last three notes hold for every export and are added without a condition.
    note("Vastrel's own log entries are exported as plain entries, without pictures or battle details; entries that came from the original "
         "keep theirs.");
    note("History and score graphs are not exported; the original's graphs start at the export date.");
    note("The original restarts its random numbers from the game's seed, so its next turn differs from Vastrel's.");
}

}  // namespace vastrel::classicfile
