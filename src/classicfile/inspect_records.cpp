/*
 * Adds the lines of the two largest records, an empire and a map object, leaning on the shared
 * listers for queues, orders, units, cargo and log entries. An empire is one long fixed sequence,
 * with groups around the parts whose field names would otherwise meet. An object starts with a few
 * common lines, after which its class chooses the rest. Neither opens a group for the record
 * itself, so the caller must have one open. Within both, the list's version adds or drops single
 * fields, and the order of the lines is the order in which a comparison reports them.
 */
#include "classicfile/inspect_listers.h"

namespace vastrel::classicfile {

namespace {

// Before 1.51 the last target kind is left out of all three per-kind arrays. A 1.49 save thus has
// one priority, one "don't fire on" and one "break formation" line fewer than a 1.51 save, and
// comparing the two reports these as found only in the later one.
void listStrategy(FieldList& list, ClassicStrategy const& s) {
    std::size_t const kinds = list.versionAtLeast("1.51") ? kClassicTargetKinds : kClassicTargetKinds - 1;
    list.addNumber(s.position, "position");
    list.addText(s.name, "name");
    list.addNumber(s.primary_movement, "primary movement");
    list.addNumber(s.secondary_movement, "secondary movement");
    list.addBoolean(s.type_priority_first, "type priority first");
    for (std::uint8_t p : s.targeting_priorities) list.addNumber(p, "targeting priority");
    // Priority and flag alternate, kind by kind, while the break-formation flags follow later in a
    // run of their own. Merging the two loops would change the order of the lines.
    for (std::size_t i = 0; i < kinds; ++i) {
        list.addNumber(s.type_priorities[i], "type priority");
        list.addBoolean(s.dont_fire_on[i], "don't fire on");
    }
    list.addNumber(s.fighter_launch_group, "fighter launch group");
    if (list.versionAtLeast("1.81")) list.addNumber(s.drones_per_target, "drones per target");
    for (std::size_t i = 0; i < kinds; ++i) list.addBoolean(s.break_formation[i], "break formation");
    for (std::uint8_t d : s.damage_percents) list.addNumber(d, "damage percent");
    list.addBoolean(s.until_weapons_gone, "until weapons gone");
}

// Takes the whole empire record because these fields lie directly in it. They are listed for human
// empires too, as nothing here asks whether the computer is in control.
void listComputerPlayer(FieldList& list, ClassicEmpireRecord const& r) {
    FieldGroup group(list, "computer player");
    list.addNumber(r.state, "state");
    list.addNumber(r.staging_system, "staging system");
    list.addNumber(r.secured_system, "secured system");
    list.addNumber(r.incursion_system, "incursion system");
    list.addNumber(r.turns_in_state, "turns in state");
    list.addNumber(r.after_attack_timer, "after-attack timer");
    // The items are single bytes, yet the list may hold up to 65535 of them; the limit concerns
    // the count, not the values.
    listCounted(list, r.systems_to_defend, kWordCountLimit, "system to defend", [&](std::uint8_t v) { list.addNumber(v, "system"); });
    listCounted(list, r.attack_targets, kWordCountLimit, "attack target", [&](std::uint8_t v) { list.addNumber(v, "system"); });
    list.addText(r.minister_style, "minister style");
    for (bool minister : r.ministers) list.addBoolean(minister, "minister");
    list.addBoolean(r.ministers_for_new_vehicles, "ministers for new vehicles");
    list.addBoolean(r.no_changes, "no changes");
    // Anger and turns since war are listed in pairs, slot by slot, not as two separate runs.
    for (std::size_t i = 0; i < kClassicPlayerSlots; ++i) {
        list.addNumber(r.anger[i], "anger");
        list.addNumber(r.turns_since_war[i], "turns since war");
    }
    list.addNumber(r.zero, "zero");
    for (std::uint8_t unused : r.unused_bytes) list.addNumber(unused, "unused");
    list.addNumber(r.ship_name_index, "ship-name index");
    for (bool capability : r.enemy_capabilities) list.addBoolean(capability, "enemy capability");
    if (list.versionAtLeast("1.51")) list.addNumber(r.drone_name_counter, "drone name counter");
}

}  // namespace

// The sequence is fixed apart from the version checks, and lists over their limit drop out whole.
// The caller's "empire 1", "empire 2" and so on keep the empires apart; without such a group their
// lines would share names.
void listEmpireRecord(FieldList& list, ClassicEmpireRecord const& r) {
    list.addText(r.leader_name, "leader name");
    list.addText(r.leader_title, "leader title");
    list.addText(r.empire_name, "empire name");
    list.addText(r.empire_type, "empire type");
    list.addNumber(r.player_number, "player number");
    list.addBoolean(r.computer_controlled, "computer controlled");
    list.addBoolean(r.race_minister_style, "race minister style");
    list.addText(r.race_folder, "race folder");
    list.addText(r.art_folder, "art folder");
    list.addText(r.emblem_folder, "emblem folder");
    list.addText(r.ship_name_file, "ship-name file");
    list.addNumber(r.home_system, "home system");
    list.addNumber(r.home_sector, "home sector");
    list.addNumber(r.atmosphere, "atmosphere");
    list.addNumber(r.surface, "surface");
    list.addText(r.biology, "biology");
    list.addText(r.society, "society");
    list.addText(r.history, "history");
    list.addText(r.demeanor, "demeanor");
    list.addText(r.happiness_type, "happiness type");
    // A plain number in all versions, unlike the experience of fleets and ships, which goes
    // through addExperience.
    list.addNumber(r.experience, "experience");
    list.addNumber(r.default_formation, "default formation");
    list.addNumber(r.default_strategy, "default strategy");
    list.addNumber(r.planet_strategy, "planet strategy");
    list.addBoolean(r.neutral, "neutral");
    list.addNumber(r.difficulty, "difficulty");
    // Three fields are given the same name here, and the index of the comparison needs distinct
    // names, so the order of these calls matters.
    list.addNumber(r.unused_byte, "unused");
    list.addNumber(r.unused_word_1, "unused");
    list.addNumber(r.unused_word_2, "unused");
    list.addNumber(r.maintenance_percent, "maintenance percent");
    list.addNumber(r.reproduction_percent, "reproduction percent");
    for (std::int32_t stored : r.stored_resources) list.addNumber(stored, "stored resources");
    list.addNumber(r.research_points, "research points");
    list.addNumber(r.intelligence_points, "intelligence points");
    for (bool flag : r.can_colonize) list.addBoolean(flag, "can colonize");
    for (bool flag : r.breathes) list.addBoolean(flag, "breathes");
    list.addPassword(r.password, "password");
    list.addText(r.email, "e-mail");
    {
        // The braces end the group before the next section. Without them the intelligence group
        // would open inside this one, and the fields after it would be named as part of research.
        FieldGroup group(list, "research");
        list.addBoolean(r.research_repeat, "repeat");
        list.addBoolean(r.research_evenly, "evenly");
        listCounted(list, r.unique_areas, kWordCountLimit, "unique area", [&](std::uint16_t v) { list.addNumber(v, "value"); });
        listCounted(list, r.tech_levels, kWordCountLimit, "tech level", [&](std::uint16_t v) { list.addNumber(v, "level"); });
        // The intelligence section also lists its items as "project", which is one reason the two
        // sections need separate groups.
        listCounted(list, r.research_projects, kWordCountLimit, "project", [&](ClassicResearchProject const& p) {
            list.addNumber(p.area, "area");
            list.addNumber(p.weight, "weight");
            list.addNumber(p.spent, "spent");
        });
    }
    {
        FieldGroup group(list, "intelligence");
        listCounted(list, r.intelligence_projects, kWordCountLimit, "project", [&](ClassicIntelligenceProject const& p) {
            list.addNumber(p.project, "project");
            list.addNumber(p.target_empire, "target empire");
            list.addNumber(p.spent, "spent");
            list.addNumber(p.specific_target, "specific target");
        });
        // These two come after the projects here, but before the lists in the research group.
        list.addBoolean(r.intelligence_repeat, "repeat");
        list.addBoolean(r.intelligence_evenly, "evenly");
    }
    // Covers all player slots, whether in use or not, so both saves have the same groups. They are
    // numbered from 1: politics[0] is listed as "politics with player 1".
    for (std::size_t n = 0; n < kClassicPlayerSlots; ++n) {
        FieldGroup group(list, core::format("politics with player {}", n + 1));
        list.addNumber(r.politics[n].treaty, "treaty");
        list.addBoolean(r.politics[n].dominant, "dominant");
        list.addNumber(r.politics[n].trade_counter, "trade counter");
    }
    {
        FieldGroup group(list, "race");
        list.addNumber(r.culture, "culture");
        for (bool trait : r.traits) list.addBoolean(trait, "trait");
        for (std::int32_t c : r.characteristics) list.addNumber(c, "characteristic");
    }
    // Both kinds of type name are held to 255 entries, while the repair priorities further down
    // may have 65535.
    listShortTexts(list, r.design_types, "design type");
    listShortTexts(list, r.colony_types, "colony type");
    listCounted(list, r.queue_templates, kByteCountLimit, "queue template", [&](ClassicQueueTemplate const& t) {
        list.addText(t.name, "name");
        // Adds no group, so the lines of the queue stand beside the template's name in "queue
        // template 1" and so on.
        listQueue(list, t.queue);
    });
    listEmpireOptions(list, r.options);
    // Waypoints have a fixed number of slots, so there is no count line, and an unset one is
    // listed with whatever it holds.
    for (std::size_t n = 0; n < kClassicWaypoints; ++n) {
        FieldGroup group(list, core::format("waypoint {}", n + 1));
        list.addText(r.waypoints[n].name, "name");
        list.addNumber(r.waypoints[n].system, "system");
        list.addNumber(r.waypoints[n].sector, "sector");
    }
    listTexts(list, r.repair_priorities, "repair priority");
    listCounted(list, r.tagged_mine_fields, kWordCountLimit, "tagged mine field", [&](ClassicMineFieldTag const& t) {
        list.addNumber(t.system, "system");
        list.addNumber(t.sector, "sector");
    });
    // Limited to 255 entries, unlike the systems to defend and the attack targets, which may have
    // 65535.
    listCounted(list, r.systems_to_avoid, kByteCountLimit, "system to avoid", [&](std::uint8_t v) { list.addNumber(v, "system"); });
    listComputerPlayer(list, r);
    list.addBoolean(r.destroyed, "destroyed");
    if (list.versionAtLeast("1.46")) list.addText(r.network_name, "network name");
    listCounted(list, r.log_entries, kWordCountLimit, "log entry", [&](ClassicLogEntry const& e) { listLogEntry(list, e); });
    listCounted(list, r.fleets, kWordCountLimit, "fleet", [&](ClassicFleet const& f) {
        list.addNumber(f.number, "number");
        list.addNumber(f.owner, "owner");
        list.addText(f.name, "name");
        list.addNumber(f.system, "system");
        list.addNumber(f.sector, "sector");
        // The version of the list decides the form, by the same rule as for ships.
        addExperience(list, f.experience);
        list.addNumber(f.formation, "formation");
        list.addNumber(f.strategy, "strategy");
        list.addBoolean(f.minister, "minister");
        list.addNumber(f.leader, "leader");
    });
    // Separate from the number of fleets listed above, and not checked against it.
    list.addNumber(r.fleets_created, "fleets created");
    listCounted(list, r.strategies, kWordCountLimit, "strategy", [&](ClassicStrategy const& s) { listStrategy(list, s); });
}

namespace {

// Listed only for a planet whose colony flag is set. The group keeps the colony's lines apart from
// those of the planet around it.
void listColony(FieldList& list, ClassicColony const& c) {
    FieldGroup group(list, "colony");
    list.addNumber(c.owner, "owner");
    list.addText(c.colony_type, "colony type");
    listPopulation(list, c.population);
    list.addNumber(c.anger, "anger");
    list.addNumber(c.plague, "plague");
    list.addBoolean(c.cloaked, "cloaked");
    list.addNumber(c.atmosphere_counter, "atmosphere counter");
    {
        // Cargo has population of its own. Without this group its "population" lines would have
        // the same names as the colony's population listed above.
        FieldGroup cargo(list, "cargo");
        listCargo(list, c.cargo);
    }
    listCounted(list, c.facilities, kWordCountLimit, "facility", [&](ClassicFacility const& f) {
        list.addNumber(f.facility, "facility");
        list.addNumber(f.count, "count");
        list.addNumber(f.destroyed, "destroyed");
    });
    {
        // Both the queue and the orders below have a "repeat" line; this group keeps the two
        // apart.
        FieldGroup queue(list, "queue");
        listQueue(list, c.queue);
    }
    // The same lister as for the units in cargo, with another name so that the groups read "landed
    // troops 1" and so on.
    listUnits(list, c.landed_troops, "landed troops");
    list.addNumber(c.invader, "invader");
    list.addNumber(c.militia, "militia");
    listOrders(list, c.orders);
    list.addBoolean(c.capital, "capital");
    list.addBoolean(c.minister, "minister");
}

}  // namespace

// The object is known by its place in the save. If different classes stand at the same place, the
// class line differs and the fields that only one of them has are reported as its own.
void listObject(FieldList& list, ClassicObject const& o) {
    list.addNumber(o.object_class, "class");
    // For class 0 or a class above the drone group, the class line is all that is listed. Any
    // class that passes has a branch below, if only the default one.
    if (o.object_class == 0 || o.object_class > kClassDroneGroup) return;
    list.addNumber(o.record_class, "record class");
    list.addNumber(o.id, "id");
    list.addNumber(o.system, "system");
    list.addNumber(o.sector, "sector");
    switch (o.object_class) {
    // Four classes share one layout. Only a warp point adds its destination and only a star its
    // name; the names of the other three are not compared.
    case kClassStar:
    case kClassWarpPoint:
    case kClassStorm:
    case kClassComet:
        listAbilities(list, o.abilities);
        list.addNumber(o.sector_type, "sector type");
        if (o.object_class == kClassWarpPoint) {
            list.addNumber(o.destination_system, "destination system");
            list.addNumber(o.destination_sector, "destination sector");
        }
        if (o.object_class == kClassStar) list.addText(o.name, "name");
        break;
    case kClassPlanet:
        listAbilities(list, o.abilities);
        list.addNumber(o.sector_type, "sector type");
        list.addBoolean(o.changed, "changed");
        list.addText(o.name, "name");
        list.addReal(o.conditions, "conditions");
        for (std::int32_t value : o.values) list.addNumber(value, "value");
        list.addBoolean(o.colony_follows, "colony follows");
        // With the flag set and no colony held, a default one is listed, so its lines still exist
        // to be compared. A colony held with the flag off is not listed.
        if (o.colony_follows) listColony(list, o.colony.has() ? *o.colony.get() : ClassicColony{});
        break;
    case kClassShip:
        list.addReal(o.day_accumulator, "day accumulator");
        listAbilities(list, o.abilities);
        list.addNumber(o.design, "design");
        list.addNumber(o.owner, "owner");
        list.addNumber(o.heading, "heading");
        list.addNumber(o.movement, "movement");
        list.addNumber(o.maximum_movement, "maximum movement");
        list.addNumber(o.supply, "supply");
        list.addNumber(o.status, "status");
        addExperience(list, o.experience);
        list.addBoolean(o.changed, "changed");
        list.addBoolean(o.cloaked, "cloaked");
        list.addText(o.name, "name");
        list.addNumber(o.fleet, "fleet");
        list.addBoolean(o.minister, "minister");
        listOrders(list, o.orders);
        {
            // Ends before the destroyed parts, so that these belong to the ship and not to its
            // cargo.
            FieldGroup cargo(list, "cargo");
            listCargo(list, o.cargo);
        }
        addIndexSet(list, o.destroyed_parts, "destroyed parts");
        list.addBoolean(o.queue_follows, "queue follows");
        // Handled like the colony of a planet: the flag decides, and a default queue stands in
        // when none is held.
        if (o.queue_follows) listQueue(list, o.queue.has() ? *o.queue.get() : ClassicQueue{});
        break;
    // These two have no movement, supply or fleet lines, which the other unit groups in the
    // default branch do have.
    case kClassMineField:
    case kClassSatelliteGroup:
        list.addNumber(o.owner, "owner");
        list.addBoolean(o.changed, "changed");
        listUnits(list, o.units, "unit");
        listOrders(list, o.orders);
        list.addBoolean(o.minister, "minister");
        list.addBoolean(o.cloaked, "cloaked");
        break;
    // Takes each class up to the drone group that has no case above. A new class inside that range
    // would be listed in this layout until it gets its own case.
    default:
        list.addReal(o.day_accumulator, "day accumulator");
        list.addNumber(o.movement, "movement");
        list.addNumber(o.maximum_movement, "maximum movement");
        list.addNumber(o.supply, "supply");
        list.addNumber(o.heading, "heading");
        list.addNumber(o.owner, "owner");
        list.addBoolean(o.changed, "changed");
        // The name needs both a drone group and 1.51; for other classes here a stored name is not
        // listed.
        if (o.object_class == kClassDroneGroup && list.versionAtLeast("1.51")) list.addText(o.name, "name");
        list.addNumber(o.fleet, "fleet");
        list.addBoolean(o.minister, "minister");
        listUnits(list, o.units, "unit");
        listOrders(list, o.orders);
        break;
    }
}

}  // namespace vastrel::classicfile
