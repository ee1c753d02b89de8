// Opening windows through the UI context's opener, over a minimal stack of
// open windows as the classic mode keeps them: one window a kind, the new
// one on top with the kind below it as its parent, windows closed when
// their draw says so and the ones that close with their parent after them.
#include "client/classic/screen.h"
#include "client/classic/ui_context.h"

#include "client/script/headless_imgui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Keeps the open windows in a vector, bottom to top, and registers itself as the opener of a
// UiContext, so that openScreen on the context ends in open() here. drawFrame() draws the windows
// in that order, gathers the kinds whose draw returned false and hands them to close(), which also
// removes the dependants. The tests below open windows, feed input to Dear ImGui between frames
// and compare the kinds left; the last two try the context and its arguments without a stack. The
// context must outlive the stack, which refers to it until its destructor has run.
class WindowStack {
public:
    struct Open {
        ScreenId id;
        // The kind directly below at the time of opening, empty for the first window. It is not
        // updated later, so it can name a kind that has since closed.
        std::optional<ScreenId> parent;
        std::unique_ptr<Screen> window;
    };

    explicit WindowStack(UiContext& ui) : ui_(ui) {
        // The lambda captures this, so the stack must stay at its address while the opener is set;
        // that is why copying is ruled out below.
        ui_.opener = [this](ScreenId id, ScreenArgs args) { open(id, std::move(args)); };
    }
    // The context lives longer than the stack and would otherwise keep an opener that calls into a
    // destroyed object.
    ~WindowStack() { ui_.opener = nullptr; }
    WindowStack(WindowStack const&) = delete;
    WindowStack& operator=(WindowStack const&) = delete;

    void open(ScreenId id, ScreenArgs args) {
        // Erased before the parent is read. Otherwise a window reopened while on top would find
        // its own old entry there and become its own parent.
        std::erase_if(open_, [id](Open const& window) { return window.id == id; });
        std::unique_ptr<Screen> made = makeScreen(id, std::move(args));
        // By now an open window of this kind would already be gone; a kind that makes no window
        // adds nothing.
        if (made == nullptr) return;
        std::optional<ScreenId> parent;
        if (!open_.empty()) parent = open_.back().id;
        open_.push_back(Open{id, parent, std::move(made)});
    }

    // One frame of every window, bottom to top.
    void drawFrame() {
        ui_.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        ImGui::NewFrame();
        // Closing is put off until the frame is rendered, so that no entry is erased while the
        // loop still indexes the vector.
        std::vector<ScreenId> closed;
        // An index and not an iterator, since a draw can open a window through the opener and make
        // the vector reallocate.
        for (std::size_t at = 0; at < open_.size(); ++at) {
            ui_.currentScreen = open_[at].id;
            ui_.tagging = true;
            // Reset for each window, so that the tag state of the window below does not carry
            // over.
            ui_.windowTagged = false;
            ui_.windowId = 0;
            // True for all but the last entry: with three windows it is true at 0 and 1 and false
            // at 2.
            ui_.behindTopWindow = at + 1 < open_.size();
            ImGui::PushID(static_cast<int>(open_[at].id));
            // The result is only noted here, so PopID below runs whether or not the window wants
            // to close.
            if (!open_[at].window->draw(ui_)) closed.push_back(open_[at].id);
            ImGui::PopID();
            ui_.behindTopWindow = false;
            ui_.tagging = false;
        }
        ImGui::Render();
        close(closed);
    }

    // As when their draw returned false.
    void close(std::vector<ScreenId> kinds) {
        while (!kinds.empty()) {
            std::vector<ScreenId> next;
            for (ScreenId const gone : kinds) {
                std::erase_if(open_, [gone](Open const& window) { return window.id == gone; });
                for (Open const& window : open_) {
                    // A window that does not close with its parent stays, and so do the windows
                    // above it, as only a direct parent is compared.
                    if (window.parent == gone && window.window->closesWithParent()) next.push_back(window.id);
                }
            }
            kinds = std::move(next);
        }
    }

    [[nodiscard]] std::vector<ScreenId> kinds() const {
        std::vector<ScreenId> made;
        for (Open const& window : open_) made.push_back(window.id);
        return made;
    }
    // The reference shows the live vector; entries taken from it do not survive the next open or
    // close.
    [[nodiscard]] std::vector<Open> const& windows() const { return open_; }

private:
    UiContext& ui_;
    std::vector<Open> open_;
};

class ScreenStack : public ::testing::Test {
protected:
    UiContext ui;
    // Declared after ui, which it refers to. Members are destroyed in reverse order, so the stack
    // clears the opener while ui still exists.
    WindowStack stack{ui};

private:
    script::test::HeadlessImGui imgui_;
};

TEST_F(ScreenStack, OpeningAnOpenKindReplacesItOnTop) {
    ui.openScreen(ScreenId::Designs, ScreenArgs{});
    ui.openScreen(ScreenId::Colonies, ScreenArgs{});
    // The old Designs entry at the bottom is erased first, which leaves Colonies on top to become
    // the parent of the new one.
    ui.openScreen(ScreenId::Designs, ScreenArgs{});
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Colonies, ScreenId::Designs}));
    EXPECT_EQ(stack.windows()[1].parent, ScreenId::Colonies);
    EXPECT_NE(stack.windows()[1].window.get(), nullptr);
    // The count is one past the last kind, so makeScreen gives null and the two open windows stay
    // as they are.
    ui.openScreen(static_cast<ScreenId>(kScreenCount), ScreenArgs{});
    EXPECT_EQ(stack.kinds().size(), 2u) << "a value that is no kind opens nothing";
    stack.drawFrame();
    EXPECT_EQ(stack.kinds().size(), 2u);
}

TEST_F(ScreenStack, ARaceReportClosesWithTheWindowItOpenedOverAColoniesWindowDoesNot) {
    ui.openScreen(ScreenId::Empires, ScreenArgs{});
    ui.openScreen(ScreenId::RaceReport, ScreenArgs{});
    ui.openScreen(ScreenId::Research, ScreenArgs{});
    ui.openScreen(ScreenId::Colonies, ScreenArgs{});
    stack.drawFrame();
    ASSERT_EQ(stack.kinds().size(), 4u);
    // The first round removes Empires and finds RaceReport, whose parent it is. The second removes
    // RaceReport; Research has it as parent but does not close with it, so Research and Colonies
    // stay.
    stack.close({ScreenId::Empires});
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Research, ScreenId::Colonies}));
    // Colonies was opened over Research and has it as parent, yet it stays open.
    stack.close({ScreenId::Research});
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Colonies}));
}

TEST_F(ScreenStack, EscapeClosesOnlyTheTopWindow) {
    ui.openScreen(ScreenId::Colonies, ScreenArgs{});
    ui.openScreen(ScreenId::Empires, ScreenArgs{});
    ui.openScreen(ScreenId::RaceReport, ScreenArgs{});
    stack.drawFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Dear ImGui queues the event and takes it up at the next NewFrame, so each change of the key
    // is followed by a frame of its own.
    io.AddKeyEvent(ImGuiKey_Escape, true);
    stack.drawFrame();
    io.AddKeyEvent(ImGuiKey_Escape, false);
    // RaceReport is gone by the end of this frame, and the same key press must not also take
    // Empires, which is then on top.
    stack.drawFrame();
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Colonies, ScreenId::Empires}))
        << "only the top window takes the key";
}

TEST_F(ScreenStack, TheCloseButtonClosesItsWindow) {
    ui.openScreen(ScreenId::Designs, ScreenArgs{});
    ui.openScreen(ScreenId::RaceReport, ScreenArgs{});
    stack.drawFrame();
    auto const button = std::find_if(ui.tags.begin(), ui.tags.end(),
                                     [](TagRecord const& tag) { return tag.text == "race-report:close"; });
    ASSERT_NE(button, ui.tags.end());
    // Worked out before the next frame, as drawing may refill ui.tags and leave the iterator
    // dangling.
    ImVec2 const centre((button->min.x + button->max.x) / 2, (button->min.y + button->max.y) / 2);
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent(centre.x, centre.y);
    // A frame with the pointer in place but no button down, so that the button is hovered before
    // it is pressed.
    stack.drawFrame();
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    stack.drawFrame();
    // Press and release fall in separate frames, as a Dear ImGui button normally answers to the
    // release.
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
    stack.drawFrame();
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Designs}));
}

TEST(ScreenOpener, WithoutAnOpenerTheArgumentsAreDropped) {
    UiContext ui;
    // A probe for the callback's lifetime: a lambda that captures it raises the count to 2, and
    // the count falls back to 1 once no copy of the lambda is left.
    auto const held = std::make_shared<int>(7);
    ScreenArgs args;
    args.text = "view";
    args.callback = [held](game::Location) {};
    ui.openScreen(ScreenId::Ships, std::move(args));
    EXPECT_EQ(held.use_count(), 1) << "the callback went with the arguments";

    std::optional<ScreenId> seen;
    std::string text;
    // Takes the arguments by value and keeps only the id and the text, so the callback is
    // destroyed when the call ends.
    ui.opener = [&](ScreenId id, ScreenArgs given) {
        seen = id;
        text = given.text;
    };
    ScreenArgs more;
    more.text = "view";
    more.callback = [held](game::Location) {};
    ui.openScreen(ScreenId::Ships, std::move(more));
    EXPECT_EQ(seen, ScreenId::Ships);
    EXPECT_EQ(text, "view");
    EXPECT_EQ(held.use_count(), 1) << "the opener took the arguments over";
}

TEST(ScreenOpener, ANewRecordNamesNothing) {
    ScreenArgs const args;
    // -1 stands for "none", since 0 can be the id of a real thing.
    for (std::int32_t const id : {args.object, args.vehicle, args.fleet, args.design, args.empire, args.index,
                                  args.amount}) {
        EXPECT_EQ(id, -1);
    }
    EXPECT_FALSE(args.location.has_value());
    EXPECT_TRUE(args.text.empty());
    EXPECT_FALSE(static_cast<bool>(args.callback));
}

}  // namespace
}  // namespace vastrel::client::classic
