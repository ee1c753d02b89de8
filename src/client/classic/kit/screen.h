#pragma once
// An in-game window and what it is opened with. A window opens as it is made
// and closes as it is destroyed; the classic mode keeps the open ones on its
// stack, makes them through its window registry (client/classic/mode/
// make_screen.h) and opens new ones through UiContext::openScreen.

#include "client/classic/kit/screen_id.h"
#include "game/model/location.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::client::classic {

class UiContext;

class Screen {
public:
    Screen() = default;
    Screen(Screen const&) = delete;
    Screen& operator=(Screen const&) = delete;
    virtual ~Screen() = default;
    // One frame of the window; false when it is to close.
    virtual bool draw(UiContext& ui) = 0;
    // Whether it closes when the window that was on top as it opened closes.
    [[nodiscard]] virtual bool closesWithParent() const { return false; }
};

// Every id is -1 when it names nothing; what each field means belongs to the
// window opened with it.
struct ScreenArgs {
    std::int32_t object = -1;
    std::int32_t vehicle = -1;
    std::int32_t fleet = -1;
    std::int32_t design = -1;
    std::int32_t empire = -1;
    std::int32_t hull = -1;         // a hull's place in the data set
    std::int32_t vehicleType = -1;  // a game::VehicleType value
    std::optional<game::Location> location;
    std::int32_t index = -1;
    std::int32_t amount = -1;
    std::int32_t groundCombat = -1;  // a ground combat's index in its battle's record
    std::string text;
    // Given the place the player picked.
    std::function<void(game::Location)> callback;
};

// What the classic mode installs in the UI context while a game runs.
using ScreenOpener = std::function<void(ScreenId, ScreenArgs)>;

}  // namespace vastrel::client::classic
