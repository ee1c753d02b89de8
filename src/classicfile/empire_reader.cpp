/*
 * Reads one empire from a ClassicReader into a ClassicEmpireRecord, field by field in file order.
 * readEmpireRecord drives the helpers above it, and since the stream has no field tags, the order
 * of the calls is the format: one read moved, added or dropped shifts everything after it. Version
 * tests decide whether certain fields are present; a field that is skipped keeps what the record
 * already held, which is the default in a new record. The functions return nothing, because a
 * failure is recorded on the reader and asked for with ok(). ReadContext objects name the part
 * being read for as long as they are in scope.
 */
#include "classicfile/record_readers.h"

namespace vastrel::classicfile {

namespace {

// These fields have no version test, so they have the same layout in saved games and empire files.
// The home system and sector are single bytes between the file names and the descriptive texts.
void readIdentity(ClassicReader& reader, ClassicEmpireRecord& r) {
    r.leader_name = reader.readText();
    r.leader_title = reader.readText();
    r.empire_name = reader.readText();
    r.empire_type = reader.readText();
    r.player_number = reader.readByte();
    r.computer_controlled = reader.readBoolean();
    r.race_minister_style = reader.readBoolean();
    r.race_folder = reader.readText();
    r.art_folder = reader.readText();
    r.emblem_folder = reader.readText();
    r.ship_name_file = reader.readText();
    r.home_system = reader.readByte();
    r.home_sector = reader.readByte();
    r.atmosphere = reader.readByte();
    r.surface = reader.readByte();
    r.biology = reader.readText();
    r.society = reader.readText();
    r.history = reader.readText();
    r.demeanor = reader.readText();
    r.happiness_type = reader.readText();
}

// The unused fields are read and kept too, since their bytes stand between fields that matter.
void readEconomy(ClassicReader& reader, ClassicEmpireRecord& r) {
    r.experience = reader.readInteger();
    r.default_formation = reader.readWord();
    r.default_strategy = reader.readWord();
    r.planet_strategy = reader.readWord();
    r.neutral = reader.readBoolean();
    r.difficulty = reader.readByte();
    r.unused_byte = reader.readByte();
    r.unused_word_1 = reader.readWord();
    r.unused_word_2 = reader.readWord();
    r.maintenance_percent = reader.readByte();
    r.reproduction_percent = reader.readByte();
    // The array's size sets how many integers are read, three here; the file gives no count.
    for (std::int32_t& stored : r.stored_resources) stored = reader.readInteger();
    r.research_points = reader.readInteger();
    r.intelligence_points = reader.readInteger();
}

void readResearch(ClassicReader& reader, ClassicEmpireRecord& r) {
    ReadContext scope(reader, "research");
    r.research_repeat = reader.readBoolean();
    r.research_evenly = reader.readBoolean();
    readCountedList(reader, r.unique_areas, ReadCount::word, 2, "unique area", [&](std::uint16_t& v) { v = reader.readWord(); });
    readCountedList(reader, r.tech_levels, ReadCount::word, 2, "tech level", [&](std::uint16_t& v) { v = reader.readWord(); });
    // The 7 is the size of one project: 2 bytes for the area, 1 for the weight and 4 for the
    // amount spent. It changes with the fields read in the lambda.
    readCountedList(reader, r.research_projects, ReadCount::word, 7, "project", [&](ClassicResearchProject& p) {
        p.area = reader.readWord();
        p.weight = reader.readByte();
        p.spent = reader.readInteger();
    });
}

void readIntelligence(ClassicReader& reader, ClassicEmpireRecord& r) {
    ReadContext scope(reader, "intelligence");
    // Here the size is 2 + 1 + 4 + 4 = 11 bytes.
    readCountedList(reader, r.intelligence_projects, ReadCount::word, 11, "project", [&](ClassicIntelligenceProject& p) {
        p.project = reader.readWord();
        p.target_empire = reader.readByte();
        p.spent = reader.readInteger();
        p.specific_target = reader.readInteger();
    });
    // The two flags follow the list here, while readResearch reads its pair before the lists. The
    // two functions cannot share one order.
    r.intelligence_repeat = reader.readBoolean();
    r.intelligence_evenly = reader.readBoolean();
}

// The file stores no number of traits, so the caller must pass the count of the data set the file
// was made with. A wrong count shifts the characteristics and everything after them.
void readRace(ClassicReader& reader, ClassicEmpireRecord& r, std::uint64_t traitCount) {
    ReadContext scope(reader, "race");
    r.culture = reader.readWord();
    // Clearing first means a failed check leaves the list empty, not filled with flags from an
    // earlier use of the record.
    r.traits.clear();
    // Each flag takes at least a byte, so a count above the bytes left cannot be right. The test
    // comes before the resize, so a huge count allocates nothing, and it compares the full 64-bit
    // value before the casts to std::size_t below.
    if (traitCount > reader.remaining()) {
        reader.fail(core::format("{} {} not fit in the {} left",
                                 core::counted(traitCount, "racial trait flag", "racial trait flags"),
                                 traitCount == 1 ? "does" : "do", core::counted(reader.remaining(), "byte", "bytes")));
        return;
    }
    // The charge is in bytes of memory, not of file: std::vector<bool> usually packs eight flags
    // to a byte. For 20 traits it is 20 / 8 + 1 = 3.
    if (!reader.charge(static_cast<std::size_t>(traitCount) / 8 + 1)) return;
    r.traits.resize(static_cast<std::size_t>(traitCount));
    for (std::size_t i = 0; i < r.traits.size(); ++i) r.traits[i] = reader.readBoolean();
    for (std::int32_t& c : r.characteristics) c = reader.readInteger();
}

// Each field is read by the kind its table row gives, so a row changed between flag and number
// changes how the file is read.
void readOptions(ClassicReader& reader, ClassicEmpireOptions& options) {
    ReadContext scope(reader, "empire options");
    bool const withMarkers = reader.versionAtLeast("1.78");
    auto const& fields = empireOptionFields();
    for (std::size_t i = 0; i < kEmpireOptionCount; ++i) {
        // The index still advances past a gated marker without reading. In a file before "1.78"
        // the field after position 25 therefore lands in position 37, where it belongs.
        if (isGatedFacilityMarker(i) && !withMarkers) continue;
        // A flag is stored as exactly 0 or 1, while a number keeps its byte unchanged.
        options.values[i] = fields[i].flag ? static_cast<std::uint8_t>(reader.readBoolean() ? 1 : 0) : reader.readByte();
    }
}

void readComputerPlayer(ClassicReader& reader, ClassicEmpireRecord& r) {
    ReadContext scope(reader, "computer player");
    r.state = reader.readByte();
    r.staging_system = reader.readByte();
    r.secured_system = reader.readByte();
    r.incursion_system = reader.readByte();
    r.turns_in_state = reader.readWord();
    r.after_attack_timer = reader.readWord();
    readCountedList(reader, r.systems_to_defend, ReadCount::word, 1, "system to defend", [&](std::uint8_t& v) { v = reader.readByte(); });
    readCountedList(reader, r.attack_targets, ReadCount::word, 1, "attack target", [&](std::uint8_t& v) { v = reader.readByte(); });
    r.minister_style = reader.readText();
    for (bool& minister : r.ministers) minister = reader.readBoolean();
    r.ministers_for_new_vehicles = reader.readBoolean();
    r.no_changes = reader.readBoolean();
    // The file alternates one anger byte and one word of turns for each player, although the
    // record keeps them in two arrays. Two separate loops would read the wrong bytes.
    for (std::size_t i = 0; i < kClassicPlayerSlots; ++i) {
        r.anger[i] = reader.readByte();
        r.turns_since_war[i] = reader.readWord();
    }
    r.zero = reader.readByte();
    for (std::uint8_t& unused : r.unused_bytes) unused = reader.readByte();
    r.ship_name_index = reader.readWord();
    for (bool& capability : r.enemy_capabilities) capability = reader.readBoolean();
    // This counter closes the section, so in files before "1.51" the next thing read is the
    // destroyed flag.
    if (reader.versionAtLeast("1.51")) r.drone_name_counter = reader.readWord();
}

void readMessage(ClassicReader& reader, ClassicMessage& m) {
    ReadContext scope(reader, "message");
    m.type = reader.readByte();
    m.sender = reader.readByte();
    m.recipient = reader.readByte();
    m.tone = reader.readByte();
    m.treaty = reader.readByte();
    m.third_empire = reader.readByte();
    // System and planet are words here, unlike the single-byte system of a log entry or fleet.
    m.system = reader.readWord();
    m.planet = reader.readWord();
    // One lambda serves both lists, so offered and requested items keep the same layout.
    auto readTradeItem = [&](ClassicTradeItem& item) {
        item.text = reader.readText();
        item.kind = reader.readByte();
        item.value = reader.readWord();
        item.quantity = reader.readByte();
    };
    readCountedList(reader, m.offered_items, ReadCount::word, 6, "offered item", readTradeItem);
    readCountedList(reader, m.requested_items, ReadCount::word, 6, "requested item", readTradeItem);
}

void readBattle(ClassicReader& reader, ClassicBattle& battle) {
    ReadContext scope(reader, "battle");
    battle.battle_number = reader.readWord();
    // All 20 rows are present in the file whether or not a player took part, so took_part never
    // decides whether the lists are read.
    for (std::size_t n = 0; n < kClassicPlayerSlots; ++n) {
        // Stops at the first failure instead of running through the remaining slots; rows not
        // reached keep what they held.
        if (!reader.ok()) return;
        ReadContext player(reader, "player", n + 1);
        ClassicBattlePlayer& row = battle.players[n];
        row.player = reader.readByte();
        // The ship count is separated from its ships by the took_part flag. That is why it is read
        // by hand and passed to readItems, while the survivors, whose count directly precedes
        // them, use readCountedList.
        std::size_t const ships = reader.readWord();
        row.took_part = reader.readBoolean();
        readItems(reader, row.ships, ships, 6, "ship", [&](ClassicBattleShip& ship) {
            ship.name = reader.readText();
            ship.hull_code = reader.readText();
            ship.hull = reader.readWord();
        });
        readCountedList(reader, row.survivors, ReadCount::word, 3, "survivor", [&](ClassicBattleSurvivor& s) {
            s.name = reader.readText();
            s.damage = reader.readByte();
        });
    }
}

void readLogEntry(ClassicReader& reader, ClassicLogEntry& e) {
    e.owner = reader.readByte();
    e.system = reader.readByte();
    e.sector = reader.readByte();
    e.date = reader.readInteger();
    e.title = reader.readText();
    e.text = reader.readText();
    e.go_to = reader.readByte();
    e.picture_key = reader.readWord();
    e.event_notice = reader.readBoolean();
    e.other_empire = reader.readByte();
    e.kind = reader.readByte();
    e.category = reader.readByte();
    e.date_read = reader.readInteger();
    e.event_kind = reader.readByte();
    e.tech_area = reader.readWord();
    e.message_follows = reader.readBoolean();
    // The charge comes before make(), so the nested record is created only once its memory is
    // accepted. If the charge is refused the flag stays true without a message being made, so the
    // flag alone does not prove that the message is there.
    if (e.message_follows && reader.charge(sizeof(ClassicMessage))) readMessage(reader, e.message.make());
    // This flag stands after the whole message, so it can be read only once the message has been
    // consumed.
    e.battle_follows = reader.readBoolean();
    if (e.battle_follows && reader.charge(sizeof(ClassicBattle))) readBattle(reader, e.battle.make());
}

// The leading fields are fixed in order, and experience alone goes through readExperience, as it
// is a ClassicReal and not an integer.
void readFleet(ClassicReader& reader, ClassicFleet& f) {
    f.number = reader.readWord();
    f.owner = reader.readByte();
    f.name = reader.readText();
    f.system = reader.readByte();
    f.sector = reader.readByte();
    f.experience = readExperience(reader);
    f.formation = reader.readWord();
    f.strategy = reader.readWord();
    f.minister = reader.readBoolean();
    f.leader = reader.readWord();
}

void readStrategy(ClassicReader& reader, ClassicStrategy& s) {
    // Gives 14 from "1.51" and 13 before. With 13, index 13 of the three per-kind arrays is not
    // touched and keeps its default.
    std::size_t const kinds = reader.versionAtLeast("1.51") ? kClassicTargetKinds : kClassicTargetKinds - 1;
    s.position = reader.readWord();
    s.name = reader.readText();
    s.primary_movement = reader.readByte();
    s.secondary_movement = reader.readByte();
    s.type_priority_first = reader.readBoolean();
    for (std::uint8_t& p : s.targeting_priorities) p = reader.readByte();
    // Priority and fire flag alternate for each kind, but the break_formation flags form a run of
    // their own further down.
    for (std::size_t i = 0; i < kinds; ++i) {
        s.type_priorities[i] = reader.readByte();
        s.dont_fire_on[i] = reader.readBoolean();
    }
    s.fighter_launch_group = reader.readWord();
    if (reader.versionAtLeast("1.81")) s.drones_per_target = reader.readWord();
    for (std::size_t i = 0; i < kinds; ++i) s.break_formation[i] = reader.readBoolean();
    for (std::uint8_t& d : s.damage_percents) d = reader.readByte();
    s.until_weapons_gone = reader.readBoolean();
}

}  // namespace

// Set inEmpireFile to false for a saved game; it changes only whether the colonizing and breathing
// flags are read. Reading into a fresh record matters, because fields absent from the file are not
// reset here.
void readEmpireRecord(ClassicReader& reader, ClassicEmpireRecord& r, std::uint64_t traitCount, bool inEmpireFile) {
    readIdentity(reader, r);
    readEconomy(reader, r);
    // A saved game has these 3 + 5 = 8 flags in any version, an empire file only before "1.14". An
    // empire file of "1.14" goes straight on to the password.
    if (!inEmpireFile || !reader.versionAtLeast("1.14")) {
        for (bool& flag : r.can_colonize) flag = reader.readBoolean();
        for (bool& flag : r.breathes) flag = reader.readBoolean();
    }
    r.password = reader.readText();
    r.email = reader.readText();
    readResearch(reader, r);
    readIntelligence(reader, r);
    for (std::size_t n = 0; n < kClassicPlayerSlots; ++n) {
        ReadContext scope(reader, "politics with player", n + 1);
        r.politics[n].treaty = reader.readByte();
        r.politics[n].dominant = reader.readBoolean();
        r.politics[n].trade_counter = reader.readWord();
    }
    readRace(reader, r, traitCount);
    // List counts differ in width: the type lists, queue templates and systems to avoid use a
    // byte, the repair priorities and most later lists a word. The wrong width would misplace all
    // that follows.
    readTextList(reader, r.design_types, ReadCount::byte, "design type");
    readTextList(reader, r.colony_types, ReadCount::byte, "colony type");
    readCountedList(reader, r.queue_templates, ReadCount::byte, 21, "queue template", [&](ClassicQueueTemplate& t) {
        t.name = reader.readText();
        readQueue(reader, t.queue);
    });
    readOptions(reader, r.options);
    for (std::size_t n = 0; n < kClassicWaypoints; ++n) {
        ReadContext scope(reader, "waypoint", n + 1);
        r.waypoints[n].name = reader.readText();
        r.waypoints[n].system = reader.readByte();
        r.waypoints[n].sector = reader.readByte();
    }
    readTextList(reader, r.repair_priorities, ReadCount::word, "repair priority");
    readCountedList(reader, r.tagged_mine_fields, ReadCount::word, 2, "tagged mine field", [&](ClassicMineFieldTag& t) {
        t.system = reader.readByte();
        t.sector = reader.readByte();
    });
    readCountedList(reader, r.systems_to_avoid, ReadCount::byte, 1, "system to avoid", [&](std::uint8_t& v) { v = reader.readByte(); });
    readComputerPlayer(reader, r);
    r.destroyed = reader.readBoolean();
    if (reader.versionAtLeast("1.46")) r.network_name = reader.readText();
    // 27 is the size of an entry with empty texts and neither a message nor a battle.
    readCountedList(reader, r.log_entries, ReadCount::word, 27, "log entry", [&](ClassicLogEntry& e) { readLogEntry(reader, e); });
    readCountedList(reader, r.fleets, ReadCount::word, 15, "fleet", [&](ClassicFleet& f) { readFleet(reader, f); });
    r.fleets_created = reader.readWord();
    // 57 is the smallest strategy, from a file before "1.51": 13 target kinds, an empty name and
    // no drones field. Counting with 14 kinds would overstate what such files hold.
    readCountedList(reader, r.strategies, ReadCount::word, 57, "strategy", [&](ClassicStrategy& s) { readStrategy(reader, s); });
}

}  // namespace vastrel::classicfile
