// The Finale window on a Dear ImGui context without a window, over a small
// game of the sample data set: the ends of its text one after the other,
// the number without text, the question of a conquest answered no under
// -nd, no human left closing to the title screen, and the pictures that
// Settings.txt names for a kind.
#include "client/app/no_boxes.h"
#include "client/classic/kit/screen.h"
#include "client/classic/session/game_end_kinds.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "ruleset/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Drives one Finale window frame by frame and looks at what the frames leave behind: the recorded
// items and tags, the screens asked for, and the leave flag in the interface context. A case opens
// the window with a text or a number, draws it through body, and clicks its buttons. Once draw
// returns false the window is not drawn again, so the flags keep the state in which it closed. The
// no-boxes switch outlives a case and is therefore put back by the destructor.
class Finale : public ShipUiFrames {
protected:
    Finale() {
        ui.opener = [this](ScreenId id, ScreenArgs const&) { opened.push_back(id); };
    }
    ~Finale() override { setNoBoxes(false); }

    // Only builds the window; nothing is recorded until a frame is drawn. An index of -1 stands
    // for no number given.
    void open(std::string text, std::int32_t index = -1) {
        ScreenArgs args;
        args.text = std::move(text);
        args.index = index;
        window = makeFinaleScreen(ScreenId::Finale, args);
        isOpen = true;
    }
    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    static bool tagged(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }
    static bool anyPicture() {
        auto const& items = script::recordedItems();
        return std::any_of(items.begin(), items.end(),
                           [](script::UiItem const& each) { return each.text.starts_with("finale-picture:"); });
    }
    // The heading shown, after a frame.
    std::string shownHeading() {
        frame(body());
        for (char const* heading : {"The Game Is Over", "Your Empire Has Fallen", "No Human Player Is Left",
                                    "The Galaxy Is Yours"}) {
            if (tagged(heading)) return heading;
        }
        return {};
    }

    std::unique_ptr<Screen> window;
    bool isOpen = false;
    std::vector<ScreenId> opened;
};

// Each Close moves on to the next end named in the text, and only the last one can close the
// window. Opening Scores leaves the Finale where it was.
TEST_F(Finale, TheEndsOfTheTextOneAfterAnotherThenTheQuestionAnsweredNo) {
    setNoBoxes(true);
    open("lose,conquered");
    frame(body());
    EXPECT_EQ(shownHeading(), "Your Empire Has Fallen");
    EXPECT_FALSE(anyPicture()) << "the sample data set names no finale pictures";
    click("Scores", body());
    EXPECT_EQ(opened, (std::vector<ScreenId>{ScreenId::Scores}));
    click("Close", body());
    EXPECT_TRUE(isOpen);
    EXPECT_EQ(shownHeading(), "The Galaxy Is Yours");
    click("Close", body());
    EXPECT_TRUE(isOpen) << "the question is asked";
    // The question is answered without a click, but only in the frames that follow, so the window
    // is still open right after Close.
    frames(2, body());
    EXPECT_FALSE(isOpen);
    EXPECT_TRUE(ui.leaveToMainMenu) << "no, under -nd: to the title screen";
}

// A word in the text wins over the number, even an unknown one: "something" with 1 gives the
// general heading, not the lost one. Text with nothing between its commas counts as no text, so
// ",," with 3 falls back to the number. Case and the space or hyphen make no difference, and a
// number out of range such as 7 gives the general heading.
TEST_F(Finale, KindsFromTheTextOrTheNumber) {
    struct Case {
        char const* text;
        std::int32_t index;
        char const* heading;
    };
    for (Case const c : {Case{"Human Dead", -1, "No Human Player Is Left"},
                         Case{"human-dead", -1, "No Human Player Is Left"}, Case{"", 7, "The Game Is Over"},
                         Case{"", 1, "Your Empire Has Fallen"}, Case{",,", 3, "The Galaxy Is Yours"},
                         Case{"something", 1, "The Game Is Over"}}) {
        SCOPED_TRACE(c.text);
        open(c.text, c.index);
        frame(body());
        EXPECT_EQ(shownHeading(), c.heading);
    }
}

// The second end in the text is never reached: with no human left, the first Close already closes
// the window and asks for the title screen.
TEST_F(Finale, NoHumanLeftClosesToTheTitleScreen) {
    open("human-dead,victory");
    frames(2, body());
    click("Close", body());
    EXPECT_FALSE(isOpen);
    EXPECT_TRUE(ui.leaveToMainMenu);
}

TEST_F(Finale, AVictoryAloneClosesWithoutLeaving) {
    open("victory");
    frames(2, body());
    click("Close", body());
    EXPECT_FALSE(isOpen);
    EXPECT_FALSE(ui.leaveToMainMenu);
}

// Of the 102 numbered names only 1 to 100 are read, and number 2 is empty, which leaves 99. An
// empty name is skipped and leaves no gap, so the second entry is v3.
TEST(FinalePictures, TheNamedOnesUpToAHundredAndConqueredTakesVictorys) {
    ruleset::Settings settings;
    settings.set("Num Finale Victory Pictures", "102");
    for (int m = 1; m <= 102; ++m) {
        settings.set("Finale Victory Picture " + std::to_string(m), "v" + std::to_string(m) + ".bmp");
    }
    settings.set("Finale Victory Picture 2", "");
    settings.set("Num Finale Lose Pictures", "1");
    settings.set("Finale Lose Picture 1", "lost.bmp");
    std::vector<std::string> const victory = finalePictures(settings, GameEndKind::Victory);
    ASSERT_EQ(victory.size(), 99U) << "1 to 100 without the empty one";
    EXPECT_EQ(victory.front(), "Pictures/Game/Finale/v1.bmp");
    EXPECT_EQ(victory[1], "Pictures/Game/Finale/v3.bmp");
    EXPECT_EQ(victory.back(), "Pictures/Game/Finale/v100.bmp");
    EXPECT_EQ(finalePictures(settings, GameEndKind::Conquered), victory);
    EXPECT_EQ(finalePictures(settings, GameEndKind::Lose),
              (std::vector<std::string>{"Pictures/Game/Finale/lost.bmp"}));
    // No setting names pictures for this kind, so the list is empty and does not borrow another
    // kind's.
    EXPECT_TRUE(finalePictures(settings, GameEndKind::HumanDead).empty());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
