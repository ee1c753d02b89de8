// The combat sides' record, colours and badges.

#include "client/classic/windows/combat/combat_sides.h"

#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"
#include "game/model/game_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

struct SideColors {
    ImU32 fill;
    ImU32 text;
};

constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kBlack = IM_COL32(0, 0, 0, 255);
constexpr SideColors kOtherSide{IM_COL32(128, 128, 128, 255), kBlack};
// Side n sits at index n - 1. Text is black on the light fills and white on the others, so a new
// entry needs both colours chosen together.
constexpr std::array<SideColors, 10> kSides{{
    {IM_COL32(255, 0, 0, 255), kWhite},
    {IM_COL32(0, 0, 255, 255), kWhite},
    {IM_COL32(0, 128, 0, 255), kWhite},
    {IM_COL32(255, 255, 0, 255), kBlack},
    {IM_COL32(128, 0, 128, 255), kWhite},
    {IM_COL32(255, 255, 255, 255), kBlack},
    {IM_COL32(0, 255, 255, 255), kBlack},
    {IM_COL32(0, 255, 0, 255), kBlack},
    {IM_COL32(128, 0, 0, 255), kWhite},
    {IM_COL32(128, 128, 0, 255), kWhite},
}};

SideColors const& colorsOf(int side) noexcept {
    // The range is tested before the cast, so 0 and negative sides get the grey fallback instead
    // of wrapping to a huge index.
    return side >= 1 && side <= static_cast<int>(kSides.size()) ? kSides[static_cast<std::size_t>(side - 1)]
                                                                 : kOtherSide;
}

struct CombatSides {
    game::GameState const* state = nullptr;  // only compared, never read
    std::vector<game::EmpireId> empires;
};

CombatSides& combatSides() {
    // One numbering shared by every caller. Until the first setCombatSides the state is null, so
    // no game state matches and every lookup gives 0.
    static CombatSides sides;
    return sides;
}

}  // namespace

void setCombatSides(game::GameState const& state, std::vector<game::EmpireId> empires) {
    // Only the state's address is kept, without owning it, and the old list is replaced whole.
    combatSides() = CombatSides{&state, std::move(empires)};
}

int combatSideNumber(game::GameState const& state, game::EmpireId empire) {
    CombatSides const& sides = combatSides();
    // The state is matched by address, so even an equal copy of it has no sides.
    if (sides.state != &state || empire.value < 0) return 0;
    // With the list {4, 7}, empire 7 is found at index 1 and becomes side 2. An empire listed
    // twice gets the lower number.
    auto const found = std::find(sides.empires.begin(), sides.empires.end(), empire);
    return found == sides.empires.end() ? 0 : static_cast<int>(found - sides.empires.begin()) + 1;
}

ImU32 combatSideColor(int side) noexcept { return colorsOf(side).fill; }
ImU32 combatSideTextColor(int side) noexcept { return colorsOf(side).text; }

void drawSideBadge(ImDrawList* list, ImVec2 min, ImVec2 max, int side) {
    // The fill comes first, so a rectangle with no room for text is still coloured when the
    // function returns early below.
    list->AddRectFilled(min, max, combatSideColor(side));
    std::string const text = std::to_string(side);
    ImFont* const font = ImGui::GetFont();
    float const size = std::min(max.y - min.y, ImGui::GetFontSize());
    if (font == nullptr || size <= 0) return;
    ImVec2 const extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    // Rounded down to whole pixels so the digits stay sharp.
    ImVec2 const at(std::floor((min.x + max.x - extent.x) / 2), std::floor((min.y + max.y - extent.y) / 2));
    list->AddText(font, size, at, combatSideTextColor(side), text.c_str());
}

void sideBadgeItem(UiContext const& ui, int side, ImVec2 size) {
    float const ratio = ui.uiScale();
    // The dummy reserves the space in the layout and becomes the last item, whose rectangle the
    // badge is then drawn into.
    ImGui::Dummy(ImVec2(size.x * ratio, size.y * ratio));
    drawSideBadge(ImGui::GetWindowDrawList(), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), side);
}

bool empireBadge(UiContext& ui, game::GameState const& state, game::EmpireId empire, ImVec2 size, bool small) {
    // A side number wins over the emblem, so within the numbered state an empire with a side never
    // shows its race picture.
    if (int const side = combatSideNumber(state, empire); side > 0) {
        sideBadgeItem(ui, side, size);
        return true;
    }
    // The id is used directly as an index into the empires, so both ends are checked before the
    // lookup.
    if (empire.value < 0 || static_cast<std::size_t>(empire.value) >= state.empires.size() || ui.textures == nullptr)
        return false;
    std::string const& set = state.empires[static_cast<std::size_t>(empire.value)].race.style;
    Picture const emblem = ui.textures->raceEmblem(set, !small);
    if (emblem.empty()) return false;
    ui.image(emblem, size, ImVec4(1, 1, 1, 1));
    return true;
}

}  // namespace vastrel::client::classic
