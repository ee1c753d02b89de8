#pragma once
// Small classic saves for the import and export tests: the sample data set,
// empires that fit it, systems, stellar objects and designs of each kind of
// hull.

#include "classicfile/file_records.h"

#include "game/model/game_state.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::classicfile::test {

// The sample data set of tests/data/classic, loaded once.
[[nodiscard]] game::Rules const& sampleRules();

// A save of that many empires (players 1 to n, named "E1" ...) and systems
// (numbered 1 to n, named "S1" ...), for the sample data set.
[[nodiscard]] ClassicSave smallSave(std::size_t empires, std::size_t systems);

// The 1-based SectType.txt record of the first sector type of that
// physical type.
[[nodiscard]] std::uint16_t sectTypeOf(std::string_view physicalType);

// A stellar object (class 1 to 4 or 6) at its place, with a fitting
// sector type.
[[nodiscard]] ClassicObject stellarObject(std::uint8_t objectClass, std::uint16_t id, std::uint8_t system, std::uint8_t sector);

// Hulls of the sample data set by their classic numbers.
inline constexpr std::uint16_t kSkiffHull = 1;
inline constexpr std::uint16_t kCarrierHull = 8;
inline constexpr std::uint16_t kOutpostBaseHull = 9;
inline constexpr std::uint16_t kFighterHull = 11;
inline constexpr std::uint16_t kSatelliteHull = 13;
inline constexpr std::uint16_t kMineHull = 14;
inline constexpr std::uint16_t kTroopHull = 15;
inline constexpr std::uint16_t kDroneHull = 17;
inline constexpr std::uint16_t kPlatformHull = 18;

// Components of the sample data set by their classic numbers.
inline constexpr std::uint16_t kCommandDeck = 1;
inline constexpr std::uint16_t kIonDrive = 5;
inline constexpr std::uint16_t kCargoHold = 8;
inline constexpr std::uint16_t kYardFrame = 12;
inline constexpr std::uint16_t kPlating = 16;  // tonnage 30, structure 60
inline constexpr std::uint16_t kDartCannon = 28;
inline constexpr std::uint16_t kFighterBay = 33;

// A design of the owner (1-based) on that hull with those components.
[[nodiscard]] ClassicDesign classicDesign(std::uint8_t owner, std::string_view name, std::uint16_t hull,
                                          std::initializer_list<std::uint16_t> components);

// A ship of the design at its place; a unit group of the class with its
// units (design, count).
[[nodiscard]] ClassicObject classicShip(std::uint16_t id, std::uint8_t owner, std::uint8_t system, std::uint8_t sector,
                                        std::uint16_t design);
[[nodiscard]] ClassicObject classicGroup(std::uint8_t objectClass, std::uint16_t id, std::uint8_t owner, std::uint8_t system,
                                         std::uint8_t sector, std::initializer_list<ClassicUnitStack> units);

// Two empires, one human and one computer, with colonies, ships, a fleet,
// orders, a message and a battle report, on turn 10 of a simultaneous or a
// turn-based game whose first player's turn has started.
[[nodiscard]] ClassicSave playableSave(bool simultaneous);

// A new game of the sample data set on 12 systems: empires of the given
// kinds, each with a warship and three colony-ship designs of its own and
// four ships to start with (the sample data set's Design minister makes
// neither warships nor colony ships).
[[nodiscard]] game::GameState sampleGame(std::vector<std::uint8_t> const& kinds, bool simultaneous, std::uint64_t seed = 20240607);

}  // namespace vastrel::classicfile::test
