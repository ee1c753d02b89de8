#include "game/ai/data/ai_rules.h"

namespace vastrel::game::ai {

std::array<MessageRules, kMessageRuleCount> builtInMessageRules() noexcept {
    // Only the demands and requests (17 to 32) are sent and answered by
    // these rules; the rest keep the never-accept row.
    std::array<MessageRules, kMessageRuleCount> rules{};
    MessageRules const request{true, true, 140, true, false};
    for (std::size_t t = 17; t <= 32; ++t) rules[t] = request;
    rules[17] = rules[18] = MessageRules{true, true, 150, true, false};  // a gift, a tribute
    rules[19] = MessageRules{true, true, 900, false, true};              // surrender
    rules[30] = rules[31] = MessageRules{true, true, 120, true, false};  // stop espionage, sabotage
    return rules;
}

}  // namespace vastrel::game::ai
