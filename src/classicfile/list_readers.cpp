/*
 * Reads the lists and small blocks inside classic records, value by value, from a ClassicReader.
 * The order of the read calls is the layout of the file and has to match the writers, since a
 * value read as another kind puts the key streams out of step. Two layouts depend on the file's
 * version: orders and experience.
 */
#include "classicfile/record_readers.h"

namespace vastrel::classicfile {

void readAbilities(ClassicReader& reader, std::vector<ClassicAbility>& abilities) {
    readCountedList(reader, abilities, ReadCount::byte, least_bytes::kAbility, "ability", [&](ClassicAbility& a) {
        a.id = reader.readWord();
        a.description = reader.readText();
        a.value1 = reader.readInteger();
        a.value2 = reader.readInteger();
    });
}

// The file holds no word count of its own; it follows from the member count through wordsFor.
void readMemberSet(ClassicReader& reader, ClassicMemberSet& set) {
    set.member_count = reader.readWord();
    std::size_t const words = ClassicMemberSet::wordsFor(set.member_count);
    set.words.clear();
    // The count is tested before memory is taken for it. A refused set keeps its member_count but
    // has no words, as the old ones were cleared above.
    if (!reader.acceptCount(words, 4, sizeof(std::uint32_t), "member set")) return;
    set.words.resize(words);
    // The cast keeps all 32 bits, so a stored -1 becomes 0xFFFFFFFF.
    for (std::uint32_t& word : set.words) word = static_cast<std::uint32_t>(reader.readInteger());
}

void readTextList(ClassicReader& reader, std::vector<std::string>& texts, ReadCount width, std::string_view label) {
    readCountedList(reader, texts, width, least_bytes::kText, label, [&](std::string& text) { text = reader.readText(); });
}

void readQueue(ClassicReader& reader, ClassicQueue& queue) {
    // The count stands at the front but the items come last, so it is held here while the fields
    // between them are read.
    std::size_t const count = reader.readWord();
    queue.on_hold = reader.readBoolean();
    queue.emergency = reader.readBoolean();
    queue.repeat = reader.readBoolean();
    queue.rally_waypoint = reader.readByte();
    queue.turns_counter = reader.readByte();
    for (std::int32_t& spent : queue.spent) spent = reader.readInteger();
    // An item takes 5 bytes: one for the kind and two for each of the two words.
    readItems(reader, queue.items, count, 5, "queue item", [&](ClassicQueueItem& item) {
        item.kind = reader.readByte();
        item.item = reader.readWord();
        item.count = reader.readWord();
    });
}

void readOrderList(ClassicReader& reader, ClassicOrderList& orders) {
    std::size_t const count = reader.readWord();
    orders.repeat = reader.readBoolean();
    orders.current_order = reader.readWord();
    // Asked once for the whole list, so that the least size and the fields read for each order
    // agree.
    bool const withNames = reader.versionAtLeast("1.51");
    // Four bytes and a word make 6; a target name adds at least 2 more, even when it is empty.
    readItems(reader, orders.orders, count, withNames ? 8 : 6, "order", [&](ClassicOrder& order) {
        order.kind = reader.readByte();
        order.system = reader.readByte();
        order.sector = reader.readByte();
        order.extra = reader.readByte();
        order.target = reader.readWord();
        if (withNames) order.target_name = reader.readText();
    });
}

void readUnitStacks(ClassicReader& reader, std::vector<ClassicUnitStack>& stacks, std::string_view label) {
    readCountedList(reader, stacks, ReadCount::word, 6, label, [&](ClassicUnitStack& s) {
        s.design = reader.readWord();
        s.count = reader.readWord();
        s.killed = reader.readWord();
    });
}

void readPopulation(ClassicReader& reader, std::vector<ClassicPopulationGroup>& groups) {
    readCountedList(reader, groups, ReadCount::word, 5, "population", [&](ClassicPopulationGroup& g) {
        g.race_player = reader.readByte();
        g.millions = reader.readInteger();
    });
}

void readCargo(ClassicReader& reader, ClassicCargo& cargo) {
    readPopulation(reader, cargo.population);
    cargo.units_follow = reader.readBoolean();
    // Cleared before the flag is looked at, so a cargo that is read into again does not keep its
    // old stacks when no units follow.
    cargo.units.clear();
    if (cargo.units_follow) readUnitStacks(reader, cargo.units, "unit");
}

ClassicReal readExperience(ClassicReader& reader) {
    if (reader.versionAtLeast("1.46")) return reader.readReal();
    // Before 1.46 the file holds whole points in one byte, while fromTenths takes tenths: 37
    // becomes 370, which is 37.0.
    return ClassicReal::fromTenths(std::int64_t{reader.readByte()} * 10);
}

}  // namespace vastrel::classicfile
