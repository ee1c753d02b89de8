// The saves of a hosted game: always to one file, each replacing the last.
#pragma once

#include "netgame/host/host_session.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vastrel::server {

class Autosaver {
public:
    Autosaver(net::HostSession const& session, std::filesystem::path path) : session_(session), path_(std::move(path)) {}

    // Nothing before a game exists; a failure is logged and hosting goes on.
    void save(std::string_view reason);

    // The last save was made in this turn with this empire to play.
    [[nodiscard]] bool lastSaveWas(std::int32_t turn, std::int32_t empire) const noexcept {
        return saved_ && turn_ == turn && empire_ == empire;
    }
    [[nodiscard]] std::filesystem::path const& path() const noexcept { return path_; }

private:
    net::HostSession const& session_;
    std::filesystem::path path_;
    bool saved_ = false;
    std::int32_t turn_ = 0;
    std::int32_t empire_ = -1;
};

}  // namespace vastrel::server
