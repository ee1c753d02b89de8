#pragma once
// What a mod declares for the client's interface in its ui/*.toml files:
// panels of rows and order buttons in the report of a selected object,
// extra columns of the ships, planets, colonies and designs lists, pages of
// the empires window and the look of the orders it declares in mod.toml.
// One file is read whole or not at all (readUiDeclarationFile); the records
// of all mods are then gathered into a UiDeclarations, which the windows
// ask. This header needs no TOML library: the client includes it.

#include "core/result.h"
#include "mods/rules_decls.h"
#include "script/value.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

enum class ReportKind : std::uint8_t { Ship = 0, Fleet = 1, Planet = 2, Colony = 3, System = 4 };
enum class Whose : std::uint8_t { Any = 0, Mine = 1, Others = 2 };
enum class ListKind : std::uint8_t { Ships = 0, Planets = 1, Colonies = 2, Designs = 3 };

// The texts the files write for them, in the order of the values.
inline constexpr std::array<std::string_view, 5> reportKindNames{"ship", "fleet", "planet", "colony", "system"};
inline constexpr std::array<std::string_view, 3> whoseNames{"any", "mine", "others"};
inline constexpr std::array<std::string_view, 4> listKindNames{"ships", "planets", "colonies", "designs"};

// Which of the keys "field", "mod_data", "ability" and "value" a row or
// column names its value with.
enum class ValueSource : std::uint8_t { Field = 0, ModData = 1, Ability = 2, Value = 3 };

// What a panel row or a column shows.
struct ValueDecl {
    ValueSource source = ValueSource::Field;
    // The field, the entry of a mod's data, the ability, or the name of a
    // value the mod's interface scripts compute.
    std::string name;
    // Whose data a ModData value reads; the declaring mod for every other
    // source. Never empty once read.
    std::string mod;
    std::string format;  // empty, or holding "{}" where the value goes

    friend bool operator==(ValueDecl const&, ValueDecl const&) = default;
};

struct PanelRowDecl {
    std::string name;  // may be empty
    std::string label;
    ValueDecl value;
    std::int32_t line = 0;       // of the row's table
    std::int32_t valueLine = 0;  // of the key that names its value

    friend bool operator==(PanelRowDecl const&, PanelRowDecl const&) = default;
};

struct ButtonDecl {
    std::string mod;    // the mod that declares the order, not always the panel's
    std::string order;  // the order's name
    std::string label;
    std::int32_t line = 0;
    std::int32_t orderLine = 0;  // of its "order" key

    friend bool operator==(ButtonDecl const&, ButtonDecl const&) = default;
};

// A [[panel]] table, or a [[button]] table as a panel of that one button.
struct PanelDecl {
    std::string mod;  // whose file declares it
    std::string name;
    std::string title;  // always empty for a [[button]]
    ReportKind report = ReportKind::Ship;
    Whose whose = Whose::Any;
    std::vector<PanelRowDecl> rows;
    std::vector<ButtonDecl> buttons;
    std::string key;   // suggested key text; empty for none
    std::string file;  // its path inside the mod, such as ui/panels.toml
    std::int32_t line = 0;

    friend bool operator==(PanelDecl const&, PanelDecl const&) = default;
};

// An extra list column, or a column of an empire page (then `list` means
// nothing and the name may be empty).
struct ColumnDecl {
    std::string mod;
    std::string name;
    ListKind list = ListKind::Ships;
    std::string label;
    std::int32_t width = 80;  // pixels, 20 to 400
    ValueDecl value;
    std::string file;
    std::int32_t line = 0;
    std::int32_t valueLine = 0;  // of the key that names its value

    friend bool operator==(ColumnDecl const&, ColumnDecl const&) = default;
};

struct EmpirePageDecl {
    std::string mod;
    std::string name;
    std::string title;
    std::vector<ColumnDecl> columns;  // at least one
    std::string key;
    std::string file;
    std::int32_t line = 0;

    friend bool operator==(EmpirePageDecl const&, EmpirePageDecl const&) = default;
};

struct ArgumentStyle {
    std::string name;
    std::string label;
    std::vector<script::Value> choices;  // whole numbers and texts, in file order

    friend bool operator==(ArgumentStyle const&, ArgumentStyle const&) = default;
};

// The look of an order a mod declares in its mod.toml.
struct OrderStyle {
    std::string mod;    // the mod that declares the order
    std::string order;  // its name
    std::string icon;   // a .png or .bmp below the mod's assets/, as written; empty for none
    std::string key;
    std::vector<ArgumentStyle> arguments;  // in byte order of their names
    std::string file;  // of the mod being read, which need not be `mod`
    std::int32_t line = 0;

    // The first argument of that name (byte for byte), or null.
    [[nodiscard]] ArgumentStyle const* findArgument(std::string_view name) const noexcept;

    friend bool operator==(OrderStyle const&, OrderStyle const&) = default;
};

// What one file declares.
struct UiFileDeclarations {
    std::vector<PanelDecl> panels;  // the [[button]] entries first, then the [[panel]] entries
    std::vector<ColumnDecl> columns;
    std::vector<EmpirePageDecl> empirePages;
    std::vector<OrderStyle> orderStyles;

    friend bool operator==(UiFileDeclarations const&, UiFileDeclarations const&) = default;
};

// A file's declarations, or every error it holds (never empty).
using UiFileResult = core::Result<UiFileDeclarations, std::vector<std::string>>;

// Reads the text of one ui/*.toml file. `path` is the file's path inside the
// mod: it opens every error ("path:line: message") and is kept in every
// record. `rules` are the [rules] declarations of the mod's own mod.toml,
// against which its own orders are checked; with none they are not. Any
// error refuses the whole file, and so does a text above kMaxManifestBytes,
// the bound of mod.toml: the TOML library takes some forty times a text's
// size in memory. Never throws for what the text holds.
[[nodiscard]] UiFileResult readUiDeclarationFile(std::string_view text, std::string_view path,
                                                 std::string_view modId, RulesDecls const* rules);

// One problem of a mod's interface files, the whole sentence shown to the
// user ("mod <id>: ...").
struct UiProblem {
    std::string mod;
    std::string message;

    friend bool operator==(UiProblem const&, UiProblem const&) = default;
};

// The declarations of all mods, mod after mod in load order.
struct UiDeclarations {
    std::vector<PanelDecl> panels;
    std::vector<ColumnDecl> columns;
    std::vector<EmpirePageDecl> empirePages;
    std::vector<OrderStyle> orderStyles;  // at most one for each (mod, order)
    std::vector<UiProblem> problems;
    std::vector<std::string> scriptMods;  // mods with interface scripts, in load order

    // The first style of that order, or null.
    [[nodiscard]] OrderStyle const* findOrderStyle(std::string_view modId, std::string_view order) const noexcept;
    // In list order; the pointers hold while the record is neither changed
    // nor destroyed.
    [[nodiscard]] std::vector<PanelDecl const*> panelsFor(ReportKind kind) const;
    [[nodiscard]] std::vector<ColumnDecl const*> columnsFor(ListKind kind) const;
    // The messages recorded under that mod, in order.
    [[nodiscard]] std::vector<std::string> problemsOf(std::string_view modId) const;
};

// The texts the files write ("" for a value outside the enumeration).
[[nodiscard]] std::string_view reportKindName(ReportKind kind) noexcept;
[[nodiscard]] std::string_view listKindName(ListKind kind) noexcept;

// Every text of the kind in order, each between double quotes, joined by
// ", ": what the messages about a wrong report, whose or list show.
[[nodiscard]] std::string reportKindChoices();
[[nodiscard]] std::string whoseChoices();
[[nodiscard]] std::string listKindChoices();

}  // namespace vastrel::mods
