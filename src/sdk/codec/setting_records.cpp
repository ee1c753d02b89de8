/*
 * Converts strategies, text lists, minister areas, the encounter setting, interface options and
 * sort settings to script values and back. Records go through describe templates, which serve
 * writing and reading alike; lists and optional values go through the generic forms. Minister
 * areas are handled by hand, because the model holds them as bits of one mask and scripts see a
 * list of names. The name tables link the two: a name's position is its stored number or, for
 * ministers, its bit.
 */
#include "sdk/codec/setting_records.h"

#include "game/names/model_names.h"
#include "sdk/codec/record_codec.h"

#include <array>
#include <string_view>

namespace vastrel::sdk {
namespace {

// By game::Minister, bit i for area i; the model's ministerName gives the
// display names.
constexpr std::array<std::string_view, game::kMinisterCount> kMinisters{
    "design",
    "ship_construction",
    "expenses",
    "production_output",
    "research",
    "intelligence",
    "politics",
    "repair",
    "resupply",
    "scrap",
    "retrofit",
    "facility_construction",
    "transports",
    "carriers",
    "colonization",
    "attack",
    "defense",
    "exploration",
    "patrol",
    "mines_satellites_drones",
    "fleets",
    "stellar_manipulation",
    "ship_cloaking",
    "space_yard_ships",
    "troops",
};

constexpr std::array<std::string_view, 3> kEncounterSettings{"never", "enemy", "any"};
// Keeps the three names in step with the model's numbers; 1 must stay "enemy", or stored settings
// would change meaning.
static_assert(game::kClearOrdersNever == 0 && game::kClearOrdersOnEnemy == 1 && game::kClearOrdersOnAnyEmpire == 2);

// The 16-bit words are signed in the model and unsigned to scripts.
using Word = BitsAsForm<std::uint16_t>;

}  // namespace

// The position of a name is also its bit in the area mask, so moving a name would give the bits of
// existing masks another meaning. The table is static because callers keep references or pointers
// to it.
NameTable const& ministerNames() noexcept {
    static NameTable const table{kMinisters, "a", "minister"};
    return table;
}

NameTable const& encounterSettingNames() noexcept {
    static NameTable const table{kEncounterSettings, "an", "encounter setting"};
    return table;
}

template <typename Io>
void describe(Io& io, game::StrategySetting& setting) {
    io.field("name", setting.name);
    io.field("value", setting.value);
}

template <typename Io>
void describe(Io& io, game::Strategy& strategy) {
    io.field("name", strategy.name);
    // The list's elements find StrategySettingForm through FormFor, which leads to the describe
    // for StrategySetting above. A strategy therefore nests its settings as maps of "name" and
    // "value".
    io.field("settings", strategy.settings);
}

// The call order fixes the key order in the written map. Fields with kFlag are on/off options,
// those with Word are 16-bit patterns, and the rest use the default form of their own type, so
// changing a field's type in the model can change what scripts see.
template <typename Io>
void describe(Io& io, game::InterfaceOptions& o) {
    io.field("show_log_at_turn_start", o.show_log_at_turn_start, kFlag);
    io.field("confirm_end_turn", o.confirm_end_turn, kFlag);
    io.field("confirm_scrap", o.confirm_scrap, kFlag);
    io.field("confirm_stellar_manipulation", o.confirm_stellar_manipulation, kFlag);
    io.field("confirm_delete_research", o.confirm_delete_research, kFlag);
    io.field("confirm_delete_intel", o.confirm_delete_intel, kFlag);
    io.field("confirm_delete_first_queue_item", o.confirm_delete_first_queue_item, kFlag);
    io.field("note_similar_abilities", o.note_similar_abilities, kFlag);
    io.field("skip_under_construction", o.skip_under_construction, kFlag);
    io.field("skip_damaged", o.skip_damaged, kFlag);
    io.field("stop_once_per_location", o.stop_once_per_location, kFlag);
    io.field("skip_in_fleets", o.skip_in_fleets, kFlag);
    io.field("warp_point_names", o.warp_point_names, kFlag);
    io.field("planet_names", o.planet_names, kFlag);
    io.field("colonizable_markers", o.colonizable_markers, kFlag);
    io.field("system_grid", o.system_grid, kFlag);
    io.field("coordinate_location", o.coordinate_location, kFlag);
    // Carried as a bit pattern: a stored -1 is written as 65535, and 65535 reads back as -1.
    // Without Word the sign would show in scripts.
    io.field("facility_markers", o.facility_markers, Word{});
    io.field("galaxy_grid_lines", o.galaxy_grid_lines, kFlag);
    io.field("galaxy_warp_lines", o.galaxy_warp_lines, kFlag);
    io.field("latest_construction_only", o.latest_construction_only, kFlag);
    io.field("latest_components_only", o.latest_components_only, kFlag);
    io.field("auto_claim_colonized", o.auto_claim_colonized, kFlag);
    io.field("log_filter", o.log_filter);
    io.field("log_position", o.log_position);
    io.field("log_scroll", o.log_scroll);
    io.field("planets_tab", o.planets_tab);
    io.field("planets_no_sys_to_avoid", o.planets_no_sys_to_avoid, kFlag);
    io.field("queues_tab", o.queues_tab);
    io.field("queues_shown", o.queues_shown);
    io.field("simulator_no_obsolete", o.simulator_no_obsolete, kFlag);
    io.field("ships_tab", o.ships_tab);
    io.field("ships_shown", o.ships_shown);
    io.field("planets_sort", o.planets_sort);
    io.field("colonies_sort", o.colonies_sort);
    io.field("ships_sort", o.ships_sort);
    io.field("queues_sort", o.queues_sort);
    io.field("replay_animate", o.replay_animate, kFlag);
    io.field("replay_fast", o.replay_fast, kFlag);
    io.field("replay_view_rect", o.replay_view_rect, kFlag);
    io.field("replay_grid", o.replay_grid, kFlag);
    io.field("design_to_hit", o.design_to_hit, kFlag);
    io.field("design_condensed", o.design_condensed, kFlag);
    io.field("designs_hide_obsolete", o.designs_hide_obsolete, kFlag);
    io.field("designs_stats_view", o.designs_stats_view, kFlag);
    // The second of the two fields that need Word, for the same reason as facility_markers.
    io.field("scenario_page", o.scenario_page, Word{});
    io.field("designs_tab", o.designs_tab);
    io.field("empires_tab", o.empires_tab);
    io.field("galaxy_map_names", o.galaxy_map_names, kFlag);
    io.field("galaxy_map_distances", o.galaxy_map_distances, kFlag);
    io.field("cargo_step", o.cargo_step);
    io.field("units_step", o.units_step);
    io.field("set_queue_tab", o.set_queue_tab);
    io.field("colonies_tab", o.colonies_tab);
}

Value encodeStrategy(game::Strategy const& strategy) { return encodeRecord(strategy, 2); }
bool decodeStrategy(Value const& value, DecodeContext& context, game::Strategy& strategy) {
    return decodeRecord(value, context, strategy);
}

Value encodeStrategySetting(game::StrategySetting const& setting) { return encodeRecord(setting, 2); }
bool decodeStrategySetting(Value const& value, DecodeContext& context, game::StrategySetting& setting) {
    return decodeRecord(value, context, setting);
}

// The vector's default form applies the element's own form, so an element here has the same map as
// one encoded by encodeStrategySetting.
Value encodeStrategySettings(std::vector<game::StrategySetting> const& settings) {
    return DefaultForm<std::vector<game::StrategySetting>>{}.encode(settings);
}
bool decodeStrategySettings(Value const& value, DecodeContext& context,
                            std::vector<game::StrategySetting>& settings) {
    return DefaultForm<std::vector<game::StrategySetting>>{}.decode(value, context, settings);
}

Value encodeTextList(std::vector<std::string> const& texts) { return ListForm<TextForm>{}.encode(texts); }
bool decodeTextList(Value const& value, DecodeContext& context, std::vector<std::string>& texts) {
    return ListForm<TextForm>{}.decode(value, context, texts);
}

bool decodeOptionalText(Value const& value, DecodeContext& context, std::optional<std::string>& text) {
    return OptionalForm<TextForm>{}.decode(value, context, text);
}

// Tests the bits from the lowest up, so the list follows the table and not the order in which a
// script gave the names. Mask 17 has bits 0 and 4 set and gives "design" and "research". An empty
// mask gives an empty list, not null; null is left to MinisterAreasForm for a mask that is not
// given.
Value encodeMinisterAreas(std::uint32_t mask) {
    Value::List names;
    for (std::size_t area = 0; area < kMinisters.size(); ++area)
        if ((mask >> area) & 1U) names.emplace_back(kMinisters[area]);
    return Value(std::move(names));
}

bool decodeMinisterName(Value const& value, DecodeContext& context, std::uint8_t& area) {
    return decodeName(value, context, ministerNames(), area);
}

// Collects the bits in a local and stores them only after the last name has decoded, so a failure
// leaves the caller's mask as it was. ["research", "design"] gives 16 | 1 = 17; order does not
// matter, and a repeated name sets the same bit again.
bool decodeMinisterAreas(Value const& value, DecodeContext& context, std::optional<std::uint32_t>& mask) {
    // Null has to be handled before the list test, which would refuse it. It clears a mask set
    // earlier, whereas an empty list stores 0.
    if (value.isNull()) {
        mask.reset();
        return true;
    }
    if (!value.isList()) return context.fail("expected a list");
    std::uint32_t bits = 0;
    Value::List const& names = value.list();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The guard must live until the end of this pass, so that a name that fails to decode is
        // reported under its own index.
        auto guard = context.enterIndex(i);
        std::uint8_t area = 0;
        if (!decodeMinisterName(names[i], context, area)) return false;
        // The area is a position in a table of 25 names, so the shift is at most 24 and stays
        // within the 32 bits.
        bits |= std::uint32_t{1} << area;
    }
    mask = bits;
    return true;
}

bool decodeEncounterSetting(Value const& value, DecodeContext& context, std::uint8_t& setting) {
    return decodeName(value, context, encounterSettingNames(), setting);
}

// The 54 is the number of entries the writer should expect; change it together with the field
// calls in describe.
Value encodeInterfaceOptions(game::InterfaceOptions const& options) { return encodeRecord(options, 54); }
// Reads into the record passed in, so a script may give just the options it wants to change.
bool decodeInterfaceOptions(Value const& value, DecodeContext& context, game::InterfaceOptions& options) {
    return decodeRecord(value, context, options);
}

// Both directions use the default form of SortSetting, so the list's layout is decided there and
// not here.
Value encodeSortList(game::SortSetting const& sort) { return DefaultForm<game::SortSetting>{}.encode(sort); }
bool decodeSortList(Value const& value, DecodeContext& context, game::SortSetting& sort) {
    return DefaultForm<game::SortSetting>{}.decode(value, context, sort);
}

}  // namespace vastrel::sdk
