// The yes/no question, the keys boxes answer to and the no-box mode on a
// Dear ImGui context without a window: what is logged, which answer comes
// on which frame, and the suppressed popups under their id stacks.
#include "client/app/no_boxes.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/question.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/headless_imgui.h"
#include "core/log.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The recent log lines that end in the text.
std::size_t linesEndingIn(std::string_view text) {
    // Matching only the end of a line leaves out whatever the log puts before the message.
    std::vector<std::string> const lines = core::recentLogLines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [text](std::string const& line) { return line.ends_with(text); }));
}

// Each test gets a fresh ImGui context and UiContext, but the no-box switch and the recent log
// lines are reached through free functions and outlast a test. So the destructor turns the switch
// off again, and a test may have to count log lines as a difference.
class Boxes : public ::testing::Test {
protected:
    // NewFrame asserts on the negative display size that is ImGui's default, and no window backend
    // sets one here. The members are built before this body runs, so the context is there for
    // GetIO.
    Boxes() { ImGui::GetIO().DisplaySize = ImVec2(1024, 768); }
    ~Boxes() override { setNoBoxes(false); }

    // One frame with the keys held, let go before the next.
    void frame(std::initializer_list<ImGuiKey> keys, std::function<void()> const& body) {
        // Key events queue up until NewFrame applies them: the presses count for this frame, the
        // releases for the next. By default ImGui holds a press back a frame if the same key's
        // release was applied in that NewFrame, so the tests put another frame between two presses
        // of one key.
        ImGuiIO& io = ImGui::GetIO();
        for (ImGuiKey key : keys) io.AddKeyEvent(key, true);
        ImGui::NewFrame();
        body();
        ImGui::Render();
        for (ImGuiKey key : keys) io.AddKeyEvent(key, false);
    }

    std::optional<bool> answerIn(Question& question, std::initializer_list<ImGuiKey> keys = {}) {
        std::optional<bool> answer;
        frame(keys, [&] { answer = question.answer(ui); });
        return answer;
    }

    // Declared before `ui`, so the context is built first and destroyed last.
    script::test::HeadlessImGui imgui;
    UiContext ui;
};

TEST_F(Boxes, WithNoBoxesAQuestionIsLoggedAndAnsweredNoOnce) {
    setNoBoxes(true);
    std::size_t const before = linesEndingIn("No box (-nd): Sector 4: Attack the fleet there? (No)");
    Question question;
    question.ask("Attack the fleet there?", "Sector 4");
    EXPECT_EQ(linesEndingIn("No box (-nd): Sector 4: Attack the fleet there? (No)"), before + 1);
    // `ask` logs at once, but the No waits for the next call of `answer`, and the call after that
    // finds nothing. Code that calls `answer` every frame therefore acts once.
    EXPECT_EQ(answerIn(question), std::optional<bool>(false));
    EXPECT_EQ(answerIn(question), std::nullopt);
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
}

TEST_F(Boxes, AnEmptyTitleLogsWithoutItsSeparator) {
    setNoBoxes(true);
    Question question;
    question.ask("Give up the game?", "");
    // Counted outright, not as a difference, so no other test may log this sentence.
    EXPECT_EQ(linesEndingIn("No box (-nd): Give up the game? (No)"), 1u);
    EXPECT_EQ(linesEndingIn("No box (-nd): : Give up the game? (No)"), 0u);

    // These lines end without "(No)", as there is nothing to answer. `back()` is the right line
    // only while nothing else logs in between.
    logNoBox("Saved", "");
    EXPECT_TRUE(core::recentLogLines().back().ends_with("No box (-nd): Saved")) << core::recentLogLines().back();
    logNoBox("", "Game saved.");
    EXPECT_TRUE(core::recentLogLines().back().ends_with("No box (-nd): Game saved."));
    logNoBox("Saving", "Game saved.");
    EXPECT_TRUE(core::recentLogLines().back().ends_with("No box (-nd): Saving: Game saved."));
}

TEST_F(Boxes, TheQuestionsKeys) {
    struct Case {
        // An initializer_list is only a view. The braces of the table below extend the life of the
        // arrays behind it to that of `cases`; a Case filled by assignment would dangle.
        std::initializer_list<ImGuiKey> keys;
        std::optional<bool> answer;
    };
    // Y beats N whichever is pressed first, and Enter means No just as Escape does.
    Case const cases[] = {
        {{ImGuiKey_Y}, true},
        {{ImGuiKey_N}, false},
        {{ImGuiKey_Y, ImGuiKey_N}, true},
        {{ImGuiKey_N, ImGuiKey_Y}, true},
        {{ImGuiKey_Enter}, false},
        {{ImGuiKey_KeypadEnter}, false},
        {{ImGuiKey_Escape}, false},
        {{ImGuiKey_A}, std::nullopt},
    };
    for (Case const& c : cases) {
        Question question;
        question.ask("Scrap the ship?", "Scrap");
        EXPECT_EQ(answerIn(question), std::nullopt) << "the box's first frame";
        EXPECT_EQ(answerIn(question, c.keys), c.answer) << ImGui::GetKeyName(*c.keys.begin());
        bool const stillOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
        EXPECT_EQ(stillOpen, !c.answer.has_value());
        // A key without a meaning leaves the popup open, so N closes it here and the next case
        // starts with none.
        if (stillOpen) {
            EXPECT_EQ(answerIn(question, {ImGuiKey_N}), std::optional<bool>(false));
        }
        EXPECT_EQ(answerIn(question), std::nullopt) << "answered on one frame only";
    }
}

TEST_F(Boxes, KeysOnTheBoxsFirstFrameAreIgnored) {
    Question question;
    question.ask("Scrap the ship?", "Scrap");
    EXPECT_EQ(answerIn(question, {ImGuiKey_Y}), std::nullopt);
    // This frame shows that the early Y was not kept for later. It also takes in that key's
    // release, without which the next Y would not be a new press.
    EXPECT_EQ(answerIn(question), std::nullopt) << "a key held down is no new press";
    EXPECT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
    EXPECT_EQ(answerIn(question, {ImGuiKey_Y}), std::optional<bool>(true));
}

TEST_F(Boxes, TheConfirmAndChoiceKeysWaitForTheWindowsSecondFrame) {
    auto keysIn = [&](std::initializer_list<ImGuiKey> keys) {
        std::pair<bool, std::optional<bool>> seen;
        frame(keys, [&] {
            ImGui::Begin("notice", nullptr, ImGuiWindowFlags_NoSavedSettings);
            // Both are read in one window on one frame, and Enter with T gives a confirm and a
            // choice together: neither uses up the other's key.
            seen = {confirmKeys(), choiceKeys()};
            ImGui::End();
        });
        return seen;
    };
    EXPECT_EQ(keysIn({ImGuiKey_Escape, ImGuiKey_T}), std::pair(false, std::optional<bool>()));
    // Lets go of Escape, so that the next one is a new press in a window past its first frame.
    EXPECT_EQ(keysIn({}), std::pair(false, std::optional<bool>()));
    EXPECT_EQ(keysIn({ImGuiKey_Escape}), std::pair(true, std::optional<bool>()));
    EXPECT_EQ(keysIn({ImGuiKey_Enter, ImGuiKey_T}), std::pair(true, std::optional<bool>(true)));
    EXPECT_EQ(keysIn({ImGuiKey_KeypadEnter, ImGuiKey_S}), std::pair(true, std::optional<bool>(false)));
    EXPECT_EQ(keysIn({ImGuiKey_Y}), std::pair(false, std::optional<bool>()));
}

// ImGui makes a popup's id from its label and the id stack, so "Notice" under "saving" and under
// "options" are two boxes. Each leaves a mark of its own, which lasts into the next frame until it
// is taken.
TEST_F(Boxes, SuppressedPopupsAreTakenOnceUnderTheirOwnIdStack) {
    setNoBoxes(true);
    frame({}, [&] {
        ImGui::PushID("saving");
        openBox("Notice");
        ImGui::PopID();
        ImGui::PushID("options");
        openBox("Notice");
        ImGui::PopID();
        EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
    });
    EXPECT_TRUE(core::recentLogLines().back().ends_with("No box (-nd): Notice"));
    frame({}, [&] {
        EXPECT_FALSE(takeSuppressedBox("Notice")) << "never suppressed at the top of the stack";
        EXPECT_FALSE(takeSuppressedBox("Other"));
        ImGui::PushID("saving");
        EXPECT_TRUE(takeSuppressedBox("Notice"));
        EXPECT_FALSE(takeSuppressedBox("Notice")) << "taken already";
        ImGui::PopID();
        ImGui::PushID("options");
        EXPECT_TRUE(takeSuppressedBox("Notice"));
        ImGui::PopID();
    });
}

TEST_F(Boxes, WithBoxesOpenBoxOpensThePopup) {
    frame({}, [&] {
        openBox("Notice");
        EXPECT_TRUE(ImGui::IsPopupOpen("Notice"));
        // A box that really opens leaves no mark to take.
        EXPECT_FALSE(takeSuppressedBox("Notice"));
    });
}

// The box `id` opened with openBox, then drawn a frame at a time in a host
// window as an in-game window draws it.
class YesNoBox : public Boxes {
protected:
    void open() {
        frame({}, [&] {
            host([&] {
                openBox("Save Designs");
                answer = ui.yesNoBox("Save Designs", "Save the empire's designs with it?");
            });
        });
    }
    std::optional<bool> drawn(std::initializer_list<ImGuiKey> keys = {}) {
        frame(keys, [&] { host([&] { answer = ui.yesNoBox("Save Designs", "Save the empire's designs with it?"); }); });
        return answer;
    }
    // The popup's id also depends on the window, so opening, drawing and asking after the box must
    // all happen between this Begin and End. Asking after `body` shows a close made on the same
    // frame.
    void host(std::function<void()> const& body) {
        ImGui::Begin("menu", nullptr, ImGuiWindowFlags_NoSavedSettings);
        body();
        boxOpen = ImGui::IsPopupOpen("Save Designs");
        ImGui::End();
    }

    std::optional<bool> answer;
    bool boxOpen = false;
};

TEST_F(YesNoBox, TheKeysAnswerItAndCloseIt) {
    struct Case {
        std::initializer_list<ImGuiKey> keys;
        std::optional<bool> answer;
    };
    Case const cases[] = {
        {{ImGuiKey_Y}, true},         {{ImGuiKey_N}, false},      {{ImGuiKey_Escape}, false},
        {{ImGuiKey_Enter}, false},    {{ImGuiKey_KeypadEnter}, false}, {{ImGuiKey_A}, std::nullopt},
    };
    for (Case const& c : cases) {
        open();
        EXPECT_EQ(answer, std::nullopt) << "the box's first frame";
        EXPECT_EQ(drawn(c.keys), c.answer) << ImGui::GetKeyName(*c.keys.begin());
        EXPECT_EQ(boxOpen, !c.answer.has_value());
        if (boxOpen) {
            EXPECT_EQ(drawn({ImGuiKey_N}), std::optional<bool>(false));
        }
        EXPECT_EQ(drawn(), std::nullopt) << "answered on one frame only";
        EXPECT_FALSE(boxOpen);
    }
}

TEST_F(YesNoBox, IsThreeHundredFortyWideAndNothingWhileClosed) {
    EXPECT_EQ(drawn(), std::nullopt);
    EXPECT_FALSE(boxOpen);
    open();
    (void)drawn();
    // Stays zero, and fails the check, if no modal window is found.
    float width = 0;
    frame({}, [&] {
        host([&] {
            (void)ui.yesNoBox("Save Designs", "Save the empire's designs with it?");
        });
        // This list also keeps windows that are no longer drawn; `Active` picks those of the
        // current frame.
        for (ImGuiWindow* window : GImGui->Windows) {
            if ((window->Flags & ImGuiWindowFlags_Modal) != 0 && window->Active) width = window->Size.x;
        }
    });
    EXPECT_FLOAT_EQ(width, 340);
}

TEST_F(YesNoBox, WithoutBoxesItIsAnsweredNoAtOnceAndOnlyOnce) {
    setNoBoxes(true);
    open();
    // openBox leaves the mark and yesNoBox takes it right after, so the No comes on the opening
    // frame itself and the next draw finds nothing.
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_FALSE(boxOpen);
    EXPECT_EQ(drawn(), std::nullopt);
}

TEST_F(YesNoBox, WithoutBoxesAPopupOpenedStraightStillAsks) {
    setNoBoxes(true);
    frame({}, [&] {
        host([&] {
            // The switch acts in openBox. OpenPopup goes past it and leaves no mark, so yesNoBox
            // draws the real popup and takes its keys.
            ImGui::OpenPopup("Save Designs");
            answer = ui.yesNoBox("Save Designs", "Save the empire's designs with it?");
        });
    });
    EXPECT_TRUE(boxOpen);
    EXPECT_EQ(drawn({ImGuiKey_Y}), std::optional<bool>(true));
}

}  // namespace
}  // namespace vastrel::client::classic
