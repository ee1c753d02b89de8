// Any text reads as a ui/*.toml file or fails with at least one error, never
// a crash. What a file yields keeps the promises the windows rely on, and
// the mod's own rules only ever add errors: a file that reads with them
// reads the same without them.
#include "mods/manifest.h"
#include "mods/ui_declarations.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace vastrel::mods;

constexpr std::string_view kPath = "ui/fuzz.toml";
constexpr std::string_view kMod = "example.shields";

// The mod's own orders: an argument of each kind choices are checked
// against, and an order without arguments.
constexpr std::string_view kManifest = R"([mod]
id = "example.shields"
name = "Shields"
version = "1.0"
api = 1

[[rules.orders]]
name = "overcharge"
applies_to = "vehicle"
args = [
  { name = "count", type = "int", min = 1, max = 3 },
  { name = "word", type = "text" },
  { name = "target", type = "object" },
]

[[rules.orders]]
name = "vent"
)";

RulesDecls makeRules() {
    ManifestResult read = readManifest(kManifest, "mod.toml");
    if (!read) std::abort();
    return std::move(read).value().rules;
}

bool fitWidth(ColumnDecl const& column) { return column.width >= 20 && column.width <= 400; }

bool keptValue(ValueDecl const& value) { return !value.name.empty() && !value.mod.empty(); }

bool keepsPromises(UiFileDeclarations const& read) {
    for (PanelDecl const& panel : read.panels) {
        if (panel.name.empty() || (panel.rows.empty() && panel.buttons.empty()) || panel.file != kPath) return false;
        for (PanelRowDecl const& row : panel.rows) {
            if (!keptValue(row.value)) return false;
        }
        for (ButtonDecl const& button : panel.buttons) {
            if (button.mod.empty() || button.order.empty()) return false;
        }
    }
    for (ColumnDecl const& column : read.columns) {
        if (column.name.empty() || !fitWidth(column) || !keptValue(column.value)) return false;
    }
    for (EmpirePageDecl const& page : read.empirePages) {
        if (page.name.empty() || page.columns.empty()) return false;
        if (!std::all_of(page.columns.begin(), page.columns.end(), fitWidth)) return false;
    }
    for (OrderStyle const& style : read.orderStyles) {
        if (style.mod.empty() || style.order.empty()) return false;
        for (std::size_t i = 1; i < style.arguments.size(); ++i) {
            if (!(style.arguments[i - 1].name < style.arguments[i].name)) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RulesDecls const rules = makeRules();
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    UiFileResult const checked = readUiDeclarationFile(text, kPath, kMod, &rules);
    UiFileResult const unchecked = readUiDeclarationFile(text, kPath, kMod, nullptr);
    for (UiFileResult const* result : {&checked, &unchecked}) {
        if (result->ok()) {
            if (!keepsPromises(result->value())) std::abort();
            continue;
        }
        if (result->error().empty()) std::abort();
        for (std::string const& error : result->error()) {
            if (!error.starts_with(kPath)) std::abort();
        }
    }
    if (checked.ok() && !(unchecked.ok() && unchecked.value() == checked.value())) std::abort();
    return 0;
}
