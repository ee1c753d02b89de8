/*
 * Translates designs, research projects, intelligence orders and waypoints to and from script
 * maps. One describe template per record lists its keys, and decodeRecord and encodeRecord both
 * work from that list, so the two directions share key names, order and forms. The list functions
 * go through the DefaultForm of their vector type, which is also what a field of that type gets
 * when no form is named.
 */
#include "sdk/codec/design_codec.h"

#include "sdk/codec/record_codec.h"
#include "sdk/codec/shared_records.h"

namespace vastrel::sdk {

using UnsignedBits = BitsAsForm<std::uint32_t>;

// Serves both directions: MapReader::field stores into the record, while MapWriter::field only
// reads it. A description must therefore do nothing but name fields; an assignment here would also
// run while encoding, where the caller handed over a const record.
template <typename Io>
void describe(Io& io, game::DesignEntry& entry) {
    io.field("component", entry.component, UnsignedBits{});
    io.field("mount", entry.mount);
}

template <typename Io>
void describe(Io& io, game::Design& design) {
    io.field("id", design.id, kDesignId);
    io.field("owner", design.owner);
    io.field("name", design.name);
    io.field("design_type", design.design_type);
    // Hull, strategy and created_turn are signed in the model, so without this form they would
    // travel as signed numbers. A stored -1 corresponds to 4294967295 as an unsigned 32-bit
    // number.
    io.field("hull", design.hull, UnsignedBits{});
    // With no form named, the components take the same vector form as decodeDesignEntries, so a
    // design's entries and a separate entry list have one shape.
    io.field("entries", design.entries);
    io.field("strategy", design.strategy, UnsignedBits{});
    io.field("obsolete", design.obsolete, kFlag);
    io.field("created_turn", design.created_turn, UnsignedBits{});
    io.field("template_name", design.template_name);
    io.field("retrofitted", design.retrofitted, kFlag);
    io.field("ever_built", design.ever_built, kFlag);
    io.field("built", design.built);
    io.field("lost", design.lost);
    io.field("enemy_tonnage_destroyed", design.enemy_tonnage_destroyed);
    io.field("scrapped", design.scrapped);
    io.field("picture", design.picture);
}

template <typename Io>
void describe(Io& io, game::ResearchProject& project) {
    io.field("area", project.area, kTechAreaId);
    io.field("progress", project.progress);
}

template <typename Io>
void describe(Io& io, game::IntelProjectOrder& order) {
    io.field("project", order.project, UnsignedBits{});
    // The key is "target" although the member is target_empire; an error inside this value is
    // reported under the key, not the member name.
    io.field("target", order.target_empire, kEmpireId);
    io.field("target_planet", order.target_planet, kObjectId);
    io.field("target_vehicle", order.target_vehicle, kVehicleId);
    io.field("third_empire", order.third_empire, kEmpireId);
    io.field("target_tech", order.target_tech, kTechAreaId);
    io.field("progress", order.progress);
}

template <typename Io>
void describe(Io& io, game::Waypoint& waypoint) {
    io.field("name", waypoint.name);
    io.field("location", waypoint.location);
    io.field("set", waypoint.set, kFlag);
}

bool DesignEntryForm::decode(Value const& value, DecodeContext& context, game::DesignEntry& entry) const {
    return decodeRecord(value, context, entry);
}
Value DesignEntryForm::encode(game::DesignEntry const& entry) const { return encodeRecord(entry, 2); }

bool ResearchProjectForm::decode(Value const& value, DecodeContext& context, game::ResearchProject& project) const {
    return decodeRecord(value, context, project);
}
Value ResearchProjectForm::encode(game::ResearchProject const& project) const { return encodeRecord(project, 2); }

bool IntelProjectOrderForm::decode(Value const& value, DecodeContext& context,
                                   game::IntelProjectOrder& order) const {
    return decodeRecord(value, context, order);
}
Value IntelProjectOrderForm::encode(game::IntelProjectOrder const& order) const { return encodeRecord(order, 7); }

// 17 is the number of fields the design's description names, as 2, 7 and 3 are for the smaller
// records; a field added there changes the number here.
Value encodeDesign(game::Design const& design) { return encodeRecord(design, 17); }
bool decodeDesign(Value const& value, DecodeContext& context, game::Design& design) {
    return decodeRecord(value, context, design);
}

Value encodeDesignEntries(std::vector<game::DesignEntry> const& entries) {
    return DefaultForm<std::vector<game::DesignEntry>>{}.encode(entries);
}
bool decodeDesignEntries(Value const& value, DecodeContext& context, std::vector<game::DesignEntry>& entries) {
    return DefaultForm<std::vector<game::DesignEntry>>{}.decode(value, context, entries);
}

Value encodeResearchQueue(std::vector<game::ResearchProject> const& queue) {
    return DefaultForm<std::vector<game::ResearchProject>>{}.encode(queue);
}
bool decodeResearchQueue(Value const& value, DecodeContext& context, std::vector<game::ResearchProject>& queue) {
    return DefaultForm<std::vector<game::ResearchProject>>{}.decode(value, context, queue);
}

Value encodeIntelQueue(std::vector<game::IntelProjectOrder> const& queue) {
    return DefaultForm<std::vector<game::IntelProjectOrder>>{}.encode(queue);
}
bool decodeIntelQueue(Value const& value, DecodeContext& context, std::vector<game::IntelProjectOrder>& queue) {
    return DefaultForm<std::vector<game::IntelProjectOrder>>{}.decode(value, context, queue);
}

Value encodeWaypoint(game::Waypoint const& waypoint) { return encodeRecord(waypoint, 3); }
bool decodeWaypoint(Value const& value, DecodeContext& context, game::Waypoint& waypoint) {
    return decodeRecord(value, context, waypoint);
}

}  // namespace vastrel::sdk
