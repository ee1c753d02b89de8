// The classic mode's colony type question drawn with the shared type list
// on a Dear ImGui context without a window, over a game of the sample data
// set with a colony founded this turn: the rows carry the tags lessons name
// them by, the founded type suggested, and choosing one sends the session
// one SetColonyType.

#include "client/sample_game.h"

#include "client/classic/mode/classic_mode_object.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/commands/records/colony_design_commands.h"
#include "game/model/colony.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using classic::testing::kComputer;
using classic::testing::kHuman;

// Starts the mode through its normal entry point, then replaces the quick-start game with a
// prepared one. The tests drive the question by drawing frames and feeding mouse events, and read
// the result from the recorded tags and the session.
class ColonyTypeQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        ClassicOptions options;
        options.classicDir = (fs::path(VASTREL_TEST_DATA) / "classic").string();
        options.seed = 7;
        options.seedGiven = true;
        options.quickStart = true;
        std::string error;
        std::int32_t exitCode = -1;
        std::unique_ptr<Mode> made = startClassicMode(ModeContext{}, options, error, exitCode);
        ASSERT_NE(made, nullptr) << error;
        mode.reset(static_cast<ClassicMode*>(made.release()));

        // A game in turns with a colony founded this turn, of a type its
        // empire does not list.
        game::GameState state = classic::testing::sampleGame({kHuman, kComputer}, false);
        // Slots in colonies can be empty. Only the first colony of empire 0 is changed, and its
        // planet is noted here because the state is moved into the session afterwards.
        for (std::optional<game::Colony>& colony : state.colonies) {
            if (!colony || colony->owner != game::EmpireId{0}) continue;
            colony->homeworld = 0;
            colony->colony_type = "Frontier";
            planet = colony->planet;
            state.empires[0].colony_type_choices.push_back(planet.value);
            break;
        }
        mode->startGame(std::make_unique<classic::ClassicSession>(mode->rules, std::move(state), game::EmpireId{0},
                                                                  classic::SessionMode::Local));
        session = mode->session();
        ASSERT_NE(session, nullptr);
        // Counts the SetColonyType commands alone, so other commands cannot disturb the checks on
        // typesSet.
        session->onCommand = [this](game::cmd::Command const& command) {
            if (std::holds_alternative<game::cmd::SetColonyType>(command)) ++typesSet;
        };
        ui.session = session;
        // No platform backend runs here to supply a display size, and Dear ImGui needs a valid one
        // before NewFrame.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        script::setItemRecording(true);
    }
    void TearDown() override {
        // Recording is a global switch and would otherwise stay on for the tests that follow.
        script::setItemRecording(false);
        ui.session = nullptr;
    }

    // Draws the question only while a colony awaits its type, as a frame of the mode would.
    // beginItemFrame comes after Render, so what was drawn is complete before the recorder moves
    // on.
    void frame() {
        ImGui::NewFrame();
        if (std::optional<game::ObjectId> const awaiting = mode->colonyAwaitingType())
            mode->drawColonyTypeChoice(ui, *awaiting);
        ImGui::Render();
        script::beginItemFrame();
    }
    // Clicks the middle of the area. Move, press and release each get a frame of their own, so
    // that the row is hovered before the press and sees press and release apart.
    void click(script::Rect const& area) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        frame();
    }
    // Returns copies, so a rectangle found here can still be used after later frames have changed
    // the recording.
    [[nodiscard]] static std::vector<script::UiItem> tagged(std::string_view text) {
        std::vector<script::UiItem> found;
        for (script::UiItem const& tag : script::recordedTags())
            if (tag.text == text) found.push_back(tag);
        return found;
    }

    // Declared first so that the ImGui context exists before the other members and is destroyed
    // after them.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicMode> mode;
    // Owned by mode and valid only while this game is the mode's current one.
    classic::ClassicSession* session = nullptr;
    classic::UiContext ui;
    game::ObjectId planet;
    int typesSet = 0;
};

TEST_F(ColonyTypeQuestion, TheFoundedTypeIsSuggestedAndChoosingAnotherSetsItOnce) {
    ASSERT_EQ(mode->colonyAwaitingType(), planet);
    std::size_t const listed = session->state.empires[0].colony_types.size();
    ASSERT_GT(listed, 0U);
    frame();
    frame();
    EXPECT_EQ(tagged("colony-type:suggested").size(), 1U);
    std::vector<script::UiItem> const others = tagged("colony-type:other");
    // "Frontier" is not in the empire's list, so every listed type appears as another choice and
    // the suggestion is one row more.
    ASSERT_EQ(others.size(), listed);
    EXPECT_TRUE(std::any_of(script::recordedItems().begin(), script::recordedItems().end(),
                            [](script::UiItem const& item) { return item.text == "Frontier (suggested)##type0"; }));

    // A click selects, a second chooses.
    click(others.front().rect);
    EXPECT_EQ(typesSet, 0);
    click(others.front().rect);
    EXPECT_EQ(typesSet, 1);
    // The first row tagged as another type stands for the first entry of the empire's list.
    std::string const chosen = session->state.empires[0].colony_types.list().front();
    EXPECT_EQ(session->state.findColony(planet)->colony_type, chosen);
    EXPECT_FALSE(mode->colonyAwaitingType());
    // One more frame shows that the answered question is no longer drawn and sends no second
    // command.
    frame();
    EXPECT_TRUE(tagged("colony-type:other").empty());
    EXPECT_EQ(typesSet, 1);
}

}  // namespace
}  // namespace vastrel::client
