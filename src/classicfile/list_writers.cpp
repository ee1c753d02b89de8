/*
 * Writes the lists and small blocks that the list readers take in, with the same fields in the
 * same order and the same version limits. Where a count is stored, its size is checked against its
 * width before it goes out, so a list that is too long is reported through the writer's fail
 * instead of getting a cut-off count. Queues and orders write their count and their items in
 * separate steps, because other fields lie between the two.
 */
#include "classicfile/list_writers.h"

namespace vastrel::classicfile {

bool writeCount(ClassicWriter& writer, std::size_t size, CountWidth width, std::string_view label) {
    // The check has to come before the casts below, which would cut 256 to 0 in a byte. The limit
    // itself still fits: 255 items pass, 256 fail.
    if (size > countLimit(width)) {
        writer.fail(width == CountWidth::byte ? core::format("{} has {} items; the format holds at most 255", label, size)
                                              : core::format("{} has {} items; the format holds at most 65,535", label, size));
        return false;
    }
    if (width == CountWidth::byte) {
        writer.writeByte(static_cast<std::uint8_t>(size));
    } else {
        writer.writeWord(static_cast<std::uint32_t>(size));
    }
    // True means the count is written and the caller has to follow it with exactly that many
    // items.
    return true;
}

void writeTextList(ClassicWriter& writer, std::vector<std::string> const& texts, std::string_view label) {
    writeCountedList(writer, texts, CountWidth::byte, label, [&](std::string const& text) { writer.writeText(text); });
}

// Differs from writeTextList only in the width of the count. The list has to be read with
// ReadCount::word, as the other width would misplace everything after it.
void writeLongTextList(ClassicWriter& writer, std::vector<std::string> const& texts, std::string_view label) {
    writeCountedList(writer, texts, CountWidth::word, label, [&](std::string const& text) { writer.writeText(text); });
}

void writeAbilities(ClassicWriter& writer, std::vector<ClassicAbility> const& abilities) {
    writeCountedList(writer, abilities, CountWidth::byte, "ability", [&](ClassicAbility const& ability) {
        writer.writeWord(ability.id);
        writer.writeText(ability.description);
        writer.writeInteger(ability.value1);
        writer.writeInteger(ability.value2);
    });
}

void writeMemberSet(ClassicWriter& writer, ClassicMemberSet const& set, std::string_view label) {
    // Only the member count is written, and a reader works out the number of words from it. A set
    // whose words do not match would put every later value out of place, so it fails before
    // anything of it is written.
    if (set.words.size() != ClassicMemberSet::wordsFor(set.member_count)) {
        writer.fail(core::format("{}: the set has {} words for {} members", label, set.words.size(), set.member_count));
        return;
    }
    writer.writeWord(set.member_count);
    // The cast keeps the bits: 0xFFFFFFFF goes out as -1, and readMemberSet turns it back.
    for (std::uint32_t word : set.words) writer.writeInteger(static_cast<std::int32_t>(word));
}

void writeTradeItems(ClassicWriter& writer, std::vector<ClassicTradeItem> const& items, std::string_view label) {
    writeCountedList(writer, items, CountWidth::word, label, [&](ClassicTradeItem const& item) {
        writer.writeText(item.text);
        writer.writeByte(item.kind);
        writer.writeWord(item.value);
        writer.writeByte(item.quantity);
    });
}

void writeUnitStacks(ClassicWriter& writer, std::vector<ClassicUnitStack> const& stacks, std::string_view label) {
    // Three words a stack, the 6 bytes that readUnitStacks gives as the least size of one.
    writeCountedList(writer, stacks, CountWidth::word, label, [&](ClassicUnitStack const& stack) {
        writer.writeWord(stack.design);
        writer.writeWord(stack.count);
        writer.writeWord(stack.killed);
    });
}

void writePopulation(ClassicWriter& writer, std::vector<ClassicPopulationGroup> const& groups) {
    writeCountedList(writer, groups, CountWidth::word, "population", [&](ClassicPopulationGroup const& group) {
        writer.writeByte(group.race_player);
        writer.writeInteger(group.millions);
    });
}

void writeCargo(ClassicWriter& writer, ClassicCargo const& cargo) {
    writePopulation(writer, cargo.population);
    writer.writeBoolean(cargo.units_follow);
    // The flag decides, not the list: stacks are left out when it is false, and when it is true an
    // empty list is still written as a list, because readCargo then expects one.
    if (cargo.units_follow) writeUnitStacks(writer, cargo.units, "unit");
}

void writeQueue(ClassicWriter& writer, ClassicQueue const& queue) {
    constexpr std::string_view kLabel = "queue item";
    // Written ahead of the flags, where readQueue looks for it. If the items are too many for a
    // word, nothing of the queue is written.
    if (!writeCount(writer, queue.items.size(), CountWidth::word, kLabel)) return;
    writer.writeBoolean(queue.on_hold);
    writer.writeBoolean(queue.emergency);
    writer.writeBoolean(queue.repeat);
    writer.writeByte(queue.rally_waypoint);
    writer.writeByte(queue.turns_counter);
    for (std::int32_t spent : queue.spent) writer.writeInteger(spent);
    // The count is already out, so only the items go here, after the spent amounts.
    writeItems(writer, queue.items, kLabel, [&](ClassicQueueItem const& item) {
        writer.writeByte(item.kind);
        writer.writeWord(item.item);
        writer.writeWord(item.count);
    });
}

void writeOrderList(ClassicWriter& writer, ClassicOrderList const& orders) {
    constexpr std::string_view kLabel = "order";
    if (!writeCount(writer, orders.orders.size(), CountWidth::word, kLabel)) return;
    writer.writeBoolean(orders.repeat);
    writer.writeWord(orders.current_order);
    // The same limit as in readOrderList, and the two have to change together. For a version below
    // 1.51 the target names are left out.
    bool const withNames = writer.versionAtLeast("1.51");
    writeItems(writer, orders.orders, kLabel, [&](ClassicOrder const& order) {
        writer.writeByte(order.kind);
        writer.writeByte(order.system);
        writer.writeByte(order.sector);
        writer.writeByte(order.extra);
        writer.writeWord(order.target);
        if (withNames) writer.writeText(order.target_name);
    });
}

std::uint8_t experienceByte(ClassicReal const& experience) noexcept {
    std::int64_t const tenths = experience.toTenths();
    // Division rounds towards zero, so -9 to 9 tenths give 0 by themselves. From -10 down the
    // quotient is negative, and the cast would turn -1 into 255, so these return 0 here.
    if (tenths < -9) return 0;
    std::int64_t const whole = tenths / 10;
    // 379 tenths give 37; 2560 tenths give 256, which a byte cannot hold, and are written as 255.
    return whole < 255 ? static_cast<std::uint8_t>(whole) : std::uint8_t{255};
}

void writeExperience(ClassicWriter& writer, ClassicReal const& experience) {
    if (writer.versionAtLeast("1.46")) {
        writer.writeReal(experience);
    } else {
        writer.writeByte(experienceByte(experience));
    }
}

}  // namespace vastrel::classicfile
