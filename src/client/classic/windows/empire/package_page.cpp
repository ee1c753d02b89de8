// The package lists and the package editor page of the Communicate window.

#include "client/classic/windows/empire/package_page.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/diplomacy/package_items.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace vastrel::client::classic {
namespace {

// The row index is the resource number handed to resourcesItem, so this order must stay 0
// minerals, 1 organics, 2 radioactives.
constexpr std::array<char const*, 3> kResourceRows{"Minerals", "Organics", "Radioactives"};

// The text is passed by length through "%.*s", so a view without a closing null works and a
// percent sign in the text is not read as a format.
void mutedLine(std::string_view text) { ImGui::TextColored(kEmpireMutedColour, "%.*s", static_cast<int>(text.size()), text.data()); }

// A hint follows the last item where it fits (the client's font is wider
// than the classic one), else goes below it.
void sameLineIfFits(char const* text) {
    // Item rectangles are in screen coordinates while the content region is relative to the
    // window, so the window position comes off before the two are compared. It measures the last
    // item drawn, so the call belongs directly before the hint.
    float const at = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x + ImGui::GetStyle().ItemSpacing.x;
    if (at + ImGui::CalcTextSize(text).x <= ImGui::GetWindowContentRegionMax().x) ImGui::SameLine();
}

// Hands out a reference into the outgoing message itself: assigning through it changes what will
// be sent.
std::vector<game::PackageItem>& sideItems(MessageDraft& draft, bool giving) {
    return giving ? draft.outgoing.offer : draft.outgoing.request;
}

// Partner of sideItems: both must be asked with the same `giving`, or one side's groups would be
// checked against the other side's items.
std::vector<PackageEntry>& sideCache(PackageEditor& editor, bool giving) {
    return giving ? editor.groupedOffer : editor.groupedRequest;
}

std::int32_t currentClickAmount(PackageEditor const& editor) {
    return clickAmount(editor.times10, editor.times100, ImGui::GetIO().KeyShift);
}

// The side follows the type; a tab the game does not allow falls back.
void settleSide(DraftScene const& scene, MessageDraft& draft, PackageEditor& editor) {
    // A type with only one of the two fields forces that side, and one with both leaves the
    // player's choice alone. With neither, the second test runs last and the side ends as asking.
    MessageFields const fields = messageFields(draft.outgoing.type);
    if (!fields.request) draft.giveSide = true;
    if (!fields.offer) draft.giveSide = false;
    if (!categoryAllowed(scene.state.options, editor.category)) editor.category = PackageCategory::Resources;
}

// Every addition on the page goes through here. It edits a copy of the groups, rewrites the
// message's items from it and then stores it as the cache, so items and cache agree and the next
// groupedPackage call can keep the split.
void addAndWriteBack(MessageDraft& draft, PackageEditor& editor, game::PackageItem const& item, std::int32_t amount) {
    std::vector<game::PackageItem>& items = sideItems(draft, draft.giveSide);
    std::vector<PackageEntry> entries = groupedPackage(sideCache(editor, draft.giveSide), items);
    addToGroup(entries, item, amount);
    items = ungroupItems(entries);
    // The move comes last because ungroupItems still reads the entries on the line before.
    sideCache(editor, draft.giveSide) = std::move(entries);
}

void resourceRows(UiContext& ui, DraftScene const& scene, MessageDraft& draft, PackageEditor& editor) {
    for (std::size_t i = 0; i < kResourceRows.size(); ++i) {
        if (ImGui::Selectable(kResourceRows[i], false)) {
            // The amount counts thousands: with "x10000" ticked a click on Minerals passes 10,
            // which adds 10,000.
            addAndWriteBack(draft, editor, resourcesItem(static_cast<std::int32_t>(i)), currentClickAmount(editor));
        }
    }
    ImGui::Checkbox("x10000", &editor.times10);
    script::recordLastItem("package:x10000");
    ImGui::SameLine();
    ImGui::Checkbox("x100000", &editor.times100);
    script::recordLastItem("package:x100000");
    // Tested in the same order as clickAmount, so with both boxes ticked the hint and the click
    // both say 10,000.
    char const* const hint = editor.times10    ? "A click adds 10,000."
                             : editor.times100 ? "A click adds 100,000."
                                               : "A click adds 1,000 (Shift: 10,000).";
    sameLineIfFits(hint);
    wrappedText(hint, kEmpireMutedColour);
    // Stocks are listed only when giving; on the asking side the rows end with the hint.
    if (!draft.giveSide) return;
    game::Empire const* const us = scene.state.findEmpire(scene.viewer);
    if (us == nullptr) return;
    // The amounts under the words: beside them they pass a narrow list's
    // edge in the client's wider font.
    mutedLine("We have:");
    ui.resourceAmounts(us->stored, true);
}

void itemRows(DraftScene const& scene, MessageDraft& draft, PackageEditor& editor) {
    std::vector<game::PackageItem> const items =
        availableItems(scene.rules, scene.state, scene.viewer, draft.empire, editor.category, draft.giveSide);
    if (items.empty()) {
        mutedLine("Nothing available.");
        return;
    }
    // This may refer straight into the editor's cache, which addAndWriteBack replaces.
    std::vector<PackageEntry> const& held = groupedPackage(sideCache(editor, draft.giveSide),
                                                           sideItems(draft, draft.giveSide));
    bool const treatyTab = editor.category == PackageCategory::Treaty;
    std::optional<game::PackageItem> picked;
    for (std::size_t i = 0; i < items.size(); ++i) {
        game::PackageItem const& item = items[i];
        // A marked row shows as selected and ignores clicks, so one item is not added twice. "Any"
        // items are never held, so their rows can be clicked again and again to raise the count.
        bool marked = holdsItem(held, item);
        if (treatyTab) {
            // On the Treaty tab the mark rests on kind and treaty alone and replaces the answer of
            // holdsItem.
            marked = std::any_of(held.begin(), held.end(), [&](PackageEntry const& entry) {
                return entry.item.kind == game::kItemTreaty && entry.item.treaty == item.treaty;
            });
        }
        std::string const text =
            availableItemText(scene.rules, scene.state, scene.viewer, editor.category, draft.giveSide, item);
        // The row number serves as the ImGui id, so two rows with the same text still react
        // separately.
        ImGui::PushID(static_cast<int>(i));
        bool const clicked = ImGui::Selectable(text.c_str(), marked);
        ImGui::PopID();
        if (clicked && !marked) picked = item;
    }
    // Added after the rows: the held list may not change under them.
    if (picked) addAndWriteBack(draft, editor, *picked, 1);
}

}  // namespace

void receivedPackageList(UiContext& ui, char const* heading, std::vector<game::PackageItem> const& items) {
    ui.heading(heading);
    if (items.empty()) {
        mutedLine("Nothing");
        return;
    }
    // Grouped afresh on each draw, as a received package is not edited and has no split to keep.
    // The temporary list lives until the loop ends.
    for (PackageEntry const& entry : groupItems(items)) {
        std::string const line = packageEntryText(*ui.session->rules, ui.session->state, entry);
        ImGui::Bullet();
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted(line.data(), line.data() + line.size());
        ImGui::PopTextWrapPos();
    }
}

void outgoingPackageList(UiContext& ui, char const* heading, MessageDraft& draft, PackageEditor& editor,
                         bool giving) {
    ui.heading(heading);
    std::vector<game::PackageItem>& items = sideItems(draft, giving);
    if (items.empty()) {
        mutedLine("Nothing yet (Edit Package)");
        return;
    }
    // groupedPackage returns a const list, but a click has to change it. The call is made for its
    // effect of bringing the cache in line with the items, and the cache is then used directly.
    std::vector<PackageEntry>& cache = sideCache(editor, giving);
    (void)groupedPackage(cache, items);
    // The editor keeps its tab after the page is left, so the page is tested too; elsewhere a
    // click takes off 1.
    bool const resourcesTab = draft.page == 2 && editor.category == PackageCategory::Resources;
    // Only noted inside the loop: removing an entry there would change the list being walked.
    std::optional<std::size_t> clicked;
    for (std::size_t i = 0; i < cache.size(); ++i) {
        std::string const text = packageEntryText(*ui.session->rules, ui.session->state, cache[i]);
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(text.c_str(), false)) clicked = i;
        ImGui::PopID();
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Click to take it off");
    }
    if (!clicked) return;
    // The amount follows the open tab, not the kind of the clicked line.
    removeFromGroup(cache, *clicked, resourcesTab ? currentClickAmount(editor) : 1);
    items = ungroupItems(cache);
}

void drawPackagePage(UiContext& ui, DraftScene const& scene, MessageDraft& draft, PackageEditor& editor) {
    // Must run before anything reads the side or the tab, since the message type may have changed
    // since the last frame.
    settleSide(scene, draft, editor);
    float const s = ui.uiScale();
    MessageFields const fields = messageFields(draft.outgoing.type);
    ImGui::BeginChild("##package", ImVec2(0, 0));
    ui.heading("Select Package");
    ImGui::SameLine();
    std::string const tab(packageCategoryName(static_cast<std::uint8_t>(editor.category)));
    mutedLine(core::format("{}: {}", typeLabel(scene, draft, draft.outgoing.type), tab));

    ImGui::BeginDisabled(!fields.offer);
    // The radio button only reports the click, so the side is set by hand. Both lists below are
    // drawn afterwards and show the new side in the same frame.
    if (ImGui::RadioButton("We give", draft.giveSide)) draft.giveSide = true;
    script::recordLastItem("package:give");
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!fields.request);
    if (ImGui::RadioButton("We ask for", !draft.giveSide)) draft.giveSide = false;
    script::recordLastItem("package:ask");
    ImGui::EndDisabled();
    ImGui::Separator();

    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    float const width = ImGui::GetContentRegionAvail().x / 2 - spacing;
    // Leaves 30 scaled units under the lists for the closing note, but never makes them lower than
    // 40: at scale 1, 400 available gives 370, and 50 gives 40.
    float const height = std::max(40 * s, ImGui::GetContentRegionAvail().y - 30 * s);
    ImGui::BeginChild("##available", ImVec2(width, height), ImGuiChildFlags_Borders);
    ui.heading(draft.giveSide ? "Ours to offer" : "Theirs to ask for");
    sameLineIfFits("(click to add)");
    mutedLine("(click to add)");
    // Resources have their own rows because availableItems offers nothing on that tab.
    if (editor.category == PackageCategory::Resources) {
        resourceRows(ui, scene, draft, editor);
    } else {
        itemRows(scene, draft, editor);
    }
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("##current", ImVec2(0, height), ImGuiChildFlags_Borders);
    // Drawn after the left list, so an item added there this frame already appears here.
    outgoingPackageList(ui, draft.giveSide ? "We give" : "We ask for", draft, editor, draft.giveSide);
    ImGui::EndChild();
    wrappedText("Items the other side is asked to choose (\"Any\") must be filled in before a trade can be accepted.",
                kEmpireMutedColour);
    ImGui::EndChild();
}

void packagePageButtons(Dialog& dialog, DraftScene const& scene, MessageDraft& draft, PackageEditor& editor) {
    for (int i = 0; i < kPackageCategoryCount; ++i) {
        auto const category = static_cast<PackageCategory>(i);
        bool const allowed = categoryAllowed(scene.state.options, category);
        std::string_view const name = packageCategoryName(static_cast<std::uint8_t>(i));
        if (dialog.toggleButton(name, editor.category == category, allowed) && allowed) editor.category = category;
    }
    dialog.emptySlot();
    if (dialog.button("Clear Package")) {
        // Items and cache of the shown side are emptied together; the other side keeps its
        // package.
        sideItems(draft, draft.giveSide).clear();
        sideCache(editor, draft.giveSide).clear();
    }
    // Nothing needs saving here: each click has already been written to the outgoing message.
    if (dialog.button("Done")) draft.page = 1;
}

}  // namespace vastrel::client::classic
