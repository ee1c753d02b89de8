#pragma once
// The state of one space battle: the empires that take part, every
// combatant as a Piece on a 72 by 63 square map, the battle's generators,
// its per-side modifiers, the round and control state and the BattleRecord
// it leaves in the game state. The set-up fills it; the round, fire,
// damage, landing, launch and result code read and change it through the
// members here. A Battle changes the GameState it points at only through
// those operations and never outlives the call that built it.

#include "game/abilities/ability_kinds.h"
#include "game/battle/defender_mark.h"
#include "game/battle/fire_plan.h"
#include "game/battle/piece_view.h"
#include "game/battle/piece.h"
#include "game/battle/target_candidates.h"
#include "game/battle/target_figures.h"
#include "game/battle/target_squares.h"
#include "game/battle/target_walk.h"
#include "game/battle/mount_damage.h"
#include "game/battle/weapon_damage_tables.h"
#include "game/combat/combat_settings.h"
#include "game/combat/design_tables.h"
#include "game/combat/strategies.h"
#include "game/model/battle_record.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/movement/combat_hooks.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/turn/battle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
struct Formation;
struct GameState;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::game::combat {

inline constexpr std::int32_t kMapWidth = 72;
inline constexpr std::int32_t kMapHeight = 63;
inline constexpr std::int32_t kMapCells = kMapWidth * kMapHeight;  // 4536
inline constexpr std::int32_t kLastColumn = kMapWidth - 1;  // 71
inline constexpr std::int32_t kLastRow = kMapHeight - 1;    // 62
inline constexpr std::int32_t kFreeCell = -1;
// One value per cell of the map, at y * 72 + x.
using CellMap = std::vector<std::int64_t>;

// Set-up choices the combat simulator's tactical battle imposes.
struct BattleOverrides {
    std::int32_t sensorInterference = 0;
    std::int32_t shieldDisruption = 0;
    std::vector<std::pair<EmpireId, std::int32_t>> strategies;  // empire, strategy number
};

enum class BattlePhase : std::uint8_t {
    Running = 0,
    AwaitingOrders = 1,
    Paused = 2,
    Over = 3,
};

// What the tactical battle keeps between its steps; the engine only holds it.
struct TacticalStep {
    std::int32_t side = -1;
    std::int32_t piece = -1;
    std::uint8_t done = 0;
};

// The square of findFreeSpot.
struct FreeSpot {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool found = false;
};

// Where a piece starts (placement).
struct PlacementZone {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t edge = 0;
    std::int32_t fixedX = -1;
    std::int32_t fixedY = -1;

    friend bool operator==(PlacementZone const&, PlacementZone const&) = default;
};

// d of placement: the side of the areas pieces start in, by piece count.
[[nodiscard]] constexpr std::int32_t placementAreaSize(std::size_t pieceCount) noexcept {
    return pieceCount < 21 ? 6 : pieceCount < 41 ? 12 : pieceCount < 61 ? 18 : 24;
}

// m of placement: how many areas deep the edge strips are.
[[nodiscard]] constexpr std::int32_t placementEdgeDepth(std::size_t pieceCount) noexcept {
    return pieceCount < 61 ? 1 : 2;
}

// Which of a planet's units a hit or a test means.
enum class PlanetUnits : std::uint8_t { Any, Platforms, Others };

struct MapPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(MapPoint const&, MapPoint const&) = default;
};

class Battle {
public:
    // Reads the combat settings once; every other member starts at its
    // initial value, the map all free.
    Battle(TurnContext& turn, Location location, Random& random);
    Battle(Battle const&) = delete;
    Battle& operator=(Battle const&) = delete;

    Rules const* rules;
    GameState* state;
    TurnContext* turn;
    Location location;
    Random* random;  // owned by the caller, outlives the battle
    CombatSettings settings;
    BattleRecord record;
    std::optional<BattleOverrides> overrides;
    BattleCheck check;
    std::vector<Piece> pieces;  // a piece's index never changes; the dead stay
    std::vector<std::uint8_t> acted;  // one per piece
    std::vector<EmpireId> sides;      // ascending ids
    std::vector<EmpireId> order;      // acting order: defenders, then attackers
    std::vector<EmpireId> defenders;
    // Cell (x, y) at y * 72 + x: kFreeCell or the index of the piece on it.
    std::vector<std::int32_t> grid;
    // A stamp for each row of the grid, given anew (by freshStamp) whenever
    // a cell of the row may have been written: every writer of the grid
    // calls gridRowsWritten. The range searches' kept answers, which outlive
    // a battle, tell by them that rows are as they were. A writer that does
    // not call it leaves kept answers standing for cells that are gone.
    std::array<std::uint64_t, kMapHeight> gridRowStamps{};
    void gridRowsWritten(std::int32_t first, std::int32_t last) noexcept;
    // A number no call has given before, of any battle of any thread (never 0).
    [[nodiscard]] static std::uint64_t freshStamp() noexcept;
    // By empire id: a place for each of the empire's strategies (one for the
    // defaults when it has none), each resolved at its first ask, as the
    // pieces of a battle mostly use one or two of an empire's many.
    std::vector<std::vector<std::optional<CombatStrategy>>> strategyCache;
    std::map<EmpireId, std::int32_t> troopsLanded;
    std::map<EmpireId, std::int32_t> combatModifiers;  // "Combat Modifier - System"
    std::map<EmpireId, std::int32_t> damageModifiers;  // "Damage Modifier - System"
    std::map<EmpireId, std::int32_t> shieldModifiers;  // "Shield Modifier - System"
    std::map<FleetId, std::int32_t> fleetExperience;
    std::map<FleetId, std::int32_t> fleetExperienceTenths;  // the tenths digit of fleetExperience
    std::vector<std::string> log;
    // Two generators per side: true for its drone groups, false for the rest.
    std::map<std::pair<EmpireId, bool>, Random> sideRandom;
    // The threat map of threatSide, laid by threatCells from threatLays;
    // read it through threatCells once a side's turn has begun.
    mutable std::vector<std::int64_t> threat;
    EmpireId threatSide;
    // What the map is laid from, taken from the pieces as they were when it
    // was made: a rectangle, or the rings about (x0, y0) with the values of
    // threatRings from ringsFrom on, by distance. Most sides' turns never
    // read their map, so only the first read lays it; nothing else writes
    // these.
    struct ThreatLay {
        std::int32_t x0 = 0;
        std::int32_t y0 = 0;
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        std::int64_t value = 0;
        std::uint32_t ringsFrom = 0;
        std::uint32_t rings = 0;  // 0: a rectangle of `value`
    };
    std::vector<ThreatLay> threatLays;
    std::vector<std::int64_t> threatRings;
    mutable bool threatLaid = true;
    // The threat map, laid first when it is not yet.
    CellMap& threatCells() const;
    // Given anew (by freshStamp) whenever the threat map is made (0 while it
    // is being made): the range searches'
    // kept answers, which outlive a battle, tell by it that the map is the
    // one they were kept over. Nothing else writes the map for longer than
    // a search, which puts it back as it was.
    std::uint64_t threatStamp = 0;
    // The least of each column of the threat map, worked out by the first
    // range search that asks for them (weapon_range.cpp) and forgotten
    // whenever the map is made.
    std::array<std::int64_t, kMapWidth> threatColumnLeast{};
    bool threatColumnLeastKnown = false;
    // Of the pieces alive when the threat map was made, the seekers and
    // those that are neither seekers nor obstacles; those from liveKindsOf
    // on were added since. A piece once dead stays dead, so these and the
    // added ones hold every piece alive of their kind (LivePieceWalk).
    std::vector<std::int32_t> liveSeekers;
    std::vector<std::int32_t> liveActors;
    std::size_t liveKindsOf = 0;
    // liveSeekers as (seekTarget, index), in that order, made with them; a
    // seeker's target is set once, at its launch. Read only while
    // liveSeekersByTargetOf is liveKindsOf and both lists are of one size.
    std::vector<std::pair<std::int32_t, std::int32_t>> liveSeekersByTarget;
    std::size_t liveSeekersByTargetOf = 0;
    // Damage planned against each piece: by all weapons, by seeking weapons.
    std::vector<std::pair<std::int64_t, std::int64_t>> targetLoad;
    // The pieces the last plan gave a seeking load: every other piece's is
    // 0, as a plan starts its candidates' at 0.
    std::vector<std::int32_t> seekingLoaded;
    // Targeting asks each design's full structure over and over; designs do
    // not change during a battle, so it is worked out once per design.
    mutable std::vector<std::int64_t> designStructures;
    [[nodiscard]] std::int64_t designStructureOf(std::int32_t design) const;
    // hitPointsLessDamage, the full structure alone for an undamaged vehicle
    // and a damaged one's working structure kept while its damage stays.
    [[nodiscard]] std::int64_t targetPointsLeft(std::int32_t piece) const;
    struct WorkingStructureMemo {
        std::int32_t design = -1;
        std::uint32_t damageStamp = 0;  // the piece's when worked out: `damage` is its list while they match
        ComponentDamage damage;  // the entries' damage it was worked out for
        std::int64_t structure = 0;
    };
    mutable std::vector<WorkingStructureMemo> workingStructures;  // by piece
    // A vehicle piece's working structure from its memo, worked out again
    // when its design or damage stamp moved on.
    [[nodiscard]] std::int64_t keptWorkingStructure(std::int32_t piece) const;
    // What every piece's every fire plan reads of a vehicle target beside
    // the attacker and its strategy: kept while the design, the entries'
    // damage, the damage carried and the set-up hit points stay those it
    // was worked out from. The percents left of the hit points and of the
    // structure are worked out when first asked for (-1 until then).
    struct TargetMemo {
        PieceKind kind = PieceKind::Obstacle;
        std::int32_t design = -1;
        ComponentDamage damage;
        UnitStacks stacks;  // a unit group's
        std::int64_t carried = 0;
        std::int64_t hitPoints = 0;
        std::int64_t pointsLeft = 0;
        std::int64_t structure = 0;
        std::int64_t percentOfHitPoints = -1;
        std::int64_t percentOfStructure = -1;
        std::uint32_t damageStamp = 0;  // the piece's when worked out: `damage` is its list while they match
    };
    mutable std::vector<TargetMemo> targetMemos;  // by piece
    // What a target with a memo (a unit group or a vehicle of a known
    // design) or a salvo of seekers adds to a candidate list under a
    // strategy that fires on it, whoever attacks: whether it is within the
    // damage limit, its type priority and every key but the distance ones
    // (left 0). Every attacker of every side asks the same of it until it is
    // hit, so it is kept with what it was worked out from: its memo (by its
    // serial) and the piece's other figures read. The memo's own key is held
    // here too, so one check of the piece against the entry answers for
    // both. A salvo's kind is the one its attacker's side sees.
    // The piece's figures are checked all together, those the strategy
    // does not read too: an entry worked out again for a figure it never
    // read is the same entry.
    struct alignas(64) StrategyTarget {
        // The damage stamp among them is the piece's when worked out:
        // `damage` is its list while they match.
        // Their kind is an obstacle's until worked out: no walk checks an
        // obstacle against its entry, so no piece a walk checks holds it.
        // What every walk reads of an entry that holds comes first, the
        // lists only a unit group or a refill reads after; an entry starts
        // a cache line, so those are two lines.
        TargetFigures figures;
        TargetKind targetKind = TargetKind::Ships;
        std::int32_t design = -1;
        TargetCandidate candidate;
        ComponentDamage damage;
        UnitStacks stacks;  // a unit group's
    };
    struct StrategyTargets {
        CombatStrategy strategy;
        std::vector<StrategyTarget> byPiece;
        std::size_t designCount = 0;  // the state's designs when the entries were filled
    };
    // A few strategies' lists, the last one used tried first.
    std::vector<StrategyTargets> strategyTargets;
    // The memo of a unit group or of a vehicle piece whose design is known,
    // brought up to date (a unit group's structure is left 0).
    [[nodiscard]] TargetMemo& targetMemoOf(std::int32_t piece) const;
    // Every plan checks every kept entry and memo of every target against
    // the piece, and comparing damage lists was most of that: each piece
    // carries a stamp instead, given anew from this clock by addPiece and
    // by every writer of a piece's vehicle.component_damage (the hits of
    // applyDamage, armor regeneration between rounds and at the write-back)
    // through damageWritten. A writer that does not call it leaves the
    // kept figures standing for a list that is gone.
    // (A battle writes far fewer than 2^32 lists.)
    std::uint32_t damageClock = 0;
    void damageWritten(std::int32_t piece) noexcept {
        pieces[static_cast<std::size_t>(piece)].damageStamp = ++damageClock;
    }
    // What a figure of a piece's vehicle was worked out from: the figures
    // kept below read the designs (which stay as they are through a battle)
    // and of the vehicle only these and what their memo adds.
    struct VehicleMemo {
        bool known = false;
        std::uint8_t status = 0;
        std::int32_t design = -1;
        EmpireId owner;
        ComponentDamage damage;
        UnitStacks stacks;
        // A piece's damage stamp `damage` is known to be the list of, 0 for
        // none: while it is the piece's, the lists need no comparing.
        std::uint32_t damageStamp = 0;

        [[nodiscard]] bool holds(Vehicle const& vehicle) const noexcept;
        void take(Vehicle const& vehicle);
        // The same, of the vehicle of a piece with the given damage stamp,
        // for figures that read of its own entries only those whose
        // component holds one of `reads`, and of those only whether they
        // work: a list that leaves each of them working or broken as the
        // kept one does gives the same figures, and is taken under this
        // stamp while the kept list stays as it was (most destroyed entries
        // hold none of the kinds a figure reads).
        [[nodiscard]] bool holdsStamped(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                        std::uint32_t stamp, AbilityKinds const& reads) noexcept {
            // Asked of every piece many times a round: mostly nothing moved,
            // and a vehicle piece has no unit stacks.
            if (stamp != 0 && stamp == damageStamp && known && status == vehicle.status && design == vehicle.design &&
                owner == vehicle.owner && stacks.empty() && vehicle.stacks.empty())
                return true;
            return holdsChanged(rules, state, vehicle, stamp, reads);
        }
        void takeStamped(Vehicle const& vehicle, std::uint32_t stamp);

    private:
        // holdsStamped where more than its first test is to be done.
        [[nodiscard]] bool holdsChanged(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                        std::uint32_t stamp, AbilityKinds const& reads) noexcept;
    };
    // The speed walks every working entry's abilities, and the threat map
    // asks it of every piece for every side turn.
    struct SpeedMemo {
        // The kinds the speed and the combat movement read.
        static AbilityKinds const kReads;
        VehicleMemo of;
        bool outOfSupply = false;
        std::int32_t speed = 0;
        // Its combat movement ability, asked with the speed every round.
        bool movementKnown = false;
        std::int64_t combatMovement = 0;
    };
    mutable std::vector<SpeedMemo> speeds;  // by piece
    // The threat map asks every hostile piece's speed, combat movement and
    // boarding attack for every side turn (threat_map.cpp).
    struct ThreatFigureMemo {
        // The speed's kinds and the boarding attack.
        static AbilityKinds const kReads;
        VehicleMemo of;
        bool outOfSupply = false;
        std::int32_t speed = 0;
        std::int64_t combatMovement = 0;
        std::int64_t boarding = 0;
    };
    mutable std::vector<ThreatFigureMemo> threatFigures;  // by piece
    // Whether a vehicle's shots use supplies: Rules::dependsOnSupply walks
    // its working entries' abilities, and every shot asks it.
    struct SupplyMemo {
        static constexpr AbilityKinds kReads{AbilityType::QuantumReactor};
        VehicleMemo of;
        bool depends = false;
    };
    mutable std::vector<SupplyMemo> supplyUse;  // by piece
    // Rules::dependsOnSupply of the piece's vehicle, kept while what it
    // reads stays the same (battle/fire_mount.cpp).
    [[nodiscard]] bool shotsUseSupply(std::int32_t piece) const;
    // The to-hit figures walk them too, for every piece every round.
    struct ToHitMemo {
        static constexpr AbilityKinds kReads{
            AbilityType::CombatToHitOffensePlus, AbilityType::CombatToHitOffenseMinus,
            AbilityType::CombatToHitDefensePlus, AbilityType::CombatToHitDefenseMinus,
            AbilityType::CombatBestExperience,   AbilityType::WeaponsAlwaysHit};
        VehicleMemo of;
        std::int32_t crew = 0;
        std::int32_t fleet = 0;
        std::int64_t offense = 0;
        std::int64_t defense = 0;
        // Its abilities of the best crew's experience and of always hitting.
        bool bestExperience = false;
        bool alwaysHits = false;
    };
    std::vector<ToHitMemo> toHits;  // by piece
    // A vehicle's multiplex tracking, which its combat figures ask every
    // round, kept while what it reads stays the same.
    struct TrackingMemo {
        static constexpr AbilityKinds kReads{AbilityType::MultiplexTracking};
        VehicleMemo of;
        std::int64_t tracking = 0;
    };
    std::vector<TrackingMemo> trackings;  // by piece
    std::int32_t currentShooter = -1;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::int32_t> unitPieces;
    std::map<std::pair<std::int32_t, std::int32_t>, VehicleId> unitVehicles;
    std::int32_t round = 1;
    std::int32_t maxSatellites = 100;
    std::int64_t maxMines = 100;
    std::int32_t sensorInterference = 0;
    std::int32_t shieldDisruption = 0;  // taken from every shield
    BattlePhase phase = BattlePhase::Running;
    std::uint8_t roundStarted = 0;
    std::int64_t actorIndex = 0;
    EmpireId currentActor;
    std::vector<EmpireId> controlled;  // sides a person commands
    std::optional<std::vector<EmpireId>> savedControlled;
    std::uint8_t autoPlay = 0;
    std::uint8_t noneControlled = 1;
    std::vector<TacticalOrder>* orderLog = nullptr;
    std::uint8_t scriptsMayControl = 1;
    std::vector<EmpireId> scriptControlled;
    std::vector<TacticalStep> steps;
    // Hits read each design's figures from tables made once per battle.
    DesignTableScope designTables{*rules};

    // --- Set-up (battle/setup.cpp, piece_builders.cpp, weapon_mounts.cpp). ---
    // False, with nothing changed, when the location names no system or no
    // battle breaks out there.
    bool setUp();
    // Each appends its piece without a serial or record entry; set-up adds
    // them again through addPiece once they are placed. The index of the
    // new piece.
    std::int32_t addVehiclePiece(VehicleId vehicle);
    std::int32_t addPlanetPiece(ObjectId planet);
    std::int32_t addObstaclePiece(ObjectId object);
    // Rebuilds the mounts of a vehicle or unit group piece.
    void buildWeaponMounts(std::int32_t piece);
    // The mounts of a planet: its weapon platforms in cargo.
    void buildPlanetWeapons(std::int32_t piece);

    // --- Targeting (battle/targeting.cpp, target_sort.cpp). ---
    [[nodiscard]] CombatStrategy const& strategyInForce(std::int32_t piece);
    [[nodiscard]] MovementStrategy movementInForce(std::int32_t piece);
    [[nodiscard]] bool canUseMovement(std::int32_t piece, MovementStrategy strategy) const;
    // The side has a troop carrier on the map that follows Drop Troops.
    [[nodiscard]] bool sidePlansLanding(EmpireId side);
    // 0 when the squares overlap, 1 when they touch.
    [[nodiscard]] std::int32_t gapDistance(std::int32_t a, std::int32_t b) const noexcept;
    [[nodiscard]] std::int32_t cornerDistance(std::int32_t a, std::int32_t b) const noexcept;
    [[nodiscard]] MapPoint aimSquare(std::int32_t piece) const noexcept;
    [[nodiscard]] bool areEnemies(std::int32_t a, std::int32_t b) const noexcept;
    // The enemies the piece may attack under the strategy, best first.
    // maxGap below 0: any distance; mask 0: any kind.
    [[nodiscard]] std::vector<std::int32_t> targetCandidates(std::int32_t piece, CombatStrategy const& strategy,
                                                             std::int32_t maxGap, TargetKinds mask);
    // The same list, put in order only as far as it is read.
    [[nodiscard]] OrderedCandidates orderedTargets(std::int32_t piece, CombatStrategy const& strategy,
                                                   std::int32_t maxGap, TargetKinds mask);

    // --- Fire (battle/fire_plan.cpp, fire_weapons.cpp). ---
    [[nodiscard]] std::vector<MountRef> mountsOf(std::int32_t piece) const;
    FirePlan planFire(std::int32_t piece, bool inRangeOnly, bool keepLoads);
    void fireWeapons(std::int32_t piece);
    [[nodiscard]] bool mountReady(std::int32_t piece, MountRef const& mount) const;
    [[nodiscard]] bool inFiringRange(std::int32_t piece, WeaponMount const& weapon, std::int32_t target) const;
    [[nodiscard]] bool damageTypeActsOn(DamageType type, std::int32_t target, std::int32_t shooter) const;
    [[nodiscard]] bool isOverkilled(std::int32_t piece, std::int64_t planned) const;
    [[nodiscard]] std::int32_t toHitChance(std::int32_t shooter, WeaponMount const& weapon, std::int32_t target) const;
    // One firing of one instance of the piece's `weapons` entry at the
    // target (battle/fire_mount.cpp): shots, supplies, reload, to-hit rolls
    // and the hit, or seekers for a seeking weapon.
    void fireMount(std::int32_t piece, std::size_t weapon, std::int32_t mount, std::int32_t target);

    // --- Moves on the map (battle/grid_moves.cpp). ---
    // Puts the piece's top-left cell at (x, y), turning it to face the way
    // it went; the caller has made sure the square may be taken.
    void movePiece(std::int32_t piece, std::int32_t x, std::int32_t y);
    // One step of a move: the move, a movement point, the point defense it sets off.
    void stepPiece(std::int32_t piece, std::int32_t x, std::int32_t y);
    // Follows the path until a step cannot be taken.
    void moveAlong(std::int32_t piece, std::vector<MapPoint> const& path);
    // At most the piece's movement left of cells toward (x, y), side-stepping
    // what stands in the way.
    [[nodiscard]] std::vector<MapPoint> straightPath(std::int32_t piece, std::int32_t x, std::int32_t y) const;

    // --- Damage and destruction (battle/damage.cpp, destruction.cpp). ---
    // Records a Hit event, applies the damage and completes the event.
    void applyHit(std::int32_t shooter, std::int32_t target, DamageType type, std::int64_t amount,
                  std::int32_t component);
    // Every harm done to a piece goes through here; source may be -1.
    void applyDamage(std::int32_t source, std::int32_t target, DamageType type, std::int64_t amount);
    void damageUnitGroup(std::int32_t source, std::int32_t target, DamageType type, std::int64_t amount);
    void damageSeeker(std::int32_t source, std::int32_t target, DamageType type, std::int64_t amount);
    void pushOrPull(std::int32_t target, std::int32_t source, std::int64_t squares, bool push);
    void displaceRandomly(std::int32_t target);
    // Takes the piece out as destroyed; destroyer may be -1.
    void destroyPiece(std::int32_t target, std::int32_t destroyer);
    // Takes out the seekers aimed at the piece, and those aimed at them, in
    // list order at every level: found by salvosAimedAt, the walk of the
    // live list being the plain answer.
    void removeSeekersAimedAt(std::int32_t piece);
    void removeSeekersAimedAtByWalk(std::int32_t piece);
    void dissolveGroup(std::int32_t leader);
    // Crew experience in tenths, and now and then one tenth for the fleet.
    // The to-hit figures brought up to date are those the experience can
    // move: the piece's, its fleet's members' when the fleet's whole percent
    // rose, and those of the side's vehicles that take the side's best crew
    // (or whose to-hit memo is not yet known). Refreshing every vehicle of
    // the side is the plain answer.
    void gainExperience(std::int32_t piece, std::int32_t tenths);
    void gainExperienceRefreshingSide(std::int32_t piece, std::int32_t tenths);
    void gainExperience(std::int32_t piece, std::int32_t tenths, bool wholeSide);
    void creditKill(std::int32_t killer, std::int64_t tonnage);
    void addSummaryLine(std::string const& text);
    // Appends an event of the current round at the piece's cell.
    BattleRecord::Event& addEvent(std::uint8_t kind, std::int32_t piece, std::int32_t other, std::int32_t amount,
                                  std::int32_t component);

    // --- Planets hit (battle/planet_damage.cpp); changes of side
    // (battle/captures.cpp). ---
    // The planet branch of applyDamage: shields, weapon platforms, other
    // units, then people and, now and then, facilities.
    void damagePlanet(std::int32_t source, std::int32_t target, DamageType type, std::int64_t amount);
    // A colony whose last people die becomes an ownerless obstacle that
    // keeps its cells.
    void killPopulation(std::int32_t source, std::int32_t planet, std::int64_t amount);
    [[nodiscard]] bool planetHasUnits(std::int32_t planet, PlanetUnits which) const;
    void damagePlanetUnits(std::int32_t planet, DamageType type, std::int64_t amount, PlanetUnits which);
    // Knocks out facilities until no more stay intact than the hit points
    // left would keep.
    void destroyFacilities(std::int32_t planet);
    // The planet's cargo cut to the colony's capacity, worked on a copy of
    // the colony; the game state's colony is not changed.
    void fitPlanetCargo(std::int32_t planet);
    [[nodiscard]] std::int32_t countIntactFacilities(std::int32_t planet) const;
    // Only when the caller has decided that the piece changes sides.
    void capturePiece(std::int32_t target, std::int32_t captor, bool byBoarding);
    void convertPlanet(std::int32_t target, std::int32_t source);

    // --- Movement in combat and formations (battle/combat_movement.cpp). ---
    // Square by square toward (x, y) while movement is left; a taken square
    // is side-stepped by the lowest bit of up to four draws.
    void moveToward(std::int32_t piece, std::int32_t x, std::int32_t y);
    void followFormation(std::int32_t piece, bool record);
    [[nodiscard]] bool leavesFormation(std::int32_t piece);
    // The formation steps that open a piece's action: a member that leaves
    // or a leader that leaves gives up its place; a member that stays
    // follows, fires and ends its action (true).
    bool actInFormation(std::int32_t piece);
    // After the leader moved: its members that have not acted and would
    // not leave follow at once.
    void followLeader(std::int32_t leader);
    void dissolveFormation(std::int32_t leader);
    [[nodiscard]] bool isBoxedIn(std::int32_t piece) const;
    void recordMoveOrder(std::int32_t piece, std::int32_t x, std::int32_t y);

    // --- Seekers, fighters, drones and launches (battle/seeker_flight.cpp,
    // launches.cpp, launch_units.cpp, drone_target.cpp). ---
    void moveSeekers(EmpireId side);
    // Fighters and drones put out under the strategy in force; the number
    // of units launched.
    std::int32_t launchFromPiece(std::int32_t piece);
    // Whether the piece has fighters or drones aboard that it could put
    // out: without, launchFromPiece gives 0 and changes nothing.
    [[nodiscard]] bool hasUnitsToLaunch(std::int32_t piece) const;
    // 0 fighters, 1 satellites, 2 drones, 3 mines; -1 for other designs.
    [[nodiscard]] std::int32_t launchSlotOfDesign(std::int32_t design) const;
    [[nodiscard]] std::int64_t satellitesInBattle(EmpireId side) const;
    [[nodiscard]] std::int64_t minesInSector(EmpireId side) const;
    [[nodiscard]] bool droneMayAttack(std::int32_t group, std::int32_t piece) const;
    [[nodiscard]] std::int64_t droneWarheadDamage(std::int32_t group) const;
    // A new unit group beside the launcher and its game-state vehicle; -1,
    // with nothing made, when no free cell is found. The caller takes the
    // units out of the launcher's cargo.
    std::int32_t launchUnits(std::int32_t launcher, std::int32_t design, std::int32_t count);
    void addToGroup(std::int32_t group, std::int32_t design, std::int32_t count);
    void recordLaunchOrder(std::int32_t launcher, std::int32_t design, std::int32_t count);

    // --- Shots and point defense (battle/fire_mount.cpp, point_defense.cpp). ---
    void launchSeeker(std::int32_t launcher, WeaponMount const& weapon, std::int32_t target, std::int32_t count);
    // The salvo a launch joins: the first seeker alive, in list order, of
    // the owner, aimed at the target, of the weapon component, on the cell;
    // -1 for none. Found among the seekers by the piece they were launched
    // at (a seeker's target is set once, at its launch): those of pieces
    // below salvosAimedAtOf, the ones put in since taken on at use and the
    // ones taken out dropped when met. The walk is the plain answer.
    struct AimedSeeker {
        std::int32_t piece = -1;
        std::int32_t serial = 0;
    };
    std::vector<std::vector<AimedSeeker>> salvosAimedAt;
    std::size_t salvosAimedAtOf = 0;
    // salvosAimedAt with the pieces put in since taken on, or emptied for
    // pieces put in again.
    void listSalvosAimedAt();
    [[nodiscard]] std::int32_t joinableSalvo(EmpireId owner, std::int32_t target, std::int32_t component,
                                             std::int32_t x, std::int32_t y);
    [[nodiscard]] std::int32_t joinableSalvoByWalk(EmpireId owner, std::int32_t target, std::int32_t component,
                                                   std::int32_t x, std::int32_t y);
    // What makeWeaponMount reads of a weapon component's texts, by component
    // index, with the component it was read from: every piece set up makes a
    // mount per weapon entry, and the texts are the same for each.
    struct ComponentFigures {
        Component const* of = nullptr;
        DamageType damageType = DamageType::Normal;
        TargetKinds targets = 0;
    };
    mutable std::vector<ComponentFigures> componentFigures;
    // The damage by range of every entry a mount was built of, by the place
    // the mounts keep.
    mutable std::vector<MountDamage> mountDamages;
    void pointDefenseReactions(std::int32_t piece);
    void firePointDefense(std::int32_t shooter, std::int32_t target);
    // The pieces with a point-defense weapon, in list order: every step of a
    // seeker or fighter asks each of them, and most pieces have none. Made
    // again after weapons are built or pieces added; a piece whose weapons
    // are gone since only fires no shot.
    std::vector<std::int32_t> pointDefenders;
    std::size_t pointDefendersOf = 0;  // the piece count they were listed of
    bool pointDefendersStale = true;
    [[nodiscard]] bool pointDefendersCurrent() const noexcept {
        return !pointDefendersStale && pointDefendersOf == pieces.size();
    }
    void listPointDefenders();
    // The pieces not taken out when last looked at, in list order (in
    // battle.cpp): point defense, salvo merging, new pieces and the walks
    // of threat_map.h go over them, since most pieces of a long battle are
    // spent seekers. A piece taken out
    // never comes back, so every piece alive is among them; they are listed
    // again each round and when pieces were put back from the start, and
    // pieces added since are taken on at use.
    std::vector<std::int32_t> livePieces;
    std::size_t livePiecesOf = 0;  // the piece count they were listed of
    bool livePiecesStale = true;
    std::uint32_t liveListings = 0;  // the times the list was made afresh
    // The squares of livePieces, in its order, for the in-range walk of
    // orderedTargets (kept true as target_squares.h tells).
    TargetSquares targetSquares;
    // The places of livePieces each side's walk with no range limit looks
    // at, by the salvos left alone, and their squares for the walks with
    // one (kept true as target_walk.h tells).
    std::vector<TargetWalk> targetWalks;
    [[nodiscard]] TargetWalk& targetWalkOf(EmpireId side, SalvosLeft salvosLeft);
    // The seekers and unit groups of livePieces, in its order (those taken
    // out may have left it, as they leave at the end of a side's flight),
    // and the target kinds its other pieces had when listed: a walk for
    // kinds none of those has may pass over these alone (a piece keeps its
    // kind and type, but for a planet left an obstacle, which is no target).
    std::vector<std::int32_t> liveSmallPieces;
    TargetKinds liveLargeKinds = 0;
    // livePieces brought up to date: listed again when stale, else
    // pieces added since appended. Every plan asks first, and mostly
    // nothing has changed: that is answered here, the rest by
    // takeOnLivePieces.
    void listLivePieces() {
        if (livePiecesStale || livePiecesOf != pieces.size()) takeOnLivePieces();
    }
    void takeOnLivePieces();
    // Given anew by every writer of the owner of a piece already put in
    // (captures, conversions, landings, a colony wiped out): the kept
    // crowds below tell by it that no piece has come over to their side.
    std::uint64_t ownersWritten = 0;
    // Given anew by every writer of the target of a salvo already put in
    // (a salvo is given its target at launch, before it is put in, and
    // keeps it): the kept target walks tell by it that no salvo has turned
    // on another side.
    std::uint64_t salvoTargetsWritten = 0;
    // How many of a side's live pieces have their cell (x, y) at each cell
    // of the map, asked by the deadly range search of most moves of a large
    // battle (battle/side_crowd.cpp). Kept with the pieces counted and the
    // cell each was counted at, and brought up to date at each ask from
    // those alone: a piece that died, left the side or moved is taken off
    // or moved, and pieces put in since are taken on. A piece that joins
    // the side gives a new ownersWritten, and the crowd is counted afresh.
    struct SideCrowd {
        EmpireId side;
        std::vector<std::int32_t> cells;  // by cell, y * 72 + x
        struct Counted {
            std::int32_t piece = 0;
            std::int32_t cell = -1;  // -1: off the map
        };
        std::vector<Counted> counted;  // in piece order
        std::size_t countedOf = 0;     // the pieces looked at
        std::uint64_t ownersOf = 0;    // ownersWritten when counted afresh
        bool known = false;
    };
    mutable std::vector<SideCrowd> sideCrowds;
    // What safeSquare counts on each cell for a mover of the side: every
    // piece alive on the map by its owner's step (hostile, own or none),
    // kept from ask to ask (battle/safe_square.cpp). Between two asks few
    // pieces change: only movePiece moves a placed piece, and it records a
    // Move event; every taking out of a piece records an event naming it (a
    // kill or a salvo spent: 4; a unit group recovered whole: 10); a piece
    // that changes owner gives a new ownersWritten; pieces are only added at
    // the end. So the pieces those events name, and those put in since, are
    // counted again, and the rest stay; the owners' steps are asked again at
    // each ask, and should any have changed the crowds are counted afresh.
    struct SafeCrowds {
        EmpireId side;
        struct Counted {
            std::uint32_t spot = 0;
            std::uint64_t step = 0;  // 0: not counted
            friend bool operator==(Counted const&, Counted const&) = default;
        };
        std::vector<std::uint64_t> crowdsAt;  // by spot
        std::vector<std::uint32_t> spots;     // those whose crowd is not 0, in no order
        std::vector<std::uint32_t> placeOf;   // by spot: its place among them
        std::vector<Counted> counted;         // by piece
        std::vector<std::uint32_t> recounted;  // by piece: the refresh that last counted it again
        std::uint32_t refreshes = 0;
        std::vector<std::pair<EmpireId, std::uint64_t>> steps;  // of the owners asked
        std::size_t piecesOf = 0;    // the pieces counted
        std::size_t eventsRead = 0;  // the events looked at
        std::uint64_t ownersOf = 0;  // ownersWritten when counted afresh
        bool known = false;
    };
    mutable std::vector<SafeCrowds> safeCrowds;
    // The side's crowd brought up to date; crowdByWalk counts it over the
    // live pieces, the plain answer.
    [[nodiscard]] std::vector<std::int32_t> const& sideCrowd(EmpireId side) const;
    [[nodiscard]] std::vector<std::int32_t> crowdByWalk(EmpireId side) const;
    // The highest serial addPiece gave since the list was empty, and the
    // piece count it is of (found again when pieces came in another way).
    std::int32_t highestSerial = -1;
    std::size_t highestSerialOf = 0;
    // Every step of a seeker or fighter asks all pieces with point defense,
    // and few reach it: by blocks of 8 by 8 cells, the places in
    // pointDefenders of those whose reach touches the block. Kept with the
    // piece, square and reach of each they were made of, and used only while
    // every one of those is still what it was.
    using DefenderMark = combat::DefenderMark;
    std::vector<DefenderMark> defenderMarks;
    std::vector<std::vector<std::int32_t>> defenderBlocks;
    // While a side's seekers fly, only their own steps, strikes and
    // removals and the shots at them come between two steps: the blocks
    // once found to hold are taken to hold until a strike, a removal or a
    // shot that recorded an event (battle/seeker_flight.cpp).
    bool seekersInFlight = false;
    // Likewise between two steps of one walk toward a square, for a mover
    // that is no point defender itself (battle/combat_movement.cpp).
    std::int32_t walkingPiece = -1;
    bool defenderBlocksChecked = false;
    [[nodiscard]] bool defenderBlocksHold() const noexcept;
    void mapDefenderBlocks();
    // The blocks brought up to date: made again when the list was, else only
    // the places of defenders whose square or reach changed are moved.
    void refreshDefenderBlocks();
    // Every step of a walking ship asks its point defense of every piece
    // alive, and few are near. Only movePiece changes a piece's square once
    // placed, and it records a Move event: the pieces alive by the 8 by 8
    // block of their corner are kept, each moved as its Move events are
    // read, the pieces added since taken on at use.
    struct PassingBlocks {
        std::size_t piecesOf = 0;   // the pieces taken on
        std::size_t eventsRead = 0;
        std::int32_t largest = 0;   // the largest square ever put in a block
        std::vector<std::vector<std::int32_t>> blocks;
        std::vector<std::int32_t> elsewhere;  // corner off the map, or no square
        std::vector<std::int32_t> slotOf;     // by piece: its block, or below 0
    };
    PassingBlocks passingBlocks;
    // The blocks brought up to date with the events and pieces since.
    void refreshPassingBlocks();
    // The count of events when every defender mark was last found to be its
    // piece's: a reaction takes them to hold while no point defender's Move
    // event came since (the reach and square change only with the list).
    std::size_t defenderMarksRead = 0;
    [[nodiscard]] bool defenderMarksUnmoved() noexcept;

    // --- Landings, boarding and ramming (battle/landing.cpp, boarding.cpp, ramming.cpp). ---
    // The enemy planet whose square touches or overlaps the piece's, the
    // last in piece order; -1 when none.
    [[nodiscard]] std::int32_t adjacentEnemyPlanet(std::int32_t piece) const noexcept;
    // Lands every troop the piece carries on the adjacent enemy planet and
    // fights the ground combat there at once; nothing when it cannot land.
    void landTroops(std::int32_t lander);
    // Silent when the attempt is not possible.
    void board(std::int32_t boarder, std::int32_t target);
    // The caller has decided that the rammer may ram.
    void ram(std::int32_t rammer, std::int32_t target);

    // --- Computer tactics (battle/tactics.cpp, safe_square.cpp, weapon_range.cpp). ---
    // The square within reach farthest from hostile pieces and nearest its
    // own; every other choice falls back to it.
    [[nodiscard]] MapPoint safeSquare(std::int32_t piece) const;
    [[nodiscard]] std::int32_t landingTarget(std::int32_t piece) const;
    [[nodiscard]] std::int32_t boardingTarget(std::int32_t piece) const;
    [[nodiscard]] std::int32_t ramTarget(std::int32_t piece) const;
    // Where to fight from under one of the four weapon ranges; x -1 when
    // there is no such square. Rebuilds the threat map when it is another side's.
    MapPoint weaponRangeSquare(std::int32_t piece, MovementStrategy strategy, std::int32_t primary,
                               std::int32_t last, FirePlan const& plan);
    [[nodiscard]] CellMap dangerMap(std::int32_t piece) const;
    [[nodiscard]] CellMap fireMap(std::int32_t piece, FirePlan const& plan) const;
    // The maps those searches fill, kept from one search to the next: a
    // fire map touches a few hundred cells of the 4,536, so each search
    // clears only what the one before it wrote.
    struct RangeMaps {
        struct Written {  // bounds inclusive; empty when x1 < x0
            std::int32_t x0 = kMapWidth;
            std::int32_t x1 = -1;
            std::int32_t y0 = kMapHeight;
            std::int32_t y1 = -1;
        };
        CellMap pointDefense;
        CellMap others;
        CellMap danger;
        Written pointDefenseWritten;
        Written othersWritten;
    };
    mutable RangeMaps rangeMaps;
    // Every threat map and fire map reads the weapons' damage by range.
    mutable WeaponDamageTables weaponDamageTables;

    // --- A side's turn and the round loop (battle/piece_actions.cpp, round_loop.cpp). ---
    // The start of every side's turn, however it is played: its threat map,
    // then its drones and its seekers in flight, which nobody orders.
    void prepareSideTurn(EmpireId side);
    // prepareSideTurn, then every piece acts under the built-in tactics.
    void playSideTurn(EmpireId side);
    void actDrones(EmpireId side);
    void actInOrder(EmpireId side);
    void actPiece(std::int32_t piece);
    void runPieceAction(std::int32_t piece);
    // No two sides at war both have a piece on the map.
    [[nodiscard]] bool hostilitiesOver() const;
    // Plays sides' turns until the phase leaves Running, or one turn with oneStep.
    void run(bool oneStep);
    void beginRound();
    // Every piece in play of the side has no movement left and has acted:
    // a turn played by orders is over for all its pieces, moved or not.
    void spendSide(EmpireId side);
    // Closes the turn of the side at actorIndex; the one end of a side's
    // turn, whether the side was played by the built-in tactics, by a
    // script or by orders at the window (those spend the side first).
    void endSideTurn();
    void setControl(std::vector<EmpireId> sidesControlled, std::optional<std::vector<EmpireId>> saved);
    // The side phases the tactical battle drives (battle/side_phases.cpp):
    // opening a commanded side's turn for its orders, and a script playing a side.
    void beginWindowPhase();
    bool scriptPlaysPhase(EmpireId side);
    // What script players are shown: rebuilt before each of their phases.
    std::vector<PieceView> scriptViews;
    // The launches and recoveries of tactical orders (battle/tactical_launches.cpp):
    // the checks of Launch and LaunchFighters, and of Recover, each a refusal
    // or empty; the launch or recovery itself once its check passed.
    [[nodiscard]] std::string checkLaunch(TacticalOrder const& order) const;
    void launchUnits(TacticalOrder const& order);
    [[nodiscard]] std::string checkRecover(TacticalOrder const& order) const;
    void recoverUnits(TacticalOrder const& order);
    // The free cargo room of a ship or of a colony's planet; 0 for the rest.
    [[nodiscard]] std::uint64_t roomAboard(std::int32_t piece) const;

    // --- Tactical orders (battle/tactical_checks.cpp, tactical_orders.cpp,
    // tactical_replay.cpp). Each check answers a refusal, empty when the
    // order is accepted, and changes nothing. ---
    [[nodiscard]] std::string checkOrder(TacticalOrder const& order) const;
    // Carries out an order that passed the check; a kind above 16 does nothing.
    void applyOrder(TacticalOrder const& order);
    // checkOrder, then applyOrder and, when play runs again, run(false).
    std::string giveOrder(TacticalOrder const& order);
    // The checks on the acting piece most kinds share.
    [[nodiscard]] std::string checkPiece(TacticalOrder const& order, bool moving) const;
    // One weapon of the piece at the target; instance -1: any instance.
    [[nodiscard]] std::string checkFire(std::int32_t piece, std::int32_t weapon, std::int32_t instance,
                                        std::int32_t target) const;
    void setGroup(std::int32_t piece, std::int32_t group, bool leader, std::int32_t formation);
    void clearGroup(std::int32_t piece);
    // Launch, LaunchFighters and Recover (battle/tactical_launches.cpp).
    [[nodiscard]] std::string checkLaunchOrder(TacticalOrder const& order) const;
    void applyLaunchOrder(TacticalOrder const& order);
    // Plays the battle to its end giving the orders in turn (a refused one is
    // dropped); a window phase with no orders left resolves the combat.
    BattlePhase playToEnd(std::span<TacticalOrder const> orders);
    // One view per piece, in piece order (battle/piece_views.cpp).
    void buildViews(std::vector<PieceView>& views) const;

    // --- Recorded orders (battle/order_recording.cpp). ---
    [[nodiscard]] bool recordsOrdersFor(std::int32_t piece) const noexcept;
    void recordOrder(TacticalOrder order);
    // An order of the kind for the piece as the engine writes it: the
    // piece's owner, nothing else that does not apply, alone for a move.
    [[nodiscard]] TacticalOrder recordedOrder(std::uint8_t kind, std::int32_t piece) const;

    // --- Pieces and the map. ---
    // Appends the piece and its record entry with the next serial; drone
    // groups aimed at a dead piece whose serial it takes follow it. The map
    // is not touched.
    std::int32_t addPiece(Piece piece);
    void markOnGrid(std::int32_t piece);
    // Like markOnGrid, but leaves cells that another piece covers to it.
    void markFreeCellsOnGrid(std::int32_t piece);
    void clearFromGrid(std::int32_t piece);
    // The cell's content; kFreeCell for a cell outside the map.
    [[nodiscard]] std::int32_t cellAt(std::int32_t x, std::int32_t y) const noexcept;
    [[nodiscard]] bool squareFree(std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t own) const noexcept;
    [[nodiscard]] bool cellFree(std::int32_t x, std::int32_t y, std::int32_t own) const noexcept;
    // The start when free; else up to 10 random steps of the piece's size,
    // then rings around the start; else the walk's last square, not found.
    FreeSpot findFreeSpot(std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t own);

    // --- Figures of pieces. ---
    void planetShields(std::int32_t piece, bool refill);
    [[nodiscard]] std::int64_t planetHitPoints(Piece const& piece) const;
    [[nodiscard]] std::int64_t groupHitPoints(Piece const& piece) const;
    void refreshTargetingFlags(std::int32_t piece);
    void startRoundMovement(std::int32_t piece);
    [[nodiscard]] std::int32_t combatSpeedOf(std::int32_t piece) const;
    // Rules::vehicleSpeed of the piece's vehicle, kept while what it reads
    // stays the same.
    [[nodiscard]] std::int32_t vehicleSpeedOf(std::int32_t piece) const;
    // The empire's strategy of that number, its first for a number it lacks;
    // the defaults for an empire the state lacks.
    [[nodiscard]] CombatStrategy const& strategyFor(EmpireId empire, std::int32_t number);
    [[nodiscard]] std::int32_t strategyIndexOf(std::int32_t piece) const noexcept;
    [[nodiscard]] std::int32_t leaderOf(std::int32_t piece) const noexcept;
    [[nodiscard]] Formation const* formationOf(std::int32_t piece) const noexcept;
    [[nodiscard]] bool computerDecides(EmpireId empire) const noexcept;
    [[nodiscard]] bool isControlled(EmpireId empire) const noexcept;
    // -1 when the piece's vehicle names no design.
    [[nodiscard]] std::int32_t hullOf(std::int32_t piece) const noexcept;
    [[nodiscard]] std::int64_t boardingStrength(std::int32_t piece) const;
    // Written here: nearly every step of every act asks it, of pieces one
    // after another.
    [[nodiscard]] bool isOnMap(std::int32_t piece) const noexcept {
        Piece const& at = pieces[static_cast<std::size_t>(piece)];
        return at.alive != 0 && at.kind != PieceKind::Obstacle;
    }
    [[nodiscard]] std::int32_t bestCrewExperience(EmpireId empire) const noexcept;
    [[nodiscard]] std::int32_t fleetExperienceOf(std::int32_t piece) const noexcept;
    [[nodiscard]] Vehicle vehicleWithStacks(std::int32_t piece) const;
    void syncStacks(std::int32_t piece);
    [[nodiscard]] std::int32_t shieldModifierOf(EmpireId empire) const noexcept;
    // A drone group's target: its Attack order's, else the best of its fire
    // plan not yet covered that it may ram (battle/drone_target.cpp).
    void chooseDroneTarget(std::int32_t piece);

    // --- Combat figures (battle/combat_figures.cpp, round_upkeep.cpp). ---
    void refreshCombatFigures(std::int32_t piece);
    void updateToHitModifiers(std::int32_t piece);
    void refreshAfterChange(std::int32_t piece);
    void endOfRoundUpkeep();
    // Rules::refreshShields of a vehicle piece, never raising its shields:
    // its maximum and kind are kept with what they were worked out from
    // (its entries by the piece's damage stamp, its design and status,
    // whether it is powered, the side's bonus and the disruption), since
    // between rounds and after every hit mostly none of it has changed. The
    // rules asked afresh are the plain answer.
    void refreshVehicleShields(std::int32_t piece);
    void refreshVehicleShieldsAfresh(std::int32_t piece);
    struct ShieldMemo {
        std::uint32_t damageStamp = 0;  // 0: nothing kept
        std::int32_t design = -1;
        std::uint8_t status = 0;
        bool powered = false;
        std::int32_t bonus = 0;
        std::int32_t penalty = 0;
        std::int32_t maximum = 0;
        std::uint8_t kind = 0;
    };
    std::vector<ShieldMemo> shieldMemos;  // by piece
    // What a planet's shields and to-hit figures read of its facilities and
    // of the designs of its units, which every hit on it asks again: kept
    // with the facilities and the designs of the stacks with units, in
    // order, and worked out again when either is not the one kept (the
    // designs and the data set stay as they are through a battle). The room
    // for its cargo is kept likewise with what it reads of the colony the
    // planet holds: the planet, its holder, facilities and people's races.
    struct PlanetFigureMemo {
        bool known = false;
        std::vector<std::int32_t> facilities;
        std::vector<std::int32_t> unitDesigns;
        std::int64_t offensePlus = 0;
        std::int64_t offenseMinus = 0;
        bool alwaysHits = false;
        std::int64_t normalShields = 0;
        std::int64_t phasedShields = 0;
        std::int64_t planetShields = 0;

        bool roomKnown = false;
        ObjectId roomPlanet;
        EmpireId roomOwner;
        std::vector<std::int32_t> roomFacilities;
        std::vector<EmpireId> roomRaces;
        std::int64_t room = 0;
        Cargo lost;  // the units lost, as the room counts them
    };
    std::vector<PlanetFigureMemo> planetFigures;  // by piece
    // The memo of a planet piece, brought up to date.
    [[nodiscard]] PlanetFigureMemo const& planetFiguresOf(std::int32_t piece);
    // Every plan asks it of every mount; a vehicle's mount that knows its
    // entry's structure answers here (Rules::componentWorks, written out:
    // an entry beyond the damage list works), any other in usableMountsOf.
    [[nodiscard]] std::int32_t usableMounts(std::int32_t piece, WeaponMount const& weapon) const {
        Piece const& of = pieces.at(static_cast<std::size_t>(piece));
        if (of.kind == PieceKind::Vehicle && weapon.structure >= 0 && weapon.entryIndex >= 0) {
            auto const entry = static_cast<std::size_t>(weapon.entryIndex);
            ComponentDamage const& damage = of.vehicle.component_damage;
            return entry >= damage.size() || damage[entry] < weapon.structure ? 1 : 0;
        }
        return usableMountsOf(of, piece, weapon);
    }
    [[nodiscard]] std::int32_t usableMountsOf(Piece const& of, std::int32_t piece, WeaponMount const& weapon) const;
    [[nodiscard]] std::int32_t fighterShots(std::int32_t piece, WeaponMount const& weapon) const;
    [[nodiscard]] bool hasSupplyToFight(std::int32_t piece) const;
    [[nodiscard]] std::int64_t pieceStrength(std::int32_t piece) const;
    [[nodiscard]] bool pieceHasWeapons(std::int32_t piece) const;
    [[nodiscard]] TargetKind pieceTargetKind(std::int32_t piece) const;
    [[nodiscard]] TargetKinds targetBit(std::int32_t piece) const noexcept;
    [[nodiscard]] TargetKind targetKindFor(std::int32_t piece, EmpireId side) const noexcept;
    [[nodiscard]] std::int64_t hitPointsNow(std::int32_t piece) const;
    [[nodiscard]] std::int64_t hitPointsLessDamage(std::int32_t piece) const;
    // Both at once: a vehicle's working structure is worked out once for the two.
    [[nodiscard]] std::pair<std::int64_t, std::int64_t> hitPointsNowAndLessDamage(std::int32_t piece) const;
    [[nodiscard]] std::int64_t structureNow(std::int32_t piece) const;
    [[nodiscard]] std::int32_t damagePercent(std::int32_t piece) const;
    [[nodiscard]] bool carriesTroops(std::int32_t piece) const;

    // --- Results (battle/results.cpp, write_back.cpp). ---
    // Settles the ended battle, once: outcomes, losses, the write-back into
    // the game state, mood events, reports, designs seen, the record's
    // damage and survivors; the record then moves to the state's battles.
    void finish();

    // --- Placement (battle/placement.cpp, formations.cpp). ---
    void placePieces();
    [[nodiscard]] PlacementZone zoneOf(std::int32_t piece) const;
    std::int32_t facingOnArrival(std::int32_t piece);
    [[nodiscard]] bool hasFormationPlace(std::int32_t piece) const noexcept;
    [[nodiscard]] MapPoint formationPosition(std::int32_t piece) const noexcept;

private:
    // d and m of placement and the defender order, worked out at its start.
    struct PlacementPlan {
        std::int32_t areaSize = 6;
        std::int32_t edgeDepth = 1;
        std::vector<EmpireId> defenders;
        EmpireId planetOwner;
    };
    PlacementPlan plan_;

    [[nodiscard]] PlacementPlan makePlacementPlan() const;
    void placeAt(std::int32_t piece, std::int32_t x, std::int32_t y);
    void placeFleets(std::vector<std::uint8_t>& placed);
};

// "{name} x{count} ({empire})" for a unit group, "{name} ({empire})" for the rest.
[[nodiscard]] std::string pieceLabel(Battle const& battle, std::int32_t piece);

// What a piece under its strategy does this action.
struct ActionChoice {
    MovementStrategy action = MovementStrategy::DontGetHurt;
    std::int32_t target = -1;  // to land on, board or ram
    std::int32_t destX = 0;
    std::int32_t destY = 0;
    bool move = false;
};

[[nodiscard]] ActionChoice decideAction(Battle& battle, std::int32_t piece, FirePlan const& plan);

// The largest whole number whose square is not above the value.
[[nodiscard]] std::uint64_t safeSquareRoot(std::uint64_t value) noexcept;
// On by default, for battles of kKeptCrowdPieces pieces or more; for this
// thread. Off, safeSquare counts every crowd over the live pieces; the
// tests compare the two, keeping the crowds of battles of any size.
inline constexpr std::size_t kKeptCrowdPieces = 128;
void keepSafeCrowds(bool keep, std::size_t fromPieces = kKeptCrowdPieces) noexcept;

// Empty when the piece can land its troops now, else why not.
[[nodiscard]] std::string landingProblem(Battle const& battle, std::int32_t piece);

// What the piece may still launch this round, by kLaunchedFighters...
// (battle/launches.cpp).
[[nodiscard]] std::array<std::int32_t, 4> launchCapacity(Battle const& battle, std::int32_t piece);

// The mount of the design entry at `position`, its reload counters empty.
[[nodiscard]] WeaponMount makeWeaponMount(Battle const& battle, DesignEntry const& entry, std::int64_t position);

// Asked of pairs of pieces in every walk of the piece list (targets, point
// defense, fire plans): inline, so those loops pay no call for it.
inline std::int32_t Battle::gapDistance(std::int32_t a, std::int32_t b) const noexcept {
    Piece const& p = pieces[static_cast<std::size_t>(a)];
    Piece const& q = pieces[static_cast<std::size_t>(b)];
    auto gap = [](std::int64_t from, std::int64_t fromSize, std::int64_t to, std::int64_t toSize) {
        return std::max<std::int64_t>({0, to - (from + fromSize) + 1, from - (to + toSize) + 1});
    };
    std::int64_t const gx = gap(p.x, p.size, q.x, q.size);
    std::int64_t const gy = gap(p.y, p.size, q.y, q.size);
    return clampTo32(std::max(gx, gy));
}

}  // namespace vastrel::game::combat
