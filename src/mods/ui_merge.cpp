#include "mods/ui_merge.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "mods/names.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::mods {

namespace {

using Names = std::set<std::string, std::less<>>;
// (mod, order) of the styles in the result so far: one file alone may hold
// thousands, too many to search the result's list for each.
using StyledOrders = std::set<std::pair<std::string, std::string>>;

constexpr std::string_view kUiFolder = "ui/";

std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

void addProblem(UiDeclarations& result, std::string_view modId, std::string message) {
    result.problems.push_back(UiProblem{std::string(modId), std::move(message)});
}

struct UiFiles {
    std::vector<PackageFile const*> declarations;  // in reading order
    bool scripts = false;                          // any .py below ui/
};

// The declaration files lie directly in ui/ and are read in the byte order
// of their lower-cased paths; two paths equal but for case keep the file
// list's order, which is the byte order of the paths as on disk.
UiFiles uiFilesOf(Package const& package) {
    UiFiles found;
    std::vector<std::pair<std::string, PackageFile const*>> keyed;
    for (PackageFile const& file : package.files) {
        std::string_view const path = file.relPath;
        if (!path.starts_with(kUiFolder)) continue;
        std::string_view const rest = path.substr(kUiFolder.size());
        if (rest.ends_with(".py")) {
            found.scripts = true;
        } else if (rest.find('/') == std::string_view::npos && asciiLowered(rest).ends_with(".toml")) {
            keyed.emplace_back(asciiLowered(path), &file);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    for (auto const& [key, file] : keyed) found.declarations.push_back(file);
    return found;
}

// What one mod's files give before it joins the result.
struct Gathering {
    std::vector<PanelDecl> panels;
    std::vector<ColumnDecl> columns;
    std::vector<EmpirePageDecl> empirePages;
    std::vector<OrderStyle> orderStyles;
    Names panelNames;
    Names columnNames;
    Names pageNames;
};

// Moves each declaration whose name the mod has not used yet for this kind;
// a later one of a used name stays behind with a problem.
template <typename Decl>
void takeNamed(std::vector<Decl>& from, std::vector<Decl>& into, Names& names, std::string_view kind,
               std::string_view modId, UiDeclarations& result) {
    for (Decl& decl : from) {
        if (names.insert(decl.name).second) {
            into.push_back(std::move(decl));
            continue;
        }
        addProblem(result, modId,
                   core::format("mod {}: {}:{}: another {} is named '{}'", modId, shown(decl.file), decl.line, kind,
                                shown(decl.name)));
    }
}

// Keeps the items `keep` accepts, asking it once for each in order, so that
// the problems it adds follow the file.
template <typename T, typename Keep>
void keepIf(std::vector<T>& items, Keep&& keep) {
    std::vector<T> kept;
    kept.reserve(items.size());
    for (T& item : items) {
        if (keep(std::as_const(item))) kept.push_back(std::move(item));
    }
    items = std::move(kept);
}

template <typename T>
void appendAll(std::vector<T>& into, std::vector<T>& from) {
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

void readMod(UiReadContext const& context, StyledOrders& styled) {
    Package const& package = context.package;
    UiDeclarations& result = context.result;
    std::string_view const modId = package.manifest.id;
    UiFiles const files = uiFilesOf(package);

    Gathering gathered;
    for (PackageFile const* file : files.declarations) {
        auto const text = readPackageText(*file, kMaxManifestBytes, "an interface declaration file");
        if (!text) {
            addProblem(result, modId, core::format("mod {}: {}", modId, text.error()));
            continue;
        }
        UiFileResult read = readUiDeclarationFile(text.value(), file->relPath, modId, &package.manifest.rules);
        if (!read) {
            for (std::string const& message : read.error()) {
                addProblem(result, modId, core::format("mod {}: {}", modId, message));
            }
            continue;
        }
        UiFileDeclarations& declared = read.value();
        takeNamed(declared.panels, gathered.panels, gathered.panelNames, "panel", modId, result);
        takeNamed(declared.columns, gathered.columns, gathered.columnNames, "column", modId, result);
        takeNamed(declared.empirePages, gathered.empirePages, gathered.pageNames, "empire page", modId, result);
        appendAll(gathered.orderStyles, declared.orderStyles);
    }

    for (OrderStyle& style : gathered.orderStyles) {
        if (style.icon.empty() || package.findFile("assets/" + style.icon) != nullptr) continue;
        addProblem(result, modId,
                   core::format("mod {}: {}:{}: the icon assets/{} is not in the mod", modId, shown(style.file),
                                style.line, shown(style.icon)));
        style.icon.clear();
    }
    for (PanelDecl& panel : gathered.panels) {
        keepIf(panel.buttons, [&](ButtonDecl const& button) {
            return checkOrderReference(context, button.mod, button.order, panel.file, button.orderLine);
        });
    }
    keepIf(gathered.orderStyles, [&](OrderStyle const& style) {
        return checkOrderReference(context, style.mod, style.order, style.file, style.line);
    });
    // The file reader refuses a panel with neither, so these lost every
    // button above and were reported there.
    std::erase_if(gathered.panels, [](PanelDecl const& panel) { return panel.rows.empty() && panel.buttons.empty(); });

    for (OrderStyle& style : gathered.orderStyles) {
        if (styled.emplace(style.mod, style.order).second) result.orderStyles.push_back(std::move(style));
    }
    appendAll(result.panels, gathered.panels);
    appendAll(result.columns, gathered.columns);
    appendAll(result.empirePages, gathered.empirePages);
    if (files.scripts) result.scriptMods.emplace_back(modId);
}

}  // namespace

bool checkOrderReference(UiReadContext const& context, std::string_view orderMod, std::string_view orderName,
                         std::string_view file, std::int32_t line) {
    std::string_view const modId = context.package.manifest.id;
    if (orderMod == modId) return true;
    auto const owner = std::find_if(context.packages.begin(), context.packages.end(),
                                    [&](Package const& package) { return package.manifest.id == orderMod; });
    std::string reason;
    if (owner == context.packages.end()) {
        reason = core::format("the order {}:{} is of a mod that is not loaded", shown(orderMod), shown(orderName));
    } else if (owner->manifest.rules.findOrder(orderName) != nullptr) {
        return true;
    } else {
        reason = core::format("the mod {} declares no order '{}'", shown(orderMod), shown(orderName));
    }
    addProblem(context.result, modId,
               core::format("mod {}: {}:{}: {} (left out)", modId, shown(file), line, reason));
    return false;
}

UiDeclarations readUiDeclarations(std::span<Package const> packages) {
    UiDeclarations result;
    StyledOrders styled;
    for (Package const& package : packages) {
        if (package.classic || (package.holds & kHoldsInterface) == 0) continue;
        readMod(UiReadContext{package, packages, result}, styled);
    }
    return result;
}

}  // namespace vastrel::mods
