#pragma once
// The readers of the classic empire, design and object records, each the
// mirror of its writer: it fills a record made with its defaults, in the
// layout's field order, and leaves the fields a file's version lacks at
// their defaults.

#include "classicfile/classic_reader.h"
#include "classicfile/design_object.h"
#include "classicfile/empire_record.h"
#include "classicfile/member_set.h"
#include "classicfile/shared_records.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::classicfile {

// The least bytes a record of each kind takes in a file, for the check of
// a count against the bytes left. Each is at most the true least.
namespace least_bytes {
inline constexpr std::size_t kText = 2;
inline constexpr std::size_t kAbility = 12;
inline constexpr std::size_t kDesign = 132;
inline constexpr std::size_t kObject = 9;
inline constexpr std::size_t kEmpireRecord = 300;
inline constexpr std::size_t kSystem = 59;
}  // namespace least_bytes

void readEmpireRecord(ClassicReader& reader, ClassicEmpireRecord& record, std::uint64_t traitCount, bool inEmpireFile);
void readDesign(ClassicReader& reader, ClassicDesign& design);
void readObject(ClassicReader& reader, ClassicObject& object);
void readColony(ClassicReader& reader, ClassicColony& colony);

void readAbilities(ClassicReader& reader, std::vector<ClassicAbility>& abilities);
void readMemberSet(ClassicReader& reader, ClassicMemberSet& set);
void readTextList(ClassicReader& reader, std::vector<std::string>& texts, ReadCount width, std::string_view label);
void readQueue(ClassicReader& reader, ClassicQueue& queue);
void readOrderList(ClassicReader& reader, ClassicOrderList& orders);
void readCargo(ClassicReader& reader, ClassicCargo& cargo);
void readUnitStacks(ClassicReader& reader, std::vector<ClassicUnitStack>& stacks, std::string_view label);
void readPopulation(ClassicReader& reader, std::vector<ClassicPopulationGroup>& groups);
// A real from "1.46"; before, a whole byte turned into a real.
ClassicReal readExperience(ClassicReader& reader);

}  // namespace vastrel::classicfile
