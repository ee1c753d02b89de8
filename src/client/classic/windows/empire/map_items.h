#pragma once
// The systems of a window's galaxy map view recorded as UI items, one cell
// around each, "{slug}:system-{id}": an input script clicks a system on the
// map by it, and a recording names the system clicked.

#include <imgui.h>

#include <string_view>

namespace vastrel::client::classic {

class UiContext;

// `at` is the view's screen point and `size` its size in classic pixels,
// as given to galaxyMapView.
void recordMapSystems(UiContext& ui, std::string_view slug, ImVec2 at, ImVec2 size);

}  // namespace vastrel::client::classic
