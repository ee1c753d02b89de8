#pragma once
// The race an empire plays.

#include "game/names/model_names.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

inline constexpr std::int32_t kAverageCharacteristic = 100;

struct Race {
    std::string name;
    std::string style;  // picture style (art folder)
    std::string biology;
    std::string society;
    std::string history;
    // In Characteristic order, percent of average.
    std::array<std::int32_t, kCharacteristicCount> characteristics = filledCharacteristics();
    std::vector<std::int32_t> traits;  // racial trait indexes
    std::int32_t culture = 0;
    std::int32_t happiness_model = 0;
    std::string native_surface = "Rock";
    std::string atmosphere = "Oxygen";  // the atmosphere it breathes
    std::string demeanor;
    std::string design_name_file;

    [[nodiscard]] std::int32_t characteristic(Characteristic which) const noexcept {
        return characteristics[static_cast<std::size_t>(which)];
    }

    friend bool operator==(Race const&, Race const&) = default;

private:
    static constexpr std::array<std::int32_t, kCharacteristicCount> filledCharacteristics() noexcept {
        std::array<std::int32_t, kCharacteristicCount> values{};
        values.fill(kAverageCharacteristic);
        return values;
    }
};

}  // namespace vastrel::game
