/*
 * Keeps the open windows in a vector whose last entry is on top, and draws, closes and looks them
 * up by kind. The draw pass rebuilds the list of Dear ImGui ids and the front id, which
 * refusesMouse then reads, so its answers describe the last pass. Windows that ask to close leave
 * during the pass, and their dependent windows are removed once it has ended.
 */
#include "client/classic/mode/window_stack.h"

#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"

#include <algorithm>
#include <utility>

namespace vastrel::client::classic {

bool WindowStack::open(ScreenId id, ScreenArgs args, ScreenFactory const& make) {
    // Taken out before it is destroyed, so that nothing it does as it goes
    // sees itself still on the stack.
    auto const found = std::ranges::find(windows_, id, &Entry::id);
    if (found != windows_.end()) {
        std::unique_ptr<Screen> const old = std::move(found->screen);
        windows_.erase(found);
    }
    // The old window is already gone here, so a factory that is empty or returns null leaves the
    // kind closed.
    std::unique_ptr<Screen> made = make ? make(id, std::move(args)) : nullptr;
    if (!made) return false;
    std::optional<ScreenId> opener;
    // Read after the removal, so a window is not its own opener: with A below B, opening A again
    // gives B, A with B as A's opener.
    if (!windows_.empty()) opener = windows_.back().id;
    windows_.push_back(Entry{id, std::move(made), opener});
    return true;
}

void WindowStack::draw(UiContext& ui) {
    classicWindowIds_.clear();
    std::vector<ScreenId> closed;
    std::size_t at = 0;
    while (at < windows_.size()) {
        ImGui::PushID(static_cast<int>(at));
        ui.currentScreen = windows_[at].id;
        ui.tagging = true;
        ui.windowTagged = false;
        ui.windowId = 0;
        // True for all but the last entry, judged before this window draws.
        ui.behindTopWindow = at + 1 < windows_.size();
        bool keep = true;
        {
            script::UiScope const scope(screenSlug(windows_[at].id));
            keep = windows_[at].screen->draw(ui);
        }
        ui.behindTopWindow = false;
        ui.tagging = false;
        ImGui::PopID();
        if (ui.windowId != 0) classicWindowIds_.push_back(ui.windowId);
        if (keep) {
            // Each kept window overwrites this, so the topmost one kept wins, even when a window
            // above it closes later in the pass.
            frontWindowId_ = ui.windowId;
            ++at;
            continue;
        }
        // Never destroyed under its own draw: the draw has returned.
        closed.push_back(windows_[at].id);
        std::unique_ptr<Screen> const gone = std::move(windows_[at].screen);
        // The index stays put, since the erase moves the next window into this place.
        windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    closeChildren(std::move(closed));
    // The loop sets the front id only for kept windows, so an emptied stack would otherwise keep
    // an old one.
    if (windows_.empty()) frontWindowId_ = 0;
}

void WindowStack::closeChildren(std::vector<ScreenId> closed) {
    // Goes by index because the loop appends to the list, which may reallocate it. If A closes,
    // its child B is appended and B's own children are looked for in a later round.
    for (std::size_t k = 0; k < closed.size(); ++k) {
        // By the opener's kind: a window whose opener was replaced by one of
        // the same kind goes when that one goes.
        ScreenId const parent = closed[k];
        std::size_t j = 0;
        while (j < windows_.size()) {
            Entry& entry = windows_[j];
            if (entry.openedFrom == parent && entry.screen->closesWithParent()) {
                // The id is saved before the erase, which leaves the entry reference invalid.
                closed.push_back(entry.id);
                std::unique_ptr<Screen> const gone = std::move(entry.screen);
                windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
}

void WindowStack::clear() noexcept {
    while (!windows_.empty()) windows_.pop_back();
}

// An id that is not in the list, such as that of a window outside this stack, is not refused.
bool WindowStack::refusesMouse(ImGuiID root) const {
    if (root == frontWindowId_) return false;
    return std::ranges::find(classicWindowIds_, root) != classicWindowIds_.end();
}

bool WindowStack::contains(ScreenId id) const noexcept {
    return std::ranges::find(windows_, id, &Entry::id) != windows_.end();
}

std::vector<ScreenId> WindowStack::ids() const {
    std::vector<ScreenId> kinds;
    kinds.reserve(windows_.size());
    for (Entry const& entry : windows_) kinds.push_back(entry.id);
    return kinds;
}

std::optional<ScreenId> WindowStack::openerOf(ScreenId id) const {
    auto const found = std::ranges::find(windows_, id, &Entry::id);
    return found == windows_.end() ? std::nullopt : found->openedFrom;
}

}  // namespace vastrel::client::classic
