/*
 * Decides whether a saved game's header fits the loaded rules and words the mismatch. The header's
 * matchesDataSet alone decides; the identity chosen here serves the message.
 */
#include "client/classic/session/header_checks.h"

#include "core/format.h"
#include "game/codec/data_set_identity.h"

#include <cstdint>

namespace vastrel::client::classic {
namespace {

// The first format whose identity carries the mods' layer.
constexpr std::uint32_t kModBoundIdentityFormat = 9;

}  // namespace

bool headerMatchesRules(game::SavedGameHeader const& header, game::Rules const& rules) {
    return header.matchesDataSet(rules);
}

std::string comparedDataSetIdentity(game::SavedGameHeader const& header, game::Rules const& rules) {
    // A format 8 header is shown the base identity and a format 9 one the full identity, so both
    // texts in the message are of the same form.
    return header.format >= kModBoundIdentityFormat ? game::dataSetIdentity(rules) : game::baseDataSetIdentity(rules);
}

std::string dataSetMismatchText(game::SavedGameHeader const& header, game::Rules const& rules) {
    return core::format("The game was created with data set {}, but this data set is {}.", header.dataSet,
                        comparedDataSetIdentity(header, rules));
}

}  // namespace vastrel::client::classic
