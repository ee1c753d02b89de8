/*
 * Adds the lines of records that several parts of a save have in common, such as queues, orders,
 * cargo, abilities and log entries. Some listers open a group of their own; the others add to the
 * group the caller has open, which then decides the full names. Larger ones are built from smaller
 * ones: cargo from population and units, a log entry from a message and a battle. The list being
 * filled is the only state, and its version selects the lines that depend on it.
 */
#include "classicfile/inspect_listers.h"

#include "classicfile/list_writers.h"

namespace vastrel::classicfile {

// Each text gets a group of its own. A list of 300 texts is listed in full here, while
// listShortTexts, with its limit of 255, would add nothing for it.
void listTexts(FieldList& list, std::vector<std::string> const& texts, std::string_view name) {
    listCounted(list, texts, kWordCountLimit, name, [&](std::string const& text) { list.addText(text, "text"); });
}

void listShortTexts(FieldList& list, std::vector<std::string> const& texts, std::string_view name) {
    listCounted(list, texts, kByteCountLimit, name, [&](std::string const& text) { list.addText(text, "text"); });
}

void listAbilities(FieldList& list, std::vector<ClassicAbility> const& abilities) {
    listCounted(list, abilities, kByteCountLimit, "ability", [&](ClassicAbility const& a) {
        list.addNumber(a.id, "ability id");
        list.addText(a.description, "ability description");
        list.addNumber(a.value1, "ability value 1");
        list.addNumber(a.value2, "ability value 2");
    });
}

// Writes the whole set as one line: the member count in brackets, then the indices that are in the
// set. A set of 10 holding 0 and 5 gives "[10] 0 5".
void addIndexSet(FieldList& list, ClassicMemberSet const& set, std::string_view name) {
    std::string value = core::format("[{}]", set.member_count);
    // Each word covers 32 members, and indices beyond the words are not asked for. With a member
    // count of 40 and one word, only 0 to 31 are tried, though the line still starts with "[40]".
    std::size_t const stored = std::min<std::size_t>(set.member_count, set.words.size() * 32);
    for (std::size_t i = 0; i < stored; ++i) {
        if (set.contains(i)) core::formatTo(value, " {}", i);
    }
    list.add(name, std::move(value));
}

void listQueue(FieldList& list, ClassicQueue const& queue) {
    // This line stands apart from the items, with the queue's settings between them, so
    // listCounted does not fit. The number wraps at 65536, so 70000 items give 4464, but the count
    // line and the items below are still added for the full list.
    list.addNumber(static_cast<std::int64_t>(queue.items.size() % 65536), "queue item");
    list.addBoolean(queue.on_hold, "on hold");
    list.addBoolean(queue.emergency, "emergency");
    list.addBoolean(queue.repeat, "repeat");
    list.addNumber(queue.rally_waypoint, "rally waypoint");
    list.addNumber(queue.turns_counter, "turns counter");
    for (std::int32_t spent : queue.spent) list.addNumber(spent, "spent");
    list.addCount(queue.items, "queue item");
    std::size_t number = 0;
    for (ClassicQueueItem const& item : queue.items) {
        FieldGroup group(list, core::format("queue item {}", ++number));
        list.addNumber(item.kind, "kind");
        list.addNumber(item.item, "item");
        list.addNumber(item.count, "count");
    }
}

void listEmpireOptions(FieldList& list, ClassicEmpireOptions const& options) {
    FieldGroup group(list, "empire options");
    bool const withMarkers = list.versionAtLeast("1.78");
    auto const& fields = empireOptionFields();
    for (std::size_t i = 0; i < kEmpireOptionCount; ++i) {
        // Skipping a marker does not disturb the others, because name and value are both taken by
        // the same index.
        if (isGatedFacilityMarker(i) && !withMarkers) continue;
        // Any value other than zero counts as true, so a flag stored as 1 and one stored as 2 are
        // listed alike.
        if (fields[i].flag) {
            list.addBoolean(options.values[i] != 0, fields[i].name);
        } else {
            list.addNumber(options.values[i], fields[i].name);
        }
    }
}

// Both forms use the same name, so the experience of a save before 1.46 is still paired with that
// of a later one, and the byte is compared with the real as text.
void addExperience(FieldList& list, ClassicReal const& experience) {
    if (list.versionAtLeast("1.46")) {
        list.addReal(experience, "experience");
    } else {
        list.addNumber(experienceByte(experience), "experience");
    }
}

// Laid out like a queue: a number that wraps at 65536, the settings, then the count line and one
// group per order. The target names need 1.51.
void listOrders(FieldList& list, ClassicOrderList const& orders) {
    list.addNumber(static_cast<std::int64_t>(orders.orders.size() % 65536), "order");
    list.addBoolean(orders.repeat, "repeat");
    list.addNumber(orders.current_order, "current order");
    list.addCount(orders.orders, "order");
    bool const withNames = list.versionAtLeast("1.51");
    std::size_t number = 0;
    for (ClassicOrder const& order : orders.orders) {
        FieldGroup group(list, core::format("order {}", ++number));
        list.addNumber(order.kind, "kind");
        list.addNumber(order.system, "system");
        list.addNumber(order.sector, "sector");
        list.addNumber(order.extra, "extra");
        list.addNumber(order.target, "target");
        if (withNames) list.addText(order.target_name, "target name");
    }
}

void listCargo(FieldList& list, ClassicCargo const& cargo) {
    listPopulation(list, cargo.population);
    list.addBoolean(cargo.units_follow, "units follow");
    // The flag has its own line above, so units held while it is off leave no trace in the list.
    if (cargo.units_follow) listUnits(list, cargo.units, "unit");
}

void listUnits(FieldList& list, std::vector<ClassicUnitStack> const& stacks, std::string_view name) {
    listCounted(list, stacks, kWordCountLimit, name, [&](ClassicUnitStack const& s) {
        list.addNumber(s.design, "design");
        list.addNumber(s.count, "count");
        list.addNumber(s.killed, "killed");
    });
}

void listPopulation(FieldList& list, std::vector<ClassicPopulationGroup> const& groups) {
    listCounted(list, groups, kWordCountLimit, "population", [&](ClassicPopulationGroup const& g) {
        list.addNumber(g.race_player, "race player");
        list.addNumber(g.millions, "millions");
    });
}

void listMessageItems(FieldList& list, std::vector<ClassicTradeItem> const& items, std::string_view name) {
    listCounted(list, items, kWordCountLimit, name, [&](ClassicTradeItem const& item) {
        list.addText(item.text, "text");
        list.addNumber(item.kind, "kind");
        list.addNumber(item.value, "value");
        list.addNumber(item.quantity, "quantity");
    });
}

namespace {

void listMessage(FieldList& list, ClassicMessage const& m) {
    FieldGroup group(list, "message");
    list.addNumber(m.type, "type");
    list.addNumber(m.sender, "sender");
    list.addNumber(m.recipient, "recipient");
    list.addNumber(m.tone, "tone");
    list.addNumber(m.treaty, "treaty");
    list.addNumber(m.third_empire, "third empire");
    list.addNumber(m.system, "system");
    list.addNumber(m.planet, "planet");
    listMessageItems(list, m.offered_items, "offered item");
    listMessageItems(list, m.requested_items, "requested item");
}

void listBattle(FieldList& list, ClassicBattle const& battle) {
    FieldGroup group(list, "battle");
    list.addNumber(battle.battle_number, "battle number");
    // Slots that took no part are listed too, so each battle has the same player groups. The group
    // is numbered by slot, from 1; the player number stored in the row is a separate line and need
    // not agree with it.
    for (std::size_t n = 0; n < kClassicPlayerSlots; ++n) {
        FieldGroup player(list, core::format("player {}", n + 1));
        ClassicBattlePlayer const& row = battle.players[n];
        list.addNumber(row.player, "player");
        list.addNumber(static_cast<std::int64_t>(row.ships.size() % 65536), "ship");
        list.addBoolean(row.took_part, "took part");
        list.addCount(row.ships, "ship");
        std::size_t number = 0;
        for (ClassicBattleShip const& ship : row.ships) {
            FieldGroup shipGroup(list, core::format("ship {}", ++number));
            list.addText(ship.name, "name");
            list.addText(ship.hull_code, "hull code");
            list.addNumber(ship.hull, "hull");
        }
        listCounted(list, row.survivors, kWordCountLimit, "survivor", [&](ClassicBattleSurvivor const& s) {
            list.addText(s.name, "name");
            list.addNumber(s.damage, "damage");
        });
    }
}

}  // namespace

void listLogEntry(FieldList& list, ClassicLogEntry const& e) {
    list.addNumber(e.owner, "owner");
    list.addNumber(e.system, "system");
    list.addNumber(e.sector, "sector");
    list.addNumber(e.date, "date");
    list.addText(e.title, "title");
    list.addText(e.text, "text");
    list.addNumber(e.go_to, "go-to");
    list.addNumber(e.picture_key, "picture key");
    list.addBoolean(e.event_notice, "event notice");
    list.addNumber(e.other_empire, "other empire");
    list.addNumber(e.kind, "kind");
    list.addNumber(e.category, "category");
    list.addNumber(e.date_read, "date read");
    list.addNumber(e.event_kind, "event kind");
    list.addNumber(e.tech_area, "tech area");
    list.addBoolean(e.message_follows, "message follows");
    // The flag decides, not the pointer: with the flag set and no message held, a default message
    // is listed, so the lines exist to be compared. A message held with the flag off is passed
    // over. The conditional makes a temporary that lives until the call returns.
    if (e.message_follows) listMessage(list, e.message.has() ? *e.message.get() : ClassicMessage{});
    list.addBoolean(e.battle_follows, "battle follows");
    if (e.battle_follows) listBattle(list, e.battle.has() ? *e.battle.get() : ClassicBattle{});
}

}  // namespace vastrel::classicfile
