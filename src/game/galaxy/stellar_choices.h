#pragma once
// What a generated space object looks like and what special ability it has:
// the sector types that fit an object entry of a system type, with its
// constraints relaxed level by level, and one ability drawn from a stellar
// ability type.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::game {

struct GalaxyBuilder;
struct Object;
struct SystemTypeObject;

// The highest relaxation level: every constraint of the entry dropped.
inline constexpr int kLoosestSectTypeLevel = 3;

// The sector types (by number, in table order) that fit an object of `kind`
// made from `entry` at relaxation `level` (0 strictest): level 1 drops a
// star's luminosity and age and a planet's atmosphere, level 2 also the
// star's colour and the planet's composition, level 3 all. An entry whose
// Size and Atmosphere are both unset (empty or "Any") takes every sector
// type of its kind. Reads the rules only.
[[nodiscard]] std::vector<std::uint32_t> sectTypeCandidates(GalaxyBuilder const& builder, std::uint8_t kind,
                                                            SystemTypeObject const& entry, int level);

// At most one ability from the stellar ability type named `typeName`: a
// draw below 1000 against the running total of its chances (thousandths).
// Nothing is drawn for an empty name, "None" or an unknown type. True when
// an ability was appended to the object's, an entry of type "None" too; a
// drawn ruin with ruins turned off, or a drawn entry with an empty type,
// gives none (the draw still made).
bool rollStellarAbility(GalaxyBuilder& builder, Object& object, std::string_view typeName);

}  // namespace vastrel::game
