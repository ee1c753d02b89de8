// The intelligence phase of an empire's end of turn: the pool of points the
// last income brought is shared over the intelligence queue, and every
// project it pays off runs once: a defense project hunts down one hostile
// operation aimed at its empire, an attack is checked against the victim's
// counter-intelligence and then carried out.

#include "core/format.h"
#include "game/diplomacy/effect_kinds.h"
#include "game/diplomacy/event_texts.h"
#include "game/intelligence/intel_effects.h"
#include "game/intelligence/intel_reports.h"
#include "game/numbers/saturating.h"
#include "game/research/point_sharing.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace vastrel::game {
namespace {

// Takes one empire's queue from points to reports. intelligencePhase filters the queue, adds the
// shares, writes it back and hands each paid entry to a PhaseRun, which either defends or attacks.
// An attack goes through its checks in a fixed order, and modProject or effect carries it out only
// if none of them ends it. Entries that ran are reset or removed by position after the last one
// has finished. The projects share one random generator, so the order of draws is part of the
// result.
constexpr std::size_t kMostIntelProjects = 12;
constexpr std::string_view kUnknownHow = "our agents do not know how to carry it out";
constexpr std::string_view kNotValid = "the target was not valid";
constexpr std::string_view kNoTarget = "our agents found no valid target";

bool livingEmpire(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive();
}

bool inContactWithAnyone(GameState const& state, EmpireId empire) {
    return std::any_of(state.empires.begin(), state.empires.end(), [&](Empire const& other) {
        return other.id != empire && other.isAlive() && state.inContact(empire, other.id);
    });
}

std::string titleOf(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empireTitle(*empire) : std::string{};
}

// Keeps, in order, the entries whose project exists and whose target, when
// there is one, is a living empire; at most twelve.
std::vector<IntelProjectOrder> cleanQueue(Rules const& rules, GameState const& state,
                                          std::vector<IntelProjectOrder> const& queue) {
    std::vector<IntelProjectOrder> kept;
    for (IntelProjectOrder const& entry : queue) {
        if (rules.intelProject(static_cast<std::uint32_t>(entry.project)) == nullptr) continue;
        EmpireId const target{entry.target_empire};
        // An entry without a target is kept here; if it is an attack, intelProjectProblem judges
        // it when it runs.
        if (target.isSome() && !livingEmpire(state, target)) continue;
        kept.push_back(entry);
    }
    // The cut comes after the filter, so dropped entries take up no places: 14 entries with 3
    // unfit ones keep 11, while 14 good ones lose the last two.
    if (kept.size() > kMostIntelProjects) kept.resize(kMostIntelProjects);
    return kept;
}

class PhaseRun {
public:
    PhaseRun(TurnContext& context, EmpireId empire, Random& random)
        : context_(context), rules_(*context.rules), state_(*context.state), empire_(empire), random_(random) {}

    void run(IntelProjectOrder const& entry) {
        auto const index = static_cast<std::uint32_t>(entry.project);
        // The index needs no test here because cleanQueue kept only entries whose project exists.
        IntelProject const& project = rules_.intelProjects[index];
        if (rules_.isDefenseProject(index)) {
            defend(project);
        } else {
            attack(entry, project);
        }
    }

private:
    // The first entry of the empire's queue aimed at us that this defense is
    // strong enough to find; the queue's end when there is none.
    std::size_t huntIn(Empire const& owner, std::int64_t strength) const {
        std::vector<IntelProjectOrder> const& queue = owner.intelligence.queue;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            IntelProjectOrder const& entry = queue[i];
            auto const index = static_cast<std::uint32_t>(entry.project);
            // An entry of a project the data set lacks is dropped by its
            // owner's own phase; there is nothing to shut down.
            if (EmpireId{entry.target_empire} != empire_ || rules_.intelProject(index) == nullptr ||
                rules_.isDefenseProject(index) || rules_.intelRequirementLevels(index) > strength) {
                // The strength is the defense project's effect amount, set against the sum of the
                // operation's required tech levels. An amount of 5 finds an operation that needs
                // levels 3 and 2, but passes over one that needs 3 and 3.
                continue;
            }
            return i;
        }
        return queue.size();
    }

    void defend(IntelProject const& defense) {
        std::vector<EmpireId> others;
        for (Empire const& other : state_.empires) {
            if (other.id != empire_ && other.isAlive()) others.push_back(other.id);
        }
        // Shuffles the others from the back, so that the order of the empire list does not decide
        // whose operation is found first. Three empires take two draws, among 3 and then among 2;
        // a single one takes none.
        for (std::size_t n = others.size(); n >= 2; --n) {
            std::swap(others[n - 1], others[static_cast<std::size_t>(random_.below(n))]);
        }
        for (EmpireId const ownerId : others) {
            Empire* const owner = state_.findEmpire(ownerId);
            std::size_t const found = huntIn(*owner, defense.effectAmount);
            if (found == owner->intelligence.queue.size()) continue;
            auto& queue = owner->intelligence.queue;
            // The entry's project number has to be read before the erase, after which this
            // position holds the next entry or nothing.
            std::string const hostile = rules_.intelProjects[static_cast<std::uint32_t>(queue[found].project)].name;
            // The operation goes with all its stored points; it is not merely set back.
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(found));

            IntelOperationReport report;
            report.project = &defense;
            report.actor = empire_;
            report.other = ownerId;
            report.texts.setEmpires(state_, empire_, ownerId, EmpireId::none());
            report.fallbackForActor = core::format("Our agents shut down the {} operation of the {}.", hostile,
                                                   titleOf(state_, ownerId));
            report.fallbackForOther = core::format("Our {} operation against the {} was uncovered and shut down.",
                                                   hostile, titleOf(state_, empire_));
            report.defense = true;
            reportIntelOperation(context_, report, random_);
            return;
        }
        LogEntry* const entry =
            context_.postMessage(empire_, static_cast<std::int32_t>(LogCategory::Intelligence), defense.name,
                                 ministerText("Our counter-intelligence found no hostile operation to stop."),
                                 std::nullopt, defense.sourcePicture);
        if (entry != nullptr) entry->go_to = kGoToNone;
    }

    // One success in five leaves evidence that names this empire in the victim's report, and the
    // others give an empty text. The sentence comes from evidenceText, the same one
    // messageBlamesEmpire searches for. The draw is made only after an operation has succeeded,
    // behind the draws of the effect itself.
    std::string evidence() {
        return random_.below(5) == 0 ? evidenceText(titleOf(state_, empire_)) : std::string{};
    }

    void fail(IntelProject const& project, std::string_view reason, std::optional<Location> location = std::nullopt) {
        reportIntelFailure(context_, empire_, project, reason, location);
    }

    IntelOperationReport success(IntelProject const& project, EmpireId target, EventTexts texts) {
        IntelOperationReport report;
        report.project = &project;
        report.actor = empire_;
        report.other = target;
        report.texts = std::move(texts);
        report.fallbackForActor = "The operation succeeded.";
        report.fallbackForOther = "A hostile intelligence operation struck us.";
        return report;
    }

    void attack(IntelProjectOrder const& entry, IntelProject const& project) {
        std::optional<EffectKind> const kind = eventEffectId(project.type);
        // Tested ahead of intelProjectProblem, which would answer the same case with its own
        // wording, "Unknown project type".
        if (!kind.has_value() && !rules_.hasModIntelProject(project.type)) {
            fail(project, kUnknownHow);
            return;
        }
        // Asked at the moment the entry runs, because entries before it in the queue may have
        // changed the state since the queue was filtered. The filter also does not look at contact
        // with the target.
        std::string const problem = rules_.intelProjectProblem(state_, empire_, entry);
        if (!problem.empty()) {
            fail(project, problem);
            return;
        }
        EmpireId const target{entry.target_empire};
        // Points stored beyond the cost make the operation harder to stop: a cost of 1000 with
        // 1500 points stored attacks with 1500.
        std::int64_t const strength = std::max(project.cost, entry.progress);
        // This call spends the victim's defense points even when it answers -1, so it must be made
        // exactly once for an attack, and only after the checks above have passed.
        std::int32_t const stopper = rules_.counterIntelligence(state_, target, strength);
        if (stopper >= 0) {
            stopped(project, target, static_cast<std::size_t>(stopper));
        } else if (!kind.has_value()) {
            modProject(entry, project, target);
        } else {
            effect(entry, project, target, *kind);
        }
    }

    // The roles are turned round for this report: the defender is the actor, its defense project
    // is the one named, and the attacking empire is the other side.
    void stopped(IntelProject const& project, EmpireId target, std::size_t stopper) {
        Empire const& victim = *state_.findEmpire(target);
        // The position still fits because nothing touches the victim's queue between
        // counterIntelligence and this line.
        auto const defenseIndex = static_cast<std::uint32_t>(victim.intelligence.queue[stopper].project);
        IntelOperationReport report;
        report.project = &rules_.intelProjects[defenseIndex];
        report.actor = target;
        report.other = empire_;
        report.texts.setEmpires(state_, target, empire_, EmpireId::none());
        report.fallbackForActor =
            core::format("Our counter-intelligence stopped an operation of the {}.", titleOf(state_, empire_));
        report.fallbackForOther = core::format("Our {} operation against the {} was defeated by counter-intelligence.",
                                               project.name, titleOf(state_, target));
        report.defense = true;
        reportIntelOperation(context_, report, random_);
    }

    void modProject(IntelProjectOrder const& entry, IntelProject const& project, EmpireId target) {
        if (context_.rulesHooks == nullptr) {
            fail(project, kUnknownHow);
            return;
        }
        // The answer is a set of flags. Without the handled flag the mod did not know the project;
        // with it but without the took-effect flag the target was wrong; only both together count
        // as success.
        std::uint16_t const answer = context_.rulesHooks->intelProjectOutcome(context_, empire_, entry);
        if ((answer & kIntelProjectHandled) == 0) {
            fail(project, kUnknownHow);
            return;
        }
        if ((answer & kIntelProjectTookEffect) == 0) {
            fail(project, kNotValid);
            return;
        }
        EventTexts texts;
        texts.setEmpires(state_, empire_, target, EmpireId::none());
        IntelOperationReport report = success(project, target, std::move(texts));
        report.extraForOther = evidence();
        reportIntelOperation(context_, report, random_);
    }

    // Chooses the target, notes its place, applies the effect and reports, in that order. A
    // failure at any step still uses up the entry, since the caller counts it as run whatever
    // happens here.
    void effect(IntelProjectOrder const& entry, IntelProject const& project, EmpireId target, EffectKind kind) {
        IntelEffects& effects = intelEffects();
        IntelTarget wanted;
        wanted.target = target;
        wanted.source = empire_;
        wanted.other = EmpireId{entry.third_empire};
        wanted.vehicle = VehicleId{entry.target_vehicle};
        wanted.object = ObjectId{entry.target_planet};
        // The system starts as none, so only the target choice can fill it.
        wanted.system = SystemId::none();
        // A tech of -1 becomes 0xFFFFFFFF in this cast, which is kNoTechArea.
        wanted.tech = static_cast<std::uint32_t>(entry.target_tech);
        std::optional<IntelTarget> const chosen = effects.chooseTarget(rules_, state_, kind, wanted, random_);
        if (!chosen.has_value()) {
            fail(project, kNoTarget);
            return;
        }
        // Read before the effect is applied, because the effect may destroy or change what the
        // target names. The failure report uses the place as well.
        std::optional<Location> const location = effects.targetLocation(state_, *chosen);
        EffectOutcome outcome = effects.applyEffect(context_, kind, *chosen, project.effectAmount, random_);
        if (!outcome.done) {
            fail(project, kNotValid, location);
            return;
        }
        // The third empire is taken from the chosen target, not from the queue entry, because the
        // choice may have filled it in.
        outcome.texts.setEmpires(state_, empire_, target, chosen->other);
        // The texts carry the size of the change without its sign: -250 becomes 250. The smallest
        // 64-bit value has no positive counterpart and negating it would overflow, so it becomes
        // the largest one instead.
        outcome.texts.ActualAmount = outcome.amount == std::numeric_limits<std::int64_t>::min()
                                         ? std::numeric_limits<std::int64_t>::max()
                                         : (outcome.amount < 0 ? -outcome.amount : outcome.amount);
        IntelOperationReport report = success(project, target, std::move(outcome.texts));
        report.extraForOther = evidence();
        report.location = location;
        report.extraLines = std::move(outcome.lines);
        reportIntelOperation(context_, report, random_);
    }

    TurnContext& context_;
    Rules const& rules_;
    GameState& state_;
    // Held as an id and looked up when needed, because an effect can add empires and so move the
    // list.
    EmpireId empire_;
    Random& random_;
};

}  // namespace

void TurnContext::intelligencePhase(EmpireId empireId) {
    // Leaves everything as it is, the points included, and takes no number from the game's
    // generator.
    if (!state->options.allow_intel || !livingEmpire(*state, empireId)) return;
    // A single number from the game's generator seeds a local one, so the draws made from it do
    // not move the game's own sequence, however many projects run.
    Random random = RandomState::fromSeed(state->random_state.next());

    Empire* empire = state->findEmpire(empireId);
    std::int64_t const pool = std::max<std::int64_t>(empire->intelligence.points, 0);
    // The pool is emptied whether or not there is anything to spend it on, so points left over by
    // the sharing are not carried into the next turn.
    empire->intelligence.points = 0;
    // An empire that knows no one has no agents anywhere: even its stored
    // defense is gone.
    std::vector<IntelProjectOrder> queue;
    if (inContactWithAnyone(*state, empireId)) queue = cleanQueue(*rules, *state, empire->intelligence.queue);

    std::vector<std::int64_t> remaining;
    for (IntelProjectOrder const& entry : queue) {
        std::int64_t const cost = rules->intelProjects[static_cast<std::uint32_t>(entry.project)].cost;
        // What each entry still needs: a cost of 500 with 200 stored gives 300, and an entry
        // already paid off gives 0.
        remaining.push_back(std::max<std::int64_t>(saturatingSubtract(cost, entry.progress), 0));
    }
    std::vector<std::int64_t> const shares =
        distributePoints(pool, remaining, empire->intelligence.spend_evenly != 0);
    // Relies on the shares standing in queue order, one for each entry.
    for (std::size_t i = 0; i < queue.size(); ++i) queue[i].progress = saturatingAdd(queue[i].progress, shares[i]);
    // Written back before the first entry runs, so code that looks at this empire's queue during
    // the run sees the new progress and no dropped entries.
    empire->intelligence.queue = queue;

    // The entries run from a copy: what they do to other queues, or a rules
    // mod to any, never changes which of ours run.
    std::vector<std::size_t> ran;
    PhaseRun run(*this, empireId, random);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // An entry short of its cost just keeps its progress for a later turn. A project with a
        // cost of 0 runs without any points.
        if (queue[i].progress < rules->intelProjects[static_cast<std::uint32_t>(queue[i].project)].cost) continue;
        // Counts each operation that is started, including those that then fail or are stopped.
        ++intelOperations;
        run.run(queue[i]);
        ran.push_back(i);
    }

    // The lookup is repeated because the entries may have added empires, which moves the list and
    // leaves the earlier pointer dangling.
    empire = state->findEmpire(empireId);
    if (empire != nullptr) {
        std::vector<IntelProjectOrder>& kept = empire->intelligence.queue;
        bool const repeat = empire->intelligence.repeat != 0;
        // Works from the highest position down, so that an erase does not shift the ones still to
        // come: with 0 and 2 to remove, taking out 2 first leaves 0 in its place.
        for (auto position = ran.rbegin(); position != ran.rend(); ++position) {
            // The queue in the state may have become shorter while the entries ran.
            if (*position >= kept.size()) continue;
            if (repeat) {
                // A repeated project starts again from nothing; points stored beyond its cost are
                // lost.
                kept[*position].progress = 0;
            } else {
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(*position));
            }
        }
    }
    // Done once, after the last entry. Until then a vehicle lookup has to test the count as well,
    // as EffectStep::foundVehicle does.
    state->removeDestroyedVehicles();
}

}  // namespace vastrel::game
