#pragma once
// What the turn-start and anger tests share: the computer-player fixture with
// a few more systems joined by two-way warp links, and a turn context.

#include "ai_fixture.h"
#include "game/turn/turn_context.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace vastrel::game::testing {

class TurnStartFixture : public AiFixture {
protected:
    // Systems 0 to `count` - 1 (the fixture's two included).
    void systems(std::int32_t count) {
        for (auto i = static_cast<std::int32_t>(state.galaxy.systems.size()); i < count; ++i) {
            System system;
            system.id = SystemId{i};
            state.galaxy.systems.edit().push_back(system);
        }
    }

    void link(std::int32_t a, std::int32_t b) {
        ObjectId const near = warpPoint(SystemId{a});
        ObjectId const far = warpPoint(SystemId{b});
        object(near).destination = far;
        object(far).destination = near;
    }

    ObjectId warpPoint(SystemId system) {
        Object point;
        point.kind = kObjectWarpPoint;
        return state.addObject(std::move(point), system);
    }

    Relation& relation(EmpireId from, EmpireId toward) {
        return state.empires[static_cast<std::size_t>(from.value)].relations[static_cast<std::size_t>(toward.value)];
    }

    void log(EmpireId empire, std::uint8_t category, std::string title, std::string text) {
        LogEntry entry;
        entry.turn = state.turn;
        entry.category = category;
        entry.title = std::move(title);
        entry.text = std::move(text);
        state.empires[static_cast<std::size_t>(empire.value)].turn_log.edit().push_back(std::move(entry));
    }

    // Made after any change of rules.
    TurnContext context() { return TurnContext(*rules, state); }
};

}  // namespace vastrel::game::testing
