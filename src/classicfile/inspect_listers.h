#pragma once
// The listers that add the lines of classic records to a field list, each
// in the record's file order with the line names the comparison shows. The
// listed texts are the files' own; see field_list.h on printing them.

#include "classicfile/design_object.h"
#include "classicfile/empire_options.h"
#include "classicfile/empire_record.h"
#include "classicfile/field_list.h"
#include "classicfile/member_set.h"
#include "classicfile/shared_records.h"

#include "core/format.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::classicfile {

// A counted list: its own-name line, its count line and an "{name} {i}"
// group per item; nothing at all when it holds more than `limit` items.
template <typename List, typename ListItem>
void listCounted(FieldList& list, List const& items, std::size_t limit, std::string_view name, ListItem&& listItem) {
    if (items.size() > limit) return;
    list.addNumber(static_cast<std::int64_t>(items.size()), name);
    list.addCount(items, name);
    std::size_t number = 0;
    for (auto const& item : items) {
        FieldGroup group(list, core::format("{} {}", name, ++number));
        listItem(item);
    }
}

inline constexpr std::size_t kByteCountLimit = 255;
inline constexpr std::size_t kWordCountLimit = 65535;

void listTexts(FieldList& list, std::vector<std::string> const& texts, std::string_view name);
void listShortTexts(FieldList& list, std::vector<std::string> const& texts, std::string_view name);
void listAbilities(FieldList& list, std::vector<ClassicAbility> const& abilities);
void addIndexSet(FieldList& list, ClassicMemberSet const& set, std::string_view name);
void listQueue(FieldList& list, ClassicQueue const& queue);
void listEmpireOptions(FieldList& list, ClassicEmpireOptions const& options);

void addExperience(FieldList& list, ClassicReal const& experience);
void listOrders(FieldList& list, ClassicOrderList const& orders);
void listCargo(FieldList& list, ClassicCargo const& cargo);
void listUnits(FieldList& list, std::vector<ClassicUnitStack> const& stacks, std::string_view name);
void listPopulation(FieldList& list, std::vector<ClassicPopulationGroup> const& groups);

void listMessageItems(FieldList& list, std::vector<ClassicTradeItem> const& items, std::string_view name);
void listLogEntry(FieldList& list, ClassicLogEntry const& entry);
void listEmpireRecord(FieldList& list, ClassicEmpireRecord const& record);
void listObject(FieldList& list, ClassicObject const& object);

}  // namespace vastrel::classicfile
