/*
 * Sends SetResearch and SetIntel queues and reads back the research and intelligence state of
 * empire 0. The fixture finds area numbers by name and sets the tech levels; a test may then plant
 * an old queue or change an option before expectDone or expectRefused sends the command. The order
 * matters, because progress in the stored result comes from the queue held when the command
 * arrives. Both commands stop at 12 entries, but they treat duplicates differently: research folds
 * them into one, while intelligence keeps them as separate entries.
 */
#include "empire_command_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::EmpireCommandFixture;

// Material Sciences needs nothing; Field Dynamics needs Material Sciences 2;
// Beam Armaments needs Material Sciences 1. Empire 0 knows Material Sciences
// 1 and Covert Studies 1.
struct ResearchFixture : EmpireCommandFixture {
    std::int32_t materials = area("Material Sciences");
    std::int32_t fields = area("Field Dynamics");
    std::int32_t beams = area("Beam Armaments");
    std::int32_t covert = area("Covert Studies");
    std::int32_t areaCount = static_cast<std::int32_t>(rules.techAreas.size());
    std::int32_t projectCount = static_cast<std::int32_t>(rules.intelProjects.size());

    ResearchFixture() {
        ResearchState& research = empire(0).research;
        // Sized from the rules, so that an area number can index the levels directly; areas not
        // raised below stay at 0.
        research.tech_levels.assign(rules.techAreas.size(), 0);
        research.tech_levels[static_cast<std::size_t>(materials)] = 1;
        research.tech_levels[static_cast<std::size_t>(covert)] = 1;
    }

    // Finds a project's index by its exact name. A name that is not in the rules records a test
    // failure but does not stop the test, which goes on with -1, an index SetIntel refuses as
    // unknown.
    [[nodiscard]] std::int32_t project(std::string_view name) const {
        for (std::size_t i = 0; i < rules.intelProjects.size(); ++i) {
            if (rules.intelProjects[i].name == name) return static_cast<std::int32_t>(i);
        }
        ADD_FAILURE() << name;
        return -1;
    }
};

cmd::SetResearch research(std::vector<ResearchItem> queue, bool evenly = true, bool repeat = false) {
    return cmd::SetResearch{std::move(queue), evenly, repeat};
}

// The default target of -1 means no target empire, which untargeted projects such as
// Counter-Intelligence Net pass with.
IntelItem intel(std::int32_t project, std::int32_t target = -1, std::int64_t progress = 0) {
    IntelItem item;
    item.project = project;
    item.target_empire = target;
    item.progress = progress;
    return item;
}

cmd::SetIntel intelQueue(std::vector<IntelItem> queue, bool evenly = true, bool repeat = false) {
    return cmd::SetIntel{std::move(queue), evenly, repeat};
}

// --- SetResearch ---

TEST(SetResearch, ReplacesTheQueueAndSwitchesKeepingEachAreasProgress) {
    ResearchFixture f;
    f.empire(0).research.queue = {{f.beams, 40}, {f.materials, 70}};
    // The progress the command carries is the engine's to keep, not the
    // sender's to set.
    f.expectDone(research({{f.materials, 999}, {f.beams, 5}, {f.materials, 3}}, false, true));
    ResearchState const& done = f.empire(0).research;
    EXPECT_EQ(done.queue, (std::vector<ResearchItem>{{f.materials, 70}, {f.beams, 40}}));
    EXPECT_EQ(done.spend_evenly, 0);
    EXPECT_EQ(done.repeat, 1);
}

TEST(SetResearch, AnAreaNewToTheQueueStartsFromNothing) {
    ResearchFixture f;
    f.empire(0).research.queue = {{f.materials, 70}};
    // The 12 sent for beams is dropped because the old queue holds no beams entry to take progress
    // from. The empty queue sent afterwards is valid and clears the list.
    f.expectDone(research({{f.beams, 12}}));
    EXPECT_EQ(f.empire(0).research.queue, (std::vector<ResearchItem>{{f.beams, 0}}));
    f.expectDone(research({}));
    EXPECT_TRUE(f.empire(0).research.queue.empty());
}

TEST(SetResearch, RefusesThirteenProjectsWhateverTheyHold) {
    ResearchFixture f;
    // Area -1 would be refused as unknown on its own, so this text shows that the count is checked
    // before the entries. The count is also taken before duplicates are folded: twelve copies of
    // one area pass and leave a single entry, while thirteen would not.
    f.expectRefused(research(std::vector<ResearchItem>(13, ResearchItem{-1, 0})), "At most 12 research projects");
    f.expectDone(research(std::vector<ResearchItem>(12, ResearchItem{f.materials, 0})));
    EXPECT_EQ(f.empire(0).research.queue.size(), 1U);
}

TEST(SetResearch, RefusesAreasItCannotResearch) {
    ResearchFixture f;
    struct Case {
        std::int32_t area;
        std::string text;
    };
    // Covers both ends of the valid range, with areaCount being the first index past the last
    // area, and then a real area whose requirement is unmet: Field Dynamics needs Material
    // Sciences 2 and the empire has 1.
    std::vector<Case> const cases = {
        {-1, "Unknown technology"},
        {-7, "Unknown technology"},
        {f.areaCount, "Unknown technology"},
        {f.fields, "Field Dynamics cannot be researched"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.area);
        // A valid entry goes first, so the refusal has to come from checking beyond the head of
        // the queue.
        f.expectRefused(research({{f.materials, 0}, {c.area, 0}}), c.text);
    }
}

TEST(SetResearch, RefusesAnAreaTheGameForbids) {
    ResearchFixture f;
    // Beams is otherwise open to this empire, which has the Material Sciences 1 it needs, so the
    // game option alone causes the refusal.
    f.state.options.tech_areas_allowed.assign(f.rules.techAreas.size(), 1);
    f.state.options.tech_areas_allowed[static_cast<std::size_t>(f.beams)] = 0;
    f.expectRefused(research({{f.beams, 0}}), "Beam Armaments cannot be researched");
}

TEST(SetResearch, RefusesAnAreaAtItsMaximumLevel) {
    ResearchFixture f;
    auto const top = f.rules.techAreas[static_cast<std::size_t>(f.materials)].maximumLevel;
    f.empire(0).research.tech_levels[static_cast<std::size_t>(f.materials)] = top;
    f.expectRefused(research({{f.materials, 0}}), "Material Sciences is complete");
}

// --- SetIntel ---

TEST(SetIntel, ReplacesTheQueueAndSwitches) {
    ResearchFixture f;
    std::int32_t const net = f.project("Counter-Intelligence Net");
    std::int32_t const charts = f.project("Chart Theft");
    // Both switches are the reverse of the helper's defaults. The 77 sent for Chart Theft is
    // stored as 0, since there was no old queue to hold progress for it.
    f.expectDone(intelQueue({intel(net), intel(charts, 1, 77)}, false, true));
    IntelState const& done = f.empire(0).intelligence;
    EXPECT_EQ(done.queue, (std::vector<IntelItem>{intel(net), intel(charts, 1, 0)}));
    EXPECT_EQ(done.spend_evenly, 0);
    EXPECT_EQ(done.repeat, 1);
}

// As many as the Intelligence window shows and the phase carries out.
TEST(SetIntel, RefusesMoreThan12Projects) {
    ResearchFixture f;
    std::int32_t const net = f.project("Counter-Intelligence Net");
    f.expectRefused(intelQueue(std::vector<IntelItem>(13, intel(net))), "At most 12 intelligence projects");
    // Twelve identical entries remain twelve here, where a research queue would shrink to one.
    f.expectDone(intelQueue(std::vector<IntelItem>(12, intel(net))));
    EXPECT_EQ(f.empire(0).intelligence.queue.size(), 12U);
}

TEST(SetIntel, AProjectAddedTwiceKeepsItsOldProgressOnce) {
    ResearchFixture f;
    std::int32_t const charts = f.project("Chart Theft");
    f.empire(0).intelligence.queue = {intel(charts, 1, 50), intel(charts, 2, 30)};
    // An old entry hands its progress on only once. The first Chart Theft against empire 1 takes
    // the 50, its twin starts at 0, and the one against empire 2 finds its own 30.
    f.expectDone(intelQueue({intel(charts, 1), intel(charts, 1), intel(charts, 2)}));
    EXPECT_EQ(f.empire(0).intelligence.queue,
              (std::vector<IntelItem>{intel(charts, 1, 50), intel(charts, 1, 0), intel(charts, 2, 30)}));
}

TEST(SetIntel, AnEntryWithOtherTargetsStartsFromNothing) {
    ResearchFixture f;
    std::int32_t const charts = f.project("Chart Theft");
    IntelItem old = intel(charts, 1, 50);
    old.target_planet = -1;
    f.empire(0).intelligence.queue = {old};
    // Project and target empire match the old entry, but the third empire is now 2, so the two do
    // not count as the same work and the 50 is lost.
    IntelItem aimed = intel(charts, 1);
    aimed.third_empire = 2;
    f.expectDone(intelQueue({aimed}));
    EXPECT_EQ(f.empire(0).intelligence.queue.front().progress, 0);
}

TEST(SetIntel, AGameWithoutIntelligenceTakesOnlyAnEmptyQueue) {
    ResearchFixture f;
    f.state.options.allow_intel = false;
    std::int32_t const net = f.project("Counter-Intelligence Net");
    // The planted entry shows that an empty queue still clears what is held while the option is
    // off.
    f.empire(0).intelligence.queue = {intel(net, -1, 10)};
    f.expectRefused(intelQueue({intel(net)}), "Intelligence is disabled in this game");
    f.expectDone(intelQueue({}));
    EXPECT_TRUE(f.empire(0).intelligence.queue.empty());
}

TEST(SetIntel, RefusesEntriesThatNameNothingOrWhatTheEmpireCannotRun) {
    ResearchFixture f;
    std::int32_t const net = f.project("Counter-Intelligence Net");
    std::int32_t const sabotage = f.project("Ship Sabotage");  // needs Covert Studies 2
    auto withPlanet = [&](std::int32_t planet) {
        IntelItem item = intel(net);
        item.target_planet = planet;
        return item;
    };
    auto withThird = [&](std::int32_t third) {
        IntelItem item = intel(net);
        item.third_empire = third;
        return item;
    };
    auto withTech = [&](std::int32_t tech) {
        IntelItem item = intel(net);
        item.target_tech = tech;
        return item;
    };
    struct Case {
        IntelItem item;
        std::string text;
    };
    // The planet, third-empire and technology cases alter one field of an otherwise acceptable
    // entry, so the expected text can be tied to that field. Target 0 is the empire's own number,
    // and -2 shows that only -1 stands for no target, not every negative value.
    std::vector<Case> const cases = {
        {intel(f.projectCount), "Unknown project"},
        {intel(-1), "Unknown project"},
        {intel(sabotage, 1), "Project not available"},
        {intel(net, 0), "Invalid target"},
        {intel(net, 3), "Invalid target"},
        {intel(net, -2), "Invalid target"},
        {withPlanet(0), "Invalid target planet"},
        {withThird(3), "Invalid third empire"},
        {withTech(f.areaCount), "Invalid target technology"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        f.expectRefused(intelQueue({intel(net), c.item}), c.text);
    }
}

}  // namespace
}  // namespace vastrel::game
