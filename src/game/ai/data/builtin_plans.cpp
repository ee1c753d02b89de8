/*
 * Builds three default lists, each made anew and returned by value, so a caller may change its
 * copy freely. Facility plans are told apart by colony type, vehicle plans by the states they hold
 * for, and planet types carry both. The colony type texts tie the first and last lists together
 * and must match the names in the vocabulary. Nothing here checks the spelling of a name, so a
 * mistyped one still compiles.
 */
#include "game/ai/data/builtin_plans.h"

namespace vastrel::game::ai {
namespace {

// Bits 0 to 9 set, (1 << 10) - 1 = 1023. It grows with kAiStateCount up to the 16 bits of the set;
// beyond that the braces reject the value as narrowing.
constexpr AiStateSet kAllStates{(1u << kAiStateCount) - 1};

}  // namespace

std::vector<FacilityPlan> builtInFacilityPlans() {
    auto const plan = [](char const* queue, std::vector<FacilityPlanItem> items) {
        return FacilityPlan{kAllStates, queue, std::move(items)};
    };
    // A name may stand twice in one list, as minerals do for the homeworld with 2 and again at the
    // end with 99. The entries are thus an ordered list and cannot be keyed by name or merged
    // without losing the later one's place.
    return {
        plan("Homeworld", {{"Spaceport", 1},
                           {"Space Yard", 1},
                           {"Supply Generation", 1},
                           {"Resource Generation - Minerals", 2},
                           {"Point Generation - Research", 2},
                           {"Resource Generation - Organics", 1},
                           {"Resource Generation - Radioactives", 1},
                           {"Point Generation - Intelligence", 1},
                           {"Resource Storage - Mineral", 1},
                           {"Resource Generation - Minerals", 99}}),
        plan("Mining Colony", {{"Spaceport", 1},
                               {"Resource Generation - Minerals", 3},
                               {"Supply Generation", 1},
                               {"Resource Storage - Mineral", 1},
                               {"Resource Generation - Minerals", 99}}),
        plan("Farming Colony", {{"Spaceport", 1},
                                {"Resource Generation - Organics", 3},
                                {"Resource Storage - Organics", 1},
                                {"Resource Generation - Organics", 99}}),
        plan("Refining Colony", {{"Spaceport", 1},
                                 {"Resource Generation - Radioactives", 3},
                                 {"Resource Storage - Radioactives", 1},
                                 {"Resource Generation - Radioactives", 99}}),
        plan("Research Compound", {{"Spaceport", 1}, {"Point Generation - Research", 99}}),
        plan("Intelligence Compound", {{"Spaceport", 1}, {"Point Generation - Intelligence", 99}}),
        plan("Resupply Base", {{"Spaceport", 1},
                               {"Supply Generation", 1},
                               {"Component Repair", 1},
                               {"Resource Generation - Minerals", 99}}),
        plan("Construction Yard", {{"Spaceport", 1},
                                   {"Space Yard", 1},
                                   {"Resource Generation - Minerals", 2},
                                   {"Component Repair", 1},
                                   {"Resource Generation - Minerals", 99}}),
        plan("Military Installation", {{"Spaceport", 1},
                                       {"Space Yard", 1},
                                       {"Planet - Shield Generation", 1},
                                       {"Sensor Level", 1},
                                       {"Resource Generation - Minerals", 99}}),
    };
}

std::vector<VehiclePlan> builtInVehiclePlans() {
    // The state texts are read as a file's would be, so a name inside
    // another ("Attack" in "Secure Holdings After Attack") counts too.
    auto const plan = [](char const* states, std::vector<VehiclePlanItem> items) {
        // The match is exact in letter case and reports no error, so a misspelt state would simply
        // be missing from the plan. "Exploration, Not Connected" gives bits 0 and 9, or 1 + 512 =
        // 513.
        return VehiclePlan{aiStatesIn(states), std::move(items)};
    };
    // Together the plans cover all ten states, and only Attack falls in two: the third plan holds
    // states 2 and 3, the fourth 3, 4 and 5. As the last plan holding a state applies, the third
    // decides for Prepare for Attack alone, and swapping these two would change what is built in
    // Attack.
    return {
        plan("Exploration, Not Connected", {{"Colonizer", 20, 2}, {"Attack Ship", 40, 2}, {"Defense Base", 0, 0}}),
        plan("Infrastructure", {{"Colonizer", 25, 1},
                                {"Attack Ship", 15, 3},
                                {"Defense Base", 60, 1},
                                {"Weapon Platform", 10, 2},
                                {"Population Transport", 80, 0}}),
        plan("Prepare for Attack, Attack", {{"Attack Ship", 5, 4},
                                            {"Colonizer", 60, 0},
                                            {"Troop Transport", 50, 1},
                                            {"Troop", 5, 4},
                                            {"Defense Base", 100, 0}}),
        plan("Secure Holdings After Attack, Incursion",
             {{"Attack Ship", 8, 3}, {"Colonizer", 40, 1}, {"Defense Base", 60, 1}}),
        plan("Prepare for Defense, Defend (Short Term), Defend (Long Term)",
             {{"Defense Base", 15, 2}, {"Attack Ship", 8, 3}, {"Weapon Platform", 5, 4}, {"Satellite", 10, 0}}),
    };
}

std::vector<PlanetTypePlan> builtInPlanetTypes() {
    AiStateSet military;
    // Inserted by value and not read from a text, so the set holds exactly these four states: bits
    // 2, 3, 4 and 7, or 4 + 8 + 16 + 128 = 156.
    for (auto const state : {AiState::PrepareForAttack, AiState::Attack, AiState::SecureHoldings,
                             AiState::DefendShortTerm}) {
        military.insert(state);
    }
    // The rows fill PlanetTypePlan by position, so two swapped numbers would still compile. The
    // 120 moves one column to the right from mining to farming to refining. The homeworld has a
    // facility plan above but no row here.
    return {
        {kAllStates, "Research Compound", 1, 20, "Small", 0, 0, 0, 0},
        {military, "Military Installation", 1, 10, "Large", 0, 0, 0, 0},
        {kAllStates, "Mining Colony", 0, 40, "", 120, 0, 0, 0},
        {kAllStates, "Farming Colony", 0, 20, "", 0, 120, 0, 0},
        {kAllStates, "Refining Colony", 0, 20, "", 0, 0, 120, 0},
        {kAllStates, "Construction Yard", 1, 10, "Medium", 0, 0, 0, 3},
        {kAllStates, "Resupply Base", 1, 10, "", 0, 0, 0, 0},
        {kAllStates, "Intelligence Compound", 1, 5, "Small", 0, 0, 0, 2},
    };
}

}  // namespace vastrel::game::ai
