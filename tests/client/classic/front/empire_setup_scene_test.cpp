// The Empire Setup dialog in a real window over the sample data set, driven
// by input scripts as a player uses it: the Advanced Traits page with its
// points line held against a stored picture, a culture and a trait picked
// and the empire created, and Escape over the problem popup closing only
// the popup.
#include "client/classic/front/empire_setup_dialog.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/new_game/empire_edit.h"
#include "client/classic/new_game/race_traits.h"
#include "client/script/input_script.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include "client/classic/kit_scene.h"

#include <gtest/gtest.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using test::KitScene;
using Sized = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

// Loads the data set anew at each call, so a test may change its copy without touching another's.
// It throws because the fixture calls it to initialise a member, where an assertion could not stop
// the test.
std::shared_ptr<game::Rules> sampleRules() {
    fs::path const install = fs::path(VASTREL_TEST_DATA) / "classic";
    ruleset::LoadResult loaded = ruleset::loadRuleset(install / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    return std::make_shared<game::Rules>(std::move(*loaded.ruleset), install);
}

// Gives -1 for a name that is not in the list. Tests look up traits and cultures by name, so their
// order in the data may change.
std::int32_t indexOf(std::vector<std::string> const& names, std::string_view name) {
    auto const found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<std::int32_t>(found - names.begin());
}

// Runs the dialog in a window. Set-up goes from the device to the scene to the SDL backend, and
// tear-down runs the other way, since each step uses what was set up before it.
class EmpireSetupScene : public Sized {
protected:
    void SetUp() override {
        Sized::SetUp();
        scene = std::make_unique<KitScene>(*device);
        ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
        script::setItemRecording(true);
    }
    void TearDown() override {
        script::setItemRecording(false);
        // Has to come before the scene is dropped, because the backend's shutdown still works on
        // the Dear ImGui context.
        ImGui_ImplSDL3_Shutdown();
        scene.reset();
        Sized::TearDown();
    }

    std::unique_ptr<EmpireSetupDialog> newDialog(std::string_view page) {
        EmpireEdit edit = newEmpireEdit(*rules, rules->findRacePreset("Korvane"));
        auto dialog = std::make_unique<EmpireSetupDialog>(rules, std::move(edit), 2000, true, 99);
        // A text that names no page leaves the dialog on the page it opens with.
        if (std::optional<EmpireSetupPage> const found = empireSetupPageFromText(page)) dialog->page = *found;
        return dialog;
    }

    // Runs the script over the dialog's frames until it is done; what the
    // dialog's last frame returned.
    EmpireSetupOutcome run(EmpireSetupDialog& dialog, std::string const& text, std::string const& prefix) {
        std::vector<learn::Problem> problems;
        std::optional<script::InputScript> const parsed = script::parseInputScript(text, "empire.vsc", problems);
        // The first problem is printed only if there is one; the list may be empty although the
        // parse failed.
        EXPECT_TRUE(parsed.has_value()) << (problems.empty() ? "" : problems[0].text());
        if (!parsed) return EmpireSetupOutcome::Open;
        script::ScriptRunner runner(*parsed, "pictures");
        script::test::TestProbe probe;
        EmpireSetupOutcome outcome = EmpireSetupOutcome::Open;
        test::runScriptScene(*device, *scene, runner, probe, prefix, 400, [&] {
            // A dialog that has closed is not drawn again. The script may still have waits to run,
            // and the closing outcome must survive them.
            if (outcome != EmpireSetupOutcome::Open) return;
            MenuContext menu;
            menu.rules = rules;
            menu.fonts = &scene->fonts;
            menu.textures = &scene->textures;
            // The scale and the origin come from the scene, so the dialog is drawn where the scene
            // places its picture.
            menu.scale = scene->placement.scale;
            menu.originX = scene->placement.originX;
            menu.originY = scene->placement.originY;
            menu.visibleLeft = scene->placement.visibleLeft;
            menu.visibleRight = scene->placement.visibleRight;
            menu.seed = 4242;
            outcome = dialog.draw(menu);
        }, [&] {
            // Remembered once seen, because the problem may be gone again by the time the script
            // ends.
            problemSeen = problemSeen || dialog.problem.has_value();
            // An empty function throws when it is called, and tests that watch nothing leave it
            // empty.
            if (watch) watch();
        });
        EXPECT_FALSE(runner.failed()) << runner.failureText();
        // Not failing is not enough: a script that was cut off before its last line must not pass.
        EXPECT_TRUE(runner.finished());
        return outcome;
    }

    // A test may put other rules here, but before newDialog(), which hands them to the dialog.
    std::shared_ptr<game::Rules const> rules = sampleRules();
    std::unique_ptr<KitScene> scene;
    bool problemSeen = false;
    std::function<void()> watch;  // after each frame
};

TEST_F(EmpireSetupScene, TheTraitsPageShowsItsPointsLine) {
    std::unique_ptr<EmpireSetupDialog> const dialog = newDialog("traits");
    std::vector<std::string> traits;
    for (game::RacialTrait const& trait : rules->racialTraits) traits.push_back(trait.name);
    // The trait is added straight to the edit, so the picture shows a points line with a trait in
    // it without any clicking. The test ends here if the trait cannot be added.
    ASSERT_TRUE(addTrait(*rules, dialog->edit.race, indexOf(traits, "Keen Minds")));
    // Nothing in the script closes the dialog, so it must still be open after the picture is
    // taken.
    EXPECT_EQ(run(*dialog, "wait 3\nscreenshot traits\n", "empire_setup"), EmpireSetupOutcome::Open);
}

// Whether the arrows of the race styles could be used in the last frame.
struct Arrows {
    // False as long as the two arrows have not both been found; the other two fields mean nothing
    // until then.
    bool seen = false;
    bool previous = false;
    bool next = false;
};

Arrows arrowsShown() {
    Arrows arrows;
    auto const& items = script::recordedItems();
    // Compares the whole recorded text, so the ## part of the label has to be given as well.
    auto const find = [&](std::string_view text) {
        return std::find_if(items.begin(), items.end(), [&](script::UiItem const& i) { return i.text == text; });
    };
    auto const previous = find("##prevstyle");
    auto const next = find("##nextstyle");
    if (previous == items.end() || next == items.end()) return arrows;
    arrows.seen = true;
    // An arrow can be used when its disabled bit is not set.
    arrows.previous = (previous->flags & script::kUiItemDisabled) == 0;
    arrows.next = (next->flags & script::kUiItemDisabled) == 0;
    return arrows;
}

TEST_F(EmpireSetupScene, TheStyleArrowsFollowTheStyles) {
    Arrows seen;
    watch = [&] {
        // Frames without the arrows are passed over, so seen keeps the last frame that showed
        // both. The function refers to this local variable, which therefore has to outlive both
        // runs.
        if (Arrows const now = arrowsShown(); now.seen) seen = now;
    };
    std::unique_ptr<EmpireSetupDialog> const several = newDialog("general");
    ASSERT_GT(several->styles.size(), 1U);
    // On the first of several styles there is nothing before it, so only the next arrow may be
    // usable.
    several->selectStyle(0);
    run(*several, "wait 3\n", "empire_setup_styles");
    ASSERT_TRUE(seen.seen);
    EXPECT_FALSE(seen.previous);
    EXPECT_TRUE(seen.next);

    std::shared_ptr<game::Rules> one = sampleRules();
    // Every preset but one becomes neutral, and neutral presets are not styles, so a single style
    // is left.
    for (game::RacePreset& preset : one->racePresets) preset.neutral = preset.folder != "Korvane";
    rules = one;
    std::unique_ptr<EmpireSetupDialog> const single = newDialog("general");
    ASSERT_EQ(single->styles.size(), 1U);
    // Cleared, or the result of the first run could pass for the second if the arrows were never
    // shown.
    seen = Arrows{};
    run(*single, "wait 3\n", "empire_setup_one_style");
    ASSERT_TRUE(seen.seen);
    EXPECT_FALSE(seen.previous);
    EXPECT_FALSE(seen.next);
}

TEST_F(EmpireSetupScene, ACultureAndATraitPickedMakeTheEmpire) {
    std::unique_ptr<EmpireSetupDialog> const dialog = newDialog("general");
    // Known names, so that the name checks pass and the result can be told from the preset's own
    // values.
    dialog->edit.setup.name = "Scripted Realm";
    dialog->edit.setup.leaderName = "Ada";
    // Each click is followed by a few frames, so that a list or page it opens has been drawn
    // before the next item is looked for. Item names with a blank in them stand in quotes.
    EmpireSetupOutcome const outcome = run(*dialog,
                                           "wait 3\n"
                                           "click item Culture\n"
                                           "wait 3\n"
                                           "click item Scholarly\n"
                                           "wait 3\n"
                                           "click item \"Advanced Traits\"\n"
                                           "wait 3\n"
                                           "click item \"Keen Minds\"\n"
                                           "wait 3\n"
                                           "click item \"Create Empire\"\n"
                                           "wait 3\n",
                                           "empire_setup_pick");
    ASSERT_EQ(outcome, EmpireSetupOutcome::Accepted) << dialog->message;
    game::EmpireSetup const& made = dialog->result;
    EXPECT_EQ(made.name, "Scripted Realm");
    // Must stop the test if no race was made, as the checks below dereference it.
    ASSERT_TRUE(made.race.has_value());
    std::vector<std::string> cultures;
    for (game::Culture const& culture : rules->cultures) cultures.push_back(culture.name);
    // The picked culture arrives as an index into the rules' cultures, so the name is turned into
    // its position before comparing.
    EXPECT_EQ(made.race->culture, indexOf(cultures, "Scholarly"));
    std::vector<std::string> traits;
    for (game::RacialTrait const& trait : rules->racialTraits) traits.push_back(trait.name);
    EXPECT_TRUE(hasTrait(*made.race, indexOf(traits, "Keen Minds")));
}

TEST_F(EmpireSetupScene, EscapeOverTheProblemClosesOnlyThePopup) {
    std::unique_ptr<EmpireSetupDialog> const dialog = newDialog("general");
    // An empty name is enough to have Create Empire refused, which brings up the popup that Escape
    // is meant for.
    dialog->edit.setup.name.clear();
    EmpireSetupOutcome const outcome = run(*dialog,
                                           "wait 3\n"
                                           "click item \"Create Empire\"\n"
                                           "wait 3\n"
                                           "key Escape\n"
                                           "wait 3\n",
                                           "empire_setup_problem");
    // Shows that the popup did come up; the empty problem at the end would also be there if none
    // had ever been raised.
    EXPECT_TRUE(problemSeen);
    // Still open: the key was used up by the popup and did not reach the dialog as a cancel.
    EXPECT_EQ(outcome, EmpireSetupOutcome::Open);
    EXPECT_FALSE(dialog->problem.has_value());
}

}  // namespace
}  // namespace vastrel::client::classic
