#pragma once
// What the homeworld placement is told about one empire of a new game: its
// name and what its race lives on and breathes.

#include <string>

namespace vastrel::game {

struct HomeRequest {
    std::string name;        // the empire's final name
    std::string surface;     // its race's native surface
    std::string atmosphere;  // its race's atmosphere

    friend bool operator==(HomeRequest const&, HomeRequest const&) = default;
};

}  // namespace vastrel::game
