#pragma once
// The command maps of minefields, strategies, settings, ministers,
// encounters, reports and war (kinds 30 to 43): the keys that follow
// "kind", in each kind's fixed order. Included by the command codec's kind
// tables only.

#include "game/commands/records/command.h"
#include "sdk/codec/design_codec.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/setting_records.h"
#include "sdk/codec/shared_records.h"
#include "sdk/codec/value_forms.h"

namespace vastrel::sdk {

template <typename Io>
void describe(Io& io, game::cmd::TagMinefield& command) {
    io.field("location", command.location);
    io.field("tagged", command.tagged);
}

template <typename Io>
void describe(Io& io, game::cmd::SetStrategy& command) {
    io.field("index", command.index);
    io.field("strategy", command.strategy);
    io.field("remove", command.remove);
}

template <typename Io>
void describe(Io& io, game::cmd::SetRepairPriorities& command) {
    io.field("priorities", command.priorities);
}

template <typename Io>
void describe(Io& io, game::cmd::SetDesignTypes& command) {
    io.field("design_types", command.design_types);
}

template <typename Io>
void describe(Io& io, game::cmd::SetColonyTypes& command) {
    io.field("colony_types", command.colony_types);
}

// "password_hash" is read as sent; admitCommand refuses it from anyone but
// the empire's own player.
template <typename Io>
void describe(Io& io, game::cmd::SetEmpireOptions& command) {
    io.field("ai_minimal_changes", command.ai_minimal_changes);
    io.field("password_hash", command.password_hash);
    io.field("choose_colony_type", command.choose_colony_type);
}

template <typename Io>
void describe(Io& io, game::cmd::SetMinisters& command) {
    io.field("areas", command.areas, MinisterAreasForm{});
    io.field("style", command.style);
    io.field("use_race_style", command.use_race_style);
    io.field("new_vehicles", command.new_vehicles);
    io.field("individual", command.individual);
    io.field("fleets", command.fleets);
    io.field("complete_ai", command.complete_ai);
}

template <typename Io>
void describe(Io& io, game::cmd::SetEncounterOptions& command) {
    io.field("clear_orders_on_encounter", command.clear_orders_on_encounter, optionalOf(encounterSettingForm()));
    io.field("avoid_tagged_minefields", command.avoid_tagged_minefields);
    io.field("avoid_restricted_systems", command.avoid_restricted_systems);
}

template <typename Io>
void describe(Io& io, game::cmd::EnterSector& command) {
    io.field("vehicle", command.vehicle);
    io.field("fleet", command.fleet);
    io.field("where", command.where);
    io.field("enter", command.enter);
    io.field("tagged", command.tagged);
}

template <typename Io>
void describe(Io& io, game::cmd::EditDesign& command) {
    io.field("design", command.design, kDesignId);
    io.field("new_design", command.new_design);
}

template <typename Io>
void describe(Io& io, game::cmd::OpenVehicleReport& command) {
    io.field("vehicle", command.vehicle);
}

template <typename Io>
void describe(Io& io, game::cmd::QueueReplaceFacility& command) {
    io.field("target", command.target);
    io.field("index", command.index);
    io.field("facility", command.facility);
}

template <typename Io>
void describe(Io& io, game::cmd::DecideWar& command) {
    io.field("target", command.target);
}

// Keys missing from "options" keep the defaults, not the empire's values:
// the command starts from InterfaceOptions{}.
template <typename Io>
void describe(Io& io, game::cmd::SetInterfaceOptions& command) {
    io.field("options", command.options);
}

}  // namespace vastrel::sdk
