/*
 * Reads one parsed patch document and appends what it says to a DataPatches. readPatches takes the
 * top-level keys apart: [ai] goes down one level to its tables, [abilities] to its declarations,
 * and other keys are looked up as tables. readTablePatch then sends a table of names to
 * readNameList and passes the entries of other tables one by one to readPatchEntry. A problem is
 * reported and reading goes on, so one pass can name several. Sorting by line comes last, once the
 * document's edits are all collected.
 */
#include "core/control_characters.h"
#include "core/format.h"
#include "mods/patch_reading.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

using Kind = PatchValueKind;

std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

// Built on the first call and kept for later ones. The names are shown without their first three
// characters, the "ai." that readPatches puts in front of a name before looking it up.
std::string const& aiTableNames() {
    static std::string const names = [] {
        std::string text;
        for (PatchTable const& table : patchTables()) {
            if (!table.ai) continue;
            if (!text.empty()) text += ", ";
            text += table.name.substr(3);
        }
        return text;
    }();
    return names;
}

// Both lists go into one edit, which is added even when they are empty or some of their items were
// refused.
void readNameList(PatchContext const& context, PatchTable const& table, PatchValue const& value) {
    // `where` is fixed to the table's own line here; only `line` may still move to a smaller one
    // below.
    NameListEdit edit{&table, context.source, sourceLabel(context.source, value.line), value.line, {}, {}};
    for (auto const& [key, v] : value.entries) {
        std::vector<ListedName>* chosen = key == "add" ? &edit.add : key == "remove" ? &edit.remove : nullptr;
        if (chosen == nullptr) {
            context.report(
                v.line, core::format("unknown key '{}' in [{}] (add, remove: lists of names)", shown(key), table.name));
            continue;
        }
        if (!expectKind(context, v, Kind::List, core::format("'{}'", key))) continue;
        for (PatchValue const& item : v.items) {
            if (expectKind(context, item, Kind::Text, "a name")) {
                // A name without a line of its own takes the line of its list.
                chosen->push_back(ListedName{item.text, item.line > 0 ? item.line : v.line});
            }
        }
        // Keeps the smallest positive line, with 0 standing for unknown: from 0, lists at 9 and 7
        // give 9 and then 7.
        if (edit.line == 0 || (v.line > 0 && v.line < edit.line)) edit.line = v.line;
    }
    // Alternative 1 of PatchEdit is NameListEdit.
    context.patches.edits.emplace_back(std::in_place_index<1>, std::move(edit));
}

void readDeclarations(PatchContext const& context, PatchValue const& abilities) {
    for (auto const& [key, v] : abilities.entries) {
        if (key != "declare") {
            context.report(v.line, core::format("unknown operation 'abilities.{}' (abilities.declare)", shown(key)));
            continue;
        }
        for (PatchValue const* declaration : tablesOf(context, v, "abilities.declare")) {
            // `combine` starts as 0 (sum), so a declaration that leaves it out, or gives a word
            // that is refused below, is a sum.
            AbilityDeclaration declared{{}, 0, context.source.modId, sourceLabel(context.source, declaration->line)};
            for (auto const& [field, x] : declaration->entries) {
                if (field == "combine") {
                    if (!expectKind(context, x, Kind::Text, "'combine'")) continue;
                    if (x.text == "sum") {
                        declared.combine = 0;
                    } else if (x.text == "max") {
                        declared.combine = 1;
                    } else if (x.text == "min") {
                        declared.combine = 2;
                    } else {
                        context.report(
                            x.line, core::format("combine = '{}': write \"sum\", \"max\" or \"min\"", shown(x.text)));
                    }
                } else if (field == "name") {
                    if (expectKind(context, x, Kind::Text, "'name'")) declared.name = x.text;
                } else {
                    context.report(x.line,
                                   core::format("unknown key '{}' in abilities.declare (name, combine)", shown(field)));
                }
            }
            // A name of the wrong kind also ends here, so it brings two reports: one for its kind
            // and one for the missing name.
            if (declared.name.empty()) {
                context.report(declaration->line, "abilities.declare needs a name");
            } else {
                context.patches.abilities.push_back(std::move(declared));
            }
        }
    }
}

}  // namespace

void readTablePatch(PatchContext const& context, PatchTable const& table, PatchValue const& value) {
    if (!expectKind(context, value, Kind::Table, core::format("[{}]", table.name))) return;
    if (table.kind == PatchTableKind::NameList) {
        readNameList(context, table, value);
        return;
    }
    for (auto const& [key, v] : value.entries) {
        // Has no initial value: each branch below either sets it or goes on to the next key.
        PatchOp op;
        if (key == "add") {
            op = PatchOp::Add;
        } else if (key == "change") {
            op = PatchOp::Change;
        } else if (key == "remove") {
            op = PatchOp::Remove;
        } else {
            context.report(v.line,
                           core::format("unknown operation '{}.{}' (add, change, remove)", table.name, shown(key)));
            continue;
        }
        // A single table and a list of tables are read alike, one edit at most for each table.
        for (PatchValue const* entry : tablesOf(context, v, core::format("{}.{}", table.name, key))) {
            readPatchEntry(context, table, op, *entry);
        }
    }
}

void readPatches(PatchValue const& document, PatchSource const& source, DataPatches& patches,
                 std::vector<std::string>& problems) {
    PatchContext const context{source, patches, problems};
    if (document.kind != Kind::Table) {
        context.report(document.line, "a patch is a table of tables (such as [[components.change]])");
        return;
    }
    // Edits already present stay in front and in their order: with 5 of them, the sort below
    // starts at position 5.
    std::size_t const first = patches.edits.size();
    for (auto const& [key, value] : document.entries) {
        if (key == "ai") {
            if (!expectKind(context, value, Kind::Table, "[ai]")) continue;
            for (auto const& [name, v] : value.entries) {
                PatchTable const* table = findPatchTable("ai." + name);
                if (table == nullptr) {
                    context.report(v.line, core::format("unknown AI table 'ai.{}' (the AI tables: {})", shown(name),
                                                        aiTableNames()));
                } else {
                    readTablePatch(context, *table, v);
                }
            }
        } else if (key == "abilities") {
            if (expectKind(context, value, Kind::Table, "[abilities]")) readDeclarations(context, value);
        } else {
            PatchTable const* table = findPatchTable(key);
            // A quoted top-level key could spell an AI table's full name; such tables are accepted
            // only below [ai].
            if (table == nullptr || table->ai) {
                context.report(value.line, core::format("unknown table '{}' (the tables: abilities, {})", shown(key),
                                                        patchTableNames()));
            } else {
                readTablePatch(context, *table, value);
            }
        }
    }
    std::stable_sort(patches.edits.begin() + static_cast<std::ptrdiff_t>(first), patches.edits.end(),
                     [](PatchEdit const& a, PatchEdit const& b) { return editLine(a) < editLine(b); });
}

// Shows one way of choosing: the name before the index, and the index before the fields. Two
// fields give "match {A = 1, B = 2}", and a selector with nothing set gives "match {}".
std::string selectorText(RecordSelector const& selector) {
    if (selector.name) return core::format("'{}'", shown(*selector.name));
    if (selector.index > 0) return core::format("record {}", selector.index);
    std::string text = "match {";
    for (std::size_t i = 0; i < selector.match.size(); ++i) {
        core::formatTo(text, "{}{} = {}", i == 0 ? "" : ", ", shown(selector.match[i].name),
                       shown(selector.match[i].value));
    }
    return text + "}";
}

}  // namespace vastrel::mods
