// Every change of a treaty between two empires: both relation records, the
// rules hook, the trade counters, the reports, the histories, the moods, and
// the treaties a new subject must give up.

#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/names/subject_keys.h"
#include "game/turn/turn_context.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::game {
namespace {

constexpr std::int32_t kPolitics = static_cast<std::int32_t>(LogCategory::Politics);

// The two treaties with a master and a weaker side. In all others the dominant flag means nothing
// and is stored as 0.
bool isDirected(Treaty treaty) noexcept { return treaty == Treaty::Subjugation || treaty == Treaty::Protectorate; }

// Creates a missing record by growing the list to one entry per empire, which may invalidate
// references into that same list. Both ids must name empires; validPair or an equal check has to
// come first.
Relation& relation(GameState& state, EmpireId from, EmpireId to) {
    std::vector<Relation>& relations = state.findEmpire(from)->relations;
    auto const index = static_cast<std::size_t>(to.value);
    if (relations.size() <= index) relations.resize(state.empires.size());
    return relations[index];
}

// The lookups in relation() are unchecked and rely on this. The two ids must differ, as an empire
// keeps no treaty with itself.
bool validPair(GameState const& state, EmpireId a, EmpireId b, Treaty treaty) noexcept {
    return state.findEmpire(a) != nullptr && state.findEmpire(b) != nullptr && a != b &&
           static_cast<int>(treaty) < kTreatyCount;
}

// The leading space is part of the text, because treatyNowText sets the suffix directly after its
// full stop.
std::string_view sideSuffix(Treaty treaty, bool dominant) noexcept {
    if (!isDirected(treaty)) return {};
    return dominant ? " We are the dominant partner." : " We are the subordinate partner.";
}

// isTreatyEnactedEntry recognises a message by the start of this sentence, so the wording up to
// "is now" must stay the same in both places.
std::string treatyNowText(GameState const& state, EmpireId other, Treaty treaty, std::string_view suffix) {
    return core::format("Our treaty with the {} is now {}.{}", empireTitle(state, other), treatyName(treaty), suffix);
}

std::string treatyHistoryText(GameState const& state, EmpireId other, Treaty treaty, Treaty old, bool dominant) {
    std::string const title = empireTitle(state, other);
    // The end of a war and the end of any other treaty both lead to None; only the old treaty
    // tells which sentence fits.
    if (treaty == Treaty::None) {
        return old == Treaty::War ? core::format("Peace with the {}", title)
                                  : core::format("Treaty with the {} ended", title);
    }
    if (treaty == Treaty::War) return core::format("War with the {}", title);
    std::string_view const side =
        !isDirected(treaty) ? std::string_view{} : dominant ? " (we are the master)" : " (we are the subject)";
    return core::format("{} with the {}{}", treatyName(treaty), title, side);
}

// The name of the happiness event for one side. The directed treaties have two names each, since
// master and subject feel them differently. A value outside the enumeration gives an empty name.
std::string treatyEventName(Treaty treaty, bool dominant) {
    switch (treaty) {
        case Treaty::War: return "New Treaty War";
        case Treaty::NonIntercourse: return "New Treaty Non Intercourse";
        case Treaty::None: return "New Treaty None";
        case Treaty::NonAggression: return "New Treaty Non Aggression";
        case Treaty::Subjugation: return dominant ? "New Treaty Subjugated (Dom)" : "New Treaty Subjugated (Sub)";
        case Treaty::Protectorate: return dominant ? "New Treaty Protectorate (Dom)" : "New Treaty Protectorate (Sub)";
        case Treaty::TradeAlliance: return "New Treaty Trade";
        case Treaty::TradeAndResearchAlliance: return "New Treaty Trade and Research";
        case Treaty::MilitaryAlliance: return "New Treaty Military Alliance";
        case Treaty::Partnership: return "New Treaty Partnership";
    }
    return {};
}

void postToEmpires(TurnContext& context, EmpireId to, std::string title, std::string text, EmpireId about) {
    LogEntry* const entry = context.postMessage(to, kPolitics, std::move(title), std::move(text), std::nullopt,
                                                raceSubject(about));
    // postMessage may give back no entry, and then there is nothing to point at the empires
    // screen.
    if (entry != nullptr) entry->go_to = kGoToEmpires;
}

}  // namespace

// Changes both records together and gives true only if something changed. changeTreaty relies on
// that to add no mood events for a treaty that already stood.
bool TurnContext::setTreaty(EmpireId a, EmpireId b, Treaty treaty, bool aDominant, TreatyReport report) {
    if (!validPair(*state, a, b, treaty)) return false;
    bool const directed = isDirected(treaty);
    // At most one side is flagged as dominant, and neither is in a treaty without a master,
    // whatever aDominant says.
    std::uint8_t const aFlag = (aDominant && directed) ? 1 : 0;
    std::uint8_t const bFlag = (!aDominant && directed) ? 1 : 0;
    // The two references lie in the lists of different empires, so growing one in the second call
    // leaves the first valid.
    Relation& ab = relation(*state, a, b);
    Relation& ba = relation(*state, b, a);
    // Has to be read before the loop overwrites the record. a's record speaks for both sides as
    // the old treaty.
    auto const old = static_cast<Treaty>(ab.treaty);
    // The flags are compared too: the same Subjugation with master and subject exchanged still
    // counts as a change.
    if (old == treaty && ab.dominant == aFlag && ba.dominant == bFlag) return false;

    std::int32_t const turn = state->turn;
    for (auto [side, flag] : {std::pair<Relation*, std::uint8_t>{&ab, aFlag}, {&ba, bFlag}}) {
        side->treaty = static_cast<std::uint8_t>(treaty);
        side->dominant = flag;
        side->treaty_turn = turn;
        // War stamps its turn on both sides and ends the trade count. Otherwise the count survives
        // only if the old and the new treaty both rank at TradeAlliance or higher.
        if (treaty == Treaty::War) {
            side->last_war_turn = turn;
            side->trade_turns = 0;
        } else if (treaty < Treaty::TradeAlliance || old < Treaty::TradeAlliance) {
            // Moving among the trade treaties keeps the count.
            side->trade_turns = 0;
        }
    }
    // The hook runs when both records already hold the new treaty. An exchange of master and
    // subject under the same treaty does not call it.
    if (rulesHooks != nullptr && treaty != old) {
        RulesHookArgs args;
        args.empire = a;
        args.other_empire = b;
        args.treaty = static_cast<std::uint8_t>(treaty);
        args.old_treaty = static_cast<std::uint8_t>(old);
        runRulesHook(RulesHook::TreatyChanged, args);
    }
    // Silent holds back the messages alone; the histories below are written in every case.
    if (report != TreatyReport::Silent) {
        std::string const title = report == TreatyReport::Enacted ? "Treaty Enacted" : "New Treaty";
        postToEmpires(*this, a, title, treatyNowText(*state, b, treaty, sideSuffix(treaty, aFlag != 0)), b);
        postToEmpires(*this, b, title, treatyNowText(*state, a, treaty, sideSuffix(treaty, bFlag != 0)), a);
    }
    // Each side gets its own sentence with the other's title and its own flag, so one may read "we
    // are the master" and the other "we are the subject".
    state->addHistory(a, b, treatyHistoryText(*state, b, treaty, old, aFlag != 0), std::nullopt);
    state->addHistory(b, a, treatyHistoryText(*state, a, treaty, old, bFlag != 0), std::nullopt);
    return true;
}

void TurnContext::changeTreaty(EmpireId a, EmpireId b, Treaty treaty, bool aDominant, TreatyReport report) {
    if (!setTreaty(a, b, treaty, aDominant, report)) return;
    for (EmpireId const side : {a, b}) {
        // Taken from the stored record, where the flag has already been cleared for treaties
        // without a master.
        bool const dominant = relation(*state, side, side == a ? b : a).dominant != 0;
        happinessEvents.push_back(HappinessEvent{side, treatyEventName(treaty, dominant), SystemId::none(),
                                                 ObjectId::none(), 1});
    }
}

void TurnContext::enactTreaty(EmpireId a, EmpireId b, Treaty treaty, bool aDominant, TreatyReport report) {
    if (!validPair(*state, a, b, treaty)) return;
    changeTreaty(a, b, treaty, aDominant, report);
    // Only Subjugation costs the weaker side its other treaties; a Protectorate leaves them in
    // place.
    if (treaty != Treaty::Subjugation) return;
    EmpireId const subject = aDominant ? b : a;
    EmpireId const master = aDominant ? a : b;
    for (std::size_t i = 0; i < state->empires.size(); ++i) {
        EmpireId const third{static_cast<std::int32_t>(i)};
        if (third == subject || third == master) continue;
        // Relations at or below None, such as an existing war, have no treaty to give up and stay
        // as they are.
        if (relation(*state, subject, third).treaty <= static_cast<std::uint8_t>(Treaty::None)) continue;
        // Goes through setTreaty, not changeTreaty, so these broken treaties add no happiness
        // events. Both sides get the usual report, and the third empire then gets the reason as
        // well.
        setTreaty(subject, third, Treaty::None, false, TreatyReport::Announce);
        postToEmpires(*this, third, "Treaty Broken",
                      core::format("The {} ended its treaty with us on becoming a subject of the {}.",
                                   empireTitle(*state, subject), empireTitle(*state, master)),
                      subject);
    }
}

void TurnContext::declareWar(EmpireId declarer, EmpireId target, bool tellDeclarer) {
    Empire const* const from = state->findEmpire(declarer);
    Empire const* const to = state->findEmpire(target);
    if (from == nullptr || to == nullptr || declarer == target || !from->isAlive() || !to->isAlive()) return;
    // Judged by the declarer's record. Leaving here keeps a second declaration from posting the
    // messages again.
    if (static_cast<Treaty>(relation(*state, declarer, target).treaty) == Treaty::War) return;
    // setTreaty already sends both sides a "New Treaty" report, and no happiness event is added
    // here.
    setTreaty(declarer, target, Treaty::War, false, TreatyReport::Announce);
    // The flag governs only this extra message; the target is told in any case.
    if (tellDeclarer) {
        postToEmpires(*this, declarer, "War Declared",
                      core::format("We are now at war with the {}.", empireTitle(*state, target)), target);
    }
    postToEmpires(*this, target, "War Declared",
                  core::format("The {} has declared war on us.", empireTitle(*state, declarer)), declarer);
}

bool GameState::isTreatyEnactedEntry(LogEntry const& entry, EmpireId empire) const {
    if (entry.title != "Treaty Enacted") return false;
    // The prefix stops before the treaty's name, so an entry matches whatever treaty was enacted,
    // but only for this empire's title.
    std::string const prefix = core::format("Our treaty with the {} is now ", empireTitle(*this, empire));
    // The length is compared first, so a text shorter than the prefix is no match, and the view
    // avoids copying the text.
    return entry.text.size() >= prefix.size() && std::string_view{entry.text}.substr(0, prefix.size()) == prefix;
}

}  // namespace vastrel::game
