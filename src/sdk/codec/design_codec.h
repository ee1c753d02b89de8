/*
 * Declares the codec of the design, research, intelligence and waypoint records at three levels.
 * Free functions encode and decode a record or a list, form structs wrap the single records in the
 * decode and encode pair that MapReader and MapWriter call, and the FormFor specialisations tie
 * each record type to its form. A command that holds one of these records can then name the field
 * without naming a form.
 */
#pragma once
// The records of the design, research, intelligence and waypoint commands:
// the design with its components, research projects, intelligence project
// orders and a waypoint slot.

#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/research.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

#include <optional>
#include <vector>

namespace vastrel::sdk {

// The 17 keys; the model's signed hull, strategy and turn travel as the
// unsigned numbers the interface gives them.
[[nodiscard]] Value encodeDesign(game::Design const& design);
// Returns false on refusal, with the reason left in the context under the path of the offending
// part.
bool decodeDesign(Value const& value, DecodeContext& context, game::Design& design);

[[nodiscard]] Value encodeDesignEntries(std::vector<game::DesignEntry> const& entries);
bool decodeDesignEntries(Value const& value, DecodeContext& context, std::vector<game::DesignEntry>& entries);

[[nodiscard]] Value encodeResearchQueue(std::vector<game::ResearchProject> const& queue);
bool decodeResearchQueue(Value const& value, DecodeContext& context, std::vector<game::ResearchProject>& queue);

[[nodiscard]] Value encodeIntelQueue(std::vector<game::IntelProjectOrder> const& queue);
bool decodeIntelQueue(Value const& value, DecodeContext& context, std::vector<game::IntelProjectOrder>& queue);

// {"name", "location", "set"}; absent keys keep the waypoint's values.
[[nodiscard]] Value encodeWaypoint(game::Waypoint const& waypoint);
// A caller that wants absent keys to mean defaults must pass in a fresh waypoint; one that passes
// a stored waypoint gets a partial update.
bool decodeWaypoint(Value const& value, DecodeContext& context, game::Waypoint& waypoint);

// Forwards to the free functions, so a design nested in a command and a design decoded by itself
// follow the same rules.
struct DesignForm {
    bool decode(Value const& value, DecodeContext& context, game::Design& design) const {
        return decodeDesign(value, context, design);
    }
    [[nodiscard]] Value encode(game::Design const& design) const { return encodeDesign(design); }
};

// The bodies stand in the source file beside the describe template they need, which is not visible
// to includers of this header.
struct DesignEntryForm {
    bool decode(Value const& value, DecodeContext& context, game::DesignEntry& entry) const;
    [[nodiscard]] Value encode(game::DesignEntry const& entry) const;
};

struct ResearchProjectForm {
    bool decode(Value const& value, DecodeContext& context, game::ResearchProject& project) const;
    [[nodiscard]] Value encode(game::ResearchProject const& project) const;
};

struct IntelProjectOrderForm {
    bool decode(Value const& value, DecodeContext& context, game::IntelProjectOrder& order) const;
    [[nodiscard]] Value encode(game::IntelProjectOrder const& order) const;
};

struct WaypointForm {
    bool decode(Value const& value, DecodeContext& context, game::Waypoint& waypoint) const {
        return decodeWaypoint(value, context, waypoint);
    }
    [[nodiscard]] Value encode(game::Waypoint const& waypoint) const { return encodeWaypoint(waypoint); }
};

// This and the specialisations below must be visible before code first uses FormFor for these
// types; C++ does not allow a specialisation after the template has already been instantiated for
// that type. Code that puts such a record in a field should therefore include this header.
template <>
struct FormFor<game::Design> {
    using type = DesignForm;
};
template <>
struct FormFor<game::DesignEntry> {
    using type = DesignEntryForm;
};
template <>
struct FormFor<game::ResearchProject> {
    using type = ResearchProjectForm;
};
template <>
struct FormFor<game::IntelProjectOrder> {
    using type = IntelProjectOrderForm;
};
template <>
struct FormFor<game::Waypoint> {
    using type = WaypointForm;
};

}  // namespace vastrel::sdk
