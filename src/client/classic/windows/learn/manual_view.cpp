/*
 * Shows the manual as a browser would: a history of link texts, an index into it, and the page
 * that the current entry resolves to. Clicks in the contents, the search hits and the page lead to
 * open(), which changes the history and notes where to scroll; Back and Forward only move the
 * index. The page is looked up once at the start of a frame, so a change made while drawing shows
 * in the next one. Links are checked by manualLinkFollowable as the page is drawn and carried out
 * by followLink after its regions are closed.
 */
#include "client/classic/windows/learn/manual_view.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/windows/learn/learn_list_parts.h"
#include "client/classic/windows/learn/learn_lists.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/script/ui_items.h"
#include "learn/library.h"
#include "learn/manual_search.h"
#include "learn/links.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr std::size_t kSearchRoom = 80;
constexpr std::size_t kMostHits = 50;
constexpr ImU32 kPlaceholder = IM_COL32(96, 96, 96, 255);

// Null only when the library has no pages. A target that is no page link, or names an unknown
// page, falls back to the first page, so old history entries never need to be removed.
learn::ManualPage const* pageOf(learn::Library const& library, std::string const& target) {
    learn::Link const link = learn::parseLink(target);
    if (link.kind == learn::LinkKind::Page) {
        if (learn::ManualPage const* const found = library.findPage(link.target)) return found;
    }
    return library.manualPages.empty() ? nullptr : &library.manualPages.front();
}

}  // namespace

// Window and Help links need a running game, while page and web links do not. A lesson lock stops
// window links alone: under a lock in a game, a Help link can still be followed.
bool manualLinkFollowable(learn::Link const& link, LearnHost const& host) {
    if (!learn::mayFollow(link)) return false;
    bool const opensSomething = link.kind == learn::LinkKind::Window || link.kind == learn::LinkKind::Help;
    if (link.kind == learn::LinkKind::Window && host.lessonLocked) return false;
    return host.inGame || !opensSomething;
}

// The lock is tested first, because during a lesson it is the reason the player can do something
// about.
char const* manualLinkRefusal(LearnHost const& host) noexcept {
    if (host.lessonLocked) return kNotWhileLocked;
    return host.inGame ? kNotOpenableHere : kOnlyInAGame;
}

// Opening works as in a browser: with entries a, b, c and b shown, opening d cuts the history to
// a, b and appends, leaving a, b, d with index 2. Entries are compared as text, so "ships" and
// "ships#hulls" are two entries though they show the same page.
void ManualView::open(std::string const& target) {
    bool const shown = !history.empty() && index < history.size() && history[index] == target;
    if (!shown) {
        // The lower of the two sizes is taken so that resize() can only shorten the history and
        // never pad it with empty targets.
        if (!history.empty()) history.resize(std::min(index + 1, history.size()));
        history.push_back(target);
        index = history.size() - 1;
    }
    showEntry();
}

// Sets either an anchor or the jump to the top, never both, so the two scroll requests cannot
// compete. An empty history counts as an empty target.
void ManualView::showEntry() {
    std::string const target = index < history.size() ? history[index] : std::string();
    links.scrollAnchor = learn::parseLink(target).anchor;
    scrollToTop = links.scrollAnchor.empty();
}

// The check is needed here as well as on the button: the keyboard shortcut calls this without
// asking, and an index of 0 would wrap round to a huge value.
void ManualView::back() {
    if (!canGoBack()) return;
    --index;
    showEntry();
}

void ManualView::forward() {
    if (!canGoForward()) return;
    ++index;
    showEntry();
}

// Page and section links go through open() and so enter the history; window, Help and web links
// leave it alone. A link the parser finds invalid does nothing but play the sound.
void ManualView::followLink(std::string const& text, LearnHost const& host) {
    learn::Link const link = learn::parseLink(text);
    switch (link.kind) {
    case learn::LinkKind::Window:
    case learn::LinkKind::Help:
        if (host.openLink) host.openLink(link);
        break;
    case learn::LinkKind::Web: openInBrowser(link.target); break;
    case learn::LinkKind::Page:
        if (!link.target.empty()) {
            open(text);
        } else {
            // A link with only an anchor is tied to the page it was clicked on: "#hulls" on page
            // "ships" is stored as "ships#hulls". Stored bare, it would no longer name its page
            // when reached through Back.
            open(currentPage + "#" + link.anchor);
        }
        break;
    case learn::LinkKind::Invalid: break;
    }
    playKitSound("button");
}

bool ManualView::draw(Painter const& painter, Dialog& dialog, LearnHost const& host) {
    if (!dialog.visible) return dialog.keepOpen;
    // Taken in the dialog's own window, before any of its regions opens.
    ImGuiIO const& io = ImGui::GetIO();
    // While a text field takes input, Alt with an arrow is left to that field, so editing the
    // search does not turn pages.
    bool const keys = io.KeyAlt && !io.WantTextInput && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
    // The false turns key repeat off: holding the keys moves one entry, not many.
    bool const keyBack = keys && ImGui::IsKeyPressed(ImGuiKey_LeftArrow, false);
    bool const keyForward = keys && ImGui::IsKeyPressed(ImGuiKey_RightArrow, false);

    learn::Library const* const library = host.content != nullptr ? &host.content->library : nullptr;
    // A copy, because a click in the contents may change the history later in this frame. `page`
    // points into the library, so it is not affected by that.
    std::string const target = index < history.size() ? history[index] : std::string();
    learn::ManualPage const* const page = library != nullptr ? pageOf(*library, target) : nullptr;
    // Set before the contents and the page are drawn: the contents mark this slug as current, and
    // followLink completes bare anchors with it.
    currentPage = page != nullptr ? page->slug : std::string();
    float const s = painter.uiScale();
    // Holds a clicked link until the drawing is over, because following it changes the history and
    // the scroll request in `links`.
    std::optional<std::string> clicked;

    dialog.content();
    pushClassicFont(painter, painter.fonts != nullptr ? painter.fonts->body : nullptr, 13);
    if (page == nullptr) {
        painter.heading("Manual");
        learn_lists::wrappedText("No manual pages are installed yet.", kGreyTextColor);
    } else {
        if (ImGui::BeginChild("##contents", ImVec2(230 * s, 0), ImGuiChildFlags_None)) {
            drawContents(painter, *library);
        }
        // ImGui wants EndChild after each BeginChild, even when that returned false, so this
        // stands outside the condition.
        ImGui::EndChild();
        ImGui::SameLine();
        // The padding is taken up as the child begins; popping it right afterwards keeps it from
        // anything drawn inside.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12 * s, 8 * s));
        bool const open =
            ImGui::BeginChild("##page", ImVec2(0, 0), ImGuiChildFlags_Borders | ImGuiChildFlags_AlwaysUseWindowPadding);
        ImGui::PopStyleVar();
        if (open) {
            // The request is cleared as it is read. Left set, it would pull the page to the top in
            // each frame and the player could not scroll.
            if (std::exchange(scrollToTop, false)) ImGui::SetScrollY(0);
            links.canFollow = [&host](learn::Link const& link) { return manualLinkFollowable(link, host); };
            links.refusal = manualLinkRefusal(host);
            clicked = drawDocument(painter, page->document.blocks, links);
            // While recording is on, the page's area is recorded under its slug, as a rectangle
            // from the child window's corner to corner.
            if (script::itemRecordingOn()) {
                ImVec2 const min = ImGui::GetWindowPos();
                ImVec2 const size = ImGui::GetWindowSize();
                script::recordItem("page:" + currentPage, min, ImVec2(min.x + size.x, min.y + size.y));
            }
            if (!links.scrollAnchor.empty()) {
                links.scrollAnchor.clear();
                ImGui::SetScrollY(0);
            }
        }
        ImGui::EndChild();
        // The predicate refers to this frame's host only.
        links.canFollow = learn::mayFollow;
    }
    ImGui::PopFont();
    if (clicked) followLink(*clicked, host);

    dialog.buttons();
    if (dialog.button("Back", canGoBack())) back();
    if (dialog.button("Forward", canGoForward())) forward();
    bool const pages = library != nullptr && !library->manualPages.empty();
    // The search is emptied as well, since hits are shown in place of the table of contents for as
    // long as it holds text.
    if (dialog.button("Contents", pages) && pages) {
        search.clear();
        open(library->manualPages.front().slug);
    }
    if (host.content != nullptr && !host.content->originalManual.empty()) {
        if (dialog.button("Original Manual")) host.content->openOriginalManual();
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Opens the game's own HTML manual in the browser");
    }
    dialog.closeButton();
    // The keys were read at the top of the frame but act only here, after all drawing that depends
    // on the index.
    if (keyBack) back();
    if (keyForward) forward();
    return dialog.keepOpen;
}

void ManualView::drawContents(Painter const& painter, learn::Library const& library) {
    float const s = painter.uiScale();
    // ImGui's way of asking for an item that reaches the right edge.
    ImGui::SetNextItemWidth(-FLT_MIN);
    inputString("##search", search, kSearchRoom);
    // The hint is painted over the empty field through the draw list and so takes no room in the
    // layout. Active state and position are those of the last item, so this must directly follow
    // the field.
    if (search.empty() && !ImGui::IsItemActive()) {
        ImVec2 const at = ImGui::GetItemRectMin();
        ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + 4 * s, at.y + 2 * s), kPlaceholder, "Search");
    }
    // Reads last frame's flag and lowers it. Only the path that draws the table raises it again,
    // so after a search or a hidden region the table counts as newly shown.
    bool const contentsWereShown = std::exchange(contentsShown_, false);
    if (!ImGui::BeginChild("##toc", ImVec2(0, 0), ImGuiChildFlags_Borders)) {
        ImGui::EndChild();
        return;
    }
    if (!search.empty()) {
        std::vector<learn::SearchHit> const hits = learn::searchManual(library, search, kMostHits);
        if (hits.empty()) learn_lists::plainText("Nothing found.", kGreyTextColor);
        for (std::size_t at = 0; at < hits.size(); ++at) {
            learn::SearchHit const& hit = hits[at];
            // The position serves as the id, since two hits may have the same label.
            ImGui::PushID(static_cast<int>(at));
            std::string const& pageTitle = hit.page->document.title;
            // A hit in a section is shown with its page, as in "Ships: Hulls"; a hit without an
            // anchor shows the page's title alone.
            std::string const whole = hit.anchor.empty() ? pageTitle : pageTitle + ": " + hit.title;
            auto const [label, cut] = fitString(whole, ImGui::GetContentRegionAvail().x);
            if (ImGui::Selectable((label + "##hit").c_str(), false)) {
                open(hit.anchor.empty() ? hit.page->slug : hit.page->slug + "#" + hit.anchor);
            }
            tooltipIf(cut, whole);
            pushClassicFont(painter, painter.fonts != nullptr ? painter.fonts->small : nullptr, 10);
            ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(160, 160, 160, 255));
            ImGui::PushTextWrapPos(0);
            // Given as a range and without a format, so the snippet needs no closing zero and a
            // '%' in it is harmless.
            ImGui::TextUnformatted(hit.snippet.data(), hit.snippet.data() + hit.snippet.size());
            ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
            ImGui::PopFont();
            ImGui::Spacing();
            ImGui::PopID();
        }
        ImGui::EndChild();
        return;
    }
    float const arrow = ImGui::GetTreeNodeToLabelSpacing();
    contentsShown_ = true;
    for (learn::ManualPage const& each : library.manualPages) {
        ImGui::PushID(each.slug.data(), each.slug.data() + each.slug.size());
        bool const current = each.slug == currentPage;
        // Coming into view, only the current page's node is open; the
        // player's arrows then open and close the others.
        if (current || !contentsWereShown) ImGui::SetNextItemOpen(current, ImGuiCond_Always);
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
        if (each.sections.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
        if (current) flags |= ImGuiTreeNodeFlags_Selected;
        // The room for the arrow is taken off the width, because the title starts to its right.
        auto const [title, cut] =
            fitString(each.document.title, (ImGui::GetContentRegionAvail().x - arrow));
        bool const opened = ImGui::TreeNodeEx("##page", flags, "%s", title.c_str());
        // A click on the title opens the page; one on the arrow only folds or unfolds the node.
        if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) open(each.slug);
        tooltipIf(cut, each.document.title);
        if (opened) {
            ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(160, 160, 160, 255));
            for (learn::ManualSection const& section : each.sections) {
                // Headings deeper than the second level are left out of the table.
                if (section.level > 2) continue;
                auto const [sectionTitle, sectionCut] =
                    fitString(section.title, ImGui::GetContentRegionAvail().x);
                // ImGui shows the part before "##" and uses the whole as the id, so two sections
                // of one page with the same title stay apart by their anchors.
                std::string const label = sectionTitle + "##" + section.anchor;
                if (ImGui::Selectable(label.c_str(), false)) open(each.slug + "#" + section.anchor);
                tooltipIf(sectionCut, section.title);
            }
            ImGui::PopStyleColor();
            // Only a node that reported itself open has been pushed, so the pop belongs inside
            // this condition.
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
}

}  // namespace vastrel::client::classic
