/*
 * Builds filled-in save, empire and map records for tests, and strips from them the fields that
 * belong to later format versions. Small file-local samples for queues, orders, cargo and
 * abilities feed the larger record builders, which in turn feed sampleSave, sampleEmpire and
 * sampleMap. Those three only store the version they are given; reducing a record to suit an older
 * version takes a later call to dropFieldsBefore, which edits it in place. The samples largely
 * avoid default values, so that a dropped field can be told from a kept one.
 */
#include "sample_records.h"

#include "classicfile/classic_version.h"
#include "classicfile/empire_options.h"
#include "classicfile/list_writers.h"

namespace vastrel::classicfile::test {

namespace {

// Shared by the queue template, the planet's colony and the ship, so a change here alters all
// three. The amounts include a negative one, and 65535 is the largest unsigned 16-bit value.
ClassicQueue sampleQueue() {
    ClassicQueue q;
    q.on_hold = true;
    q.emergency = true;
    q.repeat = true;
    q.rally_waypoint = 3;
    q.turns_counter = 4;
    q.spent = {10, -20, 30};
    q.items = {{1, 7, 2}, {3, 65535, 9}};
    return q;
}

// One order has a target name with a two-byte UTF-8 character and the other an empty name, so byte
// length, character count and zero length all differ. dropOrders later clears the names.
ClassicOrderList sampleOrders() {
    ClassicOrderList o;
    o.repeat = true;
    o.current_order = 2;
    o.orders = {{5, 6, 7, 8, 900, "Target \xC3\xA9"}, {1, 2, 3, 4, 5, ""}};
    return o;
}

ClassicCargo sampleCargo() {
    ClassicCargo c;
    c.population = {{2, 1500}, {3, -1}};
    // The follow flags are set by hand wherever the matching part is filled, here and in the
    // objects and log entries below. Nothing in these builders derives one from the other, so keep
    // the two in step.
    c.units_follow = true;
    c.units = {{11, 12, 13}};
    return c;
}

// Covers a negative value, an empty text and the largest signed 32-bit value in two entries.
std::vector<ClassicAbility> sampleAbilities() { return {{17, "Spaceport", 1, -2}, {97, "", 0, 2147483647}}; }

}  // namespace

// Fills one empire; traits is the length of its trait list, not a set of trait bits. Callers store
// the same number as racial_trait_count, so count and list agree.
ClassicEmpireRecord sampleEmpireRecord(std::uint64_t traits) {
    ClassicEmpireRecord r;
    r.leader_name = "Ora";
    r.leader_title = "Queen";
    r.empire_name = "Veln";
    r.empire_type = "Dominion";
    r.player_number = 2;
    r.computer_controlled = true;
    r.race_minister_style = true;
    r.race_folder = "Veln";
    r.art_folder = "VelnArt";
    r.emblem_folder = "VelnEmblem";
    r.ship_name_file = "VelnShips.txt";
    r.home_system = 4;
    r.home_sector = 84;
    r.atmosphere = 2;
    r.surface = 3;
    r.biology = "Oxygen";
    r.society = "Hive";
    r.history = "Old";
    r.demeanor = "Calm";
    r.happiness_type = "Content";
    r.experience = -7;
    r.default_formation = 5;
    r.default_strategy = 6;
    r.planet_strategy = 7;
    r.neutral = true;
    r.difficulty = 3;
    r.unused_byte = 99;
    r.unused_word_1 = 1;
    r.unused_word_2 = 5;
    r.maintenance_percent = 10;
    r.reproduction_percent = 11;
    r.stored_resources = {100, 200, 300};
    r.research_points = 400;
    r.intelligence_points = 500;
    r.can_colonize = {true, false, true};
    r.breathes = {false, true, false, true, true};
    r.password = "secret";
    r.email = "ora@example.org";
    r.research_repeat = true;
    r.research_evenly = false;
    r.unique_areas = {1, 2, 65535};
    r.tech_levels = {0, 3, 9};
    r.research_projects = {{4, 1, 99}, {5, 3, -1}};
    r.intelligence_projects = {{6, 2, 7, 8}};
    r.intelligence_repeat = true;
    r.intelligence_evenly = false;
    // Each slot gets its own mix, so a slot read from the wrong place shows up: index 8 becomes
    // {1, true, 800}.
    for (std::size_t i = 0; i < r.politics.size(); ++i) {
        r.politics[i] = {static_cast<std::uint8_t>(i % 7), i % 2 == 0, static_cast<std::uint16_t>(i * 100)};
    }
    r.culture = 12;
    // assign sets the length, then every second entry turns true: 5 gives true, false, true,
    // false, true, and 0 leaves the list empty.
    r.traits.assign(traits, false);
    for (std::size_t i = 0; i < r.traits.size(); i += 2) r.traits[i] = true;
    // The cast comes before the subtraction because i is unsigned. Index 0 gives -50 this way,
    // where 0 - 50 in an unsigned type would wrap to a huge number.
    for (std::size_t i = 0; i < r.characteristics.size(); ++i) r.characteristics[i] = static_cast<std::int32_t>(i * 10) - 50;
    r.design_types = {"Attack Ship", "Scout"};
    r.colony_types = {"Research"};
    r.queue_templates = {{"Basic", sampleQueue()}};
    // Moves every option off its default while keeping flags to 0 and 1: a flag of 1 becomes 0,
    // and an ordinary value of 20 becomes 21. dropRecord relies on this difference for the
    // facility markers it puts back.
    for (std::size_t i = 0; i < kEmpireOptionCount; ++i) {
        r.options.values[i] = empireOptionFields()[i].flag ? static_cast<std::uint8_t>(1 - r.options.values[i])
                                                            : static_cast<std::uint8_t>(r.options.values[i] + 1);
    }
    for (std::size_t i = 0; i < r.waypoints.size(); ++i) {
        r.waypoints[i] = {"wp" + std::to_string(i), static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 2)};
    }
    r.repair_priorities = {"Weapons", "Armor"};
    r.tagged_mine_fields = {{3, 4}};
    r.systems_to_avoid = {9, 10};
    r.state = 4;
    r.staging_system = 5;
    r.secured_system = 6;
    r.incursion_system = 7;
    r.turns_in_state = 8;
    r.after_attack_timer = 9;
    r.systems_to_defend = {1};
    r.attack_targets = {2, 3};
    r.minister_style = "Aggressive";
    r.ministers[0] = true;
    r.ministers[24] = true;
    r.ministers_for_new_vehicles = true;
    r.no_changes = true;
    // Values depend on the slot number, so neighbouring players never look alike: slot 0 holds 1
    // and 1000, slot 1 holds 2 and 1001.
    for (std::size_t i = 0; i < kClassicPlayerSlots; ++i) {
        r.anger[i] = static_cast<std::uint8_t>(i + 1);
        r.turns_since_war[i] = static_cast<std::uint16_t>(1000 + i);
    }
    r.zero = 1;
    r.unused_bytes = {7, 6, 5, 4, 3, 2, 1};
    r.ship_name_index = 33;
    r.enemy_capabilities[3] = true;
    r.drone_name_counter = 44;
    r.destroyed = true;
    r.network_name = "net";

    ClassicLogEntry plain;
    plain.owner = 1;
    plain.date = 24005;
    plain.title = "Title";
    plain.text = "Text";
    plain.kind = 3;
    plain.category = 2;
    // Copied once the common fields are set, so the two entries differ only in the message and
    // battle. Together they cover an entry without optional parts and one with both.
    ClassicLogEntry withBoth = plain;
    withBoth.message_follows = true;
    // A reference into the entry, so the lines below fill the message in place. The same goes for
    // the battle, and both must be complete before the entries are copied into the record.
    ClassicMessage& m = withBoth.message.make();
    m.type = 4;
    m.sender = 2;
    m.recipient = 3;
    m.system = 300;
    m.offered_items = {{"gold", 1, 2, 3}};
    m.requested_items = {{"peace", 4, 5, 6}, {"", 0, 0, 0}};
    withBoth.battle_follows = true;
    ClassicBattle& b = withBoth.battle.make();
    b.battle_number = 9;
    // Only slots 0 and 19 are filled. The slots between them keep their defaults, and slot 19 has
    // an empty ship list next to a filled second list.
    b.players[0] = {2, true, {{"Ship A", "DD", 5}}, {{"Ship A", 40}}};
    b.players[19] = {3, false, {}, {{"Lone", 1}}};
    r.log_entries = {plain, withBoth};

    ClassicFleet fleet;
    fleet.number = 1;
    fleet.owner = 2;
    fleet.name = "First";
    fleet.system = 3;
    fleet.sector = 4;
    // Tenths hold the fraction: 125 stands for 12.5. The fraction gives dropExperience something
    // to remove.
    fleet.experience = ClassicReal::fromTenths(125);
    fleet.formation = 2;
    fleet.strategy = 3;
    fleet.minister = true;
    fleet.leader = 7;
    r.fleets = {fleet};
    r.fleets_created = 5;

    ClassicStrategy s;
    s.position = 1;
    s.name = "Hit";
    s.primary_movement = 1;
    s.secondary_movement = 2;
    s.type_priority_first = true;
    s.targeting_priorities = {1, 2, 3, 4};
    // The two flag patterns have different periods, so their combinations vary: index 0 sets only
    // dont_fire_on, 1 only break_formation, 2 neither and 3 both.
    for (std::size_t i = 0; i < kClassicTargetKinds; ++i) {
        s.type_priorities[i] = static_cast<std::uint8_t>(i + 1);
        s.dont_fire_on[i] = i % 3 == 0;
        s.break_formation[i] = i % 2 == 1;
    }
    s.fighter_launch_group = 4;
    s.drones_per_target = 8;
    s.damage_percents = {10, 20, 30, 40};
    s.until_weapons_gone = true;
    // A default strategy follows the filled one, which puts both extremes in the same list.
    r.strategies = {s, ClassicStrategy{}};
    return r;
}

// The id is 3 because the sample ship refers to design 3; change them together.
ClassicDesign sampleDesign() {
    ClassicDesign d;
    d.id = 3;
    d.owner = 1;
    d.hull = 4;
    d.design_type = "Attack Ship";
    d.template_name = "Template";
    d.name = "Lancer";
    d.date_created = 24001;
    d.obsolete = true;
    d.built = true;
    d.speed = 6;
    d.cost = {100, 200, 300};
    d.parts = {{1, 2}, {3, 4}};
    d.strategy = 2;
    d.type_code = 5;
    // Dates rise by one per slot from 24000, so two swapped slots would be noticed.
    for (std::size_t i = 0; i < d.last_seen.size(); ++i) d.last_seen[i] = static_cast<std::int32_t>(24000 + i);
    d.abilities = sampleAbilities();
    d.built_count = 7;
    d.lost = 8;
    d.scrapped = 9;
    d.tonnage_destroyed = 10;
    d.changed = true;
    return d;
}

// Returns ten objects, one for each class used here, and fills in each a set of fields chosen for
// its class. Fields left alone keep their defaults, so a field added to one class does not spread
// to the others.
std::vector<ClassicObject> sampleObjects() {
    std::vector<ClassicObject> objects;
    // Numbers follow from the class, which makes an object easy to recognise: class 10 gets record
    // class 30 and id 1000. System and sector are the same for all of them.
    auto base = [&](std::uint8_t objectClass) {
        ClassicObject o;
        o.object_class = objectClass;
        o.record_class = static_cast<std::uint8_t>(objectClass + 20);
        o.id = static_cast<std::uint16_t>(objectClass * 100);
        o.system = 2;
        o.sector = 14;
        return o;
    };
    ClassicObject star = base(kClassStar);
    star.abilities = sampleAbilities();
    star.sector_type = 3;
    star.name = "Sol";
    objects.push_back(star);

    ClassicObject warp = base(kClassWarpPoint);
    warp.sector_type = 4;
    warp.destination_system = 5;
    warp.destination_sector = 6;
    objects.push_back(warp);

    ClassicObject storm = base(kClassStorm);
    storm.sector_type = 9;
    objects.push_back(storm);

    ClassicObject planet = base(kClassPlanet);
    planet.abilities = sampleAbilities();
    planet.sector_type = 2;
    planet.changed = true;
    planet.name = "Terra";
    planet.conditions = ClassicReal::fromTenths(7);
    planet.values = {10, 20, 30};
    planet.colony_follows = true;
    // The colony is filled through this reference, and push_back then copies the planet with it.
    // Lines that fill the colony must stay above that push_back, or they would miss the stored
    // copy.
    ClassicColony& colony = planet.colony.make();
    colony.owner = 2;
    colony.colony_type = "Research";
    colony.population = {{2, 1000}};
    colony.anger = 30;
    colony.plague = 1;
    colony.cloaked = true;
    colony.atmosphere_counter = 2;
    colony.cargo = sampleCargo();
    colony.facilities = {{5, 2, 1}};
    colony.queue = sampleQueue();
    colony.landed_troops = {{4, 5, 6}};
    colony.invader = 3;
    colony.militia = 500;
    colony.orders = sampleOrders();
    colony.capital = true;
    colony.minister = true;
    objects.push_back(planet);

    ClassicObject ship = base(kClassShip);
    ship.day_accumulator = ClassicReal::fromTenths(15);
    ship.abilities = {{1, "x", 2, 3}};
    ship.design = 3;
    ship.owner = 2;
    ship.heading = 1;
    ship.movement = 4;
    ship.maximum_movement = 6;
    ship.supply = 1000;
    ship.status = 2;
    ship.experience = ClassicReal::fromTenths(79);
    ship.changed = true;
    ship.cloaked = true;
    ship.name = "Lancer 1";
    ship.fleet = 1;
    ship.minister = true;
    ship.orders = sampleOrders();
    ship.cargo = sampleCargo();
    // Room for 40 members means ids 0 to 39, so adding 39 fills the last place without growing the
    // set. Members 3 and 39 fall in different words.
    ship.destroyed_parts = ClassicMemberSet(40);
    ship.destroyed_parts.add(3);
    ship.destroyed_parts.add(39);
    ship.queue_follows = true;
    ship.queue.make() = sampleQueue();
    objects.push_back(ship);

    ClassicObject comet = base(kClassComet);
    comet.abilities = {{2, "tail", 0, 0}};
    objects.push_back(comet);

    for (std::uint8_t cls : {kClassMineField, kClassSatelliteGroup}) {
        ClassicObject field = base(cls);
        field.owner = 3;
        field.changed = true;
        field.units = {{7, 8, 9}};
        field.orders = sampleOrders();
        field.minister = true;
        field.cloaked = true;
        objects.push_back(field);
    }
    for (std::uint8_t cls : {kClassFighterGroup, kClassDroneGroup}) {
        ClassicObject group = base(cls);
        group.day_accumulator = ClassicReal::fromTenths(3);
        group.movement = 2;
        group.maximum_movement = 3;
        group.supply = 40;
        group.heading = 5;
        group.owner = 1;
        group.changed = true;
        // Of the two groups only the drones have a name, and dropObjects clears it again for
        // versions before 1.51.
        if (cls == kClassDroneGroup) group.name = "Drones 1";
        group.fleet = 2;
        group.minister = true;
        group.units = {{1, 2, 0}, {3, 4, 1}};
        group.orders = sampleOrders();
        objects.push_back(group);
    }
    return objects;
}

// Position, name and one explored member come from the number, so systems can be told apart.
// Callers pass 1 to 3; from 20 upward the explored set would grow past the size given below.
ClassicSystem sampleSystem(std::uint8_t number) {
    ClassicSystem s;
    s.name = "System " + std::to_string(number);
    s.number = number;
    s.x = static_cast<std::uint8_t>(number + 2);
    s.y = static_cast<std::uint8_t>(number + 3);
    s.type_description = "Yellow Star";
    s.physical_type = 4;
    s.start_allowed = true;
    s.mask_background = true;
    s.non_tiled_centre = true;
    s.background = "bg.bmp";
    s.changed = true;
    s.abilities = sampleAbilities();
    s.explored = ClassicMemberSet(20);
    s.explored.add(number);
    s.claimed = ClassicMemberSet(33);
    // Member 32 is the last of 33 places and the first one in the second word.
    s.claimed.add(32);
    s.notes[0] = "first note";
    s.notes[19] = "last note";
    return s;
}

// Builds a save with two empires. The version goes into four fields and the date 24013 into three,
// and the empire count of 2 has to match the summary rows, the prologue names and the empires
// list.
ClassicSave sampleSave(std::string const& version, std::uint64_t traits) {
    ClassicSave save;
    save.key_header = makeKeyHeader(7);
    save.version = version;
    save.racial_trait_count = traits;
    save.summary.version = version;
    save.summary.date = 24013;
    save.summary.empire_count = 2;
    save.summary.simultaneous = true;
    save.summary.next_byte = 1;
    save.summary.human_players = 1;
    save.summary.rows = {{1, "Veln Dominion", "Queen Ora", "ora@example.org", true}, {2, "Other", "", "", false}};
    ClassicPrologue& p = save.prologue;
    p.unused_flag_1 = true;
    p.autosave = true;
    p.empire_count_copy = 2;
    p.current_player_copy = 1;
    p.date_copy = 24013;
    p.version_copy = version;
    p.hand_over = true;
    p.empire_names = {{"Veln Dominion", "Queen Ora", "Veln"}, {"Other", "", "Other"}};
    p.empire_count = 2;
    p.date = 24013;
    p.turn_counter = 380;
    p.version = version;
    ClassicGameOptions& o = save.options;
    o.quadrant_type = 3;
    o.quadrant_size = 4;
    o.all_warp_points_connected = false;
    o.omnipresent = true;
    o.event_frequency = 1;
    o.allowed_tech_areas = {"Armor", "Weapons"};
    o.starting_planets = 3;
    o.computer_bonus = 2;
    o.game_master_password = "master";
    o.maximum_units = 1000;
    o.cheat_codes = true;
    o.gifts = false;
    o.save_map = true;
    o.play_style = 2;
    o.game_name = "A game";
    o.save_folder = "Saves";
    o.connection = 3;
    o.autosave = 2;
    o.turn_based = false;
    o.simultaneous = true;
    o.replay_counter = 12;
    o.game_code = 1111;
    o.turn_code = -2222;
    o.program_sum = 3333;
    o.data_checksums = {1, 2, 3, 4, 5, 6, -7};
    save.victory.score_on = true;
    save.victory.score = 42;
    save.victory.technology = 77;
    save.victory.peaceful_turns = 3;
    save.victory.completed = true;
    save.timed_events = {{5, 24020, 3, 84, 9, 2}};
    save.globals = {1, 2, 1, -5, true, true, "Scen\\file", 3};
    save.systems = {sampleSystem(1), sampleSystem(2)};
    save.specific_starting_points = {{1, 2, 1}, {2, 84, 2}};
    save.common_starting_points = {{3, 4, 0}};
    ClassicEmpireRecord second = sampleEmpireRecord(traits);
    second.player_number = 3;
    // Leaves one empire with log entries and one with none.
    second.log_entries.clear();
    save.empires = {sampleEmpireRecord(traits), second};
    // A default design after the filled one, so the list also holds an unused place.
    ClassicDesign freeSlot;
    save.designs = {sampleDesign(), freeSlot};
    save.objects = sampleObjects();
    save.launches = {{5, 2, 10}};
    return save;
}

ClassicEmpire sampleEmpire(std::string const& version, std::uint64_t traits) {
    ClassicEmpire empire;
    empire.key_header = makeKeyHeader(11);
    empire.version = version;
    empire.racial_trait_count = traits;
    empire.empire = sampleEmpireRecord(traits);
    // An empire file from "1.14" does not carry these.
    empire.empire.can_colonize = {};
    // These two are cleared whatever version is passed, unlike the fields that dropFieldsBefore
    // removes by version.
    empire.empire.breathes = {};
    empire.designs = {sampleDesign()};
    return empire;
}

ClassicMap sampleMap(std::string const& version) {
    ClassicMap map;
    map.key_header = makeKeyHeader(13);
    map.version = version;
    map.systems = {sampleSystem(1), sampleSystem(2), sampleSystem(3)};
    map.specific_starting_points = {{1, 5, 2}};
    map.common_starting_points = {{2, 6, 0}, {3, 7, 0}};
    map.objects = sampleObjects();
    return map;
}

namespace {

// Before 1.46 only whole experience is kept. The value goes through experienceByte and back to
// tenths, so a byte of 7 returns as 70 tenths, or 7.0, and the fraction is gone.
void dropExperience(ClassicReal& experience, std::string const& version) {
    if (!versionAtLeast(version, "1.46")) experience = ClassicReal::fromTenths(std::int64_t{experienceByte(experience)} * 10);
}

void dropOrders(ClassicOrderList& orders, std::string const& version) {
    if (versionAtLeast(version, "1.51")) return;
    for (ClassicOrder& order : orders.orders) order.target_name.clear();
}

// Fields go back to what a default record holds, which is not zero throughout: drones_per_target
// returns from the sample's 8 to 3. Each version test stands alone, so an old version passes
// through several of them.
void dropRecord(ClassicEmpireRecord& r, std::string const& version) {
    ClassicEmpireRecord const defaults;
    if (!versionAtLeast(version, "1.78")) {
        // Both ends of the marker range are included, hence the <= in the loop.
        for (std::size_t i = kFirstGatedFacilityMarker; i <= kLastGatedFacilityMarker; ++i) r.options.values[i] = defaults.options.values[i];
    }
    if (!versionAtLeast(version, "1.51")) r.drone_name_counter = 0;
    if (!versionAtLeast(version, "1.46")) r.network_name.clear();
    for (ClassicFleet& f : r.fleets) dropExperience(f.experience, version);
    ClassicStrategy const blank;
    for (ClassicStrategy& s : r.strategies) {
        if (!versionAtLeast(version, "1.81")) s.drones_per_target = blank.drones_per_target;
        if (!versionAtLeast(version, "1.51")) {
            // Only the last target kind depends on the version; the entries before it stay as they
            // are.
            std::size_t const last = kClassicTargetKinds - 1;
            s.type_priorities[last] = blank.type_priorities[last];
            s.dont_fire_on[last] = blank.dont_fire_on[last];
            s.break_formation[last] = blank.break_formation[last];
        }
    }
}

void dropDesigns(std::vector<ClassicDesign>& designs, std::string const& version) {
    if (versionAtLeast(version, "1.62")) return;
    for (ClassicDesign& d : designs) d.template_name.clear();
}

// Orders are trimmed on every object, but experience only on ships and names only on drone groups.
// A planet's colony has an order list of its own, reached through get(), which yields null for
// objects without a colony.
void dropObjects(std::vector<ClassicObject>& objects, std::string const& version) {
    for (ClassicObject& o : objects) {
        dropOrders(o.orders, version);
        if (o.object_class == kClassShip) dropExperience(o.experience, version);
        if (o.object_class == kClassDroneGroup && !versionAtLeast(version, "1.51")) o.name.clear();
        if (ClassicColony* colony = o.colony.get()) dropOrders(colony->orders, version);
    }
}

}  // namespace

// Edits the save in place and leaves its stored version strings alone. With "1.50", for instance,
// the three codes become 0 and the template and order target names are cleared, while the
// connection, checksums and network names stay, as their limits are lower.
void dropFieldsBefore(ClassicSave& save, std::string const& version) {
    ClassicGameOptions const defaults;
    // The default connection is 1, so clearing the field to 0 would not match a default record.
    if (!versionAtLeast(version, "1.43")) save.options.connection = defaults.connection;
    if (!versionAtLeast(version, "1.72")) {
        save.options.game_code = 0;
        save.options.turn_code = 0;
        save.options.program_sum = 0;
    }
    if (!versionAtLeast(version, "1.42")) save.options.data_checksums = {};
    for (ClassicEmpireRecord& r : save.empires) dropRecord(r, version);
    dropDesigns(save.designs, version);
    dropObjects(save.objects, version);
}

// An empire file has one record and its designs, so no game options or objects are touched.
void dropFieldsBefore(ClassicEmpire& empire, std::string const& version) {
    dropRecord(empire.empire, version);
    dropDesigns(empire.designs, version);
}

// For a map only the objects depend on the version here; systems and starting points stay
// unchanged.
void dropFieldsBefore(ClassicMap& map, std::string const& version) { dropObjects(map.objects, version); }

}  // namespace vastrel::classicfile::test
