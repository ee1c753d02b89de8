#pragma once
// The texts of event and intelligence messages: the values that replace a
// message's "[%Name]" placeholders, how messages name empires and leaders,
// and the choice of one message from a list.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/numbers/random.h"
#include "ruleset/tables/event_message.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {

// Named as the placeholders that data-set messages write.
struct EventTexts {
    std::string SystemName;
    std::string SectorName;  // "(x, y)"
    std::string SourceEmperorName;
    std::string SourceEmpireName;
    std::string TargetEmperorName;
    std::string TargetEmpireName;
    std::string OtherEmperorName;
    std::string OtherEmpireName;
    std::string VehicleName;
    std::string VehicleSize;  // the hull of the vehicle's design
    std::string PlanetName;   // any object but a star or warp point
    std::string DesignName;
    std::string TechName;
    std::string TreatyName;
    std::string FacilityName;
    std::string StarName;  // a star or destroyed star
    std::string WarpPointName;
    std::optional<std::int64_t> ActualAmount;  // what an effect really did

    // The leader and empire names of the three empires; an id that names no
    // empire leaves its two texts as they were.
    void setEmpires(GameState const& state, EmpireId source, EmpireId target, EmpireId other);
    // System name and sector; nothing for a place outside the galaxy.
    void setLocation(GameState const& state, Location const& where);
    // The object's name by its kind, then its place; nothing for an id that
    // names no object.
    void setObject(GameState const& state, ObjectId object);

    friend bool operator==(EventTexts const&, EventTexts const&) = default;
};

// The text with each placeholder whose name is a field's name (by data-set
// name comparison) replaced by that field; unknown or unclosed placeholders
// stay as written, and inserted values are not scanned again.
[[nodiscard]] std::string fillEventText(std::string_view text, EventTexts const& values);

// "{name} {type}", or the name alone when there is no type or the name
// already ends in the type as a word of its own ("Korvane Dominion" of the
// type "Dominion" is never "Korvane Dominion Dominion").
[[nodiscard]] std::string empireTitle(std::string_view name, std::string_view type);
// The same for the empire's name and type.
[[nodiscard]] std::string empireTitle(Empire const& empire);
// The same for an empire of the state; "an unknown empire" for an id that
// names none.
[[nodiscard]] std::string empireTitle(GameState const& state, EmpireId empire);
// "{title} {name}" of the leader, whichever of the two is set, or the
// empire's name when neither is.
[[nodiscard]] std::string leaderFullName(Empire const& empire);

// Null for an empty list; the only entry of a list of one without a draw;
// else the entry at a draw below the list's length.
[[nodiscard]] EventMessage const* pickEventMessage(std::span<EventMessage const> messages, Random& random);

}  // namespace vastrel::game
