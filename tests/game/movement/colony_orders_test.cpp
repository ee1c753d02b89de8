// The colony orders of movement: Convert Resources at the colony's loss
// (and nothing once it can no longer convert), Abandon Planet with and
// without scrapping, its reports and the history entry.

#include "game/actions/order_kind.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using movement::Mover;

// Resources are numbered 0 to 2, with 0 for Minerals and 2 for Radioactives in the report checked
// below. The amount is an upper limit, not a promise: the stock may hold less.
Order convertOrder(std::uint8_t from, std::uint8_t to, std::int32_t amount) {
    Order made = orders::newOrder(orderKindValue(OrderKind::ConvertResources));
    made.from_resource = from;
    made.to_resource = to;
    made.amount = amount;
    return made;
}

// The amount field carries the scrapping choice as a flag, 1 for scrap and 0 for leave.
Order abandonOrder(bool scrap) {
    Order made = orders::newOrder(orderKindValue(OrderKind::AbandonPlanet));
    made.amount = scrap ? 1 : 0;
    return made;
}

struct ColonyOrders : StepFixture {
    // Initialised after the StepFixture base has been built, so planet() already has a state to
    // add to.
    ObjectId world = planet(at(0, 5, 5));

    // Sets up the colony afresh on every call, so table tests can call it once per row even after
    // a row has removed the colony. The anger of 70 differs from the 25 left by abandoning, which
    // makes that reset visible.
    Colony& home(std::vector<std::int32_t> facilities) {
        Colony& made = colony(world, 0);
        made.facilities = std::move(facilities);
        made.population = {PopulationGroup{EmpireId{0}, 40}};
        made.anger = 70;
        return made;
    }

    Resources& stored() { return state.empires[0].stored; }

    // The order is a copy and the mover is local, so anything written into them is lost. A test
    // that needs to see the mover afterwards builds its own.
    int carryOut(Order order) {
        Mover mover = colonyMover(world);
        return context->carryOutOrder(mover, order);
    }
};

// Taken is the smaller of the order's 1000 and the stock; given is that amount less the loss. At a
// loss of 25, 1000 gives 750 and a stock of 400 gives 300.
TEST_F(ColonyOrders, ConversionTakesUpToTheAmountAndGivesWhatTheLossLeaves) {
    struct Case {
        std::string name;
        std::vector<std::int32_t> facilities;
        bool planetConverts;  // the planet itself has Resource Conversion
        std::int64_t minerals;
        std::int64_t taken;
        std::int64_t given;
    };
    // The loss is held between 0 and 100: 150 gives 0 and not a negative amount, and -20 gives the
    // full 1000, not 1200. In the last row the wasteful converter's loss counts, since the other
    // converter would have given 750. A row without a converter takes nothing at all.
    std::vector<Case> const cases = {
        {"loss 25", {kConverter}, false, 5000, 1000, 750},
        {"only 400 stored", {kConverter}, false, 400, 400, 300},
        {"nothing stored", {kConverter}, false, 0, 0, 0},
        {"converter lost since the order", {kShed}, false, 5000, 0, 0},
        {"loss 150 in the data set", {kWastefulConverter}, false, 5000, 1000, 0},
        {"loss -20 in the data set", {kOddConverter}, true, 5000, 1000, 1000},
        {"the best converter sets the loss", {kShed, kConverter, kWastefulConverter}, false, 5000, 1000, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        home(c.facilities);
        // The planet outlives the row, so an ability set for one row would otherwise still convert
        // in the next.
        state.galaxy.objects.edit()[static_cast<std::size_t>(world.value)].abilities.clear();
        if (c.planetConverts) {
            state.galaxy.objects.edit()[static_cast<std::size_t>(world.value)].abilities = {
                testing::ability("Resource Conversion", "10")};
        }
        // The target starts at 20 and the third resource at 7, which shows that the result is
        // added to the stock and that the uninvolved resource stays as it was.
        stored() = Resources{c.minerals, 20, 7};
        EXPECT_EQ(carryOut(convertOrder(0, 1, 1000)), movement::kOutcomeDone);
        EXPECT_EQ(stored(), (Resources{c.minerals - c.taken, 20 + c.given, 7}));
    }
}

TEST_F(ColonyOrders, AConversionIsReportedInSimultaneousGamesOnly) {
    home({kConverter});
    stored() = Resources{5000, 0, 0};
    EXPECT_EQ(carryOut(convertOrder(0, 2, 1000)), movement::kOutcomeDone);
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0)[0].title, "Resources Converted");
    EXPECT_EQ(log(0)[0].text,
              "The Resource Minister reports that " + state.findObject(world)->name +
                  " in the System 0 system has converted 1000 Minerals into 750 Radioactives.");
    EXPECT_EQ(log(0)[0].category, 6);

    // Emptied so that an empty log after the second order means that no new report was written.
    state.empires[0].turn_log.clear();
    state.options.simultaneous = false;
    EXPECT_EQ(carryOut(convertOrder(0, 2, 1000)), movement::kOutcomeDone);
    EXPECT_TRUE(log(0).empty());
    // Both conversions count, reported or not: 5000 less twice 1000 leaves 3000, and twice 750
    // makes 1500.
    EXPECT_EQ(stored(), (Resources{3000, 0, 1500}));
}

// Number 3 is one past the last resource. It is refused as source and as target alike, yet the
// outcome is still done, so a bad order does not stay in the list.
TEST_F(ColonyOrders, AnInvalidResourceConvertsNothingAndFinishes) {
    home({kConverter});
    stored() = Resources{5000, 0, 0};
    EXPECT_EQ(carryOut(convertOrder(3, 1, 1000)), movement::kOutcomeDone);
    EXPECT_EQ(carryOut(convertOrder(0, 3, 1000)), movement::kOutcomeDone);
    EXPECT_EQ(stored(), (Resources{5000, 0, 0}));
}

TEST_F(ColonyOrders, AbandoningWithScrappingReturnsPartOfEachFacilityCost) {
    home({kConverter, kShed});
    stored() = Resources{};
    // Kept in the test instead of using carryOut, because the gone flag on the mover has to be
    // read after the call.
    Mover mover = colonyMover(world);
    Order order = abandonOrder(true);
    EXPECT_EQ(context->carryOutOrder(mover, order), movement::kOutcomeGone);
    EXPECT_TRUE(mover.gone);
    EXPECT_EQ(state.findColony(world), nullptr);
    // 30 percent: 100 and 51 give 30 and 15 (15.3 rounded); the shed's 10 gives 3.
    EXPECT_EQ(stored(), (Resources{33, 15, 0}));
    std::string const name = state.findObject(world)->name;
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0)[0].title, "Planet Abandoned");
    EXPECT_EQ(log(0)[0].text, "The Planet Minister reports that our people have left " + name +
                                  " in the System 0 system. Its facilities were scrapped first.");
    ASSERT_EQ(state.empires[0].history.size(), 1U);
    EXPECT_EQ(state.empires[0].history[0].text, "Abandoned " + name);
}

// Facilities decide the result. With some left standing the colony stays on record without people,
// its anger set to 25, and the order is done. With none there is nothing to keep, so the colony is
// removed and the outcome is gone, whether or not scrapping was asked for.
TEST_F(ColonyOrders, AbandoningWithoutScrappingKeepsAColonyWithFacilities) {
    struct Case {
        std::string name;
        std::vector<std::int32_t> facilities;
        bool scrap;
        bool live;
        int outcome;
    };
    std::vector<Case> const cases = {
        {"facilities kept", {kShed}, false, false, movement::kOutcomeDone},
        {"nothing to keep", {}, false, false, movement::kOutcomeGone},
        {"scrapping nothing", {}, true, false, movement::kOutcomeGone},
        {"live move", {kShed}, false, true, movement::kOutcomeDone},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // State and context are shared by all rows, so the log, the history and the live selection
        // are reset before each one.
        state.empires[0].turn_log.clear();
        state.empires[0].history.clear();
        context->live.reset();
        if (c.live) context->live = movement::LiveSelection{EmpireId{0}, true, {}};
        home(c.facilities);
        stored() = Resources{};
        EXPECT_EQ(carryOut(abandonOrder(c.scrap)), c.outcome);
        // No row pays anything out: either nothing was scrapped or there was nothing to scrap.
        EXPECT_EQ(stored(), Resources{});
        Colony const* const left = state.findColony(world);
        if (c.outcome == movement::kOutcomeDone) {
            ASSERT_NE(left, nullptr);
            EXPECT_TRUE(left->population.empty());
            EXPECT_EQ(left->anger, 25);
            EXPECT_EQ(left->facilities, c.facilities);
        } else {
            EXPECT_EQ(left, nullptr);
        }
        // A live move writes no turn report, but the history entry is made in both modes.
        EXPECT_EQ(log(0).size(), c.live ? 0U : 1U);
        EXPECT_EQ(state.empires[0].history.size(), 1U);
    }
}

// The world has no colony here, since home() is never called, and the mover is filled in by hand.
// The order must notice this and end as gone without a report or a history entry, even with
// scrapping asked for.
TEST_F(ColonyOrders, AbandoningAColonyThatIsGoneChangesNothing) {
    Mover mover;
    mover.colony = world;
    mover.empire = EmpireId{0};
    Order order = abandonOrder(true);
    EXPECT_EQ(context->carryOutOrder(mover, order), movement::kOutcomeGone);
    EXPECT_TRUE(log(0).empty());
    EXPECT_TRUE(state.empires[0].history.empty());
}

}  // namespace
}  // namespace vastrel::game::steptest
