/*
 * Resets the per-frame drawing state and draws the small shared items in classic pixels, converted
 * to Dear ImGui points by uiScale(). beginFrame has to run before the windows draw, since it sets
 * the scale the items are sized by and empties the lists and records that drawing fills. The items
 * follow Dear ImGui's cursor, so the order of the calls is the layout. Interface options go the
 * other way, from a window to the session as a command.
 */
#include "client/classic/kit/ui_context.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/commands/records/command.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace vastrel::client::classic {
namespace {

// With a scale of 1.5 and 2 pixels per point uiScale() is 0.75, so a side of 14 classic pixels
// becomes 10.5 points.
ImVec2 scaled(ImVec2 size, float by) { return ImVec2(size.x * by, size.y * by); }

// The classic size of a resource icon and its distance from the number.
constexpr float kIconSide = 14;
constexpr float kIconGap = 1;

}  // namespace

void UiContext::beginFrame(ScreenPlacement const& placement, float pointsPixels, double seconds, float frameLength,
                           float userTextScale) {
    scale = placement.scale;
    originX = placement.originX;
    originY = placement.originY;
    visibleLeft = placement.visibleLeft;
    visibleRight = placement.visibleRight;
    pixelsPerPoint = pointsPixels;
    time = seconds;
    frameSeconds = frameLength;
    textScale = userTextScale;
    // The texts are moved out before the clear, which would otherwise free their storage along
    // with the records.
    for (TagRecord& tag : tags) spareTagTexts.push_back(std::move(tag.text));
    tags.clear();
    coveredRects.clear();
    selectedTags.clear();
    pendingScrollbar.pending = false;
    // Reset to defaults so that a window no longer drawn does not leave its last frame's values
    // behind.
    designer = DesignerRecord{};
    messageDraft = MessageDraftRecord{};
    simulator = SimulatorRecord{};
}

Painter UiContext::painter() const noexcept {
    Painter made = painterOf(*this, textScale, behindTopWindow ? kBehindTopWindowFlags : 0);
    // The frame's tag lists are the context's one mutable part that drawing
    // adds to, whatever the caller holds; a menu context's painter has none.
    made.context = const_cast<UiContext*>(this);
    return made;
}

void UiContext::image(Picture const& picture, ImVec2 size, ImVec4 tint) {
    ImVec2 const points = scaled(size, uiScale());
    if (picture.empty()) {
        // The empty item keeps what follows in the same place as with a picture.
        ImGui::Dummy(points);
        return;
    }
    // The picture is a part of its texture, given by its left, top, right and bottom as texture
    // coordinates.
    ImGui::ImageWithBg(textureRef(picture), points, ImVec2(picture.left, picture.top),
                       ImVec2(picture.right, picture.bottom), ImVec4(0, 0, 0, 0), tint);
}

void UiContext::resourceAmounts(game::Resources const& amounts, bool compact) {
    struct Amount {
        std::int64_t value;
        ImU32 colour;
        std::int32_t icon;
    };
    Amount const shown[] = {
        {amounts.minerals, kMineralsColor, 2},
        {amounts.organics, kOrganicsColor, 3},
        {amounts.radioactives, kRadioactivesColor, 4},
    };
    float const u = uiScale();
    float const groupGap = compact ? 6.0f : 14.0f;
    bool first = true;
    for (Amount const& amount : shown) {
        // Called before each group but the first, so nothing after the last icon is pulled onto
        // this line.
        if (!first) ImGui::SameLine(0, groupGap * u);
        first = false;
        // The longest 64-bit value takes 20 characters with its sign, 21 with the terminating
        // zero.
        char number[24];
        std::snprintf(number, sizeof number, "%" PRId64, amount.value);
        ImGui::PushStyleColor(ImGuiCol_Text, amount.colour);
        ImGui::TextUnformatted(number);
        ImGui::PopStyleColor();
        ImGui::SameLine(0, kIconGap * u);
        // Without a texture cache the empty picture still takes the icon's space, so the spacing
        // holds.
        Picture const icon = textures != nullptr ? textures->generalIcon16(amount.icon) : Picture{};
        // The side is passed unscaled because image() applies uiScale() itself.
        image(icon, ImVec2(kIconSide, kIconSide));
    }
}

void UiContext::labelValue(std::string_view label, std::string_view value, float column) {
    // Each cut to its room: a long label stops short of the value's column
    // and a long value at the window's edge.
    float const room = (column * uiScale()) - ImGui::GetStyle().ItemSpacing.x;
    fitStringInto(fittedLabel, label, room);
    std::string const& shownLabel = fittedLabel.text;
    ImGui::PushStyleColor(ImGuiCol_Text, kLabelColor);
    ImGui::TextUnformatted(shownLabel.data(), shownLabel.data() + shownLabel.size());
    ImGui::PopStyleColor();
    // Recorded before the value is drawn, while the last item's rectangle is still the label's;
    // the tag carries the whole label even when the shown one is cut.
    script::recordTag(label, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), false, fittedLabel.cut);
    tooltipIf(fittedLabel.cut, label);
    ImGui::SameLine(column * uiScale());
    // Measured after SameLine has moved the cursor to the column, so this is the room from there
    // to the edge.
    fitStringInto(fittedValue, value, ImGui::GetContentRegionAvail().x);
    std::string const& shownValue = fittedValue.text;
    ImGui::TextUnformatted(shownValue.data(), shownValue.data() + shownValue.size());
    tooltipIf(fittedValue.cut, value);
}

void UiContext::heading(std::string_view text) { painter().heading(text); }

bool UiContext::setInterfaceOptions(game::InterfaceOptions const& options) {
    if (session == nullptr) return false;
    std::int32_t const index = session->empire.value;
    auto const& empires = session->state.empires;
    // An empire index outside the list has no settings to compare with, so the options are
    // submitted.
    if (index >= 0 && static_cast<std::size_t>(index) < empires.size() &&
        empires[static_cast<std::size_t>(index)].interface_settings == options) {
        // Equal options count as success without submitting a command.
        return true;
    }
    return session->submit(game::cmd::SetInterfaceOptions{options}).ok;
}

bool imageButton(UiContext const& ui, char const* id, Picture const& picture, ImVec2 size, bool enabled) {
    ImVec2 const points = scaled(size, ui.uiScale());
    ImGui::BeginDisabled(!enabled);
    bool const pressed = picture.empty()
                             ? ImGui::Button(id, points)
                             : ImGui::ImageButton(id, textureRef(picture), points, ImVec2(picture.left, picture.top),
                                                  ImVec2(picture.right, picture.bottom), ImVec4(0, 0, 0, 0),
                                                  ImVec4(1, 1, 1, 1));
    ImGui::EndDisabled();
    return pressed && enabled;
}

}  // namespace vastrel::client::classic
