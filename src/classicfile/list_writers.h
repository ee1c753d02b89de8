#pragma once
// The counted lists of the classic records and the list writers several
// records share. A list is its count (a byte for at most 255 items, a word
// for at most 65,535) and its items in order; item n is written in the
// context "{label} {n}". A list over its limit writes nothing and fails the
// write; once anything has failed, lists write no further items.

#include "classicfile/classic_real.h"
#include "classicfile/classic_writer.h"
#include "classicfile/member_set.h"
#include "classicfile/shared_records.h"

#include "core/format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::classicfile {

enum class CountWidth : std::uint8_t { byte, word };

[[nodiscard]] constexpr std::size_t countLimit(CountWidth width) noexcept { return width == CountWidth::byte ? 255 : 65535; }

// Fails with the limit message when `size` is above the width's limit;
// otherwise writes the count and answers true.
bool writeCount(ClassicWriter& writer, std::size_t size, CountWidth width, std::string_view label);

// False, and a failure, when the list's size differs from `count`;
// otherwise whether nothing has failed yet.
template <typename List>
bool checkCount(ClassicWriter& writer, List const& list, std::size_t count, std::string_view label) {
    if (list.size() != count) {
        writer.fail(core::format("{} has {} items where its count says {}", label, list.size(), count));
        return false;
    }
    return !writer.failed();
}

// The items after their count: checked with checkCount, each in its
// context, stopping before an item once the write has failed.
template <typename List, typename WriteItem>
void writeItems(ClassicWriter& writer, List const& list, std::string_view label, WriteItem&& writeItem) {
    if (!checkCount(writer, list, list.size(), label)) return;
    std::size_t number = 0;
    for (auto const& item : list) {
        ++number;
        if (writer.failed()) return;
        ContextScope scope(writer, core::format("{} {}", label, number));
        writeItem(item);
    }
}

// Count and items.
template <typename List, typename WriteItem>
void writeCountedList(ClassicWriter& writer, List const& list, CountWidth width, std::string_view label, WriteItem&& writeItem) {
    if (!writeCount(writer, list.size(), width, label)) return;
    writeItems(writer, list, label, std::forward<WriteItem>(writeItem));
}

void writeTextList(ClassicWriter& writer, std::vector<std::string> const& texts, std::string_view label);
void writeLongTextList(ClassicWriter& writer, std::vector<std::string> const& texts, std::string_view label);
void writeAbilities(ClassicWriter& writer, std::vector<ClassicAbility> const& abilities);
void writeMemberSet(ClassicWriter& writer, ClassicMemberSet const& set, std::string_view label);
void writeTradeItems(ClassicWriter& writer, std::vector<ClassicTradeItem> const& items, std::string_view label);
void writeUnitStacks(ClassicWriter& writer, std::vector<ClassicUnitStack> const& stacks, std::string_view label);
void writePopulation(ClassicWriter& writer, std::vector<ClassicPopulationGroup> const& groups);
void writeCargo(ClassicWriter& writer, ClassicCargo const& cargo);
void writeQueue(ClassicWriter& writer, ClassicQueue const& queue);
void writeOrderList(ClassicWriter& writer, ClassicOrderList const& orders);
// The real from "1.46"; before, one byte: the whole part of the value in
// tenths, held to 0 to 255.
void writeExperience(ClassicWriter& writer, ClassicReal const& experience);

// The byte an experience value takes in files before "1.46".
[[nodiscard]] std::uint8_t experienceByte(ClassicReal const& experience) noexcept;

}  // namespace vastrel::classicfile
