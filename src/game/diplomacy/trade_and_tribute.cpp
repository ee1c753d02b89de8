// Trade with partners and the tribute of subjects.

#include "game/diplomacy/trade_and_tribute.h"

#include "game/economy/colony_output.h"
#include "game/economy/empire_income.h"
#include "game/economy/production_sheet.h"
#include "game/economy/racial_modifiers.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {
namespace {

// False for an id without an empire as well, which lets callers use it as the guard before they
// index by id.
bool living(GameState const& state, EmpireId id) noexcept {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive();
}

// Always read from the receiving side; what the partner holds toward it
// does not count.
Relation const* relationToward(GameState const& state, EmpireId from, EmpireId to) noexcept {
    Empire const* const empire = state.findEmpire(from);
    if (empire == nullptr || state.findEmpire(to) == nullptr || from == to) return nullptr;
    auto const index = static_cast<std::size_t>(to.value);
    return index < empire->relations.size() ? &empire->relations[index] : nullptr;
}

// A treaty value beyond the list is no treaty at all.
Treaty treatyToward(GameState const& state, EmpireId from, EmpireId to) noexcept {
    Relation const* const toward = relationToward(state, from, to);
    // Checked before the cast, so the comparisons of rank that follow never see a value outside
    // the list.
    if (toward == nullptr || toward->treaty >= kTreatyCount) return Treaty::None;
    return static_cast<Treaty>(toward->treaty);
}

// Compares the numeric values, so which treaties bring in trade or research hangs on the order of
// the Treaty enumeration.
bool atLeast(Treaty treaty, Treaty floor) noexcept {
    return static_cast<std::uint8_t>(treaty) >= static_cast<std::uint8_t>(floor);
}

// The clamp keeps a tribute between nothing and the whole amount whatever the percentage: 40 of
// 1000 gives 400, a setting of 150 gives 1000, a negative one 0.
std::int64_t tributePart(std::int64_t amount, std::int64_t percent) {
    if (amount <= 0) return 0;
    return std::clamp<std::int64_t>(percentOfRounded(amount, percent), 0, amount);
}

Resources addResources(Resources const& total, IncomeFigures const& figures) noexcept {
    return saturatingAdd(total, figures.resources);
}

}  // namespace

// The percentage is taken first and the modifier is applied to its rounded result: 1000 at 20
// percent is 200, and a modifier of 110 makes that 220. Swapping the two steps could change the
// rounding.
std::int64_t tradeShare(std::int64_t amount, std::int64_t percent, std::int64_t modifier) {
    if (amount <= 0 || percent <= 0 || modifier <= 0) return 0;
    return std::max<std::int64_t>(percentOf(percentOfRounded(amount, percent), modifier), 0);
}

// Works the production out anew on each call; TradeLedger::outputOf gives the same three figures
// from its store.
IncomeFigures Rules::empireOutput(GameState const& state, EmpireId empire) const {
    EmpireProduction const production = empireProduction(state, empire);
    return IncomeFigures{production.delivered, production.research, production.intelligence};
}

// The percentage is the number of trade turns held in a's record, up to the cap. With a cap of 20,
// 7 turns give 7 percent and 35 turns give 20. Without a trade treaty it is 0.
std::uint32_t Rules::tradePercent(GameState const& state, EmpireId a, EmpireId b) const {
    Relation const* const toward = relationToward(state, a, b);
    if (toward == nullptr || !atLeast(treatyToward(state, a, b), Treaty::TradeAlliance)) return 0;
    // A negative count must stop here, because the result is converted to an unsigned number.
    if (toward->trade_turns < 0) return 0;
    // A negative setting is raised to 0, which turns trade off instead of wrapping round in the
    // conversion.
    std::int64_t const cap = std::max<std::int64_t>(settings.integer("Maximum Trade Percentage", 20), 0);
    return static_cast<std::uint32_t>(std::min<std::int64_t>(toward->trade_turns, cap));
}

std::int32_t Rules::tradeModifier(GameState const& state, EmpireId empire) const {
    // An unknown empire gets 0, and a modifier of 0 makes tradeShare and tradeOf yield nothing.
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr) return 0;
    // The racial modifier is Political Savvy less the average, plus the
    // culture's trade and the "Trade" traits.
    return clampTo32(saturatingAdd(std::int64_t{racialModifier(found->race, RacialModifierKind::Trade)},
                                   std::int64_t{kAverageCharacteristic}));
}

ProductionPass& TradeLedger::pass() {
    // A ledger built without a shared pass makes its own at the first need and points shared_ at
    // it. Later calls then take one path in both cases, and a ledger that is never asked for
    // output builds no pass.
    if (shared_ == nullptr) shared_ = &own_.emplace(*rules_, *state_);
    return *shared_;
}

Resources TradeLedger::tributeResources(EmpireId subject) {
    GameState const& state = *state_;
    // Comes before the id is used as an index, and spares the gross income of an empire that pays
    // nobody.
    if (state.overlordOf(subject).isNone()) return Resources{};
    auto const index = static_cast<std::size_t>(subject.value);
    // The list grows as higher ids are asked for. An empty entry means not yet worked out, which
    // keeps it apart from a tribute of zero.
    if (tributes_.size() <= index) tributes_.resize(index + 1);
    if (!tributes_[index]) {
        // Rules::empireGrossIncome through the ledger's pass.
        EmpireProduction gross;
        // For a subject no longer alive the gross stays at zero, and that result is stored like
        // any other.
        if (living(state, subject)) {
            TributeRule const share = [](Rules const& rules, GameState const& at, EmpireId who,
                                         IncomeFigures const& totals) { return rules.tributeShare(at, who, totals); };
            // The same tributeShare serves as the rule inside the income calculation and is
            // applied to its totals below, so both follow one set of percentages.
            gross = incomeWithTribute(*rules_, state, subject, share, pass()).totals;
        }
        // Only the resources are kept; the shares of research and intelligence are dropped here.
        tributes_[index] =
            rules_->tributeShare(state, subject, IncomeFigures{gross.delivered, gross.research, gross.intelligence})
                .resources;
    }
    return *tributes_[index];
}

Resources TradeLedger::tributeReceived(EmpireId master) {
    Resources total;
    GameState const& state = *state_;
    if (!living(state, master)) return total;
    for (Empire const& other : state.empires) {
        // overlordOf names a single master for each empire, so a subject's tribute never goes to
        // two receivers.
        if (other.id == master || !other.isAlive() || state.overlordOf(other.id) != master) continue;
        total = saturatingAdd(total, tributeResources(other.id));
    }
    return total;
}

// The reference points into outputs_, and a later call with a higher id may resize that list. Use
// the figures before asking for another empire. The id must name an empire, which tradeWith has
// made sure of.
IncomeFigures const& TradeLedger::outputOf(EmpireId empire) {
    auto const index = static_cast<std::size_t>(empire.value);
    if (outputs_.size() <= index) outputs_.resize(index + 1);
    if (!outputs_[index]) {
        EmpireProduction const production = pass().empire(empire);
        outputs_[index] = IncomeFigures{production.delivered, production.research, production.intelligence};
    }
    return *outputs_[index];
}

// Keeps the trades of one receiving empire at a time. Its resources, research and intelligence can
// be asked for in turn and each partner is still worked out once.
IncomeFigures TradeLedger::tradeWith(EmpireId a, EmpireId partner) {
    IncomeFigures trade;
    GameState const& state = *state_;
    // Also guards the index below: an id without a living empire never reaches trades_.
    if (!living(state, a) || !living(state, partner) || a == partner) return trade;
    // Both are empires of the state, so their ids are places in its list.
    if (a != tradesOf_) {
        // A new receiver empties the whole row. Asking by turns for different receivers therefore
        // repeats tradeOf, though outputs_ still spares the costly production.
        tradesOf_ = a;
        trades_.assign(state.empires.size(), std::nullopt);
    }
    std::optional<IncomeFigures>& known = trades_[static_cast<std::size_t>(partner.value)];
    if (!known) known = tradeOf(a, partner);
    // Handed out as a copy, since the stored entry is gone once another receiver is asked for.
    return *known;
}

// The partner's output is multiplied by the receiver's percentage and modifier. With 10 trade
// turns under a cap of 20 and a modifier of 120, 5000 minerals become 500 and then 600. The
// partner loses nothing by it.
IncomeFigures TradeLedger::tradeOf(EmpireId a, EmpireId partner) {
    IncomeFigures trade;
    GameState const& state = *state_;
    Treaty const treaty = treatyToward(state, a, partner);
    std::int64_t const percent = rules_->tradePercent(state, a, partner);
    // This test and the one on the modifier stand before outputOf, so production is worked out
    // only for a partner that yields trade.
    if (percent == 0) return trade;
    std::int64_t const modifier = rules_->tradeModifier(state, a);
    if (modifier <= 0) return trade;
    IncomeFigures const& output = outputOf(partner);
    trade.resources = Resources{tradeShare(output.resources.minerals, percent, modifier),
                                tradeShare(output.resources.organics, percent, modifier),
                                tradeShare(output.resources.radioactives, percent, modifier)};
    // Research asks for a minimum rank, while intelligence asks for Partnership itself. Below
    // these the figures stay at their initial zero.
    if (atLeast(treaty, Treaty::TradeAndResearchAlliance))
        trade.research = tradeShare(output.research, percent, modifier);
    if (treaty == Treaty::Partnership) trade.intelligence = tradeShare(output.intelligence, percent, modifier);
    return trade;
}

// The tribute is included in the result, so a caller must not add tributeReceived again.
Resources TradeLedger::resourcesFromTrade(EmpireId empire) {
    return resourcesFromTrade(empire, tributeReceived(empire));
}

// Starts from the given tribute and adds each partner's trade to it. For an empire that is not
// living the tribute comes back unchanged.
Resources TradeLedger::resourcesFromTrade(EmpireId empire, Resources const& received) {
    GameState const& state = *state_;
    Resources total = received;
    if (!living(state, empire)) return total;
    std::size_t const partners = state.findEmpire(empire)->relations.size();
    for (Empire const& other : state.empires) {
        // An empire beyond the end of the relations list has no record here and so no treaty to
        // trade under.
        if (other.id == empire || !other.isAlive() || static_cast<std::size_t>(other.id.value) >= partners) continue;
        total = addResources(total, tradeWith(empire, other.id));
    }
    return total;
}

std::int64_t TradeLedger::researchFromTrade(EmpireId empire) {
    std::int64_t total = 0;
    GameState const& state = *state_;
    if (!living(state, empire)) return total;
    for (Empire const& other : state.empires) {
        if (other.id == empire || !other.isAlive()) continue;
        // Tested before tradeWith, so partners whose treaty shares no research cost no
        // calculation.
        if (!atLeast(treatyToward(state, empire, other.id), Treaty::TradeAndResearchAlliance)) continue;
        total = saturatingAdd(total, tradeWith(empire, other.id).research);
    }
    return total;
}

// Differs from researchFromTrade in asking for Partnership exactly, the one treaty for which
// tradeOf fills in intelligence.
std::int64_t TradeLedger::intelFromTrade(EmpireId empire) {
    std::int64_t total = 0;
    GameState const& state = *state_;
    if (!living(state, empire)) return total;
    for (Empire const& other : state.empires) {
        if (other.id == empire || !other.isAlive()) continue;
        if (treatyToward(state, empire, other.id) != Treaty::Partnership) continue;
        total = saturatingAdd(total, tradeWith(empire, other.id).intelligence);
    }
    return total;
}

// This and the three queries after it each build a ledger that lives for one call, so nothing is
// stored between calls. Many questions about one state are cheaper through a single TradeLedger.
IncomeFigures Rules::tradeWith(GameState const& state, EmpireId a, EmpireId partner) const {
    return TradeLedger(*this, state).tradeWith(a, partner);
}

Resources Rules::resourcesFromTrade(GameState const& state, EmpireId empire) const {
    return TradeLedger(*this, state).resourcesFromTrade(empire);
}

std::int64_t Rules::researchFromTrade(GameState const& state, EmpireId empire) const {
    return TradeLedger(*this, state).researchFromTrade(empire);
}

std::int64_t Rules::intelFromTrade(GameState const& state, EmpireId empire) const {
    return TradeLedger(*this, state).intelFromTrade(empire);
}

IncomeFigures Rules::tributeShare(GameState const& state, EmpireId subject, IncomeFigures const& amounts) const {
    EmpireId const master = state.overlordOf(subject);
    // Covers both the lack of an overlord and an overlord that is no longer alive: in either case
    // nothing is due.
    if (!living(state, master)) return IncomeFigures{};
    // overlordOf answers only for Subjugation and Protectorate, so what is not the first must be
    // the second. With the default percentages, 1000 minerals bring the master 400 or 200.
    std::int64_t const percent =
        treatyToward(state, subject, master) == Treaty::Subjugation
            ? settings.integer("Treaty Subjugated Resource Percentage", 40)
            : settings.integer("Treaty Protectorate Resource Percentage", 20);
    return IncomeFigures{Resources{tributePart(amounts.resources.minerals, percent),
                                   tributePart(amounts.resources.organics, percent),
                                   tributePart(amounts.resources.radioactives, percent)},
                         tributePart(amounts.research, percent), tributePart(amounts.intelligence, percent)};
}

IncomeFigures Rules::tributePaid(GameState const& state, EmpireId subject) const {
    // tributeShare would also give zero here, but only after the gross income had been worked out
    // for nothing.
    if (state.overlordOf(subject).isNone()) return IncomeFigures{};
    EmpireProduction const gross = empireGrossIncome(state, subject);
    return tributeShare(state, subject, IncomeFigures{gross.delivered, gross.research, gross.intelligence});
}

Resources Rules::tributeResources(GameState const& state, EmpireId subject) const {
    return tributePaid(state, subject).resources;
}

// Sums the same subjects as the ledger's method, but works out each one's gross income anew on
// every call.
Resources Rules::tributeReceived(GameState const& state, EmpireId master) const {
    Resources total;
    if (!living(state, master)) return total;
    for (Empire const& other : state.empires) {
        if (other.id == master || !other.isAlive() || state.overlordOf(other.id) != master) continue;
        total = saturatingAdd(total, tributeResources(state, other.id));
    }
    return total;
}

}  // namespace vastrel::game
