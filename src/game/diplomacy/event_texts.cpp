/*
 * Turns message templates into finished text and supplies the names that go into them. Callers
 * fill an EventTexts through setEmpires, setLocation and setObject, which copy names out of the
 * game state, and hand it to fillEventText, which looks each placeholder up in a table of member
 * pointers. The naming functions empireTitle and leaderFullName feed setNames and also serve other
 * callers directly. A failed lookup in a setter leaves its fields alone, so a field that was never
 * set is inserted as an empty string.
 */
#include "game/diplomacy/event_texts.h"

#include "core/format.h"
#include "datafile/names.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vastrel::game {
namespace {

using TextField = std::string EventTexts::*;

// In the order a name is matched; the amount comes last.
constexpr std::array<std::pair<std::string_view, TextField>, 17> kTextFields{{
    {"SystemName", &EventTexts::SystemName},
    {"SectorName", &EventTexts::SectorName},
    {"SourceEmperorName", &EventTexts::SourceEmperorName},
    {"SourceEmpireName", &EventTexts::SourceEmpireName},
    {"TargetEmperorName", &EventTexts::TargetEmperorName},
    {"TargetEmpireName", &EventTexts::TargetEmpireName},
    {"OtherEmperorName", &EventTexts::OtherEmperorName},
    {"OtherEmpireName", &EventTexts::OtherEmpireName},
    {"VehicleName", &EventTexts::VehicleName},
    {"VehicleSize", &EventTexts::VehicleSize},
    {"PlanetName", &EventTexts::PlanetName},
    {"DesignName", &EventTexts::DesignName},
    {"TechName", &EventTexts::TechName},
    {"TreatyName", &EventTexts::TreatyName},
    {"FacilityName", &EventTexts::FacilityName},
    {"StarName", &EventTexts::StarName},
    {"WarpPointName", &EventTexts::WarpPointName},
}};
// Kept apart from the table because the amount is an optional number, which a pointer to a string
// member cannot name.
constexpr std::string_view kAmountField = "ActualAmount";

// False when the name is no field's: the placeholder then stays as written.
bool appendField(std::string& out, std::string_view name, EventTexts const& values) {
    for (auto const& [fieldName, field] : kTextFields) {
        if (datafile::sameName(fieldName, name)) {
            // A known field that holds no text still counts as found, so its placeholder
            // disappears from the message instead of showing raw.
            out += values.*field;
            return true;
        }
    }
    if (!datafile::sameName(kAmountField, name)) return false;
    // A missing amount removes the placeholder and writes nothing, while an amount of 0 is written
    // as "0".
    if (values.ActualAmount) out += core::format("{}", *values.ActualAmount);
    return true;
}

void setNames(GameState const& state, EmpireId id, std::string& leader, std::string& empire) {
    Empire const* const found = state.findEmpire(id);
    if (found == nullptr) return;
    leader = leaderFullName(*found);
    empire = empireTitle(*found);
}

}  // namespace

// `pos` is the first character not yet copied. For "At [%StarName]!" the opening is at 3 and the
// closing bracket at 13, so the name is the 8 characters from 5, and `pos` moves to 14 for the
// rest.
std::string fillEventText(std::string_view text, EventTexts const& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t const open = text.find("[%", pos);
        if (open == std::string_view::npos) break;
        out.append(text.substr(pos, open - pos));
        std::size_t const close = text.find(']', open + 2);
        if (close == std::string_view::npos) {
            // The text before the opening is already copied, so the tail copied after the loop has
            // to start at the opening itself; with the old `pos` that text would appear twice.
            pos = open;
            break;
        }
        std::string_view const name = text.substr(open + 2, close - open - 2);
        if (!appendField(out, name, values)) out.append(text.substr(open, close - open + 1));
        pos = close + 1;
    }
    if (pos < text.size()) out.append(text.substr(pos));
    return out;
}

namespace {

// A name numbered apart from another empire's ("Korvane Dominion 2") still
// carries its type before the number.
std::string_view withoutNumber(std::string_view name) {
    // "Korvane Dominion 2" has its last non-digit, the space, at 16, and the first 16 characters
    // are kept. A name made only of digits, one without a trailing number, and one whose number is
    // not set off by a space ("Korvane2") come back whole.
    std::size_t const digits = name.find_last_not_of("0123456789");
    if (digits == std::string_view::npos || digits + 1 == name.size() || name[digits] != ' ') return name;
    return name.substr(0, digits);
}

bool endsInType(std::string_view name, std::string_view type) {
    if (name.size() == type.size()) return name == type;
    // The length test comes first so that the index of the character before the type cannot wrap
    // below zero. That character must be a space: "MegaDominion" does not end in the type
    // "Dominion".
    return name.size() > type.size() && name.ends_with(type) && name[name.size() - type.size() - 1] == ' ';
}

}  // namespace

std::string empireTitle(std::string_view name, std::string_view type) {
    // Without this return the format below would leave a space after the name.
    if (type.empty()) return std::string(name);
    // The number is set aside for the test only; the name returned still has it.
    if (endsInType(name, type) || endsInType(withoutNumber(name), type)) return std::string(name);
    return core::format("{} {}", name, type);
}

std::string empireTitle(Empire const& empire) { return empireTitle(empire.name, empire.empire_type); }

std::string empireTitle(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empireTitle(*empire) : std::string{"an unknown empire"};
}

std::string leaderFullName(Empire const& empire) {
    if (empire.leader_title.empty() && empire.leader_name.empty()) return empire.name;
    if (empire.leader_name.empty()) return empire.leader_title;
    if (empire.leader_title.empty()) return empire.leader_name;
    return core::format("{} {}", empire.leader_title, empire.leader_name);
}

void EventTexts::setEmpires(GameState const& state, EmpireId source, EmpireId target, EmpireId other) {
    setNames(state, source, SourceEmperorName, SourceEmpireName);
    setNames(state, target, TargetEmperorName, TargetEmpireName);
    setNames(state, other, OtherEmperorName, OtherEmpireName);
}

void EventTexts::setLocation(GameState const& state, Location const& where) {
    System const* const system = state.findSystem(where.system);
    if (system == nullptr) return;
    SystemName = system->name;
    // Sectors are stored as bytes but count as signed values.
    SectorName = core::format("({}, {})", int{static_cast<std::int8_t>(where.sector.x)},
                              int{static_cast<std::int8_t>(where.sector.y)});
}

void EventTexts::setObject(GameState const& state, ObjectId id) {
    Object const* const object = state.findObject(id);
    if (object == nullptr) return;
    // One of the three name fields is written and the other two keep what they held, so an
    // EventTexts can describe a star and a planet after two calls.
    if (object->kind == kObjectStar || object->kind == kObjectDestroyedStar) {
        StarName = object->name;
    } else if (object->kind == kObjectWarpPoint) {
        WarpPointName = object->name;
    } else {
        PlanetName = object->name;
    }
    setLocation(state, object->location());
}

EventMessage const* pickEventMessage(std::span<EventMessage const> messages, Random& random) {
    if (messages.empty()) return nullptr;
    // Drawing here would shift every later result of the shared generator. The pointer returned
    // refers into the caller's list and lasts no longer than that list.
    if (messages.size() == 1) return &messages.front();
    return &messages[static_cast<std::size_t>(random.below(messages.size()))];
}

}  // namespace vastrel::game
