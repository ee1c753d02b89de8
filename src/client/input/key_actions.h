#pragma once
// The client's 74 bindable actions (windows, lesson panel, orders, movement
// log, selection, display), each with a primary and an alternative chord,
// their built-in defaults and the search for a chord another action holds.

#include "client/input/key_chord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vastrel::client {

// The row of the action table; the settings file names each action by its
// settings key, never by this number.
enum class KeyAction : std::uint8_t {
    Help, GameMenu, Designs, Planets, Colonies, Ships, Queues, Research, Empires, Log, EmpireStatus, EndTurn,
    Settings, ContextHelp,
    LessonText, LessonNext, LessonBack, LessonSkip, LessonReadMore,
    MoveTo, Warp, Attack, Colonize, Resupply, Repair, ClearOrders, FleetTransfer, BuildQueue, CargoTransfer,
    LaunchRecover, LoadCargo, DropCargo, Sentry, Explore, Patrol, RepeatOrders, Stellar, ViewOrders, Scrap,
    Rename, Cloak, Decloak, MoveToWaypoint, LaunchRemote, RecoverRemote, Strategy, Jettison, SweepMines,
    TagMinefield, UntagMinefield, AbandonPlanet, ConvertResources, UseComponent, UseFacility, ScrapFacilities,
    Minister,
    ReplayPlay, ReplayRewind, ReplayStep, ReplayShip,
    NextIdleShip, NextShip, PreviousShip, NextFleet, PreviousFleet, NextColony, PreviousColony, TagAll, ClearTags,
    MovementLines, ToggleSound, Cancel, ToggleFullscreen, AiNotes,
};

inline constexpr std::size_t kKeyActionCount = static_cast<std::size_t>(KeyAction::AiNotes) + 1;

struct KeyActionInfo {
    KeyAction id;
    std::string_view group;        // rows of one group are consecutive
    std::string_view label;
    std::string_view settingsKey;  // its key in [controls.keys]
};

// The 74 rows in id order.
[[nodiscard]] std::span<KeyActionInfo const, kKeyActionCount> keyActions() noexcept;

struct KeyBinding {
    KeyChord primary;      // slot 0
    KeyChord alternative;  // slot 1

    // Whether either slot holds this chord (never for an empty one).
    [[nodiscard]] bool holds(KeyChord const& chord) const noexcept;

    friend bool operator==(KeyBinding const&, KeyBinding const&) = default;
};

// One binding per action, every chord empty until setDefaultKeys.
struct KeyBindings {
    std::array<KeyBinding, kKeyActionCount> actions{};

    [[nodiscard]] KeyBinding& operator[](KeyAction action) noexcept {
        return actions[static_cast<std::size_t>(action)];
    }
    [[nodiscard]] KeyBinding const& operator[](KeyAction action) const noexcept {
        return actions[static_cast<std::size_t>(action)];
    }

    friend bool operator==(KeyBindings const&, KeyBindings const&) = default;
};

// All 148 slots to the built-in defaults (empty where there is none).
void setDefaultKeys(KeyBindings& bindings) noexcept;
[[nodiscard]] KeyBindings defaultKeyBindings() noexcept;

// Slot 0 is the primary, 1 the alternative; any other slot changes nothing.
void setKeyChord(KeyBindings& bindings, KeyAction action, int slot, KeyChord const& chord) noexcept;

// The first action in id order but `except` whose primary or alternative is
// the chord; nothing for an empty chord.
[[nodiscard]] std::optional<KeyAction> findKeyConflict(KeyBindings const& bindings, KeyChord const& chord,
                                                       std::optional<KeyAction> except = std::nullopt) noexcept;

}  // namespace vastrel::client
