/*
 * Helpers for reading patches: the word and the ordering line of an edit, and two checks of a
 * value's kind. A value of the wrong kind is reported through the context and left out, and the
 * caller can go on with the next.
 */
#include "core/control_characters.h"
#include "core/format.h"
#include "mods/patch_edits.h"

namespace vastrel::mods {

std::string_view opWord(PatchOp op) noexcept {
    switch (op) {
        case PatchOp::Add: return "add";
        case PatchOp::Change: return "change";
        case PatchOp::Remove: return "remove";
    }
    // Reached only by a value outside the three enumerators.
    return "add";
}

std::int32_t editLine(PatchEdit const& edit) noexcept {
    return std::visit([](auto const& e) { return e.line; }, edit);
}

bool expectKind(PatchContext const& context, PatchValue const& value, PatchValueKind kind, std::string_view label) {
    if (value.kind == kind) return true;
    context.report(value.line, core::format("{} should be {}, not {}", core::escapeControlCharacters(label),
                                            kindName(kind), kindName(value)));
    return false;
}

// The pointers lead into `value`, which must outlive them. An empty list gives no tables and no
// report.
std::vector<PatchValue const*> tablesOf(PatchContext const& context, PatchValue const& value, std::string_view label) {
    std::vector<PatchValue const*> tables;
    if (value.kind == PatchValueKind::List) {
        for (PatchValue const& item : value.items) {
            if (expectKind(context, item, PatchValueKind::Table, label)) tables.push_back(&item);
        }
    } else if (value.kind == PatchValueKind::Table) {
        tables.push_back(&value);
    } else {
        std::string const shown = core::escapeControlCharacters(label);
        context.report(value.line, core::format("{} should be tables, such as [[{}]]", shown, shown));
    }
    return tables;
}

}  // namespace vastrel::mods
