/*
 * Makes a window by its kind: the table of makers here is searched first, and a kind without a row
 * goes to classic::makeScreen.
 */
#include "client/game_windows.h"

#include "client/ships/launch_recover_screen.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vastrel::client {
namespace {

using MakeScreen = std::unique_ptr<classic::Screen> (*)(classic::ScreenId, classic::ScreenArgs);

struct Maker {
    classic::ScreenId id;
    MakeScreen make;
};

// One row a kind, in kind order.
constexpr std::array kMakers{
    Maker{classic::ScreenId::LaunchRecover, classic::makeLaunchRecoverScreen},
};

}  // namespace

std::unique_ptr<classic::Screen> makeGameWindow(classic::ScreenId id, classic::ScreenArgs args) {
    auto const found = std::find_if(kMakers.begin(), kMakers.end(), [id](Maker const& row) { return row.id == id; });
    // A row here takes precedence over classic::makeScreen. The return keeps `args` from being
    // moved twice.
    if (found != kMakers.end()) return found->make(id, std::move(args));
    return classic::makeScreen(id, std::move(args));
}

}  // namespace vastrel::client
