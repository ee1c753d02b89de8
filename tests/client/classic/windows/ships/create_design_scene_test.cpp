// The Create Design window in a real window, over a small game of the sample
// data set with the test installation's pictures and classic fonts, opened
// from the Designs window by the window registry and driven by an input
// script as a player drives it: Create, a vehicle type, the smallest size,
// two components and a name make a design from nothing, and the Designs
// window then says it was created. The pictures are held against the
// stored ones.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/windows/ships/design_rules.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"
#include "game/queries/design_stats.h"
#include "learn/name_tables.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using CreateDesignScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

// A vehicle type whose smallest hull makes a legal design with two of the
// components the designer lists for it.
struct Recipe {
    game::VehicleType type = game::VehicleType::Ship;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

std::optional<Recipe> twoComponentDesign(game::Rules const& rules, game::Empire const& empire) {
    for (game::VehicleType const type : designableVehicleTypes(rules, empire)) {
        std::vector<std::uint32_t> const hulls = availableHulls(rules, empire, type);
        std::uint32_t smallest = hulls.front();
        for (std::uint32_t const hull : hulls)
            if (rules.vehicleSizes[hull].tonnage < rules.vehicleSizes[smallest].tonnage) smallest = hull;
        std::vector<std::uint32_t> const listed = availableComponents(rules, empire, smallest, "", false);
        // Only tiles in the first rows are in sight without scrolling.
        std::size_t const inSight = std::min<std::size_t>(listed.size(), 9);
        for (std::size_t a = 0; a < inSight; ++a) {
            for (std::size_t b = a + 1; b < inSight; ++b) {
                std::vector<game::DesignEntry> const entries{{static_cast<std::int32_t>(listed[a]), -1},
                                                             {static_cast<std::int32_t>(listed[b]), -1}};
                if (game::designStats(rules, &empire, static_cast<std::int32_t>(smallest), entries).problems.empty())
                    return Recipe{type, listed[a], listed[b]};
            }
        }
    }
    return std::nullopt;
}

TEST_F(CreateDesignScene, AScriptCreatesADesignFromNothing) {
    game::GameState game = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::EmpireId const human{0};
    std::size_t const designs = game.designs.size();
    std::optional<Recipe> const recipe = twoComponentDesign(*rules, *game.findEmpire(human));
    ASSERT_TRUE(recipe) << "no vehicle type of the sample data set makes a design of two components";
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(game), human);

    test::KitScene scene(*device);
    test::ScriptSceneBackend const backend;
    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), makeScreen); };

    std::string const script = "wait 3\n"
                               "click item \"Open Designs\"\n"
                               "wait 3\n"
                               "click item Create\n"
                               "wait 2\n"
                               "click tag designs:create:" +
                               std::string(learn::vehicleTypeSlug(static_cast<int>(recipe->type))) +
                               "\n"
                               "wait 3\n"
                               "expect window create-design\n"
                               "click item ##hull\n"
                               "wait 2\n"
                               "click tag create-design:hull:smallest\n"
                               "wait 2\n"
                               "click item \"component:" +
                               rules->components[recipe->first].name +
                               "\"\n"
                               "wait 1\n"
                               "click item \"component:" +
                               rules->components[recipe->second].name +
                               "\"\n"
                               "wait 1\n"
                               "click item ##name\n"
                               "text Pathfinder\n"
                               "wait 2\n"
                               "screenshot filled\n"
                               "click item \"Create Design\"\n"
                               "wait 3\n"
                               "screenshot created\n";
    std::vector<std::string> const pictures = test::runWindowScript(*device, scene, stack, script, "create_design.vsc",
                                                                    "create_design", 400, "Open Designs",
                                                                    ScreenId::Designs);
    EXPECT_EQ(pictures, (std::vector<std::string>{"filled", "created"}));

    // The design is the game's, and the Designs window says so.
    ASSERT_EQ(session->state.designs.size(), designs + 1);
    game::Design const& made = session->state.designs.back();
    EXPECT_EQ(made.name, "Pathfinder");
    EXPECT_EQ(made.owner, human);
    EXPECT_EQ(made.entries.size(), 2u);
    EXPECT_EQ(stack.ids(), (std::vector<ScreenId>{ScreenId::Designs}));
    auto const& tags = script::recordedTags();
    EXPECT_TRUE(std::any_of(tags.begin(), tags.end(),
                            [](script::UiItem const& tag) { return tag.text == "Created Pathfinder."; }));

    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
