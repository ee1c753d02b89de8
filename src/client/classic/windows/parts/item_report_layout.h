#pragma once
// What the item report's bodies share inside this folder: the look each
// mode gives them, their label, cost, title and description lines, and the
// bodies of each kind, which item_report.cpp picks from.

#include "client/classic/windows/parts/item_report.h"

#include "game/model/resources.h"

#include <imgui.h>

#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic::item_body {

inline constexpr ImVec4 kLabel{0.44F, 0.61F, 1.0F, 1.0F};
inline constexpr ImVec4 kGrey{160 / 255.0F, 160 / 255.0F, 160 / 255.0F, 1};

struct ModeLook {
    float picture = 0;   // the square the picture fills
    float room = 0;      // least width beside it for the title group
    float column = 0;    // where label lines put their values
    float cell = 0;      // a formation diagram's cell
};

[[nodiscard]] ModeLook lookOf(ItemReportMode mode) noexcept;

// A label and, on its line, the value wrapped at the area's edge; x from
// the left of the area or of the title group it lies in.
void labelLine(UiContext& ui, std::string_view label, std::string_view value, float column);
void costLine(UiContext& ui, game::Resources const& cost, ItemReportMode mode);
void title(UiContext& ui, std::string_view name);
// Grey and wrapped; nothing for an empty text.
void description(std::string_view text);
// A separator before the description, only when there is one.
void separatedDescription(std::string_view text);
// A 40 by 40 picture that is left out when missing, placed as reportPicture
// places its own with 200 of least room, and the title group begun.
void smallPicture(UiContext& ui, Picture const& picture);
[[nodiscard]] std::string_view shipSetOf(UiContext const& ui);

void componentBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode);
void facilityBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode);
void hullBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode);
void techAreaBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode);
void intelProjectBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode);
void treatyBody(UiContext& ui, ItemRef const& item);
void formationBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode);

}  // namespace vastrel::client::classic::item_body
