#pragma once
// Diplomatic messages between empires.

#include "game/model/ids.h"
#include "game/names/model_names.h"
#include "game/model/resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

inline constexpr int kMessageTypeCount = 35;

// One thing offered or asked for; what each value means for each kind is the
// diplomacy code's.
struct MessageItem {
    std::uint8_t kind = 0;
    Resources amount;
    std::int32_t tech = -1;
    std::int32_t planet = -1;
    std::int32_t vehicle = -1;
    std::int32_t system = -1;
    std::uint8_t treaty = static_cast<std::uint8_t>(Treaty::None);
    std::int32_t empire = -1;

    friend bool operator==(MessageItem const&, MessageItem const&) = default;
};

// The name under which commands and the state format carry the record.
using PackageItem = MessageItem;

struct Message {
    std::int32_t id = -1;  // from the state's next message id
    EmpireId from_empire;
    EmpireId to_empire;
    std::int32_t sent_turn = 0;
    std::uint8_t type = 0;  // messageTypeName
    std::int32_t tone = 1;  // 0 pleading, 1 neutral, 2 demanding
    std::string text;
    std::uint8_t treaty = static_cast<std::uint8_t>(Treaty::None);
    std::vector<MessageItem> offer;
    std::vector<MessageItem> request;
    EmpireId third_empire;
    std::int32_t system = -1;
    std::int32_t planet = -1;
    std::int32_t in_reply_to = -1;
    std::uint8_t delivered = 0;
    std::uint8_t answered = 0;
    std::int32_t dated = 0;  // the turn from which it counts

    friend bool operator==(Message const&, Message const&) = default;
};

// "General Message" ... "Refuse Demand"; "?" for any other type. The
// computer-player files write the long names of ai::messageTypeName
// (game/ai/ai_vocabulary.h) instead.
[[nodiscard]] std::string_view messageTypeName(std::uint8_t type) noexcept;

}  // namespace vastrel::game
