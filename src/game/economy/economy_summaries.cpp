// Every empire's economy report of the coming turn: income, trade, upkeep,
// what its construction queues will spend and what the storage cap will
// throw away. The forecast walks the builders in the order the
// construction step pays them, against the stock the turn will leave.

#include "game/diplomacy/trade_and_tribute.h"
#include "game/economy/builders_by_empire.h"
#include "game/economy/empire_income.h"
#include "game/economy/empire_maintenance.h"
#include "game/economy/production_sheet.h"
#include "game/economy/trade_income.h"
#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/construction.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace vastrel::game {
namespace {

// Forecasts each empire's economy report without moving any resources. incomeLines turns the
// income and trade figures into the report's first lines, and exchangesWith breaks the trade and
// tariffs down by partner. updateEconomySummaries then projects the stock through income, tariffs
// and upkeep, in that order, before it asks what the queues would spend and what the storage cap
// would cut. Its figures come from one production pass and one trade ledger shared by the whole
// loop, while incomeForecast and exchangesOf build a ledger for a single question.
std::int64_t positive(std::int64_t value) noexcept { return std::max<std::int64_t>(value, 0); }

Resources positivePart(Resources const& amount) noexcept {
    return Resources{positive(amount.minerals), positive(amount.organics), positive(amount.radioactives)};
}

// The research and intelligence figures were raised to at least 0 beforehand, so here "not above
// zero" means none.
bool allZero(EmpireExchange const& entry) noexcept {
    return entry.trade == Resources{} && entry.trade_research <= 0 && entry.trade_intelligence <= 0 &&
           entry.tariffs_in == Resources{} && entry.tariffs_out == Resources{};
}

// Lists the other living empires with which something is exchanged; a partner with nothing to show
// is left out. An empire that is missing or dead gets an empty list.
std::vector<EmpireExchange> exchangesWith(GameState const& state, EmpireId empire, Resources const& tariffsPaid,
                                          TradeLedger& ledger) {
    std::vector<EmpireExchange> exchanges;
    Empire const* const own = state.findEmpire(empire);
    if (own == nullptr || !own->isAlive()) return exchanges;
    EmpireId const master = state.overlordOf(empire);
    for (Empire const& other : state.empires) {
        if (other.id == empire || !other.isAlive()) continue;
        IncomeFigures const trade = ledger.tradeWith(empire, other.id);
        EmpireExchange entry;
        entry.empire = other.id;
        entry.trade = positivePart(trade.resources);
        entry.trade_research = positive(trade.research);
        entry.trade_intelligence = positive(trade.intelligence);
        // Tariffs come in only from empires whose overlord is this one, and are worked out from
        // the ledger.
        if (state.overlordOf(other.id) == empire)
            entry.tariffs_in = positivePart(ledger.tributeResources(other.id));
        // The whole amount paid goes to the one overlord. It is the caller's figure, so it should
        // come from the same income as the rest of the report.
        if (master == other.id) entry.tariffs_out = tariffsPaid;
        if (!allZero(entry)) exchanges.push_back(entry);
    }
    return exchanges;
}

// The report's income lines, with trade for a living empire: its
// tradeIncome, worked out by the caller, which reads it again.
EconomyReport incomeLines(GameState const& state, EmpireId empire, EmpireIncome const& income,
                          std::optional<TradeIncome> const& trade, TradeLedger& ledger) {
    EconomyReport report;
    report.colonies = income.production.delivered;
    report.remote_mining = income.remote_mining;
    report.other_income = saturatingAdd(saturatingAdd(income.generated, income.floor), income.computer_bonus);
    report.tariffs_out = income.tariffs_out;
    report.undelivered = income.production.undelivered;
    report.research = income.research;
    report.intelligence = income.intelligence;
    // A dead empire has no trade figures and ends here, with its own income lines only.
    if (!trade) return report;
    report.tariffs_in = tariffsIn(*trade);
    report.trade = pureTrade(*trade);
    report.research = saturatingAdd(report.research, positive(trade->research));
    report.intelligence = saturatingAdd(report.intelligence, positive(trade->intelligence));
    report.exchanges = exchangesWith(state, empire, income.tariffs_out, ledger);
    return report;
}

}  // namespace

std::vector<EmpireExchange> Rules::exchangesOf(GameState const& state, EmpireId empire,
                                               Resources const& tariffsPaid) const {
    TradeLedger ledger(*this, state);
    return exchangesWith(state, empire, tariffsPaid, ledger);
}

// Fills in the income and trade lines alone: storage, upkeep and construction keep their defaults.
// An unknown empire gets an empty report.
EconomyReport Rules::incomeForecast(GameState const& state, EmpireId empire) const {
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr) return EconomyReport{};
    TradeLedger ledger(*this, state);
    EmpireIncome const income = empireIncome(state, empire);
    std::optional<TradeIncome> trade;
    if (found->isAlive()) trade = tradeIncome(*this, state, empire, ledger);
    return incomeLines(state, empire, income, trade, ledger);
}

void Rules::updateEconomySummaries(GameState& state) const {
    // Writing the reports changes nothing the trade figures read, and never
    // a vehicle: one ledger and one index serve the whole pass.
    // The colonies' production too: one pass serves the incomes and trade.
    ProductionPass pass(*this, state);
    // Taken by reference from the pass, which therefore has to outlive its use in the loop.
    SystemVehicles const& vehicles = pass.vehicles();
    TradeLedger ledger(*this, state, pass);
    TributeRule const tribute = [](Rules const& rules, GameState const& at, EmpireId subject,
                                   IncomeFigures const& totals) { return rules.tributeShare(at, subject, totals); };
    // Nor a colony or a queue: every empire's builders from one walk.
    std::vector<std::vector<Builder>> const builders = buildersOfEmpires(*this, state);
    for (std::size_t index = 0; index < state.empires.size(); ++index) {
        EmpireId const empire = state.empires[index].id;
        bool const alive = state.empires[index].isAlive();
        EmpireIncome const income = incomeWithTribute(*this, state, empire, tribute, pass);
        // Nothing below changes what trade reads: one answer serves the
        // lines and the projection.
        std::optional<TradeIncome> trade;
        if (alive) trade = tradeIncome(*this, state, empire, ledger);
        EconomyReport report = incomeLines(state, empire, income, trade, ledger);
        report.storage_capacity = storageCapacity(state, empire);
        // A dead empire still gets its income lines and storage capacity, but no upkeep,
        // construction or storage loss.
        if (alive) {
            Empire const& own = state.empires[index];
            Resources const gross = positivePart(trade->gross);
            // Starts from the present stock. Trade enters as the gross figure, while the report's
            // trade line shows the pureTrade one.
            Resources projected = own.stored;
            for (Resources const& add : {income.production.delivered, income.floor, income.remote_mining,
                                         income.generated, income.computer_bonus, gross})
                projected = saturatingAdd(projected, add);
            projected = saturatingSubtract(projected, income.tariffs_out);
            std::optional<std::span<std::uint32_t const>> const owned = pass.vehiclesOf(empire);
            report.maintenance = owned ? empireMaintenanceOver(*this, state, empire, &vehicles, *owned)
                                       : empireMaintenance(state, empire, &vehicles);
            // Negatives are cleared only after tariffs and upkeep are off. A stock of 100 with an
            // income of 50, tariffs of 10 and upkeep of 200 comes to -60 and is set to 0, so the
            // queues are asked against an empty stock and not a debt.
            projected = positivePart(saturatingSubtract(projected, report.maintenance));
            // The builder lists are indexed by the empire's id, not by its place in this loop. An
            // id outside them falls back to a walk of its own.
            bool const listed = empire.value >= 0 && static_cast<std::size_t>(empire.value) < builders.size();
            std::vector<Builder> const unlisted = listed ? std::vector<Builder>{} : empireBuilders(state, empire);
            for (Builder const& builder : listed ? builders[static_cast<std::size_t>(empire.value)] : unlisted) {
                ConstructionQueue const* const queue = state.queueOf(builder.target);
                if (queue == nullptr) continue;
                report.construction =
                    saturatingAdd(report.construction, queueSpending(state, empire, builder, *queue, projected));
            }
            // Measured after the queues have been walked. A projection of 1200 against a capacity
            // of 1000 loses 200; one of 800 gives -200, which is reported as 0.
            report.lost_to_storage = positivePart(saturatingSubtract(projected, report.storage_capacity));
        }
        // The report is built aside and replaces the old one whole, so no figure from an earlier
        // forecast lingers.
        state.empires[index].economy = std::move(report);
    }
}

}  // namespace vastrel::game
