#pragma once
// The edits a data patch is read into and the data overlay applies: one
// add, change or remove entry of a table of records, or the add and remove
// lists of a table of names. Every edit keeps where it came from, so that
// what it writes can be traced to the mod, file and line.

#include "mods/patch_schema.h"
#include "mods/patch_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::mods {

enum class PatchOp : std::uint8_t { Add = 0, Change = 1, Remove = 2 };

// "add", "change" or "remove".
[[nodiscard]] std::string_view opWord(PatchOp op) noexcept;

struct FieldValue {
    std::string name;   // a field name, or in list entries the list's pattern
    std::string value;  // as a data file writes it ("True", "12", text)
    std::int32_t line = 0;

    friend bool operator==(FieldValue const&, FieldValue const&) = default;
};

struct RecordSelector {
    std::optional<std::string> name;  // the key field's value
    std::vector<FieldValue> match;    // every field must hold its value
    std::int32_t index = 0;           // from 1; 0 for none
    bool all = false;                 // may apply to every record it finds

    friend bool operator==(RecordSelector const&, RecordSelector const&) = default;
};

struct ListAdd {
    PatchList const* list = nullptr;
    std::vector<std::vector<FieldValue>> entries;  // never empty
    std::int32_t line = 0;

    friend bool operator==(ListAdd const&, ListAdd const&) = default;
};

struct ListEntryRef {
    std::vector<FieldValue> fields;  // or
    std::int32_t position = 0;       // from 1
    std::int32_t line = 0;

    friend bool operator==(ListEntryRef const&, ListEntryRef const&) = default;
};

struct ListRemove {
    PatchList const* list = nullptr;
    std::vector<ListEntryRef> items;  // may be empty: removes nothing

    friend bool operator==(ListRemove const&, ListRemove const&) = default;
};

struct PatchEntry {
    PatchOp op = PatchOp::Add;
    PatchTable const* table = nullptr;
    PatchSource source;
    std::string where;  // sourceLabel of the source and the entry's line
    std::int32_t line = 0;
    RecordSelector selector;                 // change and remove
    std::string newName;                     // add
    std::optional<RecordSelector> copyFrom;  // add: a name or an index only
    std::string after;                       // add
    std::string before;                      // add
    std::vector<FieldValue> set;             // add and change
    std::vector<ListRemove> listRemoves;     // add and change
    std::vector<ListAdd> listAdds;           // add and change
    bool cascade = false;                    // remove
    // For AI tables: "default", "race:<folder>", "style:<folder>"; empty for
    // every file of the table.
    std::vector<std::string> files;

    friend bool operator==(PatchEntry const&, PatchEntry const&) = default;
};

struct ListedName {
    std::string name;
    std::int32_t line = 0;

    friend bool operator==(ListedName const&, ListedName const&) = default;
};

struct NameListEdit {
    PatchTable const* table = nullptr;
    PatchSource source;
    std::string where;
    std::int32_t line = 0;  // smallest positive line of the table and its lists
    std::vector<ListedName> add;
    std::vector<ListedName> remove;

    friend bool operator==(NameListEdit const&, NameListEdit const&) = default;
};

using PatchEdit = std::variant<PatchEntry, NameListEdit>;

// The line an edit is ordered by.
[[nodiscard]] std::int32_t editLine(PatchEdit const& edit) noexcept;

// One ability a mod declares ([[abilities.declare]]).
struct AbilityDeclaration {
    std::string name;
    std::uint8_t combine = 0;  // 0 sum, 1 max, 2 min
    std::string modId;
    std::string where;

    friend bool operator==(AbilityDeclaration const&, AbilityDeclaration const&) = default;
};

// Everything the patches of one load say, in the order it applies.
struct DataPatches {
    std::vector<PatchEdit> edits;
    std::vector<AbilityDeclaration> abilities;
};

// What the readers of one patch share.
struct PatchContext {
    PatchSource const& source;
    DataPatches& patches;
    std::vector<std::string>& problems;

    void report(std::int32_t line, std::string_view message) const {
        reportPatchProblem(source, problems, line, message);
    }
};

// True when the value has the kind; otherwise "{label} should be {kind},
// not {its kind}" is reported at its line.
bool expectKind(PatchContext const& context, PatchValue const& value, PatchValueKind kind, std::string_view label);

// The tables one operation holds: the tables of a list (others reported and
// left out), or a single table; anything else is reported.
[[nodiscard]] std::vector<PatchValue const*> tablesOf(PatchContext const& context, PatchValue const& value,
                                                      std::string_view label);

}  // namespace vastrel::mods
