// The menu widgets and the setup panels in a real window, over a small
// test mod with a switch, a number and a computer player: an input script
// picks a row, types into the stepper, flips the switch and closes the
// panels and the screen with Escape; what it did read back from the
// screen's records, a few screenshots held against stored ones.
#include "client/classic/front/front_runner.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/front/setup_panels.h"
#include "client/gfx/imgui_scene.h"
#include "game/model/game_options.h"
#include "mods/mod_options.h"
#include "mods/package.h"

#include "client/classic/kit_scene.h"
#include "client/classic/setup_fixture.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::KitScene;
using MenuScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

// What the test screen edits; it outlives the screen.
struct Edited {
    int size = 0;
    bool pirates = false;
    std::int64_t count = 10;
    std::optional<game::ComputerPlayer> player;
    game::GameOptions options;
    bool cancelled = false;
};

// Keeps references to what it edits, so the Edited and the rules have to outlive it. The test
// declares both before the FrontRunner that owns the screen, and they are therefore destroyed
// after it.
class WidgetsScreen : public FrontScreen {
public:
    WidgetsScreen(Edited& edited, game::Rules const& rules) : edited_(edited), rules_(rules) {}

    void draw(MenuContext& menu) override {
        MenuWindow window(menu, "Widgets###widgets", "Widgets", MenuDecoration::None);
        if (!window.open) return;
        // Static because draw runs again for each frame and the rows never change.
        static std::vector<std::string> const sizes = {"Small", "Medium", "Large"};
        window.text(ImVec2(230, 20), "Galaxy size", 0x7D9FFF);
        window.rowList("sizes", ImVec2(230, 30), ImVec2(430, 100), edited_.size, sizes);
        // The list is rebuilt on each frame, but its first row carries a pointer to
        // edited_.pirates, so a click writes straight into Edited. The second row has no value to
        // point at.
        std::vector<CheckItem> const events = {{"Pirates", &edited_.pirates, true}, {"Comets", nullptr, false}};
        window.checkList("events", ImVec2(450, 30), ImVec2(650, 100), events);
        window.valueStepper("count", ImVec2(230, 120), 100, edited_.count, NumberRange{1, 1, 5000},
                            std::to_string(edited_.count));
        // A button only sets the state of its popup. The panel is drawn by the calls further down,
        // in this frame and in later ones, from that state.
        if (window.button(ImVec2(230, 160), ImVec2(400, 185), "Computer Players", true)) {
            players_ = {true, true};
        }
        if (window.button(ImVec2(410, 160), ImVec2(580, 185), "Limits", true)) limits_ = {true, true};
        if (window.button(ImVec2(590, 160), ImVec2(760, 185), "Mod Options", true)) modOptions_ = {true, true};
        // Drawn before the panels, so an option that the panel below writes in this frame shows in
        // the summary from the next frame on.
        window.wrappedText(ImVec2(230, 210), modOptionsSummary(rules_, edited_.options), 540, 0xA0A0A0);
        ComputerPlayerPickerOptions const picker{"Computer Players", "Who plays the computer empires.", true,
                                                 "Classic AI", &edited_.options.ai_sees_everything};
        drawComputerPlayerPicker(players_, menu, rules_, edited_.player, picker);
        drawComputerPlayerLimitsPanel(limits_, menu, edited_.options);
        drawModOptionsPanel(modOptions_, menu, rules_, edited_.options, false);
        if (window.cancelButton()) edited_.cancelled = true;
    }

private:
    Edited& edited_;
    game::Rules const& rules_;
    // The popup states are members because the window and its MenuContext are made anew for each
    // frame; as locals they would forget an open panel.
    MenuPopup players_;
    MenuPopup limits_;
    MenuPopup modOptions_;
};

std::unique_ptr<game::Rules const> harbourRules() {
    vastrel::test::TempFolder cache;
    auto package = mods::readPackage(std::filesystem::path(VASTREL_TEST_DATA) / "client" / "menu_mod", cache.path());
    // Thrown rather than asserted: GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns one. The exception still fails the test, with the
    // reader's message.
    if (!package) throw std::runtime_error(package.error());
    return testing::sampleRulesWithMods({std::move(package).value()});
}

TEST_F(MenuScene, AScriptPicksARowTypesIntoTheStepperFlipsTheSwitchAndCloses) {
    auto const rules = harbourRules();
    KitScene scene(*device);
    // The backend attaches to the current Dear ImGui context, so that has to exist by now. It is
    // shut down again both when the script does not parse and after the scene has run.
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    std::vector<learn::Problem> problems;
    // The script's "click item" lines find their targets by recorded text. Of the four Escapes,
    // the first three each close one panel; the fourth comes with no panel open and has to reach
    // the window's cancel button.
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 3\n"
        "click item \"Large\"\n"
        "click item \"Pirates\"\n"
        "click item \"count\"\n"
        "text \"1,000\"\n"
        "key Enter\n"
        "wait 3\n"
        "screenshot widgets\n"
        "click item \"Computer Players\"\n"
        "wait 3\n"
        "click item \"player:test.harbour:Harbourmaster\"\n"
        "wait 3\n"
        "screenshot players\n"
        "key Escape\n"
        "wait 3\n"
        "click item \"Limits\"\n"
        "wait 3\n"
        "screenshot limits\n"
        "key Escape\n"
        "wait 3\n"
        "click item \"Mod Options\"\n"
        "wait 3\n"
        "click item \"mod-option:Storms at sea\"\n"
        "wait 3\n"
        "screenshot options\n"
        "key Escape\n"
        "wait 3\n"
        "key Escape\n"
        "wait 3\n",
        "menu.vsc", problems);
    // Shut down before the assertion, because a failed ASSERT_TRUE leaves the test at once.
    if (!script) ImGui_ImplSDL3_Shutdown();
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;

    Edited edited;
    FrontRunner fronts(std::make_unique<WidgetsScreen>(edited, *rules));
    // The callback fills a new MenuContext from the scene's placement for each frame and moves it
    // into the runner, so nothing put in it lasts to the next. The returned names are the script's
    // screenshots in the order they were taken.
    std::vector<std::string> const pictures = test::runScriptScene(*device, scene, runner, probe, "menu_widgets", 400, [&] {
        MenuContext menu;
        menu.textures = &scene.textures;
        menu.fonts = &scene.fonts;
        menu.scale = scene.placement.scale;
        menu.originX = scene.placement.originX;
        menu.originY = scene.placement.originY;
        menu.visibleLeft = scene.placement.visibleLeft;
        menu.visibleRight = scene.placement.visibleRight;
        fronts.frame(std::move(menu));
    });
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();

    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"widgets", "players", "limits", "options"}));
    // "Large" is the third row, counted from 0.
    EXPECT_EQ(edited.size, 2);
    EXPECT_TRUE(edited.pirates);
    EXPECT_EQ(edited.count, 1000);
    ASSERT_TRUE(edited.player);
    EXPECT_EQ(game::computerPlayerText(*edited.player), "test.harbour:Harbourmaster");
    std::vector<mods::DeclaredOption> const declared = mods::declaredOptions(*rules);
    ASSERT_EQ(declared.size(), 2U);
    // The script clicks one option only, so one of these two values comes from that click and the
    // other is read back untouched.
    EXPECT_EQ(mods::optionValue(edited.options.mod_options, declared[0]), 1);
    EXPECT_EQ(mods::optionValue(edited.options.mod_options, declared[1]), 2);
    EXPECT_TRUE(edited.cancelled);
}

// The lit pixels across the left edge of a white outline at menu
// (300, 100)..(320, 120) drawn at that menu scale, at its middle row.
int outlineWidthAt(gfx::Device& device, float scale) {
    ImGuiContext* const context = testing::classicContext();
    MenuContext menu;
    menu.scale = scale;
    float originX = 0;
    float middleY = 0;
    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        device, test::kSceneWidth, test::kSceneHeight, {0, 0, 0, 1}, 2, [&](int) {
            MenuWindow window(menu, "##outlines", "", MenuDecoration::None);
            if (!window.open) return;
            window.outline(ImVec2(300, 100), ImVec2(320, 120), 0xFFFFFF);
            originX = window.toScreen(ImVec2(300, 100)).x;
            // Menu height 110 lies midway between the outline's top at 100 and its bottom at 120,
            // so the sampled row crosses the vertical edges only.
            middleY = window.toScreen(ImVec2(300, 110)).y;
        });
    // Destroyed before the capture is looked at, so that the early return does not leave the
    // context behind.
    ImGui::DestroyContext(context);
    // No expected width is -1, so a failed capture fails the comparison.
    if (!capture) return -1;
    int lit = 0;
    int const y = static_cast<int>(middleY);
    // Ten columns, from 4 left of the edge to 5 right of it. The right edge is 20 menu units away,
    // 30 pixels at scale 1.5 and 40 at scale 2, and so is never counted.
    for (int x = static_cast<int>(originX) - 4; x < static_cast<int>(originX) + 6; ++x) {
        // Rows follow one another with four bytes to a pixel: in a picture 100 wide, x 10 in row 2
        // starts at (2 * 100 + 10) * 4 = 840. The outline is white on black, so the first byte is
        // enough to tell them apart.
        std::size_t const at = (static_cast<std::size_t>(y) * capture->width + x) * 4;
        if (capture->pixels[at] > 128) ++lit;
    }
    return lit;
}

TEST_F(MenuScene, OutlinesAreOnePixelAtScaleOneAndAHalfAndTwoAtTwo) {
    // A scale of 1.5 has to give one full pixel, neither rounded up to two nor smeared into a
    // second lit one.
    EXPECT_EQ(outlineWidthAt(*device, 1.5f), 1);
    EXPECT_EQ(outlineWidthAt(*device, 2), 2);
}

}  // namespace
}  // namespace vastrel::client::classic
