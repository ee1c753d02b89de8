/*
 * Turns a settings record into a TOML table and builds a record back from one. Most fields are
 * rows pairing a file key with a member pointer, and the writing and reading loops walk the same
 * rows, so a new row serves both directions. Minister names, the clear-orders choice, the sort
 * bytes and the 16-bit markers need conversions of their own and have separate steps. Reading
 * starts from a default record and lays the table's values over it.
 */
#include "client/classic/new_game/empire_file_settings.h"

#include "client/classic/new_game/empire_file_values.h"
#include "core/format.h"
#include "datafile/names.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vastrel::client::classic {
namespace {

using game::InterfaceSettings;

// The one-byte fields of the interface table: switches written as booleans,
// bytes as numbers from 0 to 255.
enum class FieldKind : std::uint8_t { Switch, Byte };

// The fields share one C++ type, so the kind is what tells a switch from a number when writing and
// reading.
struct ByteField {
    std::string_view key;
    std::uint8_t InterfaceSettings::*field;
    FieldKind kind;
};

constexpr FieldKind kSwitch = FieldKind::Switch;
constexpr FieldKind kByte = FieldKind::Byte;

// The count has to match the rows: a larger one would leave value-initialized rows with a null
// member pointer, which the loops would then dereference. A key is the spelling in the file and
// may differ from its member, as planets_no_systems_to_avoid does.
constexpr std::array<ByteField, 38> kByteFields{{
    {"show_log_at_turn_start", &InterfaceSettings::show_log_at_turn_start, kSwitch},
    {"confirm_end_turn", &InterfaceSettings::confirm_end_turn, kSwitch},
    {"confirm_scrap", &InterfaceSettings::confirm_scrap, kSwitch},
    {"confirm_stellar_manipulation", &InterfaceSettings::confirm_stellar_manipulation, kSwitch},
    {"confirm_delete_research", &InterfaceSettings::confirm_delete_research, kSwitch},
    {"confirm_delete_intel", &InterfaceSettings::confirm_delete_intel, kSwitch},
    {"confirm_delete_first_queue_item", &InterfaceSettings::confirm_delete_first_queue_item, kSwitch},
    {"note_similar_abilities", &InterfaceSettings::note_similar_abilities, kSwitch},
    {"skip_under_construction", &InterfaceSettings::skip_under_construction, kSwitch},
    {"skip_damaged", &InterfaceSettings::skip_damaged, kSwitch},
    {"stop_once_per_location", &InterfaceSettings::stop_once_per_location, kSwitch},
    {"skip_in_fleets", &InterfaceSettings::skip_in_fleets, kSwitch},
    {"warp_point_names", &InterfaceSettings::warp_point_names, kSwitch},
    {"planet_names", &InterfaceSettings::planet_names, kSwitch},
    {"colonizable_markers", &InterfaceSettings::colonizable_markers, kSwitch},
    {"system_grid", &InterfaceSettings::system_grid, kSwitch},
    {"coordinate_location", &InterfaceSettings::coordinate_location, kSwitch},
    {"galaxy_grid_lines", &InterfaceSettings::galaxy_grid_lines, kSwitch},
    {"galaxy_warp_lines", &InterfaceSettings::galaxy_warp_lines, kSwitch},
    {"latest_construction_only", &InterfaceSettings::latest_construction_only, kSwitch},
    {"latest_components_only", &InterfaceSettings::latest_components_only, kSwitch},
    {"auto_claim_colonized", &InterfaceSettings::auto_claim_colonized, kSwitch},
    {"planets_no_systems_to_avoid", &InterfaceSettings::planets_no_sys_to_avoid, kSwitch},
    {"simulator_no_obsolete", &InterfaceSettings::simulator_no_obsolete, kSwitch},
    {"replay_animate", &InterfaceSettings::replay_animate, kSwitch},
    {"replay_fast", &InterfaceSettings::replay_fast, kSwitch},
    {"replay_view_rect", &InterfaceSettings::replay_view_rect, kSwitch},
    {"replay_grid", &InterfaceSettings::replay_grid, kSwitch},
    {"design_to_hit", &InterfaceSettings::design_to_hit, kSwitch},
    {"design_condensed", &InterfaceSettings::design_condensed, kSwitch},
    {"designs_hide_obsolete", &InterfaceSettings::designs_hide_obsolete, kSwitch},
    {"designs_stats_view", &InterfaceSettings::designs_stats_view, kSwitch},
    {"log_filter", &InterfaceSettings::log_filter, kByte},
    {"planets_tab", &InterfaceSettings::planets_tab, kByte},
    {"queues_tab", &InterfaceSettings::queues_tab, kByte},
    {"queues_shown", &InterfaceSettings::queues_shown, kByte},
    {"ships_tab", &InterfaceSettings::ships_tab, kByte},
    {"ships_shown", &InterfaceSettings::ships_shown, kByte},
}};

struct SortField {
    std::string_view key;
    game::SortSetting InterfaceSettings::*field;
};

constexpr std::array<SortField, 4> kSortFields{{
    {"planets_sort", &InterfaceSettings::planets_sort},
    {"colonies_sort", &InterfaceSettings::colonies_sort},
    {"ships_sort", &InterfaceSettings::ships_sort},
    {"queues_sort", &InterfaceSettings::queues_sort},
}};

// Handled outside kByteFields because its field is 16 bits wide, which a std::uint8_t member
// pointer cannot address.
constexpr std::string_view kFacilityMarkers = "facility_markers";

// The switches of the settings table itself.
struct SettingsSwitch {
    std::string_view key;
    std::uint8_t game::EmpireSettings::*field;
};

constexpr std::array<SettingsSwitch, 3> kMinisterSwitches{{
    {"minister_all", &game::EmpireSettings::ministerAll},
    {"ministers_for_new_vehicles", &game::EmpireSettings::ministersForNewVehicles},
    {"ai_minimal_changes", &game::EmpireSettings::aiMinimalChanges},
}};

constexpr std::array<SettingsSwitch, 3> kRouteSwitches{{
    {"avoid_tagged_minefields", &game::EmpireSettings::avoidTaggedMinefields},
    {"avoid_restricted_systems", &game::EmpireSettings::avoidRestrictedSystems},
    {"choose_colony_type", &game::EmpireSettings::chooseColonyType},
}};

// In the order of the choice's value.
constexpr std::array<std::string_view, 3> kClearOrdersNames{"Never", "Enemy", "Any"};

constexpr std::string_view kClearOrdersKey = "clear_orders_on_encounter";

// A minister's bit number is its enumerator value, so renumbering the enumerators changes which
// bit a name stands for.
std::string_view ministerNameAt(int bit) { return game::ministerName(static_cast<game::Minister>(bit)); }

toml::table interfaceTable(InterfaceSettings const& options) {
    toml::table table;
    for (ByteField const& row : kByteFields) {
        std::uint8_t const value = options.*row.field;
        if (row.kind == kSwitch) {
            // Any nonzero byte becomes true, so a stored 2 reads back as 1.
            table.insert(row.key, value != 0);
        } else {
            table.insert(row.key, std::int64_t{value});
        }
    }
    // Going through the unsigned type keeps negative values inside the 0 to 65535 the reader
    // accepts: -1 is written as 65535.
    table.insert(kFacilityMarkers, std::int64_t{static_cast<std::uint16_t>(options.facility_markers)});
    for (SortField const& row : kSortFields) {
        toml::array bytes;
        for (std::uint8_t const value : options.*row.field) bytes.push_back(std::int64_t{value});
        table.insert(row.key, std::move(bytes));
    }
    return table;
}

void readSwitch(toml::table const& table, std::string_view key, std::uint8_t& field) {
    // The condition tests whether a value was found, not whether it is on, so an explicit false
    // still stores 0.
    if (std::optional<bool> const on = fileSwitch(table.get(key))) field = *on ? 1 : 0;
}

void readByte(toml::table const& table, std::string_view key, std::uint8_t& field) {
    // The field's present value is the fallback, so a missing key changes nothing. Clamping comes
    // before the cast, so 300 gives 255 instead of wrapping to 44.
    field = static_cast<std::uint8_t>(fileWholeNumberIn(table.get(key), 0, 255, field));
}

InterfaceSettings readInterface(toml::table const& table) {
    InterfaceSettings options;
    for (ByteField const& row : kByteFields) {
        if (row.kind == kSwitch) {
            readSwitch(table, row.key, options.*row.field);
        } else {
            readByte(table, row.key, options.*row.field);
        }
    }
    std::int64_t const markers =
        fileWholeNumberIn(table.get(kFacilityMarkers), 0, 65'535, static_cast<std::uint16_t>(options.facility_markers));
    // Undoes the writer's unsigned step by way of the same 16 bits: 65535 becomes -1 again, and
    // 40000 becomes -25536.
    options.facility_markers = static_cast<std::int16_t>(static_cast<std::uint16_t>(markers));
    for (SortField const& row : kSortFields) {
        toml::array const* const bytes = table.get_as<toml::array>(row.key);
        if (bytes == nullptr) continue;
        game::SortSetting& sort = options.*row.field;
        // The shorter length ends the loop: surplus elements are ignored, and positions a short
        // array does not reach keep their defaults.
        for (std::size_t i = 0; i < sort.size() && i < bytes->size(); ++i) {
            // An element that is present but not a whole number becomes 0, unlike an absent one,
            // which keeps its default.
            sort[i] = static_cast<std::uint8_t>(fileWholeNumberIn(bytes->get(i), 0, 255, 0));
        }
    }
    return options;
}

void readMinisters(toml::array const& names, std::uint32_t& switches, std::vector<std::string>& warnings) {
    // Cleared before the names are applied, so an empty array means no ministers, while a missing
    // key never gets here and keeps the default switches.
    switches = 0;
    for (toml::node const& element : names) {
        std::string const name = fileTextOrEmpty(&element);
        bool known = false;
        // The loop does not stop at a match, so a name shared by several ministers sets each of
        // their bits. A name listed twice is harmless, since the bit is only OR-ed in.
        for (int bit = 0; bit < game::kMinisterCount; ++bit) {
            if (!datafile::sameName(ministerNameAt(bit), name)) continue;
            switches |= std::uint32_t{1} << bit;
            known = true;
        }
        if (!known) warnings.push_back(core::format("Unknown minister {} ignored.", name));
    }
}

// The position of the matching name is the stored value, so "Any" gives 2. A missing node, a
// non-string and an unknown name all end at the fixed choice below, without a warning.
std::uint8_t readClearOrders(toml::node const* node) {
    std::string const name = fileTextOrEmpty(node);
    for (std::size_t choice = 0; choice < kClearOrdersNames.size(); ++choice) {
        if (datafile::sameName(kClearOrdersNames[choice], name)) return static_cast<std::uint8_t>(choice);
    }
    return game::kClearOrdersOnEnemy;
}

}  // namespace

toml::table empireSettingsTable(game::EmpireSettings const& settings) {
    toml::table table;
    toml::array ministers;
    for (int bit = 0; bit < game::kMinisterCount; ++bit) {
        // The shift binds tighter than the mask, so this tests one bit at a time: switches of 5
        // list the ministers of bits 0 and 2. Bits from kMinisterCount up are not written.
        if ((settings.ministerSwitches >> bit & 1U) != 0) ministers.push_back(std::string(ministerNameAt(bit)));
    }
    // Inserted even when empty, because the reader takes a missing array as "keep the defaults"
    // and not as "none".
    table.insert("ministers", std::move(ministers));
    for (SettingsSwitch const& row : kMinisterSwitches) table.insert(row.key, settings.*row.field != 0);
    std::uint8_t const clear = settings.clearOrdersOnEncounter;
    // The bounds check keeps a value past the names, such as 7, from indexing outside the array;
    // it is written under the enemy choice's name.
    std::string_view const clearName = clear < kClearOrdersNames.size() ? kClearOrdersNames[clear] : kClearOrdersNames[game::kClearOrdersOnEnemy];
    table.insert(kClearOrdersKey, std::string(clearName));
    for (SettingsSwitch const& row : kRouteSwitches) table.insert(row.key, settings.*row.field != 0);
    table.insert("interface", interfaceTable(settings.interfaceSettings));
    return table;
}

game::EmpireSettings readEmpireSettings(toml::table const& table, std::vector<std::string>& warnings) {
    game::EmpireSettings settings;
    if (toml::array const* const ministers = table.get_as<toml::array>("ministers")) {
        readMinisters(*ministers, settings.ministerSwitches, warnings);
    }
    for (SettingsSwitch const& row : kMinisterSwitches) readSwitch(table, row.key, settings.*row.field);
    settings.clearOrdersOnEncounter = readClearOrders(table.get(kClearOrdersKey));
    for (SettingsSwitch const& row : kRouteSwitches) readSwitch(table, row.key, settings.*row.field);
    if (toml::table const* const options = table.get_as<toml::table>("interface")) {
        // Replaces the whole nested record. Nothing is lost by that, as readInterface also starts
        // from defaults and nothing has touched this member before.
        settings.interfaceSettings = readInterface(*options);
    }
    return settings;
}

}  // namespace vastrel::client::classic
