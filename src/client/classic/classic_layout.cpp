/*
 * Holds the flag for the screen in use and the two fixed layouts. The flag does not steer
 * classicLayout: a caller passes smallScreenLayout() to get the layout in use.
 */
#include "client/classic/classic_layout.h"

namespace vastrel::client::classic {
namespace {

bool smallScreen = false;

ClassicLayout const& largeLayout() {
    static ClassicLayout const layout{"Pictures/Systems/1024X768/"};
    return layout;
}

ClassicLayout const& smallLayout() {
    static ClassicLayout const layout{"Pictures/Systems/800X600/"};
    return layout;
}

}  // namespace

bool smallScreenLayout() noexcept { return smallScreen; }

void setSmallScreenLayout(bool small) noexcept { smallScreen = small; }

ClassicLayout const& classicLayout(bool small) { return small ? smallLayout() : largeLayout(); }

}  // namespace vastrel::client::classic
