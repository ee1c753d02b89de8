#pragma once
// A network game of the test's own on 127.0.0.1: the host's settings and a
// player's join for one of its empires.

#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"

#include <string>

namespace vastrel::client::classic::testing {

inline net::HostSettings loopbackHost() {
    net::HostSettings settings;
    settings.upnp = false;
    settings.lanDiscovery = false;
    settings.bindAddress = "127.0.0.1";
    settings.port = 0;
    return settings;
}

inline net::JoinSettings joining(net::HostSession const& host, game::Empire const& empire, std::string password,
                                 game::Rules const& rules) {
    net::JoinSettings settings;
    settings.port = host.boundPort();
    settings.playerName = empire.name;
    settings.password = std::move(password);
    settings.dataSetIdentity = host.settings().dataSetIdentity;
    settings.dataSet = rules.dataSetSizes();
    return settings;
}

}  // namespace vastrel::client::classic::testing
