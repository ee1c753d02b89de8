#pragma once
// The Change Name window (kind 28): a new name for one of the current
// empire's ships, fleets, planets or designs, given as one Rename. What it
// renames is chosen once, as it opens; which names are allowed is the
// engine's to say, and a name some other thing already has is answered
// with the "Invalid Name" popup, the typed name kept for another try.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/commands/records/vehicle_commands.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {

// The longest name the field takes, in bytes.
inline constexpr std::size_t kRenameBytes = 64;

// What gets the new name: exactly one id set.
struct RenameTarget {
    std::int32_t vehicle = -1;
    std::int32_t fleet = -1;
    std::int32_t design = -1;
    std::int32_t object = -1;  // a planet
    std::string name;          // its present name

    friend bool operator==(RenameTarget const&, RenameTarget const&) = default;
};

struct RenameChoice {
    RenameTarget target;
    std::string prompt;  // "New name for the ship {name}:" and the like
};

// The first of: the own vehicle of the vehicle id, the own fleet of the
// fleet id, the own colony's planet of the object id, the own design of the
// design id, the default vehicle; nothing when none is there.
[[nodiscard]] std::optional<RenameChoice> chooseRenameTarget(UiContext const& ui, ScreenArgs const& args);

// The command that gives the target the name.
[[nodiscard]] game::cmd::Rename renameCommand(RenameTarget const& target, std::string_view name);

// The engine's refusal of a name another thing has.
inline constexpr std::string_view kNameInUse = "That name is already in use.";

class RenameScreen final : public Screen {
public:
    explicit RenameScreen(ScreenArgs args) : args_(std::move(args)) {}
    bool draw(UiContext& ui) override;

    // Gives the Rename; whether the engine took it. A name in use asks for
    // the popup, any other refusal goes to the status line.
    bool apply(UiContext& ui);

    // The field's text, whole characters only.
    [[nodiscard]] std::string_view typedName() const noexcept;
    [[nodiscard]] std::optional<RenameTarget> const& target() const noexcept { return target_; }
    [[nodiscard]] std::string const& prompt() const noexcept { return prompt_; }
    [[nodiscard]] bool invalidShown() const noexcept { return showInvalid_; }
    [[nodiscard]] StatusLine const& status() const noexcept { return status_; }

private:
    void start(UiContext const& ui);
    void drawInvalidName(UiContext& ui);

    ScreenArgs args_;
    bool started_ = false;
    bool focusName_ = true;
    std::optional<RenameTarget> target_;
    std::string prompt_;
    std::array<char, kRenameBytes + 1> name_{};
    bool showInvalid_ = false;
    StatusLine status_;
};

}  // namespace vastrel::client::classic
