#pragma once
// One intelligence project ("IntelProjects.txt") that empires can run.

#include "ruleset/tables/event_message.h"
#include "ruleset/tables/tech_requirement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct IntelProject {
    std::string name;
    std::string description;
    std::string group;
    std::int64_t cost = 0;
    std::string type; // what it does, in the words of the event types
    std::int32_t effectAmount = 0;
    std::vector<std::string> sourceMessages; // untitled
    std::vector<EventMessage> targetMessages;
    std::string sourcePicture;
    std::string targetPicture;
    std::vector<TechRequirement> requirements;
};

}  // namespace vastrel::game
