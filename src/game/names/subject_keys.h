#pragma once
// Subject keys: the short texts with which a log entry names what it is about
// ("race:3", "hull:17", "group:mine:2", ...), from which the log window picks
// the portrait beside the entry. Building and parsing never fail; a key that
// fits no form parses as None and shows no portrait.

#include "game/model/galaxy.h"
#include "game/model/ids.h"
#include "game/names/model_names.h"
#include "game/model/vehicle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {

enum class SubjectKind : std::uint8_t {
    None = 0,
    Text = 1,
    Race = 2,
    Hull = 3,
    Planet = 4,
    Facility = 5,
    Group = 6,
    Fleet = 7,
    Developed = 8,
};

// A key taken apart.
struct Subject {
    SubjectKind kind = SubjectKind::None;
    // The whole key for Text; the middle word for Group and Developed
    // ("fighter", "component", ...); otherwise empty.
    std::string text;
    // The number of Hull, Planet, Facility, Group and Developed keys.
    std::int32_t id = 0;
    // The number of Race, Fleet, Group and Developed keys.
    std::int32_t empire = -1;

    friend bool operator==(Subject const&, Subject const&) = default;
};

// "race:{}": the empire's race portrait.
[[nodiscard]] std::string raceSubject(EmpireId empire);
// "hull:{}": the hull picture of a design.
[[nodiscard]] std::string hullSubject(std::int32_t design);
// "planet:{}": a space object.
[[nodiscard]] std::string planetSubject(ObjectId object);
// "facility:{}": a facility by its index in the rules.
[[nodiscard]] std::string facilitySubject(std::int32_t facility);
// "fleet:{}": the owning empire's race fleet portrait, whatever the fleet.
[[nodiscard]] std::string fleetSubject(EmpireId owner);

// Fighter, satellite and mine groups show their owner race's group portrait
// ("group:fighter:{}" and so on, with the owner); every other vehicle type
// shows its design's hull ("hull:{}").
[[nodiscard]] std::string groupLogSubject(VehicleType type, EmpireId owner, std::int32_t design);

// A vehicle's key: its owner's fleet portrait while it sails in a fleet,
// otherwise groupLogSubject of its type. `type` is the vehicle type of the
// vehicle's design's hull, which the caller looks up in the rules.
[[nodiscard]] std::string vehicleSubject(VehicleType type, Vehicle const& vehicle);

// The sizes of the rules' tables that "developed" keys count through:
// components, then facilities, then hulls, then intelligence projects.
struct DevelopmentCounts {
    std::size_t components = 0;
    std::size_t facilities = 0;
    std::size_t hulls = 0;
};

// "developed:component:{}", "developed:facility:{}", "developed:hull:{}" or
// "developed:intel:{}" with the index within that table; every index past the
// hulls counts as an intelligence project.
[[nodiscard]] std::string developedSubject(DevelopmentCounts counts, std::int32_t index);

[[nodiscard]] Subject parseSubject(std::string_view key);

// "Colony{}{}" of the planet's surface word (Rock, Ice, Gas) and atmosphere
// word (Oxygen, Methane, Hydrogen, Argon, None, CarbDiox): the picture of a
// newly founded colony. It holds no colon, so it parses as Text.
[[nodiscard]] std::string colonySubject(Object const& object);

}  // namespace vastrel::game
