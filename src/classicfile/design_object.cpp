#include "classicfile/design_object.h"

#include <array>

namespace vastrel::classicfile {

bool ClassicObject::isBlank() const {
    // The classic game writes an empty slot with its class, a record class
    // and its number as id, so neither of those two makes a record real.
    ClassicObject blank;
    blank.object_class = object_class;
    blank.record_class = record_class;
    blank.id = id;
    return *this == blank;
}

std::string_view objectClassName(std::uint8_t objectClass) noexcept {
    static constexpr std::array<std::string_view, 10> kNames{
        "star", "warp point", "storm", "planet", "ship", "comet", "mine field", "satellite group", "fighter group", "drone group",
    };
    if (objectClass < 1 || objectClass > kNames.size()) return "object";
    return kNames[objectClass - 1];
}

}  // namespace vastrel::classicfile
