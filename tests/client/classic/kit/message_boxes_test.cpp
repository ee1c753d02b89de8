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
    std::vector<std::string> const lines = core::recentLogLines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [text](std::string const& line) { return line.ends_with(text); }));
}

class Boxes : public ::testing::Test {
protected:
    Boxes() { ImGui::GetIO().DisplaySize = ImVec2(1024, 768); }
    ~Boxes() override { setNoBoxes(false); }

    // One frame with the keys held, let go before the next.
    void frame(std::initializer_list<ImGuiKey> keys, std::function<void()> const& body) {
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

    script::test::HeadlessImGui imgui;
    UiContext ui;
};

TEST_F(Boxes, WithNoBoxesAQuestionIsLoggedAndAnsweredNoOnce) {
    setNoBoxes(true);
    std::size_t const before = linesEndingIn("No box (-nd): Sector 4: Attack the fleet there? (No)");
    Question question;
    question.ask("Attack the fleet there?", "Sector 4");
    EXPECT_EQ(linesEndingIn("No box (-nd): Sector 4: Attack the fleet there? (No)"), before + 1);
    EXPECT_EQ(answerIn(question), std::optional<bool>(false));
    EXPECT_EQ(answerIn(question), std::nullopt);
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
}

TEST_F(Boxes, AnEmptyTitleLogsWithoutItsSeparator) {
    setNoBoxes(true);
    Question question;
    question.ask("Give up the game?", "");
    EXPECT_EQ(linesEndingIn("No box (-nd): Give up the game? (No)"), 1u);
    EXPECT_EQ(linesEndingIn("No box (-nd): : Give up the game? (No)"), 0u);

    logNoBox("Saved", "");
    EXPECT_TRUE(core::recentLogLines().back().ends_with("No box (-nd): Saved")) << core::recentLogLines().back();
    logNoBox("", "Game saved.");
    EXPECT_TRUE(core::recentLogLines().back().ends_with("No box (-nd): Game saved."));
    logNoBox("Saving", "Game saved.");
    EXPECT_TRUE(core::recentLogLines().back().ends_with("No box (-nd): Saving: Game saved."));
}

TEST_F(Boxes, TheQuestionsKeys) {
    struct Case {
        std::initializer_list<ImGuiKey> keys;
        std::optional<bool> answer;
    };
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
    EXPECT_EQ(answerIn(question), std::nullopt) << "a key held down is no new press";
    EXPECT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId));
    EXPECT_EQ(answerIn(question, {ImGuiKey_Y}), std::optional<bool>(true));
}

TEST_F(Boxes, TheConfirmAndChoiceKeysWaitForTheWindowsSecondFrame) {
    auto keysIn = [&](std::initializer_list<ImGuiKey> keys) {
        std::pair<bool, std::optional<bool>> seen;
        frame(keys, [&] {
            ImGui::Begin("notice", nullptr, ImGuiWindowFlags_NoSavedSettings);
            seen = {confirmKeys(), choiceKeys()};
            ImGui::End();
        });
        return seen;
    };
    EXPECT_EQ(keysIn({ImGuiKey_Escape, ImGuiKey_T}), std::pair(false, std::optional<bool>()));
    EXPECT_EQ(keysIn({}), std::pair(false, std::optional<bool>()));
    EXPECT_EQ(keysIn({ImGuiKey_Escape}), std::pair(true, std::optional<bool>()));
    EXPECT_EQ(keysIn({ImGuiKey_Enter, ImGuiKey_T}), std::pair(true, std::optional<bool>(true)));
    EXPECT_EQ(keysIn({ImGuiKey_KeypadEnter, ImGuiKey_S}), std::pair(true, std::optional<bool>(false)));
    EXPECT_EQ(keysIn({ImGuiKey_Y}), std::pair(false, std::optional<bool>()));
}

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
        EXPECT_FALSE(takeSuppressedBox("Notice"));
    });
}

}  // namespace
}  // namespace vastrel::client::classic
