#pragma once
// An empire's turn log and history.

#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {

// Where the log window takes the player from an entry.
inline constexpr std::uint8_t kGoToNone = 0;
inline constexpr std::uint8_t kGoToLocation = 1;
inline constexpr std::uint8_t kGoToResearch = 2;
inline constexpr std::uint8_t kGoToIntelligence = 3;
inline constexpr std::uint8_t kGoToEmpires = 4;
inline constexpr std::uint8_t kGoToConstructionQueues = 5;
inline constexpr std::uint8_t kGoToEmpireOptions = 6;
inline constexpr std::uint8_t kGoToDesigns = 7;

// A classic message of kind 0 is kept as this kind, which the classic export
// also writes for entries the engine made.
inline constexpr std::uint8_t kClassicKindOfPlainMessage = 36;
// A classic battle report names exactly this many participants.
inline constexpr std::size_t kClassicBattleSections = 20;

struct LogShip {
    std::string name;
    std::string hull_code;
    std::uint16_t hull = 0;

    friend bool operator==(LogShip const&, LogShip const&) = default;
};

struct LogSurvivor {
    std::string name;
    std::uint8_t damage = 0;

    friend bool operator==(LogSurvivor const&, LogSurvivor const&) = default;
};

// One participant of a battle report taken over from a classic saved game.
struct LogSection {
    std::uint8_t player = 0;  // the classic player byte
    std::uint8_t took_part = 0;
    std::vector<LogShip> ships;
    std::vector<LogSurvivor> survivors;

    friend bool operator==(LogSection const&, LogSection const&) = default;
};

struct LogEntry {
    std::int32_t turn = 0;
    std::uint8_t category = 0;  // LogCategory
    std::string title;
    std::string text;
    std::optional<Location> location;
    std::string subject;  // subject key of the thing it concerns
    std::uint8_t go_to = kGoToLocation;
    std::int32_t message = -1;  // diplomatic message it shows

    // The classic message's own values, for an entry taken over from a
    // classic saved game (classic kind not 0); the classic export writes them
    // back instead of deriving them.
    std::uint8_t classic_kind = 0;
    std::uint8_t classic_owner = 0;
    std::uint8_t classic_system = 0;
    std::uint8_t classic_sector = 0;
    std::int32_t date_read = 0;  // in the classic format's date units
    std::uint16_t picture_key = 0;
    EmpireId other_empire;
    std::uint8_t event_notice = 0;
    std::uint8_t event_kind = 0;
    std::uint16_t tech_area = 0;
    std::uint16_t battle_number = 0;
    std::vector<LogSection> sections;  // kClassicBattleSections when it carried a report

    friend bool operator==(LogEntry const&, LogEntry const&) = default;
};

struct HistoryEntry {
    std::int32_t turn = 0;
    EmpireId other_empire;
    std::string text;
    std::optional<Location> location;

    friend bool operator==(HistoryEntry const&, HistoryEntry const&) = default;
};

}  // namespace vastrel::game
