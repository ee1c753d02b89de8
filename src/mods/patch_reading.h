#pragma once
// Reading patch documents into edits: each top-level table by its schema
// name, each add, change or remove entry with its keys checked against the
// operation and the table, the plain name lists, and the abilities a mod
// declares. Every problem is one message naming mod, file and line with the
// names that would have been valid; reading always goes on.

#include "mods/patch_edits.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// Reads one document into `patches`; its own edits are then put in line
// order (stable), those of earlier documents stay where they are.
void readPatches(PatchValue const& document, PatchSource const& source, DataPatches& patches,
                 std::vector<std::string>& problems);

// The value of one patchable table.
void readTablePatch(PatchContext const& context, PatchTable const& table, PatchValue const& value);

// One entry of a Records or SingleRecord table; appends at most one edit.
void readPatchEntry(PatchContext const& context, PatchTable const& table, PatchOp op, PatchValue const& entry);

// A table of field = value pairs ("set", "match").
[[nodiscard]] std::vector<FieldValue> readFieldValues(PatchContext const& context, PatchValue const& value,
                                                      std::string_view what);

// The value as a data file writes it: text as is, whole numbers in decimal,
// "True"/"False"; anything else is reported.
[[nodiscard]] std::optional<std::string> fieldValueText(PatchContext const& context, PatchValue const& value,
                                                        std::string_view key);

// The table's list of that exact name, or null after a problem at the value.
[[nodiscard]] PatchList const* findPatchList(PatchContext const& context, PatchTable const& table,
                                             std::string_view listName, PatchValue const& value);

// "'Ability Type', 'Ability Descr', ..."
[[nodiscard]] std::string listFieldNames(PatchList const& list);

// "'name'", "record 3" or "match {Name = X, Type = Y}".
[[nodiscard]] std::string selectorText(RecordSelector const& selector);

}  // namespace vastrel::mods
