#pragma once
// A message of an event or intelligence project: title and text as written,
// either of which may be empty.

#include <string>

namespace vastrel::game {

struct EventMessage {
    std::string title;
    std::string text;

    friend bool operator==(EventMessage const&, EventMessage const&) = default;
};

}  // namespace vastrel::game
