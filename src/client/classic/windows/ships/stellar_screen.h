#pragma once
// The Stellar Manipulation window (kind 27): one vehicle's sector with its
// objects, what each of the thirteen manipulations would do there or why it
// cannot, and the chosen one given as an order on the vehicle's own list.
// Aiming may ask a question, a target among the sector's objects, the world
// to construct, or a destination system picked on the Galaxy Map, whose
// answer comes back through a shared slot so that it outlives this window.
// A turn-based game carries the order out as the command returns: the
// window stays and shows what happened; a game of simultaneous turns keeps
// it for the turn, and the window closes.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/parts/stellar_actions.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/model/ids.h"
#include "game/model/orders.h"

#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// The question asked before the action, with the world's name for Construct.
[[nodiscard]] std::string stellarQuestion(std::int32_t action, std::string_view worldName);

// The frame of an animation of `frames` frames `seconds` after it began:
// twelve a second, the last held for a second before it starts again.
[[nodiscard]] std::int32_t stellarAnimationFrame(std::int32_t frames, double seconds) noexcept;

class StellarScreen final : public Screen {
public:
    explicit StellarScreen(game::VehicleId vehicle);
    bool draw(UiContext& ui) override;

    // After a button (or the world's popup) chose the pending action.
    void confirmOrAim(UiContext& ui);
    void aim(UiContext& ui, game::Vehicle const& vehicle);
    void giveOrder(UiContext& ui, game::Vehicle const& vehicle, game::Order const& order);

    // What tests look at.
    [[nodiscard]] game::VehicleId vehicle() const noexcept { return vehicle_; }
    [[nodiscard]] std::optional<std::int32_t> pendingAction() const noexcept { return pending_; }
    [[nodiscard]] std::optional<std::int32_t> lastAction() const noexcept { return last_; }
    [[nodiscard]] StatusLine const& status() const noexcept { return status_; }
    [[nodiscard]] std::vector<std::string> const& soundsPlayed() const noexcept { return sounds_; }
    [[nodiscard]] std::shared_ptr<std::optional<game::SystemId>> const& destination() const noexcept {
        return destination_;
    }

private:
    void chooseVehicle(UiContext const& ui);
    void drawSector(UiContext& ui, game::Vehicle const& vehicle);
    void drawFacts(UiContext& ui, game::Vehicle const& vehicle);
    void drawAnimation(UiContext& ui, ImVec2 centre, float side);
    void pressed(UiContext& ui, game::Vehicle const& vehicle, std::int32_t action);
    void orderWith(UiContext& ui, game::Vehicle const& vehicle, game::ObjectId target, game::SystemId destination);

    game::VehicleId vehicle_;
    std::optional<std::int32_t> hovered_;
    std::optional<std::int32_t> last_;
    std::optional<std::int32_t> animationAction_;
    bool animationHover_ = false;
    double animationStart_ = 0;
    std::optional<std::int32_t> pending_;
    std::vector<ConstructibleWorld> worlds_;
    ConstructibleWorld world_;
    std::vector<game::ObjectId> candidates_;
    std::shared_ptr<std::optional<game::SystemId>> destination_;
    bool closeAfterOrder_ = false;
    StatusLine status_;
    ConfirmPopup question_;
    Notice notice_;
    Picker worldPicker_;
    Picker targetPicker_;
    std::vector<std::string> sounds_;
};

}  // namespace vastrel::client::classic
