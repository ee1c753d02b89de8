/*
 * Describes each stellar action by its number and prepares the order for it. checkStellarAction
 * tests an action with a trial order before anything is aimed; stellarCandidates then gives the
 * possible targets, stellarOrder builds the aimed order, stellarOrderRefusal tests that one, and
 * stellarOrdersCommand wraps it for sending. Trial and aimed order come from the same builder and
 * go through the same engine check. The tables and the switch on numbers all count actions alike,
 * and nothing here changes the game state.
 */
#include "client/classic/windows/parts/stellar_actions.h"

#include "core/format.h"
#include "game/abilities/ability_totals.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

using Kind = game::ManipulationKind;

constexpr std::int32_t kStellarOrderKind = 16;
constexpr std::int32_t kOpenWarpPoint = 4;
constexpr std::int32_t kConstruct = 12;
// Constructed worlds are named by one byte of the order.
constexpr std::size_t kMostPlanetSizes = 255;

// The action number is the index, so the order of the rows matters: kOpenWarpPoint (4), kConstruct
// (12), kOutcomes, needsValue, destroysItself and stellarTargetKind all rely on it. A row aimed at
// an object also needs a kind in stellarTargetKind, or stellarCandidates finds nothing for it.
constexpr std::array<StellarAction, kStellarActionCount> kActions{{
    {Kind::CreatePlanet, "Create Planet", "PlanetCreate", 20, kStellarAimNone},
    {Kind::DestroyPlanet, "Destroy Planet", "PlanetDestroy", 20, kStellarAimObject},
    {Kind::CreateStar, "Create Star", "StarCreate", 20, kStellarAimNone},
    {Kind::DestroyStar, "Destroy Star", "StarDestroy", 20, kStellarAimObject},
    {Kind::OpenWarpPoint, "Open Warp Point", "WPOpen", 20, kStellarAimSystem},
    {Kind::CloseWarpPoint, "Close Warp Point", "WpClose", 20, kStellarAimObject},
    {Kind::CreateStorm, "Create Storm", "StormCreate", 20, kStellarAimNone},
    {Kind::DestroyStorm, "Destroy Storm", "StormDestroy", 20, kStellarAimObject},
    {Kind::CreateNebulae, "Create Nebulae", "NebulaeCreate", 20, kStellarAimObject},
    {Kind::DestroyNebulae, "Destroy Nebulae", "NebulaeDestroy", 20, kStellarAimNone},
    {Kind::CreateBlackHole, "Create Black Hole", "BlackHoleCreate", 20, kStellarAimObject},
    {Kind::DestroyBlackHole, "Destroy Black Hole", "BlackHoleDestroy", 20, kStellarAimNone},
    {Kind::ConstructPlanet, "Construct", "Ring", 16, kStellarAimObject},
}};
static_assert(kActions.size() == static_cast<std::size_t>(game::kManipulationKindCount));

// In the row order of kActions. A text that says the ship is lost belongs to a number in
// destroysItself.
constexpr std::array<std::string_view, kStellarActionCount> kOutcomes{
    "A new planet replaces the asteroid field.",
    "A new asteroid field replaces the planet; its colony is lost.",
    "A new star forms in this sector.",
    "The shockwave turns every planet into an asteroid field and destroys everything else in the system but warp "
    "points, this ship included.",
    "Pick the destination system on the Galaxy Map.",
    "Both ends of the warp point disappear.",
    "A storm forms in this sector.",
    "The storm is dispersed.",
    "The star becomes a nebula; everything in the system is destroyed, this ship included.",
    "The nebula is cleared from the system.",
    "The star collapses: every planet and asteroid field is lost, and everything else in the system but warp "
    "points is destroyed, this ship included.",
    "The black hole is removed from the system.",
    "A world is built around the star.",
};

// Guards the array lookups, including against negative numbers, which would become huge indexes
// once cast to an unsigned type.
[[nodiscard]] bool inTable(std::int32_t number) noexcept { return number >= 0 && number < kStellarActionCount; }

// The actions whose strength is the ability's value: at 0 or less they do
// nothing.
[[nodiscard]] bool needsValue(std::int32_t number) noexcept {
    return number == 0 || number == 1 || number == kOpenWarpPoint || number == kConstruct;
}

[[nodiscard]] bool destroysItself(std::int32_t number) noexcept { return number == 3 || number == 8 || number == 10; }

[[nodiscard]] bool isStarKind(std::uint8_t kind) noexcept {
    return kind == game::kObjectStar || kind == game::kObjectDestroyedStar;
}

// The engine's refusals carry no final full stop; the window's sentences do.
[[nodiscard]] std::string asSentence(std::string text) {
    if (!text.ends_with('.')) text += '.';
    return text;
}

}  // namespace

std::string stellarOrderRefusal(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle,
                                game::Order const& order) {
    // The last argument is true in a turn-based game, just as in checkStellarAction, so the aimed
    // order is judged on the same terms as the trial.
    std::string refusal = rules.checkManipulation(state, vehicle.id, order, nullptr, !state.options.simultaneous);
    // An empty text means the order is allowed, so it must not pass through asSentence, which
    // would turn it into a lone full stop and so into a refusal.
    return refusal.empty() ? refusal : asSentence(std::move(refusal));
}

StellarAction const& stellarAction(std::int32_t number) noexcept {
    return kActions[static_cast<std::size_t>(inTable(number) ? number : 0)];
}

std::string stellarPicturePath(std::int32_t number) {
    // Number 12 gives "Pictures/Stellar/Ring.bmp"; a number outside the table, such as 99, gives
    // row 0's "Pictures/Stellar/PlanetCreate.bmp".
    return core::format("Pictures/Stellar/{}.bmp", stellarAction(number).picture);
}

std::int32_t stellarTargetMode(std::int32_t number) noexcept {
    // Tested before the lookup, since stellarAction would answer with row 0 and so with no aim. A
    // negative number does get row 0's aim.
    if (number > kConstruct) return kStellarAimObject;
    return stellarAction(number).aim;
}

std::int32_t stellarTargetKind(std::int32_t number) noexcept {
    switch (number) {
    case 1: return game::kObjectPlanet;
    case 3:
    case 8:
    case 10:
    case kConstruct: return game::kObjectStar;
    case 5: return game::kObjectWarpPoint;
    case 7: return game::kObjectStorm;
    default: return -1;
    }
}

std::string_view stellarTargetWord(std::int32_t number) noexcept {
    switch (stellarTargetKind(number)) {
    case game::kObjectPlanet: return "planet";
    case game::kObjectStorm: return "storm";
    case game::kObjectWarpPoint: return "warp point";
    default: return "star";
    }
}

std::string_view stellarOutcomeText(std::int32_t number) noexcept {
    return kOutcomes[static_cast<std::size_t>(inTable(number) ? number : 0)];
}

// Goes through three gates in turn: the component, its value, then the engine's check. Each gate
// passed sets its flag, and a failed one returns with the later flags still false and the reason
// in the message. An Open Warp Point ability of value 0, for example, ends with hasComponent true
// but usable false.
StellarCheck checkStellarAction(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle,
                                std::int32_t number) {
    StellarCheck check;
    game::AbilityType const ability = stellarAction(number).ability();
    std::vector<game::ParsedAbility> const abilities = rules.vehicleAbilities(state, vehicle);
    if (!game::hasAbility(abilities, ability)) {
        check.message =
            core::format("This vehicle has no working component with {}.", game::abilityTypeName(ability));
        return check;
    }
    check.hasComponent = true;
    if (needsValue(number) && game::maxAbility(abilities, ability) <= 0) {
        check.message = core::format("Its {} has no value above 0.", game::abilityTypeName(ability));
        return check;
    }
    // Set before the engine is asked, so an action the engine refuses stays usable, with the
    // refusal as its message.
    check.usable = true;

    // Stays 0 for the other actions, and for Construct when no world fits the vehicle's ability.
    std::int64_t planetSize = 0;
    if (number == kConstruct) {
        std::vector<ConstructibleWorld> const worlds = constructPlanetSizes(rules, state, vehicle);
        if (!worlds.empty()) planetSize = worlds.front().size;
    }
    game::Order trial = stellarOrder(vehicle, number, game::ObjectId::none(), planetSize, game::SystemId::none());
    // Checked before the player picks where it leads.
    if (number == kOpenWarpPoint) trial.location = game::Location{game::SystemId::none(), game::Sector{}};

    // A turn-based game carries the order out at once, with the movement left.
    std::string refusal = rules.checkManipulation(state, vehicle.id, trial, nullptr, !state.options.simultaneous);
    // Refusals and outcomes share the message field, so read `allowed` to tell them apart.
    if (!refusal.empty()) {
        check.message = asSentence(std::move(refusal));
        return check;
    }
    check.allowed = true;
    check.message = std::string(stellarOutcomeText(number));
    check.destroysShip = destroysItself(number);
    check.needsDestination = number == kOpenWarpPoint;
    return check;
}

std::vector<ConstructibleWorld> constructPlanetSizes(game::Rules const& rules, game::GameState const& state,
                                                     game::Vehicle const& vehicle) {
    std::vector<ConstructibleWorld> worlds;
    // The value is an identifier to match against the records, not a strength; with several such
    // abilities only the largest counts.
    std::int64_t const value =
        game::maxAbility(rules.vehicleAbilities(state, vehicle), game::AbilityType::CreateConstructedPlanet);
    if (value <= 0) return worlds;
    // Positions are counted from 1, so index 254 becomes size 255, the last that fits the order's
    // byte. Size 0 is left to mean no world.
    std::size_t const counted = std::min(rules.planetSizes.size(), kMostPlanetSizes);
    for (std::size_t i = 0; i < counted; ++i) {
        if (rules.planetSizes[i].specialAbilityId != value) continue;
        worlds.push_back(ConstructibleWorld{static_cast<std::int32_t>(i + 1), rules.planetSizes[i].name});
    }
    return worlds;
}

std::vector<game::ObjectId> stellarCandidates(game::Galaxy const& galaxy, game::Vehicle const& vehicle,
                                              std::int32_t number) {
    std::vector<game::ObjectId> found;
    std::int32_t const kind = stellarTargetKind(number);
    auto const system = static_cast<std::size_t>(vehicle.location.system.value);
    // The system number is checked before it is used as an index; a vehicle outside the galaxy's
    // list gets an empty answer.
    if (kind < 0 || vehicle.location.system.isNone() || system >= galaxy.systems.size()) return found;
    std::vector<game::Object const*> objects;
    for (game::ObjectId const id : galaxy.systems[system].objects) {
        auto const index = static_cast<std::size_t>(id.value);
        // An id that points at no object is passed over and the rest of the system is still
        // searched.
        if (id.value < 0 || index >= galaxy.objects.size()) continue;
        game::Object const& object = galaxy.objects[index];
        // Only stars match by more than one kind, through isStarKind; other targets need the exact
        // kind.
        bool const fits = kind == game::kObjectStar ? isStarKind(object.kind) : object.kind == kind;
        if (fits && object.sector == vehicle.location.sector) objects.push_back(&object);
    }
    // Sorting pointers keeps the slot at hand without a second lookup. Objects with equal slots
    // stay in the order the system lists them.
    std::stable_sort(objects.begin(), objects.end(),
                     [](game::Object const* a, game::Object const* b) { return a->slot < b->slot; });
    for (game::Object const* const object : objects) found.push_back(object->id);
    return found;
}

game::Order stellarOrder(game::Vehicle const& vehicle, std::int32_t number, game::ObjectId target,
                         std::int64_t planetSize, game::SystemId destination) {
    game::Order order;
    order.kind = kStellarOrderKind;
    order.location = vehicle.location;
    // A destination given with another action is ignored, and that order stays at the vehicle's
    // place.
    if (number == kOpenWarpPoint && destination.isSome()) {
        order.location = game::Location{destination, game::Sector{game::kSectorCentre, game::kSectorCentre}};
    }
    order.object = target.value;
    order.vehicle = -1;
    order.design = -1;
    // The action number travels in the amount field; the order's kind is the same for all the
    // actions.
    order.amount = number;
    // Clamped before the cast, which would otherwise wrap: 300 becomes 255 instead of 44.
    order.planet_size = static_cast<std::uint8_t>(std::clamp<std::int64_t>(planetSize, 0, 255));
    return order;
}

game::cmd::SetOrders stellarOrdersCommand(game::Vehicle const& vehicle, game::Order const& order) {
    game::cmd::SetOrders command;
    command.vehicle = vehicle.id;
    // The command carries a whole list, so the orders the vehicle already has are copied in first
    // and the new one follows them. The vehicle itself is left as it is.
    command.orders = vehicle.orders;
    command.orders.push_back(order);
    command.repeat = vehicle.repeat_orders != 0;
    command.own_list = true;
    command.hold = false;
    return command;
}

}  // namespace vastrel::client::classic
