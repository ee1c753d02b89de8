#pragma once
// The settings pages on a Dear ImGui context with no window: each frame
// draws a page in one tall window, the items it drew are recorded as input
// scripts see them, and clicks and keys are fed the way the SDL3 backend
// feeds them. Every driver has a user folder of its own and starts from the
// default settings with no mod actions.

#include "held_keys.h"

#include "client/app/mode.h"
#include "client/script/ui_items.h"
#include "client/settings_pages/settings_pages.h"

#include "support/test_files.h"

#include <imgui.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::test {

// The window services as the Graphics page sees them, counting calls.
class FakeApp final : public AppControl {
public:
    void applyDisplaySettings() override { ++displayApplied; }
    std::vector<FullscreenMode> fullscreenModes() const override { return modes; }
    std::string rendererInUse() const override { return "OpenGL: test driver"; }
    gfx::Backend backend() const override { return gfx::Backend::OpenGL; }
    float fps() const override { return 60; }
    void minimizeWindow() override {}
    void applyTitleBar() override { ++titleBarApplied; }
    std::string titleBarNotice() const override { return notice; }

    int displayApplied = 0;
    int titleBarApplied = 0;
    std::vector<FullscreenMode> modes;
    std::string notice;
};

class PageDriver {
public:
    using Draw = std::function<void()>;

    PageDriver();
    ~PageDriver();
    PageDriver(PageDriver const&) = delete;
    PageDriver& operator=(PageDriver const&) = delete;

    // One whole frame of `draw`, after the events queued.
    void frame(Draw const& draw);
    // The item drawn in the last frame under that text (or the part before
    // "##"); nothing when there is none.
    [[nodiscard]] std::optional<script::UiItem> item(std::string_view text) const;
    [[nodiscard]] bool shows(std::string_view text) const { return item(text).has_value(); }
    // Moves the pointer onto the item, presses, releases, and draws once
    // more, where what the click did shows: four frames.
    // False, with a failure added, when the item is not there.
    bool click(std::string_view text, Draw const& draw);
    void click(script::UiItem const& target, Draw const& draw);
    // The items of the last frame under that text, in the order drawn,
    // those after the first item called `after` when it is given.
    [[nodiscard]] std::vector<script::UiItem> items(std::string_view text, std::string_view after = {}) const;
    // The modifiers go down in one frame, the key in the next and
    // everything up in a third, each frame drawing.
    void press(ImGuiKey key, Held held, Draw const& draw);
    void holdOnly(Held held, Draw const& draw);
    void releaseAll(Draw const& draw);

    [[nodiscard]] std::filesystem::path settingsFile() const;

private:
    ImGuiContext* context_;
    vastrel::test::TempFolder folder_;
    std::optional<vastrel::test::ScopedVariable> userDir_;
};

}  // namespace vastrel::client::test
