// The Anger section: how much each kind of event changes a race's anger.
#include "game/ai/data/section_readers.h"

#include "core/format.h"
#include "game/ai/data/section_keys.h"

#include <array>
#include <string_view>
#include <utility>

namespace vastrel::game::ai {

// Fills the rules in three steps: the single events, one value per message type, then the two
// answers to a tribute.
void readRaceAnger(datafile::Record const& record, AngerRules& anger) {
    // Pairs each key with the member it fills. The array's size is fixed at 14, so removing a pair
    // without lowering it would leave a null pointer for the loop to dereference.
    std::array<std::pair<std::string_view, std::int32_t*>, 14> const events{{
        {"Per Attack Location", &anger.perAttackLocation},
        {"Per No Treaty Ship", &anger.perNoTreatyShip},
        {"Per Ally Ship", &anger.perAllyShip},
        {"Per Enemy Ship", &anger.perEnemyShip},
        {"Minimum Anger", &anger.minimumAnger},
        {"Regular Decrease", &anger.regularDecrease},
        {"Mega Evil Empire", &anger.megaEvilEmpire},
        {"Combat Attacking Won", &anger.combatAttackingWon},
        {"Combat Attacking Lost", &anger.combatAttackingLost},
        {"Combat Attacking Stalemate", &anger.combatAttackingStalemate},
        {"Combat Defending Won", &anger.combatDefendingWon},
        {"Combat Defending Lost", &anger.combatDefendingLost},
        {"Combat Defending Stalemate", &anger.combatDefendingStalemate},
        {"Intelligence Against Us", &anger.intelligenceAgainstUs},
    }};
    for (auto const& [key, member] : events) readKeptInt(record, key, *member);
    // Fills slots 0 to 34 using the long names of this namespace; type 17, for example, is read
    // from "Receive Want a gift".
    for (int t = 0; t < kAiMessageTypeCount; ++t) {
        readKeptInt(record, core::format("Receive {}", messageTypeName(static_cast<std::uint8_t>(t))),
                    anger.receive[static_cast<std::size_t>(t)]);
    }
    // Slots 35 and 36 lie beyond the message types, where messageTypeName gives an empty text, so
    // their keys are written out.
    readKeptInt(record, "Receive Accept Tribute", anger.receive[kReceiveAcceptTribute]);
    readKeptInt(record, "Receive Refuse Tribute", anger.receive[kReceiveRefuseTribute]);
}

}  // namespace vastrel::game::ai
