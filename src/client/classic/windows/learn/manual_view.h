#pragma once
// The manual reader of the Manual window and of the Learn front screen: a
// search field and the table of contents on the left, the page on the right
// drawn by the document renderer, a history with Back and Forward, and the
// links of a page followed to pages, sections, windows, Help tabs or web
// addresses through the owner's LearnHost. The owner keeps the view between
// frames and opens its first target. Main thread only.

#include "client/classic/kit/painter.h"
#include "client/classic/windows/learn/document_renderer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vastrel::learn {
struct Library;
}

namespace vastrel::client::classic {

class Dialog;
struct LearnHost;

inline constexpr char kOnlyInAGame[] = "Only during a game";
inline constexpr char kNotOpenableHere[] = "This window cannot be opened from here";
inline constexpr char kNotWhileLocked[] =
    "Not while a lesson step locks the game (Free Play in the lesson panel unlocks it)";

// Whether a page's link may be followed now: window links not while a
// lesson step locks the game, window and Help links only in a game, and
// never one that names no window opening on its own nor a Help tab. The
// tooltip over a refused one: in a game only such a link is refused outside
// a lock, so it says so in place of asking for a game.
[[nodiscard]] bool manualLinkFollowable(learn::Link const& link, LearnHost const& host);
[[nodiscard]] char const* manualLinkRefusal(LearnHost const& host) noexcept;

struct ManualView {
    // The targets opened, oldest first: "slug", "slug#anchor" or any link
    // text; a target naming no page shows the first page and stays as it
    // was written.
    std::vector<std::string> history;
    std::size_t index = 0;     // the entry shown
    std::string currentPage;   // the slug shown last frame; empty without pages
    DocumentLinks links{.scrollAnchor = {}, .canFollow = learn::mayFollow, .refusal = kOnlyInAGame};
    bool scrollToTop = true;   // asked for the next frame
    std::string search;        // at most 80 bytes

    // One frame into the open dialog: the contents and the page, then the
    // button column. False once Close was pressed; a dialog not shown this
    // frame draws nothing and gives its open state.
    bool draw(Painter const& painter, Dialog& dialog, LearnHost const& host);

    // Shows the target: the entries after the one shown are dropped and it
    // is added, unless it is the one shown. Either way the page goes to the
    // target's section, or to its top.
    void open(std::string const& target);

    // A link clicked in the page, by its kind; the button sound in any case.
    void followLink(std::string const& text, LearnHost const& host);

    // The search field with its hits, or the table of contents, into the
    // current region.
    void drawContents(Painter const& painter, learn::Library const& library);

    [[nodiscard]] bool canGoBack() const noexcept { return index > 0; }
    [[nodiscard]] bool canGoForward() const noexcept { return index + 1 < history.size(); }
    void back();
    void forward();

private:
    bool contentsShown_ = false;  // the table of contents was drawn last frame
    // The entry shown, asked to its section or its top.
    void showEntry();
};

}  // namespace vastrel::client::classic
