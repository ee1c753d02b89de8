/*
 * Keeps the table that describes the options block and fills new option sets from it. The row
 * number is the contract: row i describes values[i], and readOptions walks the same rows in the
 * same order to decide how to read each field. Changing a default here therefore changes both a
 * newly made ClassicEmpireOptions and what remains in positions that an older file leaves out.
 */
#include "classicfile/empire_options.h"

namespace vastrel::classicfile {

namespace {

// With flag false, readOptions stores the byte as it was read, so any value from 0 to 255 is kept.
constexpr EmpireOptionField number(std::string_view name, std::uint8_t initial) { return {name, false, initial}; }
// Stores the default as 1 or 0, the same two values readOptions writes for a flag. A default and
// an equal setting read from a file therefore compare equal.
constexpr EmpireOptionField flag(std::string_view name, bool initial) { return {name, true, static_cast<std::uint8_t>(initial ? 1 : 0)}; }

// Rows must match the Position names one for one. Too many rows do not compile, but too few do:
// the missing ones at the end become unnamed numbers with default 0. Names repeat ("unused" stands
// at 0, 1, 5 and 20), so only the position identifies a field.
constexpr std::array<EmpireOptionField, kEmpireOptionCount> kFields{{
    number("unused", 20),
    number("unused", 20),
    flag("show log", true),
    number("pause", 0),
    flag("confirm end turn", true),
    flag("unused", false),
    flag("confirm scrap", true),
    flag("confirm stellar manipulation", true),
    flag("confirm delete research", true),
    flag("confirm delete intelligence", true),
    flag("confirm delete queue item", true),
    flag("note similar abilities", true),
    flag("skip under construction", false),
    flag("avoid tagged mine fields", true),
    flag("avoid restricted systems", true),
    flag("skip damaged", false),
    flag("stop once per location", false),
    flag("skip in fleets", false),
    flag("clear on enemy", true),
    flag("clear on any", false),
    flag("unused", false),
    flag("warp point names", true),
    flag("planet names", false),
    flag("facility marker 1", false),
    flag("colonizable markers", true),
    flag("coordinate location", true),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("facility marker", false),
    flag("grid lines", true),
    flag("warp lines", true),
    flag("latest construction", false),
    flag("latest components", false),
    flag("designs statistics view", false),
    flag("designs hide obsolete", false),
    flag("choose colony type", true),
    number("turn end system", 0),
    number("turn end sector", 0),
    flag("auto claim", true),
    number("colonies tab", 1),
    number("planets tab", 1),
    number("ships tab", 1),
    number("queues tab", 1),
    number("set queue tab", 1),
    number("designs tab", 1),
    number("politics tab", 1),
    number("log filter", 1),
    number("cargo transfer tab", 3),
    number("units transfer tab", 3),
    flag("ships shown", true),
    flag("ships shown", true),
    flag("ships shown", true),
    flag("queues shown", true),
    flag("queues shown", true),
    flag("queues shown", true),
    flag("queues shown", true),
    flag("designer condensed", false),
    flag("designer to-hit", false),
    flag("galaxy names", false),
    flag("galaxy distances", false),
    flag("planets hide avoided", false),
    flag("simulator no obsolete", false),
    flag("system grid", false),
    flag("replay fast", false),
    flag("replay animate", true),
    flag("replay grid", false),
    flag("replay viewing rectangle", true),
    number("sort key", 0), number("sort key", 0), number("sort key", 0), number("sort key", 0),
    number("sort key", 0), number("sort key", 0), number("sort key", 0), number("sort key", 0),
    number("sort key", 0), number("sort key", 0), number("sort key", 0), number("sort key", 0),
    number("sort key", 0), number("sort key", 0), number("sort key", 0), number("sort key", 0),
    number("sort key", 0), number("sort key", 0), number("sort key", 0), number("sort key", 0),
}};

}  // namespace

// Hands out the constant table itself, not a copy, so the reference stays valid for the whole run
// of the program.
std::array<EmpireOptionField, kEmpireOptionCount> const& empireOptionFields() noexcept { return kFields; }

ClassicEmpireOptions::ClassicEmpireOptions() noexcept : values{} {
    // After this loop position 0 holds 20, position 2 holds 1 and the gated markers 26 to 36 hold
    // 0.
    for (std::size_t i = 0; i < kEmpireOptionCount; ++i) values[i] = kFields[i].initial;
}

}  // namespace vastrel::classicfile
