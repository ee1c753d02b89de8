#pragma once
// The open in-game windows over the star map, bottom to top, at most one of
// a kind, each remembering the kind that was on top when it opened. One
// pass draws them all; a window that asks to close leaves in that pass and
// the one above takes its place and draws next, and the windows that go
// with a closed one follow it. The pass also keeps which Dear ImGui windows
// it saw, so that the next frame can refuse the mouse to all but the front
// one. Main thread only.

#include "client/classic/kit/screen.h"

#include <imgui.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

using ScreenFactory = std::function<std::unique_ptr<Screen>(ScreenId, ScreenArgs)>;

class WindowStack {
public:
    // The open window of that kind goes first (not the windows it opened);
    // then the factory's window, when it makes one, goes on top with the
    // kind on top as its opener. True when a window was made.
    bool open(ScreenId id, ScreenArgs args, ScreenFactory const& make);
    // Every window draws once, bottom to top, each in its own id scope and
    // the UI scope of its slug; then the windows that close with a closed
    // one go.
    void draw(UiContext& ui);
    // The windows opened from a closed kind that close with their opener,
    // and theirs in turn; `closed` grows while it runs.
    void closeChildren(std::vector<ScreenId> closed);
    // Last opened first.
    void clear() noexcept;

    // Whether the Dear ImGui root window of that id takes no mouse: every
    // classic window drawn last time but the front one.
    [[nodiscard]] bool refusesMouse(ImGuiID root) const;

    [[nodiscard]] bool empty() const noexcept { return windows_.empty(); }
    [[nodiscard]] std::size_t size() const noexcept { return windows_.size(); }
    [[nodiscard]] bool contains(ScreenId id) const noexcept;
    [[nodiscard]] std::vector<ScreenId> ids() const;
    // The kind that was on top as the open window of that kind opened;
    // none when it opened on an empty stack or is not open.
    [[nodiscard]] std::optional<ScreenId> openerOf(ScreenId id) const;
    // The front window that stayed open in the last pass (0: none).
    [[nodiscard]] ImGuiID frontWindowId() const noexcept { return frontWindowId_; }
    // Every window of the last pass that reported one, in stack order.
    [[nodiscard]] std::vector<ImGuiID> const& classicWindowIds() const noexcept { return classicWindowIds_; }

private:
    struct Entry {
        ScreenId id;
        std::unique_ptr<Screen> screen;
        std::optional<ScreenId> openedFrom;
    };

    std::vector<Entry> windows_;
    ImGuiID frontWindowId_ = 0;
    std::vector<ImGuiID> classicWindowIds_;
};

}  // namespace vastrel::client::classic
