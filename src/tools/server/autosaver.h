// The saves of a hosted game, told on the console: always to one file, each
// replacing the last, when the shared host policy calls for one.
#pragma once

#include "netgame/host/host_autosave.h"
#include "netgame/host/host_session.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vastrel::server {

class Autosaver {
public:
    Autosaver(net::HostSession const& session, std::filesystem::path path, std::int64_t interval)
        : saves_(session, std::move(path), interval) {}

    [[nodiscard]] std::optional<std::string_view> reasonAfter(net::NetEvent const& event) const {
        return saves_.reasonAfter(event);
    }
    // Nothing before a game exists; a failure is logged and hosting goes on.
    void save(std::string_view reason);

    [[nodiscard]] std::filesystem::path const& path() const noexcept { return saves_.path(); }

private:
    net::HostAutosave saves_;
};

}  // namespace vastrel::server
