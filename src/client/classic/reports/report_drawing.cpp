// The drawing parts of the report panels' kit: the status icon row, the
// bulleted line list, the report tab buttons and the cargo list.

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/cargo.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <string>

namespace vastrel::client::classic {
namespace {

constexpr char const kGeneralSheet[] = "Pictures/Game/General.bmp";
constexpr char const kTabSheet[] = "Pictures/Game/Buttons/TabBtns.bmp";
constexpr float kIconSize = 20;
constexpr float kBulletSize = 13;
constexpr ImU32 kTabNameColour = IM_COL32(97, 123, 194, 255);

}  // namespace

// Lays the icons out as ordinary window items, so the cursor moves past them; drawStatusIcons()
// paints on a draw list instead and leaves the layout alone.
void UiContext::statusIconRow(std::span<std::uint32_t const> icons) {
    bool first = true;
    for (std::uint32_t const icon : icons) {
        // Skipped for the first icon, which would otherwise join the line of whatever item came
        // before the row. The zero spacing makes the icons touch.
        if (!first) ImGui::SameLine(0, 0);
        first = false;
        Picture const picture =
            textures == nullptr ? Picture{} : textures->generalIcon20(static_cast<std::int32_t>(icon) + 1);
        image(picture, ImVec2(kIconSize, kIconSize));
    }
}

void UiContext::drawStatusIcons(ImDrawList* drawList, std::span<std::uint32_t const> icons, ImVec2 anchor) {
    if (textures == nullptr) return;
    float const s = uiScale();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        Picture const picture = textures->generalIcon20(static_cast<std::int32_t>(icons[i]) + 1);
        // The block grows leftwards from the anchor, its top right corner, and wraps after six.
        // Icon 0 starts 20 units left of the anchor, icon 5 starts 120 left, and icon 6 is back at
        // 20 left but 20 down.
        ImVec2 const at(anchor.x - static_cast<float>(i % 6 + 1) * 20 * s, anchor.y + static_cast<float>(i / 6) * 20 * s);
        addPicture(drawList, picture, at, ImVec2(at.x + 20 * s, at.y + 20 * s), IM_COL32_WHITE);
    }
}

void UiContext::lineList(std::span<std::string const> lines) {
    float const s = uiScale();
    Picture const bullet =
        textures == nullptr ? Picture{} : textures->region(kGeneralSheet, 177, 0, 13, 13, true);
    float const startX = ImGui::GetCursorPosX();
    // A wrap position is measured in window coordinates, like startX, while the bullet below needs
    // screen coordinates. Text starts 13 units in and stops 23 short of the right edge, so it gets
    // the available width less 36 units.
    float const wrapX = startX + ImGui::GetContentRegionAvail().x - 23 * s;
    for (std::string const& line : lines) {
        ImVec2 const at = ImGui::GetCursorScreenPos();
        if (!bullet.empty()) {
            ImGui::GetWindowDrawList()->AddImage(textureRef(bullet), ImVec2(at.x, at.y + 2 * s),
                                                 ImVec2(at.x + kBulletSize * s, at.y + (2 + kBulletSize) * s),
                                                 ImVec2(bullet.left, bullet.top), ImVec2(bullet.right, bullet.bottom));
        }
        // The bullet went straight to the draw list and took no layout space, so the text is moved
        // past it by hand, also when there is no bullet. The text item ends its line and returns
        // the cursor to the line start, so the indent doesn't add up from line to line.
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + kBulletSize * s);
        ImGui::PushTextWrapPos(wrapX);
        ImGui::TextUnformatted(line.data(), line.data() + line.size());
        ImGui::PopTextWrapPos();
    }
}

// An invisible button takes the click and the hover, then the tab's look is painted over its
// rectangle: the sheet's picture, or the name in text when there is none.
bool UiContext::reportTab(std::int32_t tab, std::string_view name, bool selected) {
    float const s = uiScale();
    ImVec2 const size(72 * s, 30 * s);
    // Scripts and lessons find the button by its name: the part before "##".
    std::string const label = core::format("{}##tab", name);
    bool const pressed = ImGui::InvisibleButton(label.c_str(), size);
    ImVec2 const min = ImGui::GetItemRectMin();
    ImVec2 const max = ImGui::GetItemRectMax();
    // The sheet holds one column per tab and one row per look: 0 plain, 30 hovered, 60 selected.
    // Selected wins over hovered. Tab 2 when hovered is the region at x = 144, y = 30.
    std::int32_t const row = selected ? 60 : ImGui::IsItemHovered() ? 30 : 0;
    Picture const picture = textures == nullptr ? Picture{} : textures->region(kTabSheet, 72 * tab, row, 72, 30, false);
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    if (!picture.empty()) {
        drawList->AddImage(textureRef(picture), min, max, ImVec2(picture.left, picture.top),
                           ImVec2(picture.right, picture.bottom));
        return pressed;
    }
    ImFont* const font = fonts == nullptr ? nullptr : fonts->button;
    float const height = 17 * s;
    (void)drawFittedText(painter(), drawList, font, 17, ImVec2(min.x, min.y + (size.y - height) / 2), max.x - min.x,
                         selected ? IM_COL32_WHITE : kTabNameColour, name, 0.5f);
    return pressed;
}

void UiContext::cargoList(game::Cargo const& cargo, std::int64_t capacity) {
    std::int64_t const used = session == nullptr ? 0 : session->rules->cargoUsed(session->state, cargo);
    labelValue("Capacity", core::format("{} / {} kT", used, capacity), 110);
    // Judged by the two lists and not by the space used, which reads 0 without a session even when
    // there is cargo to list.
    if (cargo.population.empty() && cargo.units.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kGreyTextColor);
        ImGui::TextUnformatted("Empty");
        ImGui::PopStyleColor();
        return;
    }
    for (game::PopulationGroup const& group : cargo.population) {
        // A group whose empire isn't found still gets its line, as "Unknown" with an empty
        // picture, so its amount isn't lost.
        game::Empire const* const empire = session == nullptr ? nullptr : session->state.findEmpire(group.race);
        Picture const icon =
            empire == nullptr || textures == nullptr ? Picture{} : textures->populationIcon(empire->race.style);
        image(icon, ImVec2(kIconSize, kIconSize));
        ImGui::SameLine();
        std::string const text =
            core::format("{} population: {}M", empire == nullptr ? "Unknown" : empire->race.name, group.amount);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
    // A stack whose design can't be looked up keeps its count and has an empty name.
    for (game::UnitStack const& stack : cargo.units) {
        std::string name;
        if (session != nullptr && stack.design >= 0 &&
            static_cast<std::size_t>(stack.design) < session->state.designs.size())
            name = session->state.designs[static_cast<std::size_t>(stack.design)].name;
        std::string const text = core::format("{} x {}", stack.count, name);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
}

}  // namespace vastrel::client::classic
