/*
 * Looks up gathered interface declarations and turns enumeration values into the texts the files
 * use. Each search is a plain pass through one vector in its order; styles, panels and columns
 * come back as pointers into the record, while problem messages are copied.
 */
#include "mods/ui_declarations.h"

#include <algorithm>

namespace vastrel::mods {

ArgumentStyle const* OrderStyle::findArgument(std::string_view name) const noexcept {
    auto const found = std::find_if(arguments.begin(), arguments.end(),
                                    [&](ArgumentStyle const& argument) { return argument.name == name; });
    return found == arguments.end() ? nullptr : &*found;
}

OrderStyle const* UiDeclarations::findOrderStyle(std::string_view modId, std::string_view order) const noexcept {
    // Both parts must match, since two mods may each have an order of the same name.
    auto const found = std::find_if(orderStyles.begin(), orderStyles.end(), [&](OrderStyle const& style) {
        return style.mod == modId && style.order == order;
    });
    return found == orderStyles.end() ? nullptr : &*found;
}

std::vector<PanelDecl const*> UiDeclarations::panelsFor(ReportKind kind) const {
    std::vector<PanelDecl const*> found;
    for (PanelDecl const& panel : panels) {
        if (panel.report == kind) found.push_back(&panel);
    }
    return found;
}

// Searches the list columns only. Columns of empire pages stay in their page: their `list` means
// nothing but is Ships by default, so it would match here.
std::vector<ColumnDecl const*> UiDeclarations::columnsFor(ListKind kind) const {
    std::vector<ColumnDecl const*> found;
    for (ColumnDecl const& column : columns) {
        if (column.list == kind) found.push_back(&column);
    }
    return found;
}

std::vector<std::string> UiDeclarations::problemsOf(std::string_view modId) const {
    std::vector<std::string> found;
    for (UiProblem const& problem : problems) {
        if (problem.mod == modId) found.push_back(problem.message);
    }
    return found;
}

namespace {

// "" for a value outside the enumeration.
template <std::size_t N>
std::string_view nameAt(std::array<std::string_view, N> const& names, std::size_t index) noexcept {
    // The arrays have to follow the order of the enumerations: ListKind 3 gives "designs", while 4
    // is past the end and gives "".
    return index < N ? names[index] : std::string_view{};
}

}  // namespace

std::string_view reportKindName(ReportKind kind) noexcept {
    return nameAt(reportKindNames, static_cast<std::size_t>(kind));
}

std::string_view listKindName(ListKind kind) noexcept { return nameAt(listKindNames, static_cast<std::size_t>(kind)); }

// Uses the same array as reportKindName, so a name changed there changes in the messages too.
std::string reportKindChoices() { return quotedList(reportKindNames); }

std::string whoseChoices() { return quotedList(whoseNames); }

std::string listKindChoices() { return quotedList(listKindNames); }

}  // namespace vastrel::mods
