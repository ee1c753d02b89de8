/*
 * Keeps the installed set-ups in one function-local static and forwards each request to its slot.
 * A slot is tested before it is called, because calling an empty std::function throws; an empty
 * one answers with failure.
 */
#include "client/classic/windows/combat/sample_battles.h"

#include <utility>

namespace vastrel::client::classic {
namespace {

SampleBattles& installed() {
    static SampleBattles battles;
    return battles;
}

}  // namespace

void installSampleBattles(SampleBattles battles) { installed() = std::move(battles); }

bool setUpSampleBattle(UiContext& ui, bool tactical) {
    SampleBattles const& battles = installed();
    return battles.battle && battles.battle(ui, tactical);
}

std::string setUpSampleGroundCombat(UiContext& ui) {
    SampleBattles const& battles = installed();
    if (!battles.groundCombat) return kNoSampleGroundCombat;
    return battles.groundCombat(ui);
}

}  // namespace vastrel::client::classic
