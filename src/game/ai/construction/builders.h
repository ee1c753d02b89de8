#pragma once
// The places where the empire builds, and where it scraps what it no longer
// wants: its colonies and its vehicles that carry a space yard.

#include "game/rules/construction.h"

#include <cstdint>
#include <vector>

namespace vastrel::game::ai {

struct AiContext;

// The empire's vehicles and colonies by their place in the state's lists,
// in list order.
struct OwnRecords {
    std::vector<std::uint32_t> vehicles;
    std::vector<std::uint32_t> colonies;
};
[[nodiscard]] OwnRecords ownRecords(AiContext const& context);
// The slots of the empire's colonies, in list order.
[[nodiscard]] std::vector<std::uint32_t> ownColonies(AiContext const& context);

// Every colony of the empire and every living vehicle of it whose design
// has a space yard part, by system, colonies before vehicles, then by slot;
// equal keys keep that order.
[[nodiscard]] std::vector<Builder> builders(AiContext& context);
// The same from the empire's records found before.
[[nodiscard]] std::vector<Builder> builders(AiContext& context, OwnRecords const& own);

}  // namespace vastrel::game::ai
