#pragma once
// The head of the vehicle and fleet reports: the owner's emblem and the
// name in the heading font, in the ordinary text colour.

#include "client/textures/picture.h"

#include <string_view>

namespace vastrel::client::classic {

class UiContext;

struct ReportHead {
    Picture emblem;
    // A missing emblem still takes its place.
    bool keepPlace = true;
    // The emblem is the owner's link: recorded as "report:flag".
    bool linked = false;
};

// True when the linked emblem was right-clicked this frame.
bool drawReportHead(UiContext& ui, ReportHead const& head, std::string_view name);

}  // namespace vastrel::client::classic
