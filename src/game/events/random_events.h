#pragma once
// Random events: how often they come and how severe they may be, what kind
// of target each strikes, the choice of that target and whether it is still
// there when the event strikes. The turn steps that start, carry out and
// report events are TurnContext members (turn_context.h), and
// Rules::countEventsWithin is declared with the Rules; all are defined in
// this folder.

#include "game/diplomacy/effect_kinds.h"
#include "game/intelligence/intel_effects.h"
#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "game/turn/rules_hooks.h"
#include "ruleset/settings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::game {

class Rules;
struct TurnContext;

// At most this many events are pending at once (kMaxPendingEvents entries
// in use); the draw loop of a target gives up after this many rejections.
inline constexpr std::int32_t kMostEventTargetRejections = 1000;
// Events cannot start before this turn; the turn's roll is drawn all the same.
inline constexpr std::int32_t kFirstEventTurn = 20;

enum class EventTargetKind : std::uint8_t {
    None = 0,  // the event never strikes
    Vehicle = 1,
    ColonyPlanet = 2,
    Empire = 3,
    Star = 4,
    WarpPoint = 5,
};

// "Catastrophic" 3, "High" 2, "Medium" 1, anything else 0 (data-set names).
[[nodiscard]] std::int32_t eventSeverityLevel(std::string_view severity) noexcept;
[[nodiscard]] EventTargetKind eventTargetKind(EffectKind kind) noexcept;
// The percent chance of an event a turn at the frequency level (1 low, 2
// medium, 3 high: the "Event Percent Chance ..." settings, 5, 10 and 25 by
// default); 0 for any other level.
[[nodiscard]] std::int64_t eventChancePercent(ruleset::Settings const& settings, std::int32_t level);

// The target's vehicle lives; else its object is listed in its system; else
// its system, else its empire, is one of the state's; false when it names
// nothing.
[[nodiscard]] bool targetExists(GameState const& state, IntelTarget const& target);

// A target for the event at that position of the data set's list, drawn
// among the candidates of its target kind; protected home sectors, luck and
// the systems' "Change Bad Event Chance - System" may reject a candidate.
// None for an event that never strikes, or when nothing is accepted.
[[nodiscard]] std::optional<IntelTarget> chooseEventTarget(Rules const& rules, GameState const& state,
                                                           std::uint32_t event, Random& random);

// The turn an event announced on `turn` strikes, `delay` turns later; held
// to the 32-bit range, so that no delay wraps into the past.
[[nodiscard]] std::int32_t eventDueTurn(std::int32_t turn, std::int32_t delay) noexcept;

// The generator of the turn's events, made from the seed's four words; the
// same one for both event steps of the turn when they are handed the same
// seed.
[[nodiscard]] Random& eventRandom(TurnContext& context, EventSeed const& seed);

}  // namespace vastrel::game
