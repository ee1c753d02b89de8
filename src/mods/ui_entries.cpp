// The entries of a ui/*.toml file, each read field by field through the
// field readers of ui_file_reader.cpp, and the file as a whole.
#include "core/format.h"
#include "mods/manifest.h"
#include "mods/names.h"
#include "mods/toml_reading.h"
#include "mods/ui_declarations.h"
#include "mods/ui_file_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace vastrel::mods {

namespace {

// The keys each table allows, in the order its unknown-key message lists them.
constexpr std::array<std::string_view, 7> kPanelKeys{"name", "title", "report", "whose", "key", "row", "button"};
// The six keys from "field" to "format" are those readValue reads, and kColumnKeys and
// kPageColumnKeys hold them too. A key added to readValue has to join all three lists, or
// checkKeys reports it as unknown.
constexpr std::array<std::string_view, 8> kRowKeys{"name",    "label", "field", "mod_data",
                                                   "ability", "value", "mod",   "format"};
// A button inside a panel has no name, report, whose or key: those belong to the panel around it.
constexpr std::array<std::string_view, 2> kPanelButtonKeys{"order", "label"};
// One table gives both a panel and its single button, so the keys of the two are mixed here.
constexpr std::array<std::string_view, 6> kButtonKeys{"name", "report", "whose", "order", "label", "key"};
constexpr std::array<std::string_view, 10> kColumnKeys{"name",     "list",    "label", "width", "field",
                                                       "mod_data", "ability", "value", "mod",   "format"};
constexpr std::array<std::string_view, 4> kPageKeys{"name", "title", "key", "column"};
constexpr std::array<std::string_view, 9> kPageColumnKeys{"name",    "label", "width", "field", "mod_data",
                                                          "ability", "value", "mod",   "format"};
constexpr std::array<std::string_view, 4> kOrderKeys{"name", "icon", "key", "args"};
// The argument's name is not among these; it is the key its table stands under in [order.args].
constexpr std::array<std::string_view, 2> kArgumentKeys{"label", "choices"};

// These two defaults are returned by readWidth without a range check, so they have to lie within
// kMinWidth and kMaxWidth themselves.
constexpr std::int32_t kColumnWidth = 80;
constexpr std::int32_t kPageColumnWidth = 90;
// The bounds are 64-bit like a TOML integer, so the range is tested before the value is narrowed:
// 4294967376 cast to 32 bits first would become 80 and pass. The message in readWidth spells out
// 20 and 400 and has to change with them.
constexpr std::int64_t kMinWidth = 20;
constexpr std::int64_t kMaxWidth = 400;

// Declarations keep their line as a signed 32-bit number, while error() takes an unsigned one,
// hence the cast.
std::int32_t recordLine(toml::node const& node) noexcept { return static_cast<std::int32_t>(lineOf(node)); }

// The position in `names` becomes the enumerator's value, so a name array has to follow its enum's
// order, counting from 0: a match on the third name gives the Kind of value 2. The comparison is
// exact, case included.
template <typename Kind, std::size_t N>
std::optional<Kind> kindNamed(std::array<std::string_view, N> const& names, std::string_view text) noexcept {
    auto const found = std::find(names.begin(), names.end(), text);
    if (found == names.end()) return std::nullopt;
    return static_cast<Kind>(found - names.begin());
}

// Reads each table of the array `node` is; a value that is no array, and
// each element that is no table, gets "write them as <label> tables".
template <typename Read>
void forEachTable(UiFileReader& reader, toml::node const& node, std::string_view label, Read&& read) {
    std::string const message = core::format("write them as {} tables", label);
    // A single-bracket table such as [panel] is a table and no array, so it ends up here as an
    // error too.
    toml::array const* array = node.as_array();
    if (array == nullptr) {
        reader.error(lineOf(node), message);
        return;
    }
    // A bad element does not end the loop, so the tables after it are still read. An empty array
    // reads nothing and reports nothing.
    for (toml::node const& element : *array) {
        if (toml::table const* table = element.as_table()) {
            read(*table);
        } else {
            reader.error(lineOf(element), message);
        }
    }
}

// An absent key is no error here. A caller that needs at least one table checks its own list
// afterwards, as the panel and empire page readers do.
template <typename Read>
void forEachTableUnder(UiFileReader& reader, toml::table const& table, std::string_view key, std::string_view label,
                       Read&& read) {
    if (toml::node const* node = table.get(key)) forEachTable(reader, *node, label, std::forward<Read>(read));
}

// The kind a text names among `names` into `out`. Another text is
// reported with the choices; "" leaves `out` without a message of its own
// (an absent required key was reported as missing).
template <typename Kind, std::size_t N>
void readKind(UiFileReader& reader, toml::table const& table, std::string_view key, bool required,
              std::array<std::string_view, N> const& names, Kind& out) {
    // The table is passed as its own owner, so a missing required key is reported at the table's
    // line.
    std::string const text = reader.readText(table, key, required, &table);
    if (text.empty()) return;
    if (std::optional<Kind> const kind = kindNamed<Kind>(names, text)) {
        out = *kind;
    } else {
        reader.error(lineOf(table, key), core::format("'{}' is one of {}", key, quotedList(names)));
    }
}

// "report" and "whose" of a [[panel]] or [[button]]. A report written as ""
// is a ship panel.
void readReportAndWhose(UiFileReader& reader, toml::table const& table, PanelDecl& panel) {
    readKind(reader, table, "report", true, reportKindNames, panel.report);
    readKind(reader, table, "whose", false, whoseNames, panel.whose);
}

// Gives `otherwise` both for an absent width and for a refused one. In the second case the
// reported error makes the whole file fail, so the fallback only lets the reading go on.
std::int32_t readWidth(UiFileReader& reader, toml::table const& table, std::int32_t otherwise) {
    toml::node const* node = table.get("width");
    if (node == nullptr) return otherwise;
    // value_exact converts nothing: 80.0 and "80" are refused, although both look like a width.
    std::optional<std::int64_t> const width = node->value_exact<std::int64_t>();
    if (width && *width >= kMinWidth && *width <= kMaxWidth) return static_cast<std::int32_t>(*width);
    reader.error(lineOf(*node), "'width' should be a whole number of pixels from 20 to 400");
    return otherwise;
}

// The optional name of a row or page column, where "" is allowed.
std::string readPartName(UiFileReader& reader, toml::table const& table, std::string_view message) {
    std::string name = reader.readText(table, "name", false, &table);
    // The refused name is still returned; the error is enough to keep the file's declarations from
    // being used.
    if (!name.empty() && !isDeclName(name)) reader.error(lineOf(table, "name"), message);
    return name;
}

// Where a problem with a row's or column's value is told: at the key that
// names it, which in a long table is lines below the table's own.
std::int32_t valueKeyLine(toml::table const& table) {
    // The keys are tried in this fixed order, not the file's. With none of them present the
    // table's own line has to do, and readValue reports the lack.
    for (std::string_view const key : {"field", "mod_data", "ability", "value"}) {
        if (table.get(key) != nullptr) return static_cast<std::int32_t>(lineOf(table, key));
    }
    return recordLine(table);
}

// The line is kept in the declaration because an order of another mod is checked only after the
// file is read, by checkOrderReference, which needs a place to point at.
std::int32_t orderKeyLine(toml::table const& table) {
    return table.get("order") != nullptr ? static_cast<std::int32_t>(lineOf(table, "order")) : recordLine(table);
}

// A panel, column or empire page of the file's mod, at the table's line.
template <typename Decl>
Decl newDecl(UiFileReader const& reader, toml::table const& table) {
    Decl decl;
    decl.mod = reader.modId;
    decl.file = reader.path;
    decl.line = recordLine(table);
    return decl;
}

// A [[button]] is shorthand for a panel holding one button and no rows. It takes its name from
// panelNames, so it may not share one with a [[panel]]; as buttons are read first, the [[panel]]
// is the one reported.
void readButtonEntry(UiFileReader& reader, toml::table const& table, UiFileDeclarations& out) {
    reader.checkKeys(table, "[[button]]", kButtonKeys);
    PanelDecl panel = newDecl<PanelDecl>(reader, table);
    panel.name = reader.readName(table, &table, "panel or button", reader.panelNames);
    readReportAndWhose(reader, table, panel);
    panel.key = reader.readKeyText(table);
    ButtonDecl button;
    button.line = panel.line;
    button.orderLine = orderKeyLine(table);
    button.label = reader.readText(table, "label", false, &table);
    // Without a usable order the panel would be empty, so the entry is dropped. Its name stays in
    // panelNames and still counts as taken.
    if (!reader.readOrderReference(table, &table, "order", button.mod, button.order)) return;
    panel.buttons.push_back(std::move(button));
    // The name is tested last, so that a refused name does not hide the entry's other errors.
    if (!panel.name.empty()) out.panels.push_back(std::move(panel));
}

void readColumnEntry(UiFileReader& reader, toml::table const& table, UiFileDeclarations& out) {
    reader.checkKeys(table, "[[column]]", kColumnKeys);
    ColumnDecl column = newDecl<ColumnDecl>(reader, table);
    column.name = reader.readName(table, &table, "column", reader.columnNames);
    // A list written as "" is the ships list.
    readKind(reader, table, "list", true, listKindNames, column.list);
    column.label = reader.readText(table, "label", false, &table);
    column.width = readWidth(reader, table, kColumnWidth);
    column.valueLine = valueKeyLine(table);
    // Read into a variable of its own rather than inside the condition below: with the name tested
    // first, && would skip the call and its errors for a column with a refused name.
    bool const valued = reader.readValue(table, &table, column.value);
    if (valued && !column.name.empty()) out.columns.push_back(std::move(column));
}

void readEmpirePageEntry(UiFileReader& reader, toml::table const& table, UiFileDeclarations& out) {
    reader.checkKeys(table, "[[empire_page]]", kPageKeys);
    EmpirePageDecl page = newDecl<EmpirePageDecl>(reader, table);
    page.name = reader.readName(table, &table, "empire page", reader.pageNames);
    page.title = reader.readText(table, "title", false, &table);
    page.key = reader.readKeyText(table);
    // The columns of a page are read like [[column]] entries, but they have no list, their name is
    // optional and not checked for duplicates, and their default width is 90 instead of 80.
    forEachTableUnder(reader, table, "column", "[[empire_page.column]]", [&](toml::table const& element) {
        reader.checkKeys(element, "[[empire_page.column]]", kPageColumnKeys);
        ColumnDecl column = newDecl<ColumnDecl>(reader, element);
        column.name = readPartName(reader, element, "a column's name is lowercase letters, digits and '_'");
        column.label = reader.readText(element, "label", false, &element);
        column.width = readWidth(reader, element, kPageColumnWidth);
        column.valueLine = valueKeyLine(element);
        if (reader.readValue(element, &element, column.value)) page.columns.push_back(std::move(column));
    });
    // Counts the columns that were kept, not those written: a page whose only column has no value
    // gets that column's error and this one.
    if (page.columns.empty()) reader.error(lineOf(table), "an empire page needs columns ([[empire_page.column]])");
    if (!page.name.empty()) out.empirePages.push_back(std::move(page));
}

void readIcon(UiFileReader& reader, toml::table const& table, OrderStyle& style) {
    style.icon = reader.readText(table, "icon", false, &table);
    // No icon is a normal case, so the path checks below apply only to a written one.
    if (style.icon.empty()) return;
    std::uint32_t const line = lineOf(table, "icon");
    std::string_view const icon = style.icon;
    // The test for ".." looks at the whole text, not at path parts, so "a..b.png" is refused as
    // well. ui_merge.cpp later puts "assets/" before this path and looks the file up in the mod.
    if (icon.find("..") != std::string_view::npos || icon.starts_with('/') ||
        icon.find('\\') != std::string_view::npos) {
        reader.error(line, "'icon' is a path under the mod's assets/ folder, written with '/'");
        return;
    }
    // Only the copy is lowered, for the comparison of the ending: "Fire.PNG" passes, and
    // style.icon keeps its capitals.
    std::string const lowered = asciiLowered(icon);
    if (!lowered.ends_with(".png") && !lowered.ends_with(".bmp")) {
        reader.error(line, "'icon' should be a .png or .bmp picture");
    }
}

// The choices of an argument the mod's own order declares, against its
// type and bounds; every message at the line of the choices.
void checkChoices(UiFileReader& reader, OrderArgDecl const& argument, std::vector<script::Value> const& choices,
                  std::uint32_t line) {
    bool const isInt = argument.type == "int";
    // One message covers the whole list; checking each choice against a type that takes none would
    // only repeat it.
    if (!isInt && argument.type != "text") {
        reader.error(line, "only int and text arguments take choices");
        return;
    }
    std::string const wrongKind = core::format("the choices of '{}' should be {}", shownText(argument.name),
                                               isInt ? "whole numbers" : "text");
    for (script::Value const& choice : choices) {
        // A choice is either a whole number or text, as readArgumentStyle builds no other kind, so
        // comparing the two flags finds every mismatch. Both bounds are optional and inclusive.
        // For an int argument with min 1 and max 5, the choices 0, 3 and "x" give a range error,
        // nothing, and a wrong-kind error.
        if (isInt != choice.isInt()) {
            reader.error(line, wrongKind);
        } else if (isInt && ((argument.min && choice.asInt() < *argument.min) ||
                             (argument.max && choice.asInt() > *argument.max))) {
            reader.error(line, core::format("the choice {} is outside the argument's range", choice.asInt()));
        }
    }
}

// `declared` is null for another mod's order or when there are no rules. Then only the form of the
// table is checked, not whether the argument exists or its choices fit.
void readArgumentStyle(UiFileReader& reader, std::string_view name, toml::node const& node, OrderStyle& style,
                       OrderDecl const* declared) {
    toml::table const* table = node.as_table();
    if (table == nullptr) {
        reader.error(lineOf(node), "write each argument as a table: [order.args.<name>]");
        return;
    }
    reader.checkKeys(*table, "[order.args]", kArgumentKeys);
    ArgumentStyle argument;
    argument.name = name;
    OrderArgDecl const* declaredArgument = nullptr;
    if (declared != nullptr) {
        auto const found = std::find_if(declared->args.begin(), declared->args.end(),
                                        [&](OrderArgDecl const& arg) { return arg.name == name; });
        if (found != declared->args.end()) {
            // Points into the rules' own argument list, which the reading does not change, so it
            // stays valid to the end of this function.
            declaredArgument = &*found;
        } else {
            // An undeclared argument is still read below, so that errors in its label and choices
            // show up in the same pass.
            reader.error(lineOf(*table), core::format("the order '{}' declares no argument '{}'",
                                                      shownText(style.order), shownText(name)));
        }
    }
    argument.label = reader.readText(*table, "label", false, table);
    if (toml::node const* choices = table->get("choices")) {
        std::uint32_t const line = lineOf(*choices);
        toml::array const* list = choices->as_array();
        // An empty list is an array as well, so it gets this message and then passes through the
        // loop with nothing to read.
        if (list == nullptr || list->empty()) reader.error(line, "'choices' should be a list of values");
        if (list != nullptr) {
            for (toml::node const& element : *list) {
                // Exact types again: 1.5, true or a nested list is neither a whole number nor text
                // and falls through to the error.
                if (std::optional<std::int64_t> const number = element.value_exact<std::int64_t>()) {
                    argument.choices.emplace_back(*number);
                } else if (std::optional<std::string> text = element.value_exact<std::string>()) {
                    argument.choices.emplace_back(std::move(*text));
                } else {
                    reader.error(lineOf(element), "a choice is a whole number or text");
                }
            }
        }
        // Sees just the choices accepted above, so a value of the wrong TOML type is not reported
        // a second time.
        if (declaredArgument != nullptr) checkChoices(reader, *declaredArgument, argument.choices, line);
    }
    style.arguments.push_back(std::move(argument));
}

void readOrderEntry(UiFileReader& reader, toml::table const& table, UiFileDeclarations& out) {
    reader.checkKeys(table, "[[order]]", kOrderKeys);
    OrderStyle style;
    style.file = reader.path;
    style.line = recordLine(table);
    // A style with no usable order has nothing to apply to, so its icon, key and arguments are not
    // looked at.
    if (!reader.readOrderReference(table, &table, "name", style.mod, style.order)) return;
    // The pair is compared after the reference is resolved, so "overcharge" and the same order
    // written with the mod's own id in front count as one.
    if (!reader.styledOrders.emplace(style.mod, style.order).second) {
        reader.error(lineOf(table), core::format("the order '{}' is styled twice", shownText(style.order)));
    }
    readIcon(reader, table, style);
    style.key = reader.readKeyText(table);
    // Another mod's order is checked when the mods are gathered, not here.
    OrderDecl const* declared =
        style.mod == reader.modId && reader.rules != nullptr ? reader.rules->findOrder(style.order) : nullptr;
    if (toml::node const* args = table.get("args")) {
        if (toml::table const* arguments = args->as_table()) {
            // The table iterates by the byte order of its keys, so style.arguments is sorted by
            // argument name: [order.args.b] written before [order.args.a] still comes second.
            for (auto const& [key, value] : *arguments) readArgumentStyle(reader, key.str(), value, style, declared);
        } else {
            reader.error(lineOf(*args), "write the arguments as [order.args.<name>] tables");
        }
    }
    out.orderStyles.push_back(std::move(style));
}

void readPanelEntry(UiFileReader& reader, toml::table const& table, UiFileDeclarations& out) {
    reader.checkKeys(table, "[[panel]]", kPanelKeys);
    PanelDecl panel = newDecl<PanelDecl>(reader, table);
    panel.name = reader.readName(table, &table, "panel", reader.panelNames);
    panel.title = reader.readText(table, "title", false, &table);
    readReportAndWhose(reader, table, panel);
    panel.key = reader.readKeyText(table);
    // The lambda appends to the local `panel`, so rows and buttons keep the order in which the
    // file writes them.
    forEachTableUnder(reader, table, "row", "[[panel.row]]", [&](toml::table const& element) {
        reader.checkKeys(element, "[[panel.row]]", kRowKeys);
        PanelRowDecl row;
        row.line = recordLine(element);
        row.valueLine = valueKeyLine(element);
        row.name = readPartName(reader, element, "a row's name is lowercase letters, digits and '_'");
        row.label = reader.readText(element, "label", false, &element);
        // A row with a refused value is left out, which matters for the emptiness check further
        // down.
        if (reader.readValue(element, &element, row.value)) panel.rows.push_back(std::move(row));
    });
    forEachTableUnder(reader, table, "button", "[[panel.button]]", [&](toml::table const& element) {
        reader.checkKeys(element, "[[panel.button]]", kPanelButtonKeys);
        ButtonDecl button;
        button.line = recordLine(element);
        button.orderLine = orderKeyLine(element);
        button.label = reader.readText(element, "label", false, &element);
        if (reader.readOrderReference(element, &element, "order", button.mod, button.order)) {
            panel.buttons.push_back(std::move(button));
        }
    });
    // ui_merge.cpp builds on this check: a panel it finds empty later must have lost its buttons
    // there, and it drops that panel without another message.
    if (panel.rows.empty() && panel.buttons.empty()) {
        reader.error(lineOf(table), "a panel needs rows ([[panel.row]]) or buttons ([[panel.button]])");
    }
    if (!panel.name.empty()) out.panels.push_back(std::move(panel));
}

// Ties a root key to its reader. `label` is how the messages write the table, and the plain
// function pointer lets the list below be constexpr.
struct EntryKind {
    std::string_view key;
    std::string_view label;
    void (*read)(UiFileReader&, toml::table const&, UiFileDeclarations&);
};

// The order here has no effect on the reading, since read() looks each root key up. A new kind
// also has to be added to the list in read()'s unknown-table message.
constexpr std::array<EntryKind, 5> kEntryKinds{{
    {"button", "[[button]]", readButtonEntry},
    {"column", "[[column]]", readColumnEntry},
    {"empire_page", "[[empire_page]]", readEmpirePageEntry},
    {"order", "[[order]]", readOrderEntry},
    {"panel", "[[panel]]", readPanelEntry},
}};

// For failures met before there is a UiFileReader to collect errors: a file too large, or text
// that is not TOML.
UiFileResult oneError(std::string message) {
    return UiFileResult::failure(std::vector<std::string>{std::move(message)});
}

}  // namespace

// The table iterates in byte order of its keys, so the kinds are read
// button, column, empire_page, order, panel whatever the file's order: the
// buttons' panels come before the panels, and so do their errors.
void UiFileReader::read(toml::table const& root, UiFileDeclarations& out) {
    for (auto const& [key, value] : root) {
        std::string_view const name = key.str();
        auto const kind = std::find_if(kEntryKinds.begin(), kEntryKinds.end(),
                                       [&](EntryKind const& entry) { return entry.key == name; });
        // A plain value at the root, such as `x = 1`, is reported this way too, as every root key
        // has to name a kind.
        if (kind == kEntryKinds.end()) {
            error(lineOf(value), core::format("unknown table '{}' (panel, button, column, empire_page, order)",
                                              shownText(name)));
            continue;
        }
        forEachTable(*this, value, kind->label, [&](toml::table const& table) { kind->read(*this, table, out); });
    }
}

UiFileResult readUiDeclarationFile(std::string_view text, std::string_view path, std::string_view modId,
                                   RulesDecls const* rules) {
    // Tested before parsing, so an oversized text costs no parse.
    if (text.size() > kMaxManifestBytes) {
        return oneError(core::format("{}: an interface declaration file may hold at most {} bytes; this one holds {}",
                                     shownText(path), kMaxManifestBytes, text.size()));
    }
    auto parsed = parseToml(text, path);
    if (!parsed) return oneError(parsed.error());
    std::vector<std::string> errors;
    UiFileDeclarations declarations;
    // The reader holds a reference to `errors` and lives only for this statement, so both locals
    // outlive it and can be moved from below.
    UiFileReader(path, modId, rules, errors).read(parsed.value(), declarations);
    // All or nothing: one error discards every declaration of the file. The entry readers rely on
    // this when they go on with a default or a refused value after reporting it.
    if (!errors.empty()) return UiFileResult::failure(std::move(errors));
    return UiFileResult::success(std::move(declarations));
}

}  // namespace vastrel::mods
