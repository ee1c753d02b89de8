#pragma once
// An empire's standing settings as script values: combat strategies, lists
// of texts, the minister areas, the encounter setting and the interface
// options.

#include "game/model/empire.h"
#include "game/model/interface_settings.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdk {

// "design" ... "troops" by game::Minister (25).
[[nodiscard]] NameTable const& ministerNames() noexcept;
// "never", "enemy", "any" by the kClearOrders... numbers.
[[nodiscard]] NameTable const& encounterSettingNames() noexcept;

[[nodiscard]] Value encodeStrategy(game::Strategy const& strategy);
bool decodeStrategy(Value const& value, DecodeContext& context, game::Strategy& strategy);
[[nodiscard]] Value encodeStrategySetting(game::StrategySetting const& setting);
bool decodeStrategySetting(Value const& value, DecodeContext& context, game::StrategySetting& setting);
[[nodiscard]] Value encodeStrategySettings(std::vector<game::StrategySetting> const& settings);
bool decodeStrategySettings(Value const& value, DecodeContext& context, std::vector<game::StrategySetting>& settings);

[[nodiscard]] Value encodeTextList(std::vector<std::string> const& texts);
bool decodeTextList(Value const& value, DecodeContext& context, std::vector<std::string>& texts);
bool decodeOptionalText(Value const& value, DecodeContext& context, std::optional<std::string>& text);

// The names of bits 0 to 24 that are set, in table order; higher bits are
// not written.
[[nodiscard]] Value encodeMinisterAreas(std::uint32_t mask);
// Null is not given; a list of names is the OR of their bits ([] gives the
// empty mask, which is given).
bool decodeMinisterAreas(Value const& value, DecodeContext& context, std::optional<std::uint32_t>& mask);
bool decodeMinisterName(Value const& value, DecodeContext& context, std::uint8_t& area);

// Names only; a stored value above 2 encodes as its number.
bool decodeEncounterSetting(Value const& value, DecodeContext& context, std::uint8_t& setting);

// All 54 keys in their order; absent keys keep the record's values.
[[nodiscard]] Value encodeInterfaceOptions(game::InterfaceOptions const& options);
bool decodeInterfaceOptions(Value const& value, DecodeContext& context, game::InterfaceOptions& options);

[[nodiscard]] Value encodeSortList(game::SortSetting const& sort);
bool decodeSortList(Value const& value, DecodeContext& context, game::SortSetting& sort);

struct StrategyForm {
    bool decode(Value const& value, DecodeContext& context, game::Strategy& strategy) const {
        return decodeStrategy(value, context, strategy);
    }
    [[nodiscard]] Value encode(game::Strategy const& strategy) const { return encodeStrategy(strategy); }
};

struct StrategySettingForm {
    bool decode(Value const& value, DecodeContext& context, game::StrategySetting& setting) const {
        return decodeStrategySetting(value, context, setting);
    }
    [[nodiscard]] Value encode(game::StrategySetting const& setting) const { return encodeStrategySetting(setting); }
};

// An optional mask of minister areas: null or the list of area names.
struct MinisterAreasForm {
    bool decode(Value const& value, DecodeContext& context, std::optional<std::uint32_t>& mask) const {
        return decodeMinisterAreas(value, context, mask);
    }
    [[nodiscard]] Value encode(std::optional<std::uint32_t> const& mask) const {
        return mask ? encodeMinisterAreas(*mask) : Value();
    }
};

struct InterfaceOptionsForm {
    bool decode(Value const& value, DecodeContext& context, game::InterfaceOptions& options) const {
        return decodeInterfaceOptions(value, context, options);
    }
    [[nodiscard]] Value encode(game::InterfaceOptions const& options) const { return encodeInterfaceOptions(options); }
};

inline NameForm encounterSettingForm() { return NameForm{&encounterSettingNames()}; }

template <>
struct FormFor<game::Strategy> {
    using type = StrategyForm;
};
template <>
struct FormFor<game::StrategySetting> {
    using type = StrategySettingForm;
};
template <>
struct FormFor<game::InterfaceOptions> {
    using type = InterfaceOptionsForm;
};

}  // namespace vastrel::sdk
