#pragma once
// The patchable tables: the fixed vocabulary by which data patches address
// the classic data-set files ("components" for Components.txt) and the
// sections of the per-race computer-player files ("ai.anger"), with each
// table's key field and numbered lists, and the places where one table's
// field names another table's record. Constant, built once, read-only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

enum class PatchTableKind : std::uint8_t {
    Records = 0,       // "*BEGIN*"/"*END*" records
    SingleRecord = 1,  // one record; a change naming none means it
    NameList = 2,      // a plain list of names
};

struct PatchList {
    std::string_view name;                 // "abilities"
    std::string_view countField;           // empty: entries run from 1 to the first gap
    std::vector<std::string_view> fields;  // patterns with "{}" for the number
    std::size_t keyField = 0;              // index into fields of the entry's name
};

struct PatchTable {
    std::string_view name;  // "components", "ai.anger"
    std::string_view file;  // the data-set file, or the section of an AI table
    bool ai = false;
    PatchTableKind kind = PatchTableKind::Records;
    std::string_view keyField;  // empty when records have no name field
    bool freeFields = false;    // left out of the report of fields nothing reads
    std::vector<PatchList> lists;

    [[nodiscard]] PatchList const* findList(std::string_view listName) const noexcept;
};

enum class ReferenceKind : std::uint8_t { RemoveRecord = 0, RemoveListEntry = 1, SetToNone = 2, Required = 3 };

struct TableReference {
    std::string_view table;
    std::string_view field;  // a name or a pattern
    std::string_view target;
    ReferenceKind kind = ReferenceKind::RemoveRecord;
    std::string_view list;       // for RemoveListEntry
    std::string_view noneValue;  // for SetToNone
};

struct FieldMatch {
    bool matched = false;
    std::int32_t number = 0;

    friend bool operator==(FieldMatch const&, FieldMatch const&) = default;
};

// The 40 tables in schema order, which is the order of every list of names
// in messages.
[[nodiscard]] std::span<PatchTable const> patchTables();

// By exact name; null when the schema has none.
[[nodiscard]] PatchTable const* findPatchTable(std::string_view name);

// The first non-AI table whose file equals `fileName` with ASCII case
// ignored (no trimming).
[[nodiscard]] PatchTable const* findTableForFile(std::string_view fileName);

// The first AI table of that section, ASCII case ignored.
[[nodiscard]] PatchTable const* findAiTableForSection(std::string_view section);

// The section (as the schema spells it) that a per-race computer-player file
// name ends with ("_ai_<section>.txt"), the longest when several do.
[[nodiscard]] std::optional<std::string_view> aiSectionOfFile(std::string_view fileName);

// The 23 references in their fixed order.
[[nodiscard]] std::span<TableReference const> tableReferences();

// Whether a field name fits a pattern, and the number (at most 6 digits) in
// the place of its "{}".
[[nodiscard]] FieldMatch matchFieldPattern(std::string_view fieldName, std::string_view pattern);

// The pattern with its "{}" replaced by the number.
[[nodiscard]] std::string fieldNameAt(std::string_view pattern, std::int64_t number);

// The pattern without its number: "Ability {} Type" gives "Ability Type".
[[nodiscard]] std::string patternLabel(std::string_view pattern);

// Every table name in schema order, joined with ", ".
[[nodiscard]] std::string const& patchTableNames();

}  // namespace vastrel::mods
