// What the command line steers a started game with: "--select" a vehicle
// to select, "--open" a window by its name, the combat windows through a
// sample battle.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/main_window/vehicle_by_text.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "core/format.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <utility>

namespace vastrel::client {
namespace {

using classic::ScreenId;

constexpr char const* kNoSampleBattle = "No armed ship design to fight a sample battle with.";

// "TOPIC:N" of the Help window: the topic's text and the entry N to choose
// in it (its table index); a text without such an ending is all topic.
void splitHelpIndex(classic::ScreenArgs& args) {
    std::size_t const colon = args.text.rfind(':');
    if (colon == std::string::npos) return;
    std::string_view const digits = std::string_view(args.text).substr(colon + 1);
    std::int32_t index = 0;
    auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || index < 0) return;
    args.index = index;
    args.text.resize(colon);
}

bool tacticalWindow(ScreenId id) noexcept {
    return id == ScreenId::TacticalCombat || id == ScreenId::TacticalOrders || id == ScreenId::TacticalOptions ||
           id == ScreenId::TacticalLaunch || id == ScreenId::CombatPieceReport;
}

}  // namespace

std::optional<std::string> ClassicMode::select(std::string const& text) {
    if (text.empty()) return std::nullopt;
    std::optional<game::VehicleId> found;
    if (session_) found = classic::vehicleByText(session_->state, session_->empire, text);
    if (!found) return core::format("Nothing to select for --select={}", text);
    ui_->selectVehicleRequest = *found;
    return std::nullopt;
}

std::optional<std::string> ClassicMode::openWindowByName(std::string const& text) {
    if (text.empty()) return std::nullopt;
    // Whatever is named, the Log window does not open on its own after the turn.
    logAfterTurnPending_ = false;
    if (text == "none") return std::nullopt;
    std::size_t const colon = text.find(':');
    std::string const name = text.substr(0, colon);
    std::optional<std::string> argument;
    if (colon != std::string::npos) argument = text.substr(colon + 1);
    std::optional<ScreenId> const id = classic::screenIdByName(name);
    if (!id) return core::format("Unknown window '{}'", text);
    if (!ui_) return std::nullopt;

    if (tacticalWindow(*id)) {
        // The battle's set-up asks for the tactical combat window itself;
        // a window of the battle opens over it.
        if (!classic::setUpSampleBattle(*ui_, true)) return std::string(kNoSampleBattle);
        if (*id != ScreenId::TacticalCombat) ui_->openScreen(*id, classic::ScreenArgs{});
        return std::nullopt;
    }
    if (*id == ScreenId::StrategicCombat) {
        if (!classic::setUpSampleBattle(*ui_, false)) return std::string(kNoSampleBattle);
        return std::nullopt;
    }
    if (*id == ScreenId::GroundCombat) {
        std::string failed = classic::setUpSampleGroundCombat(*ui_);
        if (!failed.empty()) return failed;
        return std::nullopt;
    }
    classic::ScreenArgs args;
    if (argument) {
        args.text = *argument;
        if (*id == ScreenId::Help) splitHelpIndex(args);
    } else if (*id == ScreenId::CombatSimulator && !classic::isShortScreenName(name)) {
        // Named in full the simulator shows its demonstration; its short
        // name opens it as the player left it.
        args.text = "demo";
    }
    openScreen(*id, std::move(args));
    return std::nullopt;
}

}  // namespace vastrel::client
