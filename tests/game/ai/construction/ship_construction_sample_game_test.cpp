// The Ship Construction minister on seeded sample games, in every AI state,
// with the race's upkeep limit kept and broken: a state planned twice gives
// the same commands, the rules take every command it gives, in its own
// planning and on the game itself, and it tidies queues and builds ships
// and units.

#include "../sample_warships.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_entries.h"
#include "game/ai/construction/builders.h"
#include "game/ai/planning/plan_drivers.h"
#include "game/queries/design_stats.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <variant>

namespace vastrel::game::testing {

namespace {

constexpr std::uint32_t kShipAreas = ai::areaBit(ai::MinisterArea::ShipConstruction);

void grant(Empire& empire, std::vector<TechRequirement> const& requirements) {
    for (TechRequirement const& need : requirements) {
        if (empire.research.tech_levels.size() <= need.area) empire.research.tech_levels.resize(need.area + 1, 0);
        std::int32_t& level = empire.research.tech_levels[need.area];
        level = std::max(level, need.level);
    }
}

// The first hull of the type, its technology given to the empire.
std::int32_t researchedHull(Rules const& rules, Empire& empire, VehicleType type) {
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i) {
        if (rules.vehicleSizes[i].vehicleType != type) continue;
        grant(empire, rules.vehicleSizes[i].requirements);
        return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Clean designs the lists ask for beside the warships: a defense base with
// the warship's controls and gun, and a bare unit of each unit hull; and
// one design of each empire's made obsolete, so that queues have something
// to tidy.
void addListedDesigns(Rules const& rules, GameState& state) {
    for (Empire& empire : state.empires) {
        std::vector<DesignEntry> controls;
        for (std::int32_t const id : empire.designs) {
            Design const& design = state.designs[static_cast<std::size_t>(id)];
            if (design.name != "Warship") continue;
            // Bridge, quarters, life support and the gun; not the drive.
            controls = {design.entries[0], design.entries[1], design.entries[2], design.entries[4]};
        }
        ASSERT_EQ(controls.size(), 4U);
        for (DesignEntry const& entry : controls)
            grant(empire, rules.components[static_cast<std::size_t>(entry.component)].requirements);
        auto const add = [&](std::string name, VehicleType type, std::vector<DesignEntry> entries, std::string kind) {
            Design made;
            made.owner = empire.id;
            made.name = std::move(name);
            made.hull = researchedHull(rules, empire, type);
            made.entries = std::move(entries);
            made.design_type = std::move(kind);
            ASSERT_GE(made.hull, 0);
            DesignStats const stats = designStats(rules, &empire, made.hull, made.entries);
            ASSERT_TRUE(stats.problems.empty()) << made.name << ": " << stats.problems.front();
            state.addDesign(std::move(made));
        };
        add("Bastion", VehicleType::Base, controls, "Defense Base");
        add("Wing", VehicleType::Fighter, {}, "Fighter");
        add("Eye", VehicleType::Satellite, {}, "Satellite");
        add("Squad", VehicleType::Troop, {}, "Troop");
        add("Battery", VehicleType::WeaponPlatform, {}, "Weapon Platform");
        if (empire.designs.size() > 1) state.designs.edit()[static_cast<std::size_t>(empire.designs.front())].obsolete = 1;
    }
}

// More than the sample games have of everything, in every state.
ai::VehiclePlan hungryPlan() {
    return ai::VehiclePlan{ai::AiStateSet{(1u << ai::kAiStateCount) - 1},
                           {{"Colonizer", 0, 30},
                            {"Attack Ship", 0, 150},
                            {"Defense Base", 0, 30},
                            {"Weapon Platform", 1, 0},
                            {"Fighter", 0, 300},
                            {"Satellite", 0, 200},
                            {"Troop", 0, 200},
                            {"Open Warp Point", 0, 1}}};
}

// Every third colony is fully built and idle, a garrison the unit list
// stocks.
void buildOutColonies(Rules const& rules, GameState& state) {
    std::size_t seen = 0;
    for (std::optional<Colony>& colony : state.colonies) {
        if (!colony || seen++ % 3 != 0) continue;
        colony->colony_type = "Military Installation";
        colony->queue.items.clear();
        std::int32_t const slots = rules.maxFacilities(state, *colony);
        while (static_cast<std::int32_t>(colony->facilities.size()) < slots) colony->facilities.push_back(0);
    }
}

class ShipConstructionSampleGame : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(ShipConstructionSampleGame, PlansRepeatAndAreAccepted) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState state = armedSampleGame(*rules, GetParam());
    addListedDesigns(*rules, state);
    buildOutColonies(*rules, state);
    for (Empire& empire : state.empires) {
        empire.kind = kEmpireComputer;
        for (Relation& relation : empire.relations) relation.contact = 1;
    }
    rules->updateEconomySummaries(state);
    std::size_t added = 0;
    std::size_t removed = 0;
    std::size_t units = 0;
    std::size_t bases = 0;
    for (Empire const& empire : state.empires) {
        if (!empire.isAlive()) continue;
        // Every state with the race's lists, and two with a list that wants
        // more than there is.
        for (std::uint8_t run = 0; run < 12; ++run) {
            std::uint8_t const aiState = run < 10 ? run : static_cast<std::uint8_t>(run == 10 ? 1 : 6);
            for (bool const overLimit : {false, true}) {
                auto const planOnce = [&] {
                    ai::AiContext context;
                    ai::setUpContext(context, *rules, state, empire.id, false, run, std::nullopt);
                    ai::RaceAiData data = *context.aiData;
                    data.settings.maxMaintenancePercent = overLimit ? -1000 : 1'000'000;
                    if (run >= 10) data.vehiclePlans = {hungryPlan()};
                    data.unitPlans = {ai::UnitPlan{"Military Installation", {{"Fighter", 500}, {"Weapon Platform", 500}, {"Troop", 100}}}};
                    context.aiData = &data;
                    context.aiState = aiState;
                    context.areas = kShipAreas;
                    // Money enough to fill the queues.
                    context.turnStartNet = Resources{1'000'000, 1'000'000, 1'000'000};
                    ai::economyDriver(context);
                    EXPECT_TRUE(context.log.empty()) << "empire " << empire.id.value << " in state " << int{aiState}
                                                     << ": " << context.log.front();
                    return context.commands;
                };
                std::vector<cmd::Command> const planned = planOnce();
                EXPECT_EQ(planOnce(), planned);
                GameState game = state;
                EXPECT_EQ(ai::keepAccepted(*rules, game, empire.id, planned).size(), planned.size());
                for (cmd::Command const& command : planned) {
                    auto const* add = std::get_if<cmd::QueueAdd>(&command);
                    removed += std::holds_alternative<cmd::QueueRemove>(command) ? 1 : 0;
                    if (add == nullptr) continue;
                    ++added;
                    Design const& design = state.designs[static_cast<std::size_t>(add->item.design)];
                    VehicleType const type = rules->vehicleSizes[static_cast<std::size_t>(design.hull)].vehicleType;
                    units += isUnit(type) ? 1 : 0;
                    bases += type == VehicleType::Base ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(added, units + bases);  // ships
    EXPECT_GT(units, 0U);
    EXPECT_GT(removed, 0U);
}

// The planner finds the empire's colonies and vehicles once per run and
// keeps each colony's cargo room and construction rate for the run: what
// it queues and tidies must leave all of them as they were.
TEST_P(ShipConstructionSampleGame, ARunLeavesItsRecordsAndTheirFiguresAsTheyWere) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState state = armedSampleGame(*rules, GetParam());
    addListedDesigns(*rules, state);
    buildOutColonies(*rules, state);
    rules->updateEconomySummaries(state);
    struct Figures {
        std::int64_t freeCargo = 0;
        Resources rate;
        bool operator==(Figures const&) const = default;
    };
    auto const figuresOf = [&](ai::AiContext const& context, ai::OwnRecords const& own) {
        std::vector<Figures> figures;
        for (std::uint32_t const slot : own.colonies) {
            Colony const& colony = *context.state.colonies[slot];
            figures.push_back({rules->colonyCargoCapacity(context.state, colony) -
                                   rules->cargoUsed(context.state, colony.cargo),
                               rules->constructionRate(context.state, context.empire,
                                                       QueueTarget{colony.planet, VehicleId::none()})});
        }
        return figures;
    };
    std::size_t commands = 0;
    for (Empire const& empire : state.empires) {
        if (!empire.isAlive()) continue;
        ai::AiContext context;
        ai::setUpContext(context, *rules, state, empire.id, false, 10, std::nullopt);
        ai::RaceAiData data = *context.aiData;
        data.settings.maxMaintenancePercent = 1'000'000;
        data.vehiclePlans = {hungryPlan()};
        context.aiData = &data;
        context.aiState = 1;
        context.areas = kShipAreas;
        context.turnStartNet = Resources{1'000'000, 1'000'000, 1'000'000};
        ai::OwnRecords const before = ai::ownRecords(context);
        ASSERT_FALSE(before.colonies.empty());
        std::vector<Figures> const figures = figuresOf(context, before);
        ai::economyDriver(context);
        commands += context.commands.size();
        ai::OwnRecords const after = ai::ownRecords(context);
        EXPECT_EQ(after.vehicles, before.vehicles) << "empire " << empire.id.value;
        EXPECT_EQ(after.colonies, before.colonies) << "empire " << empire.id.value;
        EXPECT_TRUE(figuresOf(context, after) == figures) << "empire " << empire.id.value;
        EXPECT_EQ(ai::ownColonies(context), before.colonies);
    }
    EXPECT_GT(commands, 0U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShipConstructionSampleGame, ::testing::Values(1U, 2U, 3U, 4U));

}  // namespace
}  // namespace vastrel::game::testing
