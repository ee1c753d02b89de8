#pragma once
// The rules mods as the turn flow sees them: the points of a game at which a
// mod may act, the arguments each point passes, and the interface of the
// rules engine that runs the mods. The turn flow asks first whether a mod
// handles a point, so that nothing is built or run for points no mod uses.

#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/research.h"
#include "game/names/model_names.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {

struct GameSetup;
struct TurnContext;
struct Vehicle;

// In the order of a game; the numbers are the mods'.
enum class RulesHook : std::uint8_t {
    NewGame = 0,
    GenerateGalaxy,
    AfterGalaxy,
    TurnStart,
    OrdersApplied,
    MovementDay,
    VehicleEnteredSector,
    BeforeBattle,
    AfterBattle,
    VehicleDestroyed,
    EmpireEndOfTurn,
    ColonyEndOfTurn,
    ColonyFounded,
    VehicleBuilt,
    TechResearched,
    TreatyChanged,
    MessageSent,
    EventFired,
    CheckVictory,
    TurnEnd,
};
inline constexpr int kRulesHookCount = 20;

// "new_game" ... "turn_end"; "?" for any other value.
[[nodiscard]] std::string_view rulesHookName(RulesHook hook) noexcept;
// The hook of exactly that name (bytes and case), or nothing.
[[nodiscard]] std::optional<RulesHook> parseRulesHook(std::string_view name) noexcept;
// The points whose functions run when the raised events are next delivered,
// not at once: vehicle_entered_sector, vehicle_destroyed and colony_founded
// to event_fired.
[[nodiscard]] bool isEventHook(RulesHook hook) noexcept;

// The ten phases of an empire's end of turn, in their order.
enum class EndOfTurnStep : std::uint8_t {
    Intelligence = 0,
    Research,
    Income,
    Maintenance,
    Population,
    Happiness,
    Construction,
    Repair,
    Supply,
    GroundCombat,
};
inline constexpr int kEndOfTurnStepCount = 10;
// The step value of hook arguments that belong to no end-of-turn step.
inline constexpr std::uint8_t kNoEndOfTurnStep = 10;

// "intelligence" ... "ground_combat"; "?" for any other value.
[[nodiscard]] std::string_view endOfTurnStepName(EndOfTurnStep step) noexcept;
// The step of exactly that name (bytes and case), or nothing.
[[nodiscard]] std::optional<EndOfTurnStep> parseEndOfTurnStep(std::string_view name) noexcept;

// Each hook point sets only the fields it names; the rest keep these values.
struct RulesHookArgs {
    EmpireId empire;
    EmpireId other_empire;
    ObjectId colony;
    VehicleId vehicle;
    std::int32_t design = -1;
    Location location;
    bool location_present = false;
    std::int32_t day = 0;
    std::uint8_t step = kNoEndOfTurnStep;
    std::uint8_t after = 0;  // 0 before the step, 1 after it
    std::int32_t area = -1;
    std::int32_t level = 0;
    std::int32_t count = 0;
    std::uint8_t treaty = static_cast<std::uint8_t>(Treaty::None);
    std::uint8_t old_treaty = static_cast<std::uint8_t>(Treaty::None);
    std::int32_t message = -1;
    std::string text;
    std::optional<std::int32_t> battle;  // index into the state's battles
    GameSetup const* setup = nullptr;    // the game's setup, for "new_game" only
    // For "vehicle_destroyed": the vehicle as it was when it was destroyed.
    // Not owned; valid only while the hook is raised.
    Vehicle const* destroyed_vehicle = nullptr;

    friend bool operator==(RulesHookArgs const&, RulesHookArgs const&) = default;
};

using HookArgs = RulesHookArgs;

// The answer of the rules mods about an intelligence project of a type a mod
// declares: whether a mod carries that type out, and whether it took effect.
inline constexpr std::uint16_t kIntelProjectHandled = 0x100;
inline constexpr std::uint16_t kIntelProjectTookEffect = 0x1;

// Four 64-bit words from which the random events of a turn are drawn.
using EventSeed = std::array<std::uint64_t, 4>;

class RulesHooks {
public:
    virtual ~RulesHooks() = default;

    [[nodiscard]] virtual bool handles(RulesHook hook, RulesHookArgs const& args) = 0;
    virtual void run(TurnContext& context, RulesHook hook, RulesHookArgs const& args) = 0;
    // Carries out what the mods raised while their hooks ran.
    virtual void deliverRaisedEvents(TurnContext& context) = 0;
    // The mods' own random events of the turn, drawn from the seed. The
    // classic event steps of the turn draw first from the one generator of
    // this seed; eventRandom(context, seed) (game/events/random_events.h)
    // hands out that same generator, so the mods' draws continue the turn's
    // stream rather than repeat it.
    virtual void raiseEvents(TurnContext& context, EventSeed const& seed) = 0;
    // Carries out a completed project of a mod's own type for the acting
    // empire: kIntelProjectHandled and kIntelProjectTookEffect. By default no
    // mod handles it.
    [[nodiscard]] virtual std::uint16_t intelProjectOutcome(TurnContext& context, EmpireId empire,
                                                            IntelProjectOrder const& entry);
};

}  // namespace vastrel::game
