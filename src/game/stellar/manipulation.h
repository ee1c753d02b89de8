#pragma once
// Stellar manipulation: the thirteen kinds, what each needs, and the plan
// that one manipulation is checked with. The check chooses the acting
// vehicle and component and answers a refusal as a text; it only reads the
// state. TurnContext::manipulate (turn_context.h, manipulate.cpp) checks,
// hands a passed plan to the effects (manipulation_effects.h) and settles
// the acting vehicle's supply, movement and spent component afterwards;
// Rules::checkManipulation (rules.h, manipulation_check.cpp) is the same
// check for the system view.

#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;
struct TurnContext;
struct PlanetSize;

// The numbers are stored in orders and saved games: never renumber.
enum class ManipulationKind : std::uint8_t {
    CreatePlanet = 0,
    DestroyPlanet = 1,
    CreateStar = 2,
    DestroyStar = 3,
    OpenWarpPoint = 4,
    CloseWarpPoint = 5,
    CreateStorm = 6,
    DestroyStorm = 7,
    CreateNebulae = 8,
    DestroyNebulae = 9,
    CreateBlackHole = 10,
    DestroyBlackHole = 11,
    ConstructPlanet = 12,
};
inline constexpr std::int32_t kManipulationKindCount = 13;

// The kind an order's amount names; none outside 0 to 12.
[[nodiscard]] std::optional<ManipulationKind> manipulationKindOf(std::int32_t number) noexcept;
// "Create Planet" ... "Construct Planet".
[[nodiscard]] std::string_view manipulationKindName(ManipulationKind kind) noexcept;
// The ability a working component must hold for the kind.
[[nodiscard]] AbilityType manipulationAbility(ManipulationKind kind) noexcept;

// The list holds an ability of one of the thirteen kinds.
[[nodiscard]] bool hasManipulationAbility(AbilityList abilities) noexcept;

// Where the Stellar Manipulation order is carried out, given where its
// vehicle or fleet is now; none when it cannot be.
[[nodiscard]] std::optional<Location> manipulationLocation(GameState const& state, Order const& order,
                                                           Location const& current);

enum class ManipulationMode : std::uint8_t {
    Movement,  // a turn is being processed
    Planning,  // the system view asks
};

// Construct Planet: tonnage of one Custom Group that must be present.
struct MaterialRequirement {
    std::int32_t customGroup = 0;
    std::int64_t kilotons = 0;

    friend bool operator==(MaterialRequirement const&, MaterialRequirement const&) = default;
};

// What TurnContext::manipulate answers: a refusal (empty when there was
// none) and whether the effects ran.
struct ManipulationOutcome {
    std::string refusal;
    bool done = false;
};

// One manipulation, built for one call and dropped after it.
class ManipulationPlan {
public:
    // `turn` is the running turn in movement mode (the effects need it), null
    // when planning.
    ManipulationPlan(Rules const& rules, GameState const& state, Order const& order, ManipulationMode mode,
                     TurnContext* turn) noexcept;

    // Empty when the manipulation may go ahead; fills the plan. The first
    // of the vehicles that can act is chosen.
    [[nodiscard]] std::string check(std::span<VehicleId const> vehicles);

    // The object of the kind (a star: a star or destroyed star) at the
    // plan's place that the acting empire sees: the order's own when it fits,
    // else the first in the system's list; kept as the target.
    ObjectId findTarget(std::uint8_t kind, bool withoutColony);
    // A colony (in the sector, when one is given) or a living vehicle in the
    // system (and sector) holds the ability, whoever owns it.
    [[nodiscard]] bool blockedBy(SystemId system, AbilityType ability, std::optional<Sector> sector) const;
    // The planets the system lists whose size is a constructed one.
    [[nodiscard]] std::int32_t constructedWorlds(SystemId system) const;

    Rules const& rules;
    GameState const& state;
    Order order;
    ManipulationMode mode;
    TurnContext* turn;
    // Planning for an order carried out at once (a turn-based game's live
    // turn): the movement left this turn counts, not the vehicle's speed.
    bool movementLeftCounts = false;

    ManipulationKind kind = ManipulationKind::CreatePlanet;  // valid once checked
    VehicleId actingVehicle;
    std::int32_t actingEntry = -1;  // in the acting vehicle's design
    std::int64_t abilityValue = 0;
    std::int32_t supplyCost = 0;
    EmpireId actingEmpire;
    Location location;
    std::string actingName;
    ObjectId target;
    std::vector<std::uint32_t> sectorTypes;     // Create Planet, Create Star
    PlanetSize const* constructedSize = nullptr;  // Construct Planet
    std::vector<MaterialRequirement> materials;  // Construct Planet
    SystemId targetSystem;                       // Open Warp Point
    bool gone = false;  // a Close Warp Point whose warp point has vanished

    // --- The effects (manipulation_carry_out.cpp), in movement mode only. ---
    // Changes the galaxy as a checked plan without the gone flag asks.
    void carryOut() const;
    // The acting empire's history entry, then one message per empire.
    void announce(std::string const& title, std::string const& subject, std::vector<EmpireId> const& empires) const;
    // The owners of the counted vehicles (never troops; mines when asked)
    // and of the colonies in the systems, by id; systems that are none are
    // passed over.
    [[nodiscard]] std::vector<EmpireId> witnesses(std::vector<SystemId> const& systems, bool includeMines) const;
    // The system's type text and abilities, and a system type record of that
    // physical type when the data set has one.
    void setSystemType(SystemId system, std::string const& type, std::vector<Ability> abilities) const;
    // A warp point leading nowhere yet; its id.
    ObjectId addWarpPoint(SystemId system, Sector sector, std::optional<std::uint32_t> sectorType) const;

private:
    std::string chooseVehicle(std::span<VehicleId const> vehicles);
    [[nodiscard]] bool hostilePresence() const;
    std::string checkKind();
    std::string checkOpenWarpPoint();
    std::string checkConstructPlanet();
    void constructPlanet() const;
};

// "By {vehicle} of the {empire title}.", the body of every manipulation
// message.
[[nodiscard]] std::string manipulationByline(GameState const& state, EmpireId empire,
                                             std::string const& vehicleName);
// The system's name and its next free planet numeral.
[[nodiscard]] std::string newPlanetName(GameState const& state, SystemId system);
// An ability record of the type with the number as its first value.
[[nodiscard]] Ability makeAbility(AbilityType type, std::int64_t value);
// The message reports a planet or star destroyed or a nebula or black hole
// made by the empire.
[[nodiscard]] bool isManipulationReportBy(GameState const& state, LogEntry const& message, EmpireId empire);

}  // namespace vastrel::game
