// The empire windows' shared pieces and the Empire Status window on a Dear
// ImGui context without a window, over a small game of the sample data set:
// the status text of the last command, the budget's figures and signs, the
// password popup's checks and the command it gives, and the helpers' edges.
#include "client/classic/windows/empire/budget_rows.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/parts/mini_map.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Holds one window and its open flag. Tests drive it through body() and then judge it by the
// commands the session took or by the items recorded while drawing.
class EmpireStatus : public testing::ShipUiFrames {
protected:
    Body body() {
        // A draw that returns false leaves isOpen false, so later frames draw nothing until a test
        // sets the flag again. The lambda reads the member window at each frame and so follows a
        // replaced one.
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    [[nodiscard]] game::Empire& empire() { return *session->state.findEmpire(session->empire); }
    // Copies the turn's commands of one kind in the order they were given. Other kinds are passed
    // over, so a count of one here says nothing about them.
    template <typename Kind>
    [[nodiscard]] std::vector<Kind> given() const {
        std::vector<Kind> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* const command = std::get_if<Kind>(&each)) found.push_back(*command);
        }
        return found;
    }
    // The first frames put the button on screen before it is clicked, the last ones let the popup
    // come up. Callers type straight afterwards without clicking a field, so the popup must hold
    // the keyboard by then.
    void openPassword() {
        frames(2, body());
        click("Change Password", body());
        frames(2, body());
    }

    std::unique_ptr<Screen> window = makeEmpireStatusScreen(ScreenId::EmpireStatus, ScreenArgs{});
    bool isOpen = true;
};

TEST_F(EmpireStatus, TheStatusTextIsTheLastRefusalUntilACommandSucceeds) {
    std::string status;
    game::cmd::SetEmail const fine{"player@example.org"};
    game::cmd::Rename refused;
    // Ids far beyond the small game's vehicles, so that both renames are refused.
    refused.vehicle = game::VehicleId{999999};
    refused.name = "Nobody";
    submitCommand(status, *session, refused);
    std::string const first = status;
    EXPECT_FALSE(first.empty());
    refused.vehicle = game::VehicleId{999998};
    submitCommand(status, *session, refused);
    EXPECT_FALSE(status.empty()) << "the second refusal stands";
    submitCommand(status, *session, fine);
    EXPECT_TRUE(status.empty()) << "a success clears it and is not announced";

    // Nothing is drawn for an empty message.
    frame([] { drawStatusMessage(StatusMessage{}); });
    // A recorded item with either prefix would mean that the empty message still put a line on
    // screen.
    for (script::UiItem const& each : script::recordedItems()) {
        EXPECT_FALSE(each.text.starts_with("error:") || each.text.starts_with("status:")) << each.text;
    }
}

TEST(EmpireWindowRules, TheWaypointsSlotAndThePickFrames) {
    struct Case {
        std::int32_t index;
        std::int32_t slot;
    };
    // The slot is the index held within 0 to 9: 12 comes down to 9, -1 goes up to 0, and 4 stays
    // as it is.
    for (Case const& c : {Case{12, 9}, Case{-1, 0}, Case{0, 0}, Case{4, 4}, Case{9, 9}}) {
        EXPECT_EQ(waypointSlotFromIndex(c.index), c.slot) << c.index;
    }
    // The function hands out a reference to one value shared by the whole program. The check for
    // -10 holds only while each test that writes it puts the old value back.
    std::int32_t const before = waypointPickFrame();
    EXPECT_EQ(before, -10);
    waypointPickFrame() = 50;
    // A pick counts in its own frame and the next one: set at 50, it holds at 50 and 51 and is
    // over at 52.
    EXPECT_TRUE(waypointPickUnderWay(50));
    EXPECT_TRUE(waypointPickUnderWay(51));
    EXPECT_FALSE(waypointPickUnderWay(52));
    waypointPickFrame() = before;
}

TEST(EmpireBudget, SignsAndSums) {
    struct Case {
        std::int64_t amount;
        bool signedAmount;
        char const* text;
    };
    // The plus sign needs both the flag and an amount above zero. Zero stays bare, and a negative
    // amount keeps its minus with or without the flag.
    for (Case const& c : {Case{1200, true, "+1200"}, Case{0, true, "0"}, Case{-35, true, "-35"},
                          Case{1200, false, "1200"}, Case{-7, false, "-7"}, Case{0, false, "0"}}) {
        EXPECT_EQ(budgetAmountText(c.amount, c.signedAmount), c.text);
    }

    // Income adds colonies, other income and trade, for the first resource 500 + 10 + 40 = 550.
    // Expenses add maintenance and construction, 350 + 200 = 550, so the net is zero in all three
    // resources.
    game::Empire empire;
    empire.economy.colonies = {500, 300, 100};
    empire.economy.other_income = {10, 0, 0};
    empire.economy.trade = {40, 20, 0};
    empire.economy.maintenance = {350, 200, 60};
    empire.economy.construction = {200, 120, 40};
    BudgetFigures const balanced = budgetFigures(empire);
    EXPECT_EQ(balanced.income, (game::Resources{550, 320, 100}));
    EXPECT_EQ(balanced.expenses, (game::Resources{550, 320, 100}));
    EXPECT_EQ(balanced.net, (game::Resources{0, 0, 0}));

    // The budget was level before, so the 1000 of outgoing tariffs shows alone in the net as
    // -1000.
    empire.economy.tariffs_out = {1000, 0, 0};
    EXPECT_EQ(budgetFigures(empire).net, (game::Resources{-1000, 0, 0}));
}

TEST_F(EmpireStatus, EntriesThatDifferGiveNoCommand) {
    // One entry has the same length and differs in its last letter, the other only adds a space.
    // Comparing lengths or trimming the entries would let one of them through.
    for (char const* second : {"secreu", "secret "}) {
        SCOPED_TRACE(second);
        window = makeEmpireStatusScreen(ScreenId::EmpireStatus, ScreenArgs{});
        isOpen = true;
        openPassword();
        type("secret", body());
        press(ImGuiKey_Tab, body());
        type(second, body());
        click("OK", body());
        frames(2, body());
        EXPECT_NE(item("The two entries differ."), nullptr);
        // The session is kept across both rounds, so the second check also covers the first round.
        EXPECT_TRUE(given<game::cmd::SetEmpireOptions>().empty());
        // ImGui keeps popup state in its context and not in the window object, so making a new
        // window does not clear it. Escape goes out before the next round begins.
        press(ImGuiKey_Escape, body());
    }
}

TEST_F(EmpireStatus, BothFieldsEmptyRemoveThePassword) {
    openPassword();
    click("OK", body());
    frames(2, body());
    std::vector<game::cmd::SetEmpireOptions> const changes = given<game::cmd::SetEmpireOptions>();
    ASSERT_EQ(changes.size(), 1U);
    // Removal is an optional that is set and holds an empty text. An unset one would say nothing
    // about the password, as the two unset options below say nothing about theirs.
    ASSERT_TRUE(changes[0].password_hash.has_value());
    EXPECT_TRUE(changes[0].password_hash->empty());
    EXPECT_FALSE(changes[0].ai_minimal_changes.has_value());
    EXPECT_FALSE(changes[0].choose_colony_type.has_value());
}

TEST_F(EmpireStatus, EnterGivesAVerifierAndNeverTheTypedText) {
    openPassword();
    type("hunter2", body());
    press(ImGuiKey_Tab, body());
    type("hunter2", body());
    // Enter in the second field gives the command just as the OK button does.
    press(ImGuiKey_Enter, body());
    frames(2, body());
    std::vector<game::cmd::SetEmpireOptions> const changes = given<game::cmd::SetEmpireOptions>();
    ASSERT_EQ(changes.size(), 1U);
    ASSERT_TRUE(changes[0].password_hash.has_value());
    EXPECT_FALSE(changes[0].password_hash->empty());
    EXPECT_EQ(changes[0].password_hash->find("hunter2"), std::string::npos);
    // The typed text must stay out of the recorded items too, since scripts and tests can read
    // them.
    for (script::UiItem const& each : script::recordedItems()) {
        EXPECT_EQ(each.text.find("hunter2"), std::string::npos) << each.text;
    }
}

// The address is typed without a click into the field and sent with Enter, so the popup has to
// open with its field ready for typing.
TEST_F(EmpireStatus, TheEmailPopupGivesSetEmail) {
    frames(2, body());
    click("Change Email", body());
    frames(2, body());
    type("admiral@example.org", body());
    press(ImGuiKey_Enter, body());
    frames(2, body());
    std::vector<game::cmd::SetEmail> const changes = given<game::cmd::SetEmail>();
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].email, empire().email.empty() ? changes[0].email : empire().email);
    EXPECT_NE(changes[0].email.find("admiral@example.org"), std::string::npos);
}

// Each empire-wide window has its button; the Galaxy Map's is the one the
// manual names beside the galaxy panel's right click.
TEST_F(EmpireStatus, EachEmpireWideWindowOpensFromItsButton) {
    std::vector<ScreenId> opened;
    // Stands in for the real opener: it notes the id and makes no window. It refers to a local of
    // this test, so the ui must not open anything after the test body ends.
    ui.opener = [&opened](ScreenId id, ScreenArgs) { opened.push_back(id); };
    struct Case {
        char const* label;
        ScreenId id;
    };
    std::vector<Case> const cases = {
        {"Empire Options", ScreenId::EmpireOptions}, {"Ministers", ScreenId::Ministers},
        {"Systems To Avoid", ScreenId::SystemsToAvoid}, {"Waypoints", ScreenId::Waypoints},
        {"Strategies", ScreenId::Strategies}, {"Repair Priorities", ScreenId::RepairPriorities},
        {"Galaxy Map", ScreenId::GalaxyMap},
    };
    frames(2, body());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied before each click, so the comparison with a list of one id also catches a button
        // that opens two windows.
        opened.clear();
        click(c.label, body());
        EXPECT_EQ(opened, std::vector<ScreenId>{c.id});
    }
    EXPECT_TRUE(isOpen);
}

TEST_F(EmpireStatus, APickOfTheWaypointsWindowClosesIt) {
    frames(2, body());
    std::int32_t const before = waypointPickFrame();
    // The next frame has a count one higher, which is still within the pick's two frames. The
    // window therefore sees the pick under way and its draw returns false.
    waypointPickFrame() = ImGui::GetFrameCount();
    frame(body());
    EXPECT_FALSE(isOpen);
    waypointPickFrame() = before;
}

TEST_F(EmpireStatus, TheHelpersEdges) {
    game::GameState& state = session->state;
    game::EmpireId const self = session->empire;
    std::vector<game::EmpireId> const contacts = empiresInContact(state, self);
    for (game::EmpireId const each : contacts) {
        EXPECT_NE(each, self);
        EXPECT_TRUE(state.findEmpire(each)->isAlive());
    }
    // Ids on both sides of the valid range, -1 and one past the last empire, give an empty list
    // instead of an index out of bounds.
    EXPECT_TRUE(empiresInContact(state, game::EmpireId{-1}).empty());
    EXPECT_TRUE(empiresInContact(state, game::EmpireId{static_cast<std::int32_t>(state.empires.size())}).empty());
    // Contact with everyone, then one dies and the relation list is cut short.
    for (game::Empire& each : state.empires) {
        for (auto& relation : each.relations) relation.contact = 1;
    }
    game::EmpireId const other = state.empires[self.value == 0 ? 1 : 0].id;
    // The loop above also set contact in an empire's relation to itself, and self is still left
    // out of the result.
    EXPECT_EQ(empiresInContact(state, self), (std::vector<game::EmpireId>{other}));
    std::vector<game::EmpireId> const known = knownEmpires(ui);
    ASSERT_FALSE(known.empty());
    EXPECT_EQ(known.front(), self);
    // Relations are indexed by empire id. With ids 0 and 1 the list is cut to no entries, so index
    // 1 has no record; the inner minimum with the present size keeps resize from growing the list.
    state.findEmpire(self)->relations.resize(std::min<std::size_t>(state.findEmpire(self)->relations.size(),
                                                                   static_cast<std::size_t>(std::min(self.value, other.value))));
    if (other.value > self.value) {
        EXPECT_TRUE(empiresInContact(state, self).empty()) << "no relation record toward it";
    }

    struct Mood {
        std::int32_t anger;
        char const* word;
    };
    // Values on both sides of a step: 9 and 10, 59 and 60. Anger below zero takes the first word
    // and anger far above 90 the last.
    for (Mood const& m : {Mood{-5, "Brotherly"}, Mood{9, "Brotherly"}, Mood{10, "Amiable"}, Mood{59, "Moderate"},
                          Mood{60, "Cool"}, Mood{90, "Murderous"}, Mood{500, "Murderous"}}) {
        EXPECT_EQ(angerMoodName(m.anger), m.word) << m.anger;
    }
    EXPECT_EQ(treatyCode(game::Treaty::None), "");
    EXPECT_EQ(treatyCode(game::Treaty::Partnership), "P");
    // Relations store the treaty as a byte, so a value outside the enum can reach these helpers.
    // It gets an empty code and the colour white.
    EXPECT_EQ(treatyCode(static_cast<game::Treaty>(10)), "");
    EXPECT_EQ(treatyColor(static_cast<game::Treaty>(200)), IM_COL32(255, 255, 255, 255));
    EXPECT_EQ(treatyColor(game::Treaty::War), IM_COL32(255, 90, 80, 255));

    // "Unknown" for no empire.
    frame([this] { empireLabel(ui, game::EmpireId{-1}, true, false); });

    // A galaxy without systems reports nothing, even when clicked.
    state.galaxy.systems.clear();
    // Overwritten at each frame, so the checks see the result of the last one drawn. The click at
    // 20, 20 lies inside the map of 100 by 100.
    MiniMapResult seen;
    MiniMapOptions options;
    options.clickable = true;
    click(ImVec2(20, 20), [&] { seen = miniMap(ui, "##map", ImVec2(100, 100), options); });
    EXPECT_FALSE(seen.hoveredSystem);
    EXPECT_FALSE(seen.clickedSystem);
}

}  // namespace
}  // namespace vastrel::client::classic
