/*
 * Turns the failures and notes of computer players into text for display. collectAiNotes walks the
 * empires in the game state, copies each note into an entry and has resolveSubject fill in its
 * name and place; notesAbout and noteLine then work on those entries alone, without the state. The
 * failure texts are a separate path that reads nothing but the failure record.
 */
#include "client/classic/session/ai_notes.h"

#include "core/format.h"

#include <array>
#include <utility>

namespace vastrel::client::classic {
namespace {

struct CallWords {
    std::string_view call;
    std::string_view words;
};

constexpr std::array<CallWords, 8> kCallWords{{
    {"orders", "its orders"},
    {"economy", "its economy"},
    {"politics", "its diplomacy"},
    {"decloak", "a decloak question"},
    {"colony_type", "a new colony's type"},
    {"end_session", "the end of its session"},
    {"enter_sector", "entering a sector with enemies"},
    {"battle_round", "a combat turn"},
}};

// For an unknown call the result is a view of the argument itself, so it must be used while that
// string still exists.
std::string_view callWords(std::string_view call) {
    for (CallWords const& known : kCallWords) {
        if (known.call == call) return known.words;
    }
    return call;
}

// A system of -1 means nowhere: the sector keeps its defaults and hasSector stays false, so sector
// 0, 0 is not mistaken for a real place.
void placeAt(AiNoteEntry& entry, std::int32_t system, game::Sector sector) {
    entry.system = system;
    if (system == -1) return;
    entry.sectorX = static_cast<std::int8_t>(sector.x);
    entry.sectorY = static_cast<std::int8_t>(sector.y);
    entry.hasSector = true;
}

// What the note is about, by its kind; the subject stays empty for a thing
// the state lacks.
void resolveSubject(game::GameState const& state, AiNoteEntry& entry) {
    // The caller has ruled out ids from 2^32 - 1 on, so the value fits in 32 bits, though one
    // above 2^31 - 1 turns negative here.
    auto const id = static_cast<std::int32_t>(entry.object);
    if (entry.kind == "fleet") {
        if (game::Fleet const* const fleet = state.fleet(game::FleetId{id})) {
            entry.subject = fleet->name;
            placeAt(entry, fleet->location.system.value, fleet->location.sector);
        }
    } else if (entry.kind == "vehicle") {
        if (game::Vehicle const* const vehicle = state.findVehicle(game::VehicleId{id})) {
            entry.subject = vehicle->name;
            placeAt(entry, vehicle->location.system.value, vehicle->location.sector);
        }
    } else if (entry.kind == "object") {
        if (game::Object const* const object = state.findObject(game::ObjectId{id})) {
            entry.subject = object->name;
            placeAt(entry, object->system.value, object->sector);
        }
    } else if (entry.kind == "system") {
        if (game::System const* const system = state.findSystem(game::SystemId{id})) {
            entry.subject = system->name;
            // A system is a place without a sector, so placeAt is not used and hasSector stays
            // false.
            entry.system = id;
        }
    } else if (entry.kind == "empire") {
        if (game::Empire const* const empire = state.findEmpire(game::EmpireId{id})) entry.subject = empire->name;
    } else if (entry.kind == "design") {
        // Compares the full unsigned id with the table size, so no negative index can arise.
        if (entry.object < state.designs.size()) entry.subject = state.designs[entry.object].name;
    } else if (entry.kind == "message") {
        entry.subject = core::format("message {}", entry.object);
    }
    // Catches things not found, things with an empty name and kinds not listed above: a missing
    // fleet 12 reads "fleet 12". Casting back to unsigned prints a large id as it was written and
    // not as a negative number.
    if (entry.subject.empty()) entry.subject = core::format("{} {}", entry.kind, static_cast<std::uint32_t>(id));
}

}  // namespace

std::string rulesFailurePlace(sdk::PlayerFailure const& failure) {
    if (failure.file.empty()) return {};
    // A line of 0 or less counts as unknown, leaving the file name alone.
    if (failure.line <= 0) return failure.file;
    return core::format("{}, line {}", failure.file, failure.line);
}

// A failure with a rules mod set is worded first and returns; the rest concerns a player. The
// closing full stops are cut because each sentence adds its own: "bad value..." becomes "bad
// value".
std::string playerFailureText(sdk::PlayerFailure const& failure) {
    std::string_view message = failure.error;
    while (!message.empty() && message.back() == '.') message.remove_suffix(1);
    if (!failure.rulesMod.empty()) {
        std::string const place = rulesFailurePlace(failure);
        std::string const at = place.empty() ? std::string() : " (" + place + ")";
        // An "import" failure means the scripts did not load at all, so it gets its own wording
        // and ignores restOfTurn.
        if (failure.call == "import") {
            return core::format("The rules scripts of the mod {} did not load{}: {}. Its rules do not run.",
                                failure.rulesMod, at, message);
        }
        return core::format("The rules mod {} failed in {}{}: {}.{}", failure.rulesMod, failure.call, at, message,
                            failure.restOfTurn ? " Its rules are off for the rest of the turn." : "");
    }
    std::string line = core::format("{}, playing {}, failed in {}: {}.", failure.player, failure.empireName,
                                    callWords(failure.call), message);
    line += failure.restOfTurn ? " The classic AI plays it for the rest of the turn." : " The classic AI answered.";
    return line;
}

std::string playerLabel(game::ComputerPlayer const& player) {
    switch (player.kind) {
    case game::ComputerPlayerKind::Script: return player.player;
    case game::ComputerPlayerKind::External: return core::format("external {}", player.slot);
    // Leaves the switch for the shared return, which also serves a kind value outside the
    // enumeration.
    case game::ComputerPlayerKind::BuiltIn: break;
    }
    return "classic AI";
}

std::vector<AiNoteEntry> collectAiNotes(game::GameState const& state) {
    std::vector<AiNoteEntry> entries;
    for (game::Empire const& empire : state.empires) {
        if (empire.script_notes.empty()) continue;
        std::string const author = core::format("{} ({})", empire.name, playerLabel(empire.computer_player));
        for (game::ScriptNote const& note : empire.script_notes) {
            // The reference is good until the next emplace_back, which may move the entries; it is
            // not used beyond this pass of the loop.
            AiNoteEntry& entry = entries.emplace_back();
            entry.empire = static_cast<std::uint32_t>(empire.id.value);
            entry.author = author;
            entry.kind = note.kind.empty() ? std::string("object") : note.kind;
            // A negative id (the SDK's -1) names nothing, as any id from
            // 2^32 - 1 on does.
            entry.object = static_cast<std::uint64_t>(note.object);
            entry.turn = note.turn;
            entry.text = note.text;
            // An id of -1 has become 2^64 - 1 by now and fails this test, which leaves subject and
            // place empty.
            if (entry.object < kNoNoteObject) resolveSubject(state, entry);
        }
    }
    return entries;
}

// Compares with the kind stored in the entry, so asking for "object" also finds notes written
// without a kind. The results are copies and do not depend on the list passed in.
std::vector<AiNoteEntry> notesAbout(std::vector<AiNoteEntry> const& entries, std::string_view kind,
                                    std::uint64_t object) {
    std::vector<AiNoteEntry> found;
    for (AiNoteEntry const& entry : entries) {
        if (entry.kind == kind && entry.object == object) found.push_back(entry);
    }
    return found;
}

std::string noteLine(AiNoteEntry const& entry) {
    if (entry.subject.empty()) return entry.text;
    return core::format("{}: {}", entry.subject, entry.text);
}

}  // namespace vastrel::client::classic
