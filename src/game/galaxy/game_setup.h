#pragma once
// What a new game is made from before it exists: the setup with its empires,
// an optional map and the scenario it belongs to, and the extras only some
// callers ask for. Screens, empire and setup files, the lobby, scenarios and
// lessons fill and copy these freely, so they are plain values: a copy is a
// deep copy, and records refer to one another by index or name only.

#include "game/galaxy/galaxy_map.h"
#include "game/model/computer_player.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/game_options.h"
#include "game/model/interface_settings.h"
#include "game/model/race.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {

// The mod scenario a game belongs to; all empty for none.
struct GameScenario {
    std::string mod;   // the id of the mod holding the scenario
    std::string name;  // its file name in the mod's scenarios folder
    // Objectives already met. A new game always starts with none.
    std::vector<std::string> objectivesMet;

    friend bool operator==(GameScenario const&, GameScenario const&) = default;
};

// The settings an empire takes over when the game starts; new games copy
// them as they are. Defaults are those of a new empire.
struct EmpireSettings {
    std::uint32_t ministerSwitches = kDefaultMinisterAreas;  // bit n: minister n; a game keeps bits 0 to 24
    std::uint8_t ministerAll = 0;
    std::uint8_t ministersForNewVehicles = 0;
    std::uint8_t aiMinimalChanges = 0;
    std::uint8_t clearOrdersOnEncounter = kClearOrdersOnEnemy;
    std::uint8_t avoidTaggedMinefields = 1;
    std::uint8_t avoidRestrictedSystems = 1;
    std::uint8_t chooseColonyType = 1;
    // Not "interface": the Windows headers define that word as a macro.
    InterfaceSettings interfaceSettings;

    friend bool operator==(EmpireSettings const&, EmpireSettings const&) = default;
};

// One empire of a setup; its position in the setup is its id in the game.
// An empire file stores one. Empty names fall back to the race preset's.
struct EmpireSetup {
    std::string name;
    std::string empireType;
    std::string leaderTitle;
    std::string leaderName;
    std::string preset;  // a race preset's folder name or "Name"; empty for none
    std::uint32_t presetTier = 0;  // clamped to the preset's tiers
    std::optional<Race> race;  // a race of the player's own; wins over the preset
    std::uint32_t color = 0;  // 0xRRGGBB; 0 takes the palette colour of the position
    std::uint8_t kind = kEmpireHuman;
    // What checks the empire's password: a pk2 verifier, or an old check as an
    // older file held it (kept, never made anew); empty for none. Never the
    // password itself, and never written to a log, a map or a message.
    std::string password;
    std::string email;  // as cleaned with cleanName
    std::string ministerStyle;
    bool useRaceMinisterStyle = false;
    std::int32_t experience = 0;
    std::vector<Design> designs;
    std::vector<Strategy> strategies;
    ComputerPlayer computerPlayer;  // who plays the empire when it is not human
    std::optional<EmpireSettings> settings;  // none: a new empire's defaults
    std::vector<std::string> designTypes;
    std::vector<std::string> colonyTypes;
    std::vector<std::string> repairPriorities;

    friend bool operator==(EmpireSetup const&, EmpireSetup const&) = default;
};

struct GameSetup {
    std::uint64_t seed = 0;  // seeds all of the new game's randomness
    // The game's identity, which password verifiers and keys are bound to and
    // the saved game's header carries; 0 while none is chosen. Producers that
    // take passwords draw it from the system random source before turning a
    // typed password into a verifier.
    std::uint64_t gameId = 0;
    GameOptions options;
    std::vector<EmpireSetup> empires;  // in play order
    std::optional<GalaxyMap> map;      // none: a generated galaxy
    GameScenario scenario;

    friend bool operator==(GameSetup const&, GameSetup const&) = default;
};

// What new-game creation makes beyond the setup, for the callers that ask.
struct NewGameExtras {
    // Empire positions whose starting designs the built-in computer player
    // makes; positions outside the setup are ignored.
    std::vector<std::uint32_t> designEmpires;
    // By empire position: the design types of the ships it starts with, one
    // ship each; empires past the end start with none.
    std::vector<std::vector<std::string>> startingShips;

    friend bool operator==(NewGameExtras const&, NewGameExtras const&) = default;
};

}  // namespace vastrel::game
