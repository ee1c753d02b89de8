#pragma once
// One row of the report area's sector list: a full-width selectable 36
// classic pixels high with a picture, a label and a second line.

#include "client/textures/picture.h"

#include <imgui.h>

#include <string_view>

namespace vastrel::client::classic {

class UiContext;

struct ReportRowContext {
    UiContext& ui;
    ImDrawList* drawList;
    float height = 36;  // classic pixels
};

struct ReportRowResult {
    bool clicked = false;  // left-clicked
    ImVec2 topLeft;        // screen point of the row's corner
};

// The row is recorded as a UI item under its label; a second line that is
// empty is left out.
ReportRowResult reportRow(ReportRowContext const& row, Picture const& picture, std::string_view label,
                          std::string_view second, bool selected);

}  // namespace vastrel::client::classic
