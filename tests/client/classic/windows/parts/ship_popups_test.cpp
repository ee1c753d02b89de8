// The ship windows' popups on a Dear ImGui context without a window, over a
// small game of the sample data set: what the name prompt keeps of a long
// or cut text and when it answers, the picker's rows and what it lets be
// chosen, the report that goes with its vehicle, and the yes/no question,
// which never says yes without boxes.

#include "client/classic/windows/parts/ship_popups.h"

#include "client/app/no_boxes.h"
#include "client/classic/windows/parts/name_limit.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/model/vehicle.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::ShipUiFrames;

// Opens each popup once and then calls its draw every frame, because an answer comes out of draw
// in the frame where it is given and is not repeated. The bodies therefore store answers in
// variables of the test. After an answer the tests mostly run one more frame before looking for
// the widgets, since the frame that closes a popup may still have recorded them. The cutting of
// names is checked first as a plain function and then through the prompt that relies on it.
TEST(NameLimit, ACutNeverSplitsACharacter) {
    std::string const twoByte = "\xc3\xa9";  // é
    // Both limit and kept count bytes, not characters. As é takes two bytes in UTF-8, 63 letters
    // and an é make 65, and a limit of 64 keeps 63 rather than half of the é. A limit of 1 keeps
    // nothing of an é alone.
    struct Case {
        std::string text;
        std::size_t limit;
        std::size_t kept;
    };
    Case const cases[] = {
        {std::string(70, 'n'), 64, 64},
        {"Rock", 64, 4},
        {std::string(62, 'a') + twoByte + "b", 63, 62},  // the cut falls inside é
        {std::string(62, 'a') + twoByte + "b", 64, 64},  // é fits whole
        {std::string(63, 'a') + twoByte, 64, 63},
        {twoByte, 1, 0},
        {"", 64, 0},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.text.size());
        EXPECT_EQ(wholeCharactersWithin(each.text, each.limit).size(), each.kept);
    }
}

class ShipPopups : public ShipUiFrames {};

TEST_F(ShipPopups, APromptShowsTheWholeCharactersOfItsFirst64BytesAndGivesThemBack) {
    NamePrompt prompt;
    std::optional<std::string> answer;
    auto const body = [&] {
        // Most frames give no answer, so only a given one is stored. Assigning every result would
        // wipe the answer in the next frame.
        if (std::optional<std::string> given = prompt.draw(ui)) answer = std::move(given);
    };
    // The text is cut on its way in, so confirming it unedited gives back the 64 bytes shown and
    // not the 70 passed here.
    prompt.open("Rename", "New name:", std::string(70, 'n'));
    frames(2, body);
    EXPECT_EQ(prompt.shown(), std::string(64, 'n'));
    EXPECT_NE(item("##name"), nullptr);
    EXPECT_FALSE(disabled("OK"));
    click("OK", body);
    EXPECT_EQ(answer, std::string(64, 'n'));
    frame(body);
    EXPECT_EQ(item("##name"), nullptr);  // closed

    std::string const cut = std::string(63, 'a') + "\xc3\xa9";
    // No frame is drawn before shown is read, so open itself must do the cutting. The é would take
    // bytes 64 and 65, so it is dropped whole.
    prompt.open("Rename", "New name:", cut);
    EXPECT_EQ(prompt.shown(), std::string(63, 'a'));
}

TEST_F(ShipPopups, AnEmptyPromptCannotBeConfirmedButEscapeClosesIt) {
    NamePrompt prompt;
    std::vector<std::string> answers;
    auto const body = [&] {
        if (std::optional<std::string> given = prompt.draw(ui)) answers.push_back(*given);
    };
    prompt.open("New Fleet", "Fleet name:", "");
    frames(2, body);
    EXPECT_TRUE(disabled("OK"));
    // Enter and the OK button are two ways to confirm. Both must be refused while the field is
    // empty, and neither may close the prompt.
    press(ImGuiKey_Enter, body);
    click("OK", body);
    EXPECT_TRUE(answers.empty());
    EXPECT_NE(item("##name"), nullptr);  // still open

    // Puts the keyboard in the field, so that the typed text arrives there.
    click("##name", body);
    type("Home Guard", body);
    EXPECT_FALSE(disabled("OK"));
    press(ImGuiKey_Enter, body);
    EXPECT_EQ(answers, std::vector<std::string>{"Home Guard"});

    answers.clear();
    // The prompt starts with a text that could be confirmed, so the missing answer is due to
    // Escape and not to an empty field.
    prompt.open("New Fleet", "Fleet name:", "Reserve");
    frames(2, body);
    press(ImGuiKey_Escape, body);
    frame(body);
    EXPECT_EQ(item("##name"), nullptr);
    EXPECT_TRUE(answers.empty());
}

TEST_F(ShipPopups, PickerRowsAre24Or34HighAndOnePictureMakesThemAll34) {
    Picker picker;
    auto const body = [&] { (void)picker.draw(ui); };
    // A selectable's rectangle takes the item spacing into it.
    auto const heights = [&] {
        std::vector<float> found;
        for (script::UiItem const& row : itemsCalled("##row"))
            found.push_back(row.rect.bottom - row.rect.top - ImGui::GetStyle().ItemSpacing.y);
        return found;
    };
    // An item holds its text, a second line, whether it is enabled, and a picture. The second line
    // makes its own row 34 high and leaves the other at 24.
    picker.open("Formation", {{"Line", "", true, {}}, {"Wedge", "Front heavy", true, {}}}, 0);
    frames(2, body);
    EXPECT_EQ(heights(), (std::vector<float>{24, 34}));

    Picture picture;
    picture.texture = 3;
    // Neither item has a second line now, so the 34 comes from the first one's picture, and the
    // row without a picture grows with it.
    picker.open("Formation", {{"Line", "", true, picture}, {"Wedge", "", true, {}}}, 0);
    frames(2, body);
    EXPECT_EQ(heights(), (std::vector<float>{34, 34}));

    // An empty list is allowed: the popup still opens, without rows, and can be left through
    // Cancel.
    picker.open("Formation", {}, -1);
    frames(2, body);
    EXPECT_TRUE(heights().empty());
    EXPECT_NE(item("Cancel"), nullptr);
}

TEST_F(ShipPopups, ADisabledItemIsNotChosenAndAnEnabledOneCloses) {
    Picker picker;
    std::vector<std::size_t> picked;
    auto const body = [&] {
        if (std::optional<std::size_t> index = picker.draw(ui)) picked.push_back(*index);
    };
    picker.open("Strategy", {{"Cautious", "", false, {}}, {"Bold", "", true, {}}}, -1);
    frames(2, body);
    // The rectangles serve both clicks. That works because the refused click leaves the popup open
    // and its rows where they were.
    std::vector<script::UiItem> rows = itemsCalled("##row");
    ASSERT_EQ(rows.size(), 2U);
    auto const centre = [](script::UiItem const& row) {
        return ImVec2((row.rect.left + row.rect.right) / 2, (row.rect.top + row.rect.bottom) / 2);
    };
    click(centre(rows[0]), body);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(itemsCalled("##row").size(), 2U);  // still open
    click(centre(rows[1]), body);
    EXPECT_EQ(picked, std::vector<std::size_t>{1});
    frame(body);
    EXPECT_TRUE(itemsCalled("##row").empty());
}

TEST_F(ShipPopups, APickersRowsAreNamedByTheirTexts) {
    Picker picker;
    std::vector<std::size_t> picked;
    auto const body = [&] {
        if (std::optional<std::size_t> index = picker.draw(ui)) picked.push_back(*index);
    };
    // Each row is recorded twice, as ##row and under its text, so a script can click a row without
    // knowing its position.
    picker.open("Amount", {{"One Turn's Worth", "", true, {}}, {"5", "", true, {}}, {"20", "", true, {}}}, -1);
    frames(2, body);
    ASSERT_NE(item("20"), nullptr);
    ASSERT_NE(item("One Turn's Worth"), nullptr);
    // Equal rectangles show that both names mean the same row, the third, which is why the click
    // answers with index 2.
    EXPECT_EQ(item("20")->rect, itemsCalled("##row")[2].rect);
    click("20", body);
    EXPECT_EQ(picked, std::vector<std::size_t>{2});
}

TEST_F(ShipPopups, ARecordMadeInAFreedOnesPlaceHasAPopupOfItsOwn) {
    // Where a window's records are made is the heap's choice; an optional's
    // storage is the same place every time. Sharing the first one's popup,
    // the second would open its list where the first was scrolled to.
    std::optional<Picker> picker;
    std::vector<std::string> names;
    for (int made = 0; made < 2; ++made) {
        // After the reset below, the second picker is built at the address of the first. An
        // address therefore cannot tell them apart, and owner has to differ from one record to the
        // next.
        picker.emplace();
        auto const body = [&] { (void)picker->draw(ui); };
        std::vector<Picker::Item> rows(60);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].text = "Type " + std::to_string(i);
        picker->open("Select Design Type", std::move(rows), -1);
        frames(2, body);
        names.push_back(shipPopupName("Select Design Type", "picker", picker->owner));
        // Proves that the name worked out here is the one draw really used, as two differing names
        // would show nothing otherwise. ImGui sets WasActive at the start of a frame from the
        // frame before, so two frames have to run first.
        ImGuiWindow const* const popup = ImGui::FindWindowByName(names.back().c_str());
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->WasActive);
        // The popup is closed while its record still exists, so the second round does not begin
        // with the first one's popup open.
        press(ImGuiKey_Escape, body);
        frame(body);
        picker.reset();
    }
    EXPECT_NE(names[0], names[1]);
}

TEST_F(ShipPopups, AReportOnAVehicleDestroyedWhileOpenClosesItself) {
    ReportPopup report;
    bool open = false;
    auto const body = [&] {
        report.draw(ui);
        // ImGui combines a popup's name with the ids of the current window, so the question is
        // asked within the frame, right after draw, where the name leads to the same id.
        open = ImGui::IsPopupOpen(shipPopupName("Ship Report", "report", report.owner).c_str());
    };
    ASSERT_FALSE(session->state.vehicles.empty());
    game::Vehicle& ship = session->state.vehicles.front();
    report.openVehicle(ship.id);
    frames(2, body);
    EXPECT_TRUE(open);
    EXPECT_NE(item("Close"), nullptr);

    // A vehicle with a count of 0 is treated as destroyed though its record stays in the list. The
    // report was opened with an id, so it has to look at the vehicle again while open to notice.
    ship.count = 0;
    frames(2, body);
    EXPECT_FALSE(open);
    EXPECT_EQ(item("Close"), nullptr);
}

TEST_F(ShipPopups, APlanetReportClosesWithClose) {
    ReportPopup report;
    auto const body = [&] { report.draw(ui); };
    report.openObject(session->state.galaxy.objects.front().id);
    frames(2, body);
    ASSERT_NE(item("Close"), nullptr);
    click("Close", body);
    frame(body);
    EXPECT_EQ(item("Close"), nullptr);
}

TEST_F(ShipPopups, TheQuestionAnswersYesOnceAndWithoutBoxesNever) {
    ConfirmPopup confirm;
    std::vector<bool> answers;
    // Holds one answer for each frame, so counting the trues tells a yes given once from one
    // repeated in later frames.
    auto const body = [&] { answers.push_back(confirm.draw(ui)); };
    confirm.open("Confirm Action", "Scrap the Scout?");
    frames(3, body);
    press(ImGuiKey_Y, body);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), 1);
    EXPECT_EQ(item("Yes"), nullptr);

    answers.clear();
    confirm.open("Confirm Action", "Scrap the Scout?");
    frames(2, body);
    click("No", body);
    frame(body);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), 0);
    EXPECT_EQ(item("Yes"), nullptr);

    // This switch lies outside the popup and outlasts it, so it has to be turned off again before
    // the test ends, or later tests in the same process would get no boxes either.
    setNoBoxes(true);
    answers.clear();
    confirm.open("Confirm Action", "Scrap the Scout?");
    // No request may be left waiting, or the question would appear once boxes are allowed again.
    EXPECT_FALSE(confirm.openRequest);
    frames(2, body);
    EXPECT_EQ(item("Yes"), nullptr);
    press(ImGuiKey_Y, body);
    setNoBoxes(false);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), 0);
}

}  // namespace
}  // namespace vastrel::client::classic
