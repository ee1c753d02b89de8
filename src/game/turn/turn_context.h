#pragma once
// The working context of one turn's processing: the rules, the state being
// changed, the game's computer players and rules hooks for the turn, the
// battle answers, and what the turn collects for its caller. Every piece of
// turn processing (the simultaneous turn, each empire's end of turn, the live
// flow and everything they call) works inside one context, which lives on the
// stack of one turn entry and is used on its thread only.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/event_note.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/numbers/random.h"
#include "game/turn/battle.h"
#include "game/turn/happiness_event.h"
#include "game/turn/plan_call.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/seams.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Players;
class Rules;
struct Builder;
struct ParsedAbility;
struct Extended;
struct EffectOutcome;
struct EventMessage;
struct EventTexts;
struct IntelTarget;
struct ManipulationOutcome;
struct RandomState;
namespace ai {
struct AngerWindow;
}  // namespace ai
namespace combat {
struct BattleCheck;
struct GroundCombatResult;
}  // namespace combat

using ApplyFunction = std::function<CommandResult(cmd::Command const& command)>;

// How a treaty change shows in the two empires' turn logs (their histories
// record it whatever this says).
enum class TreatyReport : std::uint8_t {
    Announce = 0,  // "New Treaty"
    Silent = 1,    // the caller reports it
    Enacted = 2,   // "Treaty Enacted"
};

struct TurnContext {
    // The answers to battle questions that this run may use, and how many
    // of them the battles so far have taken. Owned by the turn entry.
    struct Battles {
        std::vector<BattleAnswer> const* answers = nullptr;
        std::uint64_t next = 0;
    };

    TurnContext(Rules const& rules, GameState& state) noexcept : rules(&rules), state(&state) {}
    TurnContext(TurnContext const&) = delete;
    TurnContext& operator=(TurnContext const&) = delete;

    Rules const* rules;
    GameState* state;
    std::vector<EventNote> eventNotes;
    std::vector<Refusal> refusals;
    std::vector<ReplayNote> replayNotes;
    std::vector<MovementStep> movementSteps;
    Battles* battles = nullptr;  // none: no battle question may be asked
    std::vector<PlayerLogFiles> turnReports;
    std::uint64_t economyInput = 0;
    // What each empire's orders planning handed on to its economy planning of
    // the same turn; a simultaneous turn plans every empire's orders before
    // any economy.
    std::vector<std::optional<ai::EconomyPlan>> economyPlans;        // by empire id
    std::vector<std::optional<ai::TurnStartSnapshot>> situations;    // by empire id
    std::vector<std::optional<std::vector<SystemId>>> claimedSystems;  // by empire id
    MovementDayCallback onMovementDay;
    MovementStepCallback onMovementStep;
    std::int32_t movementDay = 0;
    Players* players = nullptr;
    RulesHooks* rulesHooks = nullptr;
    bool explainFailedOrders = false;
    // --- Movement: where this turn's battles were fought, each once. ---
    std::vector<Location> battleLocations;
    void addBattleLocation(Location location) {
        if (std::find(battleLocations.begin(), battleLocations.end(), location) == battleLocations.end()) {
            battleLocations.push_back(location);
        }
    }
    // --- Colony upkeep: the mood events of the turn, in the order raised. ---
    std::vector<HappinessEvent> happinessEvents;
    // --- Intelligence: the operations carried out so far, each of which may
    // write any record of any empire. ---
    std::uint32_t intelOperations = 0;

    // --- Reporting. ---
    // The one way an event reaches an empire's turn log: a message of the
    // current turn, or nothing for an empire the state lacks.
    LogEntry* postMessage(EmpireId empire, std::int32_t kind, std::string title, std::string text,
                          std::optional<Location> location, std::string subject);
    void addEventNote(EventNote note);
    // Recorded, then handed to the step callback.
    void recordMovementStep(MovementStep step);
    // A message shown after the steps recorded so far.
    void addReplayNote(EmpireId empire, std::string title, std::string text);

    // --- Intelligence (game/intelligence/intel_phase.cpp). ---
    // Spends the empire's intelligence pool on its queue and runs what it
    // pays off; nothing in a game without intelligence or for an empire
    // that is unknown or dead.
    void intelligencePhase(EmpireId empire);

    // --- Effect outcomes (game/intelligence/apply_effect.cpp). ---
    // Carries the effect of the kind (its low 8 bits) out on the target as
    // it finds it, drawing from `random`; never fails, reports nothing.
    EffectOutcome applyEffect(std::uint32_t kind, IntelTarget const& target, std::int32_t amount, Random& random);
    // Appends one mood event to happinessEvents.
    void addHappinessEvent(EmpireId empire, std::string trigger, SystemId system, ObjectId object,
                           std::int32_t count);
    // --- Rebel empires. ---
    // Founds a computer empire on the colony of the planet; none, with
    // nothing changed or drawn, when it cannot.
    EmpireId createRebelEmpire(ObjectId planet);

    // --- Random events (game/events/random_events.cpp, event_messages.cpp;
    // rebel_empire.cpp defines createRebelEmpire). `event` is a position in
    // the data set's event list. ---
    // At most one new event a turn, by the game's frequency and severity.
    void rollRandomEvent(std::int32_t turn, Random& random);
    // Carries out the announced events whose turn has come and frees their
    // entries, whether their targets are still there or not.
    void runPendingEvents(Random& random);
    // Strikes at once, or announces and stores a delayed event; false when
    // it does neither.
    bool startEvent(std::uint32_t event, IntelTarget const& target, Random& random);
    // The effect with its message and hook; an event that struck at once
    // and did nothing posts nothing. `completion`: a delayed event strikes.
    void applyEvent(std::uint32_t event, IntelTarget const& target, Random& random, bool completion);
    // The event's message to whom its "Message To" names, with their
    // history entries and, after a sighting, the knowledge and contacts.
    void postEventMessage(std::uint32_t event, EventMessage const* message, IntelTarget const& target,
                          EventTexts const& texts, std::optional<Location> where, bool completion);
    // The generator the two event steps of one turn share, kept from the
    // first step for the second when both are handed the same seed.
    struct EventDraws {
        EventSeed seed{};
        RandomState random;
    };
    std::optional<EventDraws> eventDraws;

    // --- Research (game/research/research_phase.cpp, tech_advances.cpp). ---
    // Spends the empire's research pool on its queue; nothing for an empire
    // that is unknown or dead.
    void researchPhase(EmpireId empire);
    // The one way a tech level is gained: sets the level, runs the
    // tech_researched hook and reports the level, the items it makes
    // available and the areas it opens. Callers check first.
    void applyTechLevel(EmpireId empire, std::uint32_t area, std::int32_t level, std::string_view source);
    // Raises the area to `wanted` (at most its maximum) when that is above
    // the empire's level and the area is open; else nothing.
    void raiseTechLevel(EmpireId empire, std::uint32_t area, std::int32_t wanted, std::string_view source);
    // One level more in an open area, with no maximum test; false when the
    // empire or area is unknown or the area is not open.
    bool analyseTech(EmpireId empire, std::uint32_t area);
    // `count` single levels in random researchable areas, drawn from `random`.
    void grantRandomTechLevels(EmpireId empire, std::int32_t count, RandomState& random, std::string_view source);

    // --- Colony upkeep, population and happiness (game/economy/
    // colony_upkeep.cpp, population_phase.cpp, happiness_phase.cpp). ---
    // Ends the colony on the planet (nothing when there is none): the
    // planet's values drop, the owner's people hear of it and its history
    // records why (`reason` may be empty).
    void loseColony(ObjectId planet, std::string_view reason);
    // Ends the colony's plague and tells the curing empire (none: the owner)
    // and the owner.
    void curePlague(Colony& colony, EmpireId curer);
    // Stores the planet's new conditions: to the nearest double, 0 as 0.1,
    // at most 1.5; the owner hears when they just became optimal.
    void setPlanetConditions(Colony& colony, Extended conditions);
    // Reproduction, whole-year planet changes, plague and atmosphere of each
    // colony; nothing for an empire that is unknown or dead.
    void populationPhase(EmpireId empire);
    // The system abilities that reach every colony of the empire.
    void systemAbilityPhase(EmpireId empire);
    // Takes the empire's mood events and turns them, the drift of moods and
    // the ships and troops near each colony into its new anger.
    void happinessPhase(EmpireId empire);
    // The Planetary Minister's reports of the strong causes, empire-wide or
    // for one system.
    void postMoodReport(EmpireId empire, std::span<std::int64_t const> causes, std::optional<SystemId> system);

    // --- Founding colonies (game/colonies/). ---
    // Founds a colony on the planet with the vehicle, which is used up: the
    // caller has checked that it may. True when the vehicle carried people,
    // or units of some kind, of which nothing found room in the colony.
    bool colonize(VehicleId vehicle, ObjectId planet);
    // The "Ruins Discovered" report and history entry of the planet.
    void reportRuins(EmpireId empire, ObjectId planet);

    // --- Income, maintenance and storage (game/economy/economy_phases.cpp).
    // Each does nothing for an empire that is unknown or dead. ---
    // Credits the turn's income, wears down what colonies and remote miners
    // take, pays tariffs to a master and starts the economy report afresh.
    void incomePhase(EmpireId empire);
    // Credits pure trade and the points of trade; the tariffs of subjects
    // arrived in their own income phases.
    void tradePhase(EmpireId empire);
    // Pays the upkeep of ships and bases; a shortfall abandons vehicles,
    // one for each "Maintenance Cost Amt Per Dead" short and one more.
    void maintenancePhase(EmpireId empire);
    // Throws away what the stores hold beyond their capacity.
    void storagePhase(EmpireId empire);

    // --- Construction (game/construction/construction_phase.cpp,
    // queue_completion.cpp). ---
    // What became of a paid item: built; not built (it stays at the head of
    // its queue, its payment lost); invalid (it leaves the queue).
    enum class ItemOutcome : std::uint8_t { Built, NotBuilt, Invalid };
    // Pays each builder's head item from the treasury, completes what is
    // paid, records the spending and moves the emergency counters on;
    // nothing for an empire that is unknown or dead.
    void constructionPhase(EmpireId empire);
    // Builds the paid item (a copy, taken off the queue's payment) at the
    // builder. `shipLimitReported` keeps the ship-limit report to one per
    // empire and construction step.
    ItemOutcome completeQueueItem(EmpireId empire, Builder const& builder, QueueItem const& item,
                                  std::int32_t autoWaypoint, bool& shipLimitReported);

    // --- Treaties (game/diplomacy/treaty_changes.cpp). Ids that name no
    // empire, an empire toward itself or a value beyond the treaties change
    // nothing. ---
    // Writes the treaty both ways with a's side master when aDominant (for
    // Subjugation and Protectorate only); runs treaty_changed when the value
    // changes; resets trade turns; reports and records it in both
    // histories. False when the pair already stood so.
    bool setTreaty(EmpireId a, EmpireId b, Treaty treaty, bool aDominant, TreatyReport report);
    // setTreaty, and when it changed something a mood event for each side.
    void changeTreaty(EmpireId a, EmpireId b, Treaty treaty, bool aDominant, TreatyReport report);
    // changeTreaty; a new subject of a Subjugation then ends its treaties in
    // force with every third empire.
    void enactTreaty(EmpireId a, EmpireId b, Treaty treaty, bool aDominant, TreatyReport report);
    // War, for two living empires not yet at war; the target always hears,
    // the declarer when told to.
    void declareWar(EmpireId declarer, EmpireId target, bool tellDeclarer);

    // --- Diplomacy at delivery and at the end of an empire's turn
    // (game/diplomacy/diplomacy_step.cpp, message_delivery.cpp, packages.cpp,
    // surrender.cpp). Ids that name no living empire change nothing. ---
    // Treaty repair, a master's view of its subjects' designs, the trade
    // step, Partnerships' shared charts and designs, the trade counters.
    void diplomacyEndOfTurn(EmpireId empire);
    // Delivers every undelivered message dated `turn` (none: the current
    // turn), then drops the spent ones and those of gone empires. `rule` is
    // the turn rule handed to findMessage.
    void processMessages(std::optional<std::int32_t> turn, std::int32_t rule);
    // Whether processMessages, asked now, may change more than the messages
    // and the empires' logs: a message that acts on delivery, or a rules
    // hook that wants one.
    [[nodiscard]] bool deliveryMayAct() const;
    // Delivers the message at that position; false (and no effect) when its
    // sender or recipient is not a living empire or they are the same.
    bool deliverMessage(std::size_t index, std::int32_t turn, std::int32_t rule, bool planted);
    // Delivers the first undelivered message with the id at once; every
    // message with the id goes when delivery fails.
    void deliverMessageNow(std::int32_t id, std::int32_t turn, std::int32_t rule, bool planted);
    void postMessageNotice(Message const& message, std::string text);
    // Moves an accepted Gift, Tribute or trade (a copy of the proposal):
    // its offer from proposer to acceptor, its request back.
    void carryOutPackage(Message const& proposal);
    void transferPackage(EmpireId giver, EmpireId receiver, std::span<PackageItem const> items);
    void postGiftEntry(EmpireId receiver, EmpireId empire, std::string title, std::string text, std::uint8_t go_to,
                       std::optional<Location> location);
    // The loser's whole empire passes to the winner, when the game allows.
    void surrender(EmpireId loser, EmpireId winner);
    // Looks for new contacts in every system, in system order.
    void checkAllContacts();

    // --- Statistics and player logs (game/score/turn_statistics.cpp). ---
    // The first step of a living empire's end of turn: its statistics join
    // its history; a human empire also gets its player log record in
    // `turnReports` and the figures it may see of every living empire.
    void recordTurnStatistics(EmpireId empire);

    // --- Designs (game/designs/design_pruning.cpp). ---
    // Takes out of every empire's design list the obsolete designs that
    // nothing uses and no other living empire saw in the last 50 turns.
    void pruneObsoleteDesigns();

    // --- Effect operations (game/diplomacy/effect_operations.cpp). ---
    // A living vehicle lost to an event or an intelligence project: the
    // vehicle_destroyed hook with cause "event", its units and the units in
    // its cargo counted lost, the vehicle left dead in the list, and "Any
    // Ship Lost" and "Ship Lost in System" for its owner. No report.
    void loseVehicleToEvent(VehicleId vehicle);

    // --- Captured planets (game/combat/planet_capture.cpp). ---
    // The colony passes to the new owner by force: its queue and minister
    // cleared, the captor's landed troops joining its garrison (any other
    // empire's lost), both empires told, both histories written and the two
    // mood events raised. The caller makes sure the owner changes.
    void capturePlanet(Colony& colony, EmpireId newOwner);

    // --- Ground combat (game/combat/ground_report.cpp). ---
    // Tells the attacker and the defender, each when valid and alive, how
    // the fight on the planet went.
    void reportGroundCombat(ObjectId planet, EmpireId attacker, EmpireId defender,
                            combat::GroundCombatResult const& result);
    // The last step of an empire's end of turn (game/combat/ground_phase.cpp):
    // hostile troops landed on its colonies fight their garrisons, other
    // troops join them. May raise a battle question for a human side.
    void groundCombatPhase(EmpireId empire);

    // --- Supply and hazard losses (game/movement/hazard_losses.cpp). ---
    // Medical bays cure plague nearby, then the vehicle refills where it can.
    void resupplyVehicle(Vehicle& vehicle);
    // Lost to a hazard: the vehicle_destroyed hook with cause "hazard", its
    // units counted lost, the report, then dead (count 0) in the list.
    void loseVehicle(VehicleId vehicle, std::string const& reason);
    // The "{} destroyed" message and, for a ship or base, the mood events.
    void reportVehicleLost(Vehicle const& vehicle, std::string const& reason);
    // A hazard's damage to the vehicle (game/movement/hazard_damage.cpp),
    // with the loss and its report when it destroyed it; true then.
    bool damageVehicle(VehicleId vehicle, std::int64_t amount, std::string const& reason);

    // --- Minefields (game/combat/minefield_pass.cpp). ---
    // The hostile mines of the location act on the vehicles named (none:
    // those of mineTargetGroups): sweepers clear them first, then each mine
    // left strikes one vehicle drawn from `random`. Destroyed vehicles stay
    // in the list with count 0.
    void runMinefields(Location location, std::span<VehicleId const> vehicles, RandomState& random);

    // --- Stellar manipulation, shockwaves and lost colonies (game/stellar/
    // manipulate.cpp, shockwave.cpp). A shockwave takes vehicle records out
    // of the state's list: callers hold ids, never references or indexes,
    // across these calls. Ids that name nothing change nothing. ---
    // Checks the manipulation with the first of the vehicles that can act,
    // carries it out and settles the acting vehicle's supply, movement and
    // spent component.
    ManipulationOutcome manipulate(std::span<VehicleId const> vehicles, Order const& order);
    // A shockwave through the star's system when the star is listed there;
    // its planets become asteroid fields.
    void explodeStar(ObjectId star, std::string const& reason, RandomState& random);
    // Wipes the system: everything but its warp points leaves it (planets and
    // asteroid fields become new asteroid fields, or with `vanish` simply
    // go), its vehicles are lost and taken out of the list, empty fleets go.
    void shockwave(SystemId system, std::string const& reason, RandomState& random, bool vanish);
    // A listed planet becomes an asteroid field of its size.
    void destroyPlanet(ObjectId planet, std::string const& reason, RandomState& random);
    // A new asteroid field (new id and slot, the old name and sector) takes
    // the object's place; its colony is lost. Size 0: any.
    void turnToAsteroids(ObjectId object, std::int32_t sizeNumber, std::string const& reason, RandomState& random);
    // The object's colony is gone with all it held; its owner hears why.
    void removeLostColony(ObjectId object, std::string const& reason);

    // --- Repair, supply and training (game/upkeep/). Each phase does
    // nothing for an empire that is unknown or dead. ---
    // Repairs damaged components place by place within each place's repair
    // capacity, in the order of the empire's repair priorities.
    void repairPhase(EmpireId empire);
    // Charges units and cloaks their supply, drops the cloaks that cannot be
    // kept up, resupplies, shares supply within fleets and loses the drones
    // that ran dry.
    void supplyPhase(EmpireId empire);
    // The vehicle's cloak ends: its owner hears of it, and it may now be seen.
    void dropCloak(Vehicle& vehicle);
    // Training of ships, bases and fleets by sector and by system, and solar
    // supply from the stars of a vehicle's system.
    void trainingPhase(EmpireId empire);
    // The training one source with these abilities gives the empire's ships,
    // bases and fleets at exactly that location.
    void trainAtSector(EmpireId empire, Location const& location, std::span<ParsedAbility const> abilities);

    // --- Contact (game/diplomacy/contact.cpp). Ids that name no empire or
    // system do nothing. A limit (not none) lets only that empire meet
    // others. ---
    // a has met b, with its report and history; b's side is untouched.
    void firstContact(EmpireId a, EmpireId b);
    // The empires present in the system that detect each other there and
    // whose colonies warp routes link both ways meet.
    void checkContacts(SystemId system, EmpireId limit);
    // Every empire's knowledge afresh, then the contact check in the system.
    void refreshAfterCloakChange(SystemId system, EmpireId limit);
    // When the colony's facilities no longer keep its cloak: knowledge and
    // the contact check in its system; nothing otherwise.
    void refreshColonyAfterChange(Colony& colony, EmpireId limit);
    // Each living empire loses the empires none of whose colonies its warp
    // reach touches: contact, treaty and intelligence projects against them.
    void loseContacts();

    // --- Rules hooks. Without hooks nothing runs. ---
    void runRulesHook(RulesHook hook, RulesHookArgs const& args);
    [[nodiscard]] bool rulesHookWanted(RulesHook hook, RulesHookArgs const& args) const;
    void deliverRulesEvents();
    void vehicleDestroyedHook(Vehicle const& vehicle, std::string cause);

    // --- Computer players. ---
    // A script or external player of this turn plays the empire.
    [[nodiscard]] bool scriptPlays(EmpireId empire) const;
    // Whether the built-in player still analyses and starts the turn of an
    // empire a script plays; true for every other empire.
    [[nodiscard]] bool wantsBuiltInStart(EmpireId empire) const;
    // Asks the empire's script or external player to plan the call; false
    // when none plays the empire or it declines. Its commands come from
    // outside the engine and are admitted before `apply` sees them.
    [[nodiscard]] bool askPlayers(EmpireId empire, PlanCall call, ApplyFunction const& apply);
    // Asks the script player first; the built-in player when it does not
    // handle the call.
    void plan(EmpireId empire, PlanCall call, ApplyFunction const& apply, std::function<void()> const& builtIn);
    // As the empire's orders of the current turn; refusals recorded.
    void applyCommands(EmpireId empire, std::vector<cmd::Command> const& commands);
    // One command; a refusal is recorded as "{}: {}" and answered.
    CommandResult applyRecording(EmpireId empire, cmd::Command const& command);
    [[nodiscard]] ApplyFunction recordingApplier(EmpireId empire);
    void setEconomyPlan(EmpireId empire, std::optional<ai::EconomyPlan> plan);
    void setSituation(EmpireId empire, std::optional<ai::TurnStartSnapshot> situation);
    void setClaimedSystems(EmpireId empire, std::optional<std::vector<SystemId>> systems);
    [[nodiscard]] std::optional<ai::EconomyPlan> economyPlanOf(EmpireId empire) const;
    // The empire's plan, which its slot no longer holds.
    [[nodiscard]] std::optional<ai::EconomyPlan> takeEconomyPlan(EmpireId empire);
    [[nodiscard]] std::optional<ai::TurnStartSnapshot> situationOf(EmpireId empire) const;
    [[nodiscard]] std::optional<std::vector<SystemId>> claimedSystemsOf(EmpireId empire) const;

    // --- Computer players' turn start (game/ai/turn_start.cpp). ---
    // The built-in player acts for the empire: no script or bot is in charge
    // of it, or that player still wants the built-in turn start.
    [[nodiscard]] bool builtinPlays(EmpireId empire) const { return wantsBuiltInStart(empire); }
    // Difficulty defaults of every empire, then each living empire the
    // built-in player acts for counts its treaty turns and turns its war
    // declarations of this turn into full anger.
    void settleComputerEmpires();
    void settleComputerEmpire(EmpireId empire);
    // Relation counters, the tenth-turn clearing, the race's settings when
    // asked, then one step of the empire's AI state.
    void updateAiState(EmpireId empire, bool refreshSettings);
    // The empire claims its territory, when its politics minister acts.
    void claimTerritory(EmpireId empire);
    void updateAngerOf(EmpireId empire, ai::AngerWindow const& window);
    // What the turn's battles and reports taught every empire the built-in
    // player acts for (game/ai/turn_memories.cpp).
    void recordTurnMemories();

    // --- Space battles (game/battle/battle_start.cpp). ---
    // Fights the battle that broke out at the location: the battle hooks,
    // the sector's mines against the listed vehicles (no list: all there;
    // an empty list: none), set-up, then the fight, directly or by the next
    // answer. A battle a living human fights, with no answer left, stops
    // the turn with its question instead.
    void fightBattle(Location location, std::optional<std::span<VehicleId const>> vehicles,
                     combat::BattleCheck const& check);
    // The same with no vehicle list and an empty battle check.
    void fightBattleAt(Location location);

    // --- Battle questions. ---
    // The next unused answer, taken; null when none is left or none may be given.
    BattleAnswer const* takeBattleAnswer();
    [[nodiscard]] bool mayAskBattleQuestions() const noexcept { return battles != nullptr; }
    // Stops the whole turn: the question waits for the answer at the next
    // unused place, and carries the steps and notes so far.
    [[noreturn]] void raiseBattleQuestion(BattleQuestion question);
};

}  // namespace vastrel::game
