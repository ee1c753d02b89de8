/*
 * Builds the 59 commands that the order list tests and the fuzz seeds share, and works out what is
 * left of each after a trip through an older format. The small builders at the top supply the
 * nested records, and sampleCommands places them in commands laid out in variant order. A test
 * writes that list at some format, reads it back and compares each entry with commandAsReadAt for
 * the same format. The committed seed files hold these same values, so changing a sample here
 * means regenerating them.
 */
#pragma once
// One command of every alternative with each field away from its default,
// so that a field the codec drops or misplaces shows in a round trip; and
// the same commands as a reader of an older format leaves them.

#include "game/commands/records/command.h"
#include "sample_records.h"

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

namespace vastrel::game::test {

// The kind is a parameter so that two orders in one list can differ and a swap between them shows.
// The other fields are the same for every kind, whether or not that kind would use them.
inline Order sampleOrder(std::uint8_t kind) {
    Order o;
    o.kind = kind;
    o.location = Location{SystemId{3}, Sector{1, 12}};
    o.object = 17;
    o.vehicle = 42;
    o.design = 5;
    // A negative amount shows whether the sign survives the trip.
    o.amount = -1;
    // 200 does not fit a signed byte and would come back as -56 if it were read as one.
    o.from_resource = 200;
    o.to_resource = 2;
    o.planet_size = 3;
    o.cargo = 7;
    return o;
}

// Both ids are filled in with different numbers, so exchanging object and vehicle would show.
inline QueueTarget sampleTarget() { return QueueTarget{ObjectId{8}, VehicleId{21}}; }

inline QueueItem sampleItem() {
    QueueItem item;
    item.kind = 3;  // carried as it comes; the handler refuses it
    item.design = 4;
    item.facility = 9;
    item.count = 6;
    // The third amount needs more than 32 bits and the second is negative, so a narrowed or
    // unsigned field would change the value.
    item.spent = Resources{1, -2, 3'000'000'000'000};
    return item;
}

inline Design sampleDesign() {
    Design d;
    d.id = 3;
    d.owner = EmpireId{1};
    d.name = "Lancer";
    d.design_type = "Attack Ship";
    d.hull = 2;
    d.entries = {{4, -1}, {7, 2}};
    d.strategy = 1;
    d.obsolete = 1;
    d.created_turn = 12;
    d.template_name = "Old Lancer";
    d.retrofitted = 1;
    d.ever_built = 1;
    d.built = 5;
    d.lost = 2;
    // Larger than 32 bits can hold, so a shortened counter would not compare equal.
    d.enemy_tonnage_destroyed = 1234567890123;
    d.scrapped = 1;
    d.picture = "lancer.bmp";
    return d;
}

inline Message sampleMessage() {
    Message m;
    m.id = 9;
    m.from_empire = EmpireId{0};
    m.to_empire = EmpireId{2};
    m.sent_turn = 30;
    m.type = 34;
    m.tone = 2;
    m.text = "Surrender";
    m.treaty = 9;
    PackageItem item;
    item.kind = 250;
    item.amount = Resources{5, 6, 7};
    item.tech = 1;
    item.planet = 2;
    item.vehicle = 3;
    item.system = 4;
    item.treaty = 0;
    item.empire = 1;
    m.offer = {item};
    // The offer holds one item and the request two, the second all defaults. The unequal lengths
    // reveal an exchange of the two lists.
    m.request = {item, PackageItem{}};
    m.third_empire = EmpireId{1};
    m.system = 2;
    m.planet = 5;
    m.in_reply_to = 8;
    m.delivered = 1;
    m.answered = 1;
    m.dated = 31;
    return m;
}

// Alternative index i at position i.
inline std::vector<cmd::Command> sampleCommands() {
    using namespace cmd;
    Location const place{SystemId{2}, Sector{0, 12}};
    // The order of the pushes is part of the contract. Tests pass a position to commandNameAt to
    // label a failure, and the index is also the command's first byte on the wire: LeaveFleet at
    // position 3 is written as 03. A new alternative must be pushed at its own index, since a
    // misplaced entry would put wrong names on the failures that follow it.
    std::vector<Command> all;

    all.push_back(SetOrders{VehicleId{7}, FleetId{4}, {sampleOrder(16), sampleOrder(8)}, true, ObjectId{3}, true,
                            true});
    all.push_back(CreateFleet{"Home Guard", {VehicleId{3}, VehicleId{1}}, place});
    all.push_back(JoinFleet{FleetId{2}, VehicleId{5}});
    all.push_back(LeaveFleet{VehicleId{5}});
    all.push_back(DisbandFleet{FleetId{6}});
    all.push_back(SetFleetOptions{FleetId{6}, 3, 2});
    all.push_back(SetVehicleStrategy{4, 2});
    all.push_back(Rename{VehicleId{1}, FleetId{2}, 3, ObjectId{4}, "Nova"});
    all.push_back(Scrap{VehicleId{1}, ObjectId{4}, 2, place, true});
    all.push_back(Mothball{VehicleId{9}, false});
    all.push_back(SetMinister{VehicleId{1}, ObjectId{2}, true, false, FleetId{3}});
    all.push_back(QueueAdd{sampleTarget(), sampleItem(), 2});
    all.push_back(QueueRemove{sampleTarget(), 3});
    all.push_back(QueueMove{sampleTarget(), 1, 4});
    all.push_back(QueueSetCount{sampleTarget(), 2, 10});
    all.push_back(QueueFlags{sampleTarget(), true, true, true, 9});
    all.push_back(Retrofit{VehicleId{3}, 6, place});
    all.push_back(SetColonyType{ObjectId{4}, "Mining"});
    all.push_back(AbandonPlanet{ObjectId{4}, true});
    // The last value is negative, so a count read back as unsigned would differ.
    all.push_back(TransferCargo{VehicleId{1}, ObjectId{2}, VehicleId{3}, ObjectId{4}, 5, EmpireId{1}, -7});
    all.push_back(CreateDesign{sampleDesign()});
    all.push_back(SetDesignObsolete{3, false});
    all.push_back(DeleteDesign{3});
    all.push_back(SetResearch{{{2, 100}, {5, -1}}, false, true});
    all.push_back(SetIntel{{IntelProjectOrder{1, 2, 3, 4, 5, 6, 77}}, false, true});
    all.push_back(SendMessage{sampleMessage(), true});
    all.push_back(AnswerMessage{9, true, "Agreed", true});
    all.push_back(SetWaypoint{4, Waypoint{"Rally", place, 1}});
    all.push_back(SetSystemFlags{SystemId{2}, true, false});
    all.push_back(SetSystemNote{SystemId{2}, "Pirates"});
    all.push_back(TagMinefield{place, false});
    all.push_back(SetStrategy{2, Strategy{"Cautious", {{"Break Off", "50"}, {"Target", "Weakest"}}}, true});
    all.push_back(SetRepairPriorities{{"Ships", "Bases"}});
    all.push_back(SetDesignTypes{{"Attack Ship"}});
    all.push_back(SetColonyTypes{{"Mining", "Research", ""}});
    all.push_back(SetEmpireOptions{true, std::string("v1$salt$hash"), false});
    // 0x1FFFFFF has its low 25 bits set and so reaches into the fourth byte; a mask cut to 24 bits
    // would lose the top one.
    all.push_back(SetMinisters{0x1FFFFFF, std::string("Abbidon"), true, false, true, false, true});
    all.push_back(SetEncounterOptions{5, false, true});
    all.push_back(EnterSector{VehicleId{1}, FleetId{2}, place, false, {VehicleId{4}, VehicleId{5}}});
    all.push_back(EditDesign{3, sampleDesign()});
    all.push_back(OpenVehicleReport{VehicleId{11}});
    all.push_back(QueueReplaceFacility{sampleTarget(), 2, 14});
    all.push_back(DecideWar{EmpireId{2}});
    all.push_back(SetInterfaceOptions{sampleInterface()});
    all.push_back(CarryOutDemand{12});
    all.push_back(UseDemandEntry{9, EmpireId{1}});
    all.push_back(JettisonCargo{VehicleId{1}, ObjectId{2}, {{EmpireId{1}, 300}}, {{4, 2}, {5, 1}}});
    all.push_back(CloakColony{ObjectId{2}, false});
    all.push_back(Analyze{VehicleId{13}});
    all.push_back(SelfDestruct{VehicleId{14}});
    all.push_back(FireOn{VehicleId{15}});
    all.push_back(SetEmail{"player@example.org"});
    all.push_back(OrderTagged{{VehicleId{2}, VehicleId{1}}, {sampleOrder(0)}, true, true, true});
    all.push_back(SetFleetLeader{FleetId{2}, VehicleId{3}});
    all.push_back(ModCommand{"terraform", "seed_world", VehicleId{1}, FleetId{2}, ObjectId{3}, EmpireId{0},
                             "{\"speed\":2}"});
    all.push_back(CloakVehicles{{VehicleId{1}, VehicleId{2}}, FleetId{3}, false});
    all.push_back(LaunchUnitsNow{VehicleId{1}, ObjectId{2}, 3, 4});
    all.push_back(RecoverUnitsNow{VehicleId{1}, ObjectId{2}, VehicleId{3}, 4, 5});
    // Lists within lists: the first type holds a full item and a default one, the second is left
    // at its defaults. A wrong inner count would shift whatever is read after it.
    all.push_back(SetQueueTypes{{QueueType{"Defence", {sampleItem(), QueueItem{}}}, QueueType{}}});
    return all;
}

// Formats below 10 do not carry these two fields. The sample's planet size 3 and cargo 7 both come
// back as 0 at format 9 and unchanged at format 10.
inline void orderAsReadAt(Order& order, std::uint32_t version) {
    if (version < 10) {
        order.planet_size = 0;
        order.cargo = 0;
    }
}

// What a reader of `version` makes of a command written from `full`.
inline cmd::Command commandAsReadAt(cmd::Command full, std::uint32_t version) {
    // The command was passed by value, so the visitor edits this copy in place and the caller's
    // sample stays as it was. A type without a branch below is returned unchanged, so a field
    // added to a command in a later format needs a branch here, or the comparison at older formats
    // will fail.
    std::visit(
        [version](auto& c) {
            using T = std::decay_t<decltype(c)>;
            // A field the old format lacks is left by the reader at its default, which this
            // untouched command supplies. The branches must be if constexpr, as a field named in
            // one does not exist in the other types.
            T const fresh{};
            if constexpr (std::is_same_v<T, cmd::SetOrders>) {
                for (Order& order : c.orders) orderAsReadAt(order, version);
                // The limits are separate: at format 10 own_list is kept and hold is reset, while
                // at format 9 both are reset and the orders are trimmed as well.
                if (version < 10) c.own_list = fresh.own_list;
                if (version < 11) c.hold = fresh.hold;
            } else if constexpr (std::is_same_v<T, cmd::OrderTagged>) {
                for (Order& order : c.orders) orderAsReadAt(order, version);
                if (version < 11) {
                    c.toggle_repeat = fresh.toggle_repeat;
                    c.hold = fresh.hold;
                }
            } else if constexpr (std::is_same_v<T, cmd::CreateFleet>) {
                if (version < 10) c.location = fresh.location;
            } else if constexpr (std::is_same_v<T, cmd::Scrap>) {
                if (version < 10) c.type_wide = fresh.type_wide;
            } else if constexpr (std::is_same_v<T, cmd::SetMinister>) {
                if (version < 10) c.fleet = fresh.fleet;
            } else if constexpr (std::is_same_v<T, cmd::AbandonPlanet>) {
                if (version < 10) c.scrap_facilities = fresh.scrap_facilities;
            } else if constexpr (std::is_same_v<T, cmd::AnswerMessage>) {
                if (version < 10) c.minister = fresh.minister;
            } else if constexpr (std::is_same_v<T, cmd::Retrofit>) {
                if (version < 11) c.move_first = fresh.move_first;
            } else if constexpr (std::is_same_v<T, cmd::EnterSector>) {
                if (version < 8) c.tagged = fresh.tagged;
            } else if constexpr (std::is_same_v<T, cmd::CreateDesign>) {
                // Formats before 9 carry the rest of the design but not its picture, so the other
                // fields are still compared.
                if (version < 9) c.design.picture.clear();
            } else if constexpr (std::is_same_v<T, cmd::EditDesign>) {
                if (version < 9) c.new_design.picture.clear();
            } else if constexpr (std::is_same_v<T, cmd::SetInterfaceOptions>) {
                // No version check is needed here, because interfaceAsReadAt applies its own
                // limits.
                c.options = interfaceAsReadAt(c.options, version);
            }
        },
        full);
    return full;
}

}  // namespace vastrel::game::test
