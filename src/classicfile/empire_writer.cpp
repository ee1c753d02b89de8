/*
 * Writes one empire of a classic save or empire file as a flat run of fields, in which the order
 * of the calls is the format itself. writeEmpireRecord is the entry point and hands the record to
 * one helper per section, all writing through the same ClassicWriter. That writer holds the shared
 * state: the target version, which decides whether some fields appear, and the failure flag. Lists
 * passed to writeCountedList name the width of their count, while arrays and the trait flags go
 * out bare.
 */
#include "classicfile/list_writers.h"
#include "classicfile/record_writers.h"

namespace vastrel::classicfile {

namespace {

// The values carry no tags, so a reader can tell them apart only by position. Adding, dropping or
// swapping a call here shifts every field after it.
void writeIdentity(ClassicWriter& writer, ClassicEmpireRecord const& r) {
    writer.writeText(r.leader_name);
    writer.writeText(r.leader_title);
    writer.writeText(r.empire_name);
    writer.writeText(r.empire_type);
    writer.writeByte(r.player_number);
    writer.writeBoolean(r.computer_controlled);
    writer.writeBoolean(r.race_minister_style);
    writer.writeText(r.race_folder);
    writer.writeText(r.art_folder);
    writer.writeText(r.emblem_folder);
    writer.writeText(r.ship_name_file);
    writer.writeByte(r.home_system);
    writer.writeByte(r.home_sector);
    writer.writeByte(r.atmosphere);
    writer.writeByte(r.surface);
    writer.writeText(r.biology);
    writer.writeText(r.society);
    writer.writeText(r.history);
    writer.writeText(r.demeanor);
    writer.writeText(r.happiness_type);
}

void writeEconomy(ClassicWriter& writer, ClassicEmpireRecord const& r) {
    writer.writeInteger(r.experience);
    writer.writeWord(r.default_formation);
    writer.writeWord(r.default_strategy);
    writer.writeWord(r.planet_strategy);
    writer.writeBoolean(r.neutral);
    writer.writeByte(r.difficulty);
    // The unused fields still take up their places; leaving them out would move the percentages
    // and all that follows.
    writer.writeByte(r.unused_byte);
    writer.writeWord(r.unused_word_1);
    writer.writeWord(r.unused_word_2);
    writer.writeByte(r.maintenance_percent);
    writer.writeByte(r.reproduction_percent);
    for (std::int32_t stored : r.stored_resources) writer.writeInteger(stored);
    writer.writeInteger(r.research_points);
    writer.writeInteger(r.intelligence_points);
}

// The two flags stand before the lists here, while writeIntelligence puts its flags after its
// list. The sections look alike but cannot share one helper with a single order.
void writeResearch(ClassicWriter& writer, ClassicEmpireRecord const& r) {
    ContextScope scope(writer, "research");
    writer.writeBoolean(r.research_repeat);
    writer.writeBoolean(r.research_evenly);
    writeCountedList(writer, r.unique_areas, CountWidth::word, "unique area", [&](std::uint16_t v) { writer.writeWord(v); });
    writeCountedList(writer, r.tech_levels, CountWidth::word, "tech level", [&](std::uint16_t v) { writer.writeWord(v); });
    writeCountedList(writer, r.research_projects, CountWidth::word, "project", [&](ClassicResearchProject const& p) {
        writer.writeWord(p.area);
        writer.writeByte(p.weight);
        writer.writeInteger(p.spent);
    });
}

void writeIntelligence(ClassicWriter& writer, ClassicEmpireRecord const& r) {
    ContextScope scope(writer, "intelligence");
    writeCountedList(writer, r.intelligence_projects, CountWidth::word, "project", [&](ClassicIntelligenceProject const& p) {
        writer.writeWord(p.project);
        writer.writeByte(p.target_empire);
        writer.writeInteger(p.spent);
        writer.writeInteger(p.specific_target);
    });
    writer.writeBoolean(r.intelligence_repeat);
    writer.writeBoolean(r.intelligence_evenly);
}

void writeRace(ClassicWriter& writer, ClassicEmpireRecord const& r, std::uint64_t traitCount) {
    ContextScope scope(writer, "race");
    writer.writeWord(r.culture);
    // The flags go out without a count, so a reader has to take their number from the data set.
    // With 9 flags against 10 traits, part of the first characteristic would be read as a trait,
    // so a mismatch fails the write.
    if (r.traits.size() != traitCount) {
        writer.fail(core::format("the empire has {} racial trait flags; the data set has {} traits", r.traits.size(), traitCount));
    }
    for (bool trait : r.traits) writer.writeBoolean(trait);
    for (std::int32_t c : r.characteristics) writer.writeInteger(c);
}

void writeOptions(ClassicWriter& writer, ClassicEmpireOptions const& options) {
    ContextScope scope(writer, "empire options");
    bool const withMarkers = writer.versionAtLeast("1.78");
    auto const& fields = empireOptionFields();
    for (std::size_t i = 0; i < kEmpireOptionCount; ++i) {
        // Below 1.78 a marker is skipped without a placeholder byte, so the options after it move
        // up. The index still counts it, which keeps fields and values in step.
        if (isGatedFacilityMarker(i) && !withMarkers) continue;
        // The field table decides the form. A flag is reduced to true or false, so a stored 2 goes
        // out as true; other options keep their byte value.
        if (fields[i].flag) {
            writer.writeBoolean(options.values[i] != 0);
        } else {
            writer.writeByte(options.values[i]);
        }
    }
}

void writeComputerPlayer(ClassicWriter& writer, ClassicEmpireRecord const& r) {
    ContextScope scope(writer, "computer player");
    writer.writeByte(r.state);
    writer.writeByte(r.staging_system);
    writer.writeByte(r.secured_system);
    writer.writeByte(r.incursion_system);
    writer.writeWord(r.turns_in_state);
    writer.writeWord(r.after_attack_timer);
    writeCountedList(writer, r.systems_to_defend, CountWidth::word, "system to defend", [&](std::uint8_t v) { writer.writeByte(v); });
    writeCountedList(writer, r.attack_targets, CountWidth::word, "attack target", [&](std::uint8_t v) { writer.writeByte(v); });
    writer.writeText(r.minister_style);
    for (bool minister : r.ministers) writer.writeBoolean(minister);
    writer.writeBoolean(r.ministers_for_new_vehicles);
    writer.writeBoolean(r.no_changes);
    // Anger and turns since war alternate slot by slot, a byte and then a word. Two separate loops
    // would write the same values in a different layout.
    for (std::size_t i = 0; i < kClassicPlayerSlots; ++i) {
        writer.writeByte(r.anger[i]);
        writer.writeWord(r.turns_since_war[i]);
    }
    writer.writeByte(r.zero);
    for (std::uint8_t unused : r.unused_bytes) writer.writeByte(unused);
    writer.writeWord(r.ship_name_index);
    for (bool capability : r.enemy_capabilities) writer.writeBoolean(capability);
    if (writer.versionAtLeast("1.51")) writer.writeWord(r.drone_name_counter);
}

void writeMessage(ClassicWriter& writer, ClassicMessage const& m) {
    ContextScope scope(writer, "message");
    writer.writeByte(m.type);
    writer.writeByte(m.sender);
    writer.writeByte(m.recipient);
    writer.writeByte(m.tone);
    writer.writeByte(m.treaty);
    writer.writeByte(m.third_empire);
    writer.writeWord(m.system);
    writer.writeWord(m.planet);
    writeTradeItems(writer, m.offered_items, "offered item");
    writeTradeItems(writer, m.requested_items, "requested item");
}

void writeBattle(ClassicWriter& writer, ClassicBattle const& battle) {
    ContextScope scope(writer, "battle");
    writer.writeWord(battle.battle_number);
    for (std::size_t n = 0; n < kClassicPlayerSlots; ++n) {
        if (writer.failed()) return;
        ContextScope player(writer, core::format("player {}", n + 1));
        ClassicBattlePlayer const& row = battle.players[n];
        writer.writeByte(row.player);
        // The ship count stands before the took-part flag.
        if (!writeCount(writer, row.ships.size(), CountWidth::word, "ship")) continue;
        // Reached only when writeCount returned true. Otherwise the row ends there, with no flag,
        // ships or survivors.
        writer.writeBoolean(row.took_part);
        // The count has already gone out and the flag had to come between it and the ships, so
        // writeItems is used here and not writeCountedList.
        writeItems(writer, row.ships, "ship", [&](ClassicBattleShip const& ship) {
            writer.writeText(ship.name);
            writer.writeText(ship.hull_code);
            writer.writeWord(ship.hull);
        });
        writeCountedList(writer, row.survivors, CountWidth::word, "survivor", [&](ClassicBattleSurvivor const& s) {
            writer.writeText(s.name);
            writer.writeByte(s.damage);
        });
    }
}

void writeLogEntry(ClassicWriter& writer, ClassicLogEntry const& e) {
    writer.writeByte(e.owner);
    writer.writeByte(e.system);
    writer.writeByte(e.sector);
    writer.writeInteger(e.date);
    writer.writeText(e.title);
    writer.writeText(e.text);
    writer.writeByte(e.go_to);
    writer.writeWord(e.picture_key);
    writer.writeBoolean(e.event_notice);
    writer.writeByte(e.other_empire);
    writer.writeByte(e.kind);
    writer.writeByte(e.category);
    writer.writeInteger(e.date_read);
    writer.writeByte(e.event_kind);
    writer.writeWord(e.tech_area);
    writer.writeBoolean(e.message_follows);
    // The flag decides what is written, not the presence of a message. With the flag set and no
    // message, a default one fills the place, since a reader that has seen the flag expects the
    // fields. A message whose flag is clear is left out. The battle below follows the same rule.
    if (e.message_follows) writeMessage(writer, e.message.has() ? *e.message.get() : ClassicMessage{});
    writer.writeBoolean(e.battle_follows);
    if (e.battle_follows) writeBattle(writer, e.battle.has() ? *e.battle.get() : ClassicBattle{});
}

void writeFleet(ClassicWriter& writer, ClassicFleet const& f) {
    writer.writeWord(f.number);
    writer.writeByte(f.owner);
    writer.writeText(f.name);
    writer.writeByte(f.system);
    writer.writeByte(f.sector);
    writeExperience(writer, f.experience);
    writer.writeWord(f.formation);
    writer.writeWord(f.strategy);
    writer.writeBoolean(f.minister);
    writer.writeWord(f.leader);
}

void writeStrategy(ClassicWriter& writer, ClassicStrategy const& s) {
    // Versions below 1.51 have one target kind fewer, and the last kind is the one dropped. The
    // limit governs both loops below, so priorities, fire flags and formation flags cover the same
    // kinds.
    std::size_t const kinds = writer.versionAtLeast("1.51") ? kClassicTargetKinds : kClassicTargetKinds - 1;
    writer.writeWord(s.position);
    writer.writeText(s.name);
    writer.writeByte(s.primary_movement);
    writer.writeByte(s.secondary_movement);
    writer.writeBoolean(s.type_priority_first);
    for (std::uint8_t p : s.targeting_priorities) writer.writeByte(p);
    for (std::size_t i = 0; i < kinds; ++i) {
        writer.writeByte(s.type_priorities[i]);
        writer.writeBoolean(s.dont_fire_on[i]);
    }
    writer.writeWord(s.fighter_launch_group);
    if (writer.versionAtLeast("1.81")) writer.writeWord(s.drones_per_target);
    for (std::size_t i = 0; i < kinds; ++i) writer.writeBoolean(s.break_formation[i]);
    for (std::uint8_t d : s.damage_percents) writer.writeByte(d);
    writer.writeBoolean(s.until_weapons_gone);
}

}  // namespace

// Writes the whole record in file order. traitCount is the number of racial traits in the data set
// and must equal the number of flags in the record. inEmpireFile matters only for the colonizing
// and breathing flags.
void writeEmpireRecord(ClassicWriter& writer, ClassicEmpireRecord const& r, std::uint64_t traitCount, bool inEmpireFile) {
    writeIdentity(writer, r);
    writeEconomy(writer, r);
    // The flags are left out only when both conditions hold: an empire file, and version 1.14 or
    // later. A save of any version has them, and so does an empire file written as 1.13.
    if (!inEmpireFile || !writer.versionAtLeast("1.14")) {
        for (bool flag : r.can_colonize) writer.writeBoolean(flag);
        for (bool flag : r.breathes) writer.writeBoolean(flag);
    }
    writer.writeText(r.password);
    writer.writeText(r.email);
    // Checked here so that a write that has already failed does not go on into the long lists and
    // nested sections.
    if (writer.failed()) return;

    writeResearch(writer, r);
    writeIntelligence(writer, r);
    for (std::size_t n = 0; n < kClassicPlayerSlots; ++n) {
        ContextScope scope(writer, core::format("politics with player {}", n + 1));
        writer.writeByte(r.politics[n].treaty);
        writer.writeBoolean(r.politics[n].dominant);
        writer.writeWord(r.politics[n].trade_counter);
    }
    writeRace(writer, r, traitCount);
    writeTextList(writer, r.design_types, "design type");
    writeTextList(writer, r.colony_types, "colony type");
    // Queue templates and systems to avoid are counted in a byte, the other counted lists of this
    // function in a word. The width is part of the layout.
    writeCountedList(writer, r.queue_templates, CountWidth::byte, "queue template", [&](ClassicQueueTemplate const& t) {
        writer.writeText(t.name);
        writeQueue(writer, t.queue);
    });
    writeOptions(writer, r.options);
    for (std::size_t n = 0; n < kClassicWaypoints; ++n) {
        ContextScope scope(writer, core::format("waypoint {}", n + 1));
        writer.writeText(r.waypoints[n].name);
        writer.writeByte(r.waypoints[n].system);
        writer.writeByte(r.waypoints[n].sector);
    }
    writeLongTextList(writer, r.repair_priorities, "repair priority");
    writeCountedList(writer, r.tagged_mine_fields, CountWidth::word, "tagged mine field", [&](ClassicMineFieldTag const& t) {
        writer.writeByte(t.system);
        writer.writeByte(t.sector);
    });
    writeCountedList(writer, r.systems_to_avoid, CountWidth::byte, "system to avoid", [&](std::uint8_t v) { writer.writeByte(v); });
    writeComputerPlayer(writer, r);
    writer.writeBoolean(r.destroyed);
    // Below 1.46 there is no network name, and the log entries follow the destroyed flag directly.
    if (writer.versionAtLeast("1.46")) writer.writeText(r.network_name);
    writeCountedList(writer, r.log_entries, CountWidth::word, "log entry", [&](ClassicLogEntry const& e) { writeLogEntry(writer, e); });
    writeCountedList(writer, r.fleets, CountWidth::word, "fleet", [&](ClassicFleet const& f) { writeFleet(writer, f); });
    writer.writeWord(r.fleets_created);
    writeCountedList(writer, r.strategies, CountWidth::word, "strategy", [&](ClassicStrategy const& s) { writeStrategy(writer, s); });
}

}  // namespace vastrel::classicfile
