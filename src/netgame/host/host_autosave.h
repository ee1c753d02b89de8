#pragma once
// When a hosted network game is saved, the same for the console host and a
// player who hosts inside the client: at its start (or its resumption), every
// few turns, in a turn-based game once at the start of each player's turn of
// such a turn, and when hosting stops. Always one file, each save replacing
// the last, so a host that comes back finds the game where it stopped.

#include "netgame/events/net_event.h"
#include "netgame/host/host_session.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::net {

// The file name of a hosted game's saves, without ".gam": every byte other
// than an ASCII letter, digit or '-' made '_', "game" for an empty name.
[[nodiscard]] std::string hostSaveFileStem(std::string_view gameName);

// The reasons a save is made, as the hosts' logs name them.
inline constexpr std::string_view kSavedAtStart = "game start";
inline constexpr std::string_view kSavedEveryTurns = "autosave";
inline constexpr std::string_view kSavedAtShutdown = "shutdown";

class HostAutosave {
public:
    // Every `interval` turns; 0 or less saves only at the start and the end.
    HostAutosave(HostSession const& session, std::filesystem::path path, std::int64_t interval)
        : session_(session), path_(std::move(path)), interval_(interval) {}

    // The reason this event calls for a save, or nothing.
    [[nodiscard]] std::optional<std::string_view> reasonAfter(NetEvent const& event) const;

    struct Outcome {
        std::int32_t turn = 0;
        std::optional<std::string> failure;
    };
    // Nothing before a game exists. A failed save is recorded all the same,
    // so it is not tried again for the same turn and player.
    [[nodiscard]] std::optional<Outcome> save();

    [[nodiscard]] std::filesystem::path const& path() const noexcept { return path_; }

private:
    HostSession const& session_;
    std::filesystem::path path_;
    std::int64_t interval_ = 1;
    bool saved_ = false;
    std::int32_t turn_ = 0;
    std::int32_t empire_ = -1;
};

}  // namespace vastrel::net
