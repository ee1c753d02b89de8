// Whole battles on the sample data set, fought from fixed seeds, against
// digests of their encoded records taken from an earlier build. Work that
// only makes the battle faster must leave every draw, order and record as it
// was; any change of behaviour shows here as a changed digest.

#include "plain_figures.h"

#include "game/battle/battle.h"
#include "game/battle/kept_ranges.h"
#include "game/battle/mount_damage.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_compare.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"
#include "proving_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vastrel::game::battletest {
namespace {

struct FrozenCase {
    std::int32_t warships;
    std::int32_t carriers;
    std::int32_t fightersEach;
    std::uint64_t seed;
    std::uint64_t digest;  // FNV-1a of the encoded record
};

// Uneven sides on odd seeds, so that one side can win before the limit.
GameState frozenState(Rules const& rules, FrozenCase const& fleet) {
    std::int32_t const second = fleet.seed % 2 == 1 ? fleet.warships / 2 : fleet.warships;
    return testing::provingGroundState(rules, {{fleet.warships, second}, fleet.carriers, fleet.fightersEach});
}

struct Fnv1a {
    std::uint64_t hash = 14695981039346656037ULL;

    void add(std::uint8_t byte) noexcept {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    void add(std::int64_t value) noexcept {
        for (int shift = 0; shift < 64; shift += 8) add(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> shift));
    }
};

class FrozenBattleTest : public ::testing::TestWithParam<FrozenCase> {};

// The battle fought to its end; the digest of its record, of where every
// piece ended and of the draws left in each random.
std::uint64_t foughtDigest(FrozenCase const& fleet) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    GameState state = frozenState(*rules, fleet);
    TurnContext turn(*rules, state);
    Random random = Random::fromSeed(fleet.seed);
    combat::Battle battle(turn, testing::kProvingField, random);
    if (!battle.setUp()) {
        ADD_FAILURE() << "no battle set up";
        return 0;
    }
    battle.run(false);
    GameState holder;
    holder.battles = {battle.record};
    // Written in the format the digests were frozen in, so that only the
    // battle's behaviour, not a later format, can change them.
    std::vector<std::uint8_t> const bytes = test::stateContainerAt(holder, 11);
    Fnv1a digest;
    for (std::uint8_t const byte : bytes) digest.add(byte);
    // Where every piece ended, and how many draws each random made: the
    // record alone does not show a move or a miss that left no event.
    for (combat::Piece const& piece : battle.pieces) {
        for (std::int64_t const value : {std::int64_t{piece.x}, std::int64_t{piece.y}, std::int64_t{piece.alive},
                                         std::int64_t{piece.count}, piece.carriedDamage, std::int64_t{piece.shields}})
            digest.add(value);
        for (std::int32_t const damage : piece.vehicle.component_damage) digest.add(std::int64_t{damage});
    }
    digest.add(static_cast<std::int64_t>(random.next()));
    for (auto& [side, dice] : battle.sideRandom) digest.add(static_cast<std::int64_t>(dice.next()));
    return digest.hash;
}

TEST_P(FrozenBattleTest, RecordMatchesItsFrozenDigest) { EXPECT_EQ(foughtDigest(GetParam()), GetParam().digest); }

// The optimal range searches play the answers they kept again (on by
// default): fought with every search made afresh, each battle is the same.
TEST_P(FrozenBattleTest, RecordMatchesItsFrozenDigestWithNoSearchKept) {
    combat::keepRangeSearches(false);
    std::uint64_t const digest = foughtDigest(GetParam());
    combat::keepRangeSearches(true);
    EXPECT_EQ(digest, GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(SeededFleets, FrozenBattleTest,
                         ::testing::Values(FrozenCase{6, 2, 4, 1, 11997417075552543246ULL},
                                           FrozenCase{6, 2, 4, 2, 14849859800256109580ULL},
                                           FrozenCase{10, 3, 8, 3, 8227131438515084078ULL},
                                           FrozenCase{10, 3, 8, 4, 7619334087700379490ULL},
                                           FrozenCase{20, 6, 10, 5, 2072631873469574979ULL},
                                           FrozenCase{40, 10, 12, 99, 460134083935604115ULL}));

// What the battle keeps of a piece's entry damage (its target memo, its
// working structure, every strategy's kept entry for it) is taken to hold
// while the stamp kept with it is the piece's. After every side's turn of
// whole battles with beams, salvos, fighters, armor that grows back,
// boarders and rammers, each list kept under the piece's stamp is the
// piece's list as it is: a writer of the list that gives the piece no new
// stamp leaves a list behind that no longer is the piece's, and fails here.
struct KeptDamageCount {
    std::size_t held = 0;     // kept lists under the piece's stamp
    std::size_t damaged = 0;  // of those, lists with an entry destroyed
    std::size_t figuresHeld = 0;   // kept entries whose figures are the piece's
    std::size_t figuresMoved = 0;  // and those whose figures are not
    std::size_t mountsWorking = 0;  // vehicle mounts checked whose entry works
    std::size_t mountsDown = 0;     // and those whose entry is destroyed
    std::size_t vehicleFigures = 0;  // vehicle figures kept under the piece's stamp
    std::size_t vehicleFiguresOverAnotherList = 0;  // of those, worked out from another list
};

// The vehicle figures kept with a piece's stamp (its speed, tracking,
// to-hit, threat and supply figures) are those the rules give its vehicle
// as it is. They may have been worked out from an earlier list that leaves
// every entry they read working or broken as the piece's list does: those
// are counted apart, and a list taken as the same that is not fails here.
void checkKeptVehicleFigures(combat::Battle const& battle, std::size_t index, KeptDamageCount& count,
                             std::string const& where) {
    combat::Piece const& piece = battle.pieces[index];
    Vehicle const& vehicle = piece.vehicle;
    Rules const& rules = *battle.rules;
    GameState const& state = *battle.state;
    bool const outOfSupply = vehicle.supply <= 0;
    // Kept for the piece's vehicle as it is, but maybe for another list.
    auto const keptFor = [&](combat::Battle::VehicleMemo const& memo) {
        if (!memo.known || piece.damageStamp == 0 || memo.damageStamp != piece.damageStamp ||
            memo.status != vehicle.status || memo.design != vehicle.design || memo.owner != vehicle.owner ||
            memo.stacks != vehicle.stacks)
            return false;
        ++count.vehicleFigures;
        if (memo.damage != vehicle.component_damage) ++count.vehicleFiguresOverAnotherList;
        return true;
    };
    std::string const of = " of piece " + std::to_string(index) + ", " + where;
    if (index < battle.speeds.size()) {
        combat::Battle::SpeedMemo const& memo = battle.speeds[index];
        if (keptFor(memo.of) && memo.outOfSupply == outOfSupply) {
            EXPECT_EQ(memo.speed, rules.vehicleSpeed(state, vehicle)) << "speed" << of;
            if (memo.movementKnown) {
                EXPECT_EQ(memo.combatMovement, rules.vehicleAbilityMax(state, vehicle, AbilityType::CombatMovement))
                    << "combat movement" << of;
            }
        }
    }
    if (index < battle.trackings.size() && keptFor(battle.trackings[index].of)) {
        EXPECT_EQ(battle.trackings[index].tracking,
                  rules.vehicleAbilityMax(state, vehicle, AbilityType::MultiplexTracking))
            << "tracking" << of;
    }
    if (index < battle.toHits.size()) {
        combat::Battle::ToHitMemo const& memo = battle.toHits[index];
        if (keptFor(memo.of)) {
            EXPECT_EQ(memo.offense, rules.vehicleCombatOffense(state, vehicle, memo.crew, memo.fleet)) << "offense" << of;
            EXPECT_EQ(memo.defense, rules.vehicleCombatDefense(state, vehicle, memo.crew, memo.fleet)) << "defense" << of;
            EXPECT_EQ(memo.bestExperience, rules.vehicleHasAbility(state, vehicle, AbilityType::CombatBestExperience))
                << "best experience" << of;
            EXPECT_EQ(memo.alwaysHits, rules.vehicleHasAbility(state, vehicle, AbilityType::WeaponsAlwaysHit))
                << "always hits" << of;
        }
    }
    if (index < battle.threatFigures.size()) {
        combat::Battle::ThreatFigureMemo const& memo = battle.threatFigures[index];
        if (keptFor(memo.of) && memo.outOfSupply == outOfSupply) {
            EXPECT_EQ(memo.speed, rules.vehicleSpeed(state, vehicle)) << "threat speed" << of;
            EXPECT_EQ(memo.combatMovement, rules.vehicleAbilityMax(state, vehicle, AbilityType::CombatMovement))
                << "threat combat movement" << of;
            EXPECT_EQ(memo.boarding, rules.vehicleAbilitySum(state, vehicle, AbilityType::BoardingAttack))
                << "threat boarding" << of;
        }
    }
    if (index < battle.supplyUse.size() && keptFor(battle.supplyUse[index].of)) {
        EXPECT_EQ(battle.supplyUse[index].depends, rules.dependsOnSupply(state, vehicle)) << "supply use" << of;
    }
}

void checkKeptDamage(combat::Battle const& battle, KeptDamageCount& count, std::string const& where) {
    auto const holds = [&](ComponentDamage const& kept, std::uint32_t stamp, std::size_t index,
                           char const* what) {
        combat::Piece const& piece = battle.pieces[index];
        if (stamp != piece.damageStamp) return;
        ++count.held;
        if (std::any_of(kept.begin(), kept.end(), [](std::int32_t damage) { return damage != 0; })) ++count.damaged;
        EXPECT_EQ(kept, piece.vehicle.component_damage) << what << " of piece " << index << ", " << where;
    };
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        if (i < battle.targetMemos.size())
            holds(battle.targetMemos[i].damage, battle.targetMemos[i].damageStamp, i, "target memo");
        if (i < battle.workingStructures.size())
            holds(battle.workingStructures[i].damage, battle.workingStructures[i].damageStamp, i, "working structure");
        for (combat::Battle::StrategyTargets const& kept : battle.strategyTargets) {
            if (i >= kept.byPiece.size() || kept.byPiece[i].figures.kind == combat::PieceKind::Obstacle) continue;
            holds(kept.byPiece[i].damage, kept.byPiece[i].figures.damageStamp, i, "kept entry");
            // The entry's figures compared as one run answer as member by member.
            bool const plain = plainFiguresHold(kept.byPiece[i].figures, battle.pieces[i]);
            EXPECT_EQ(combat::figuresHold(kept.byPiece[i].figures, battle.pieces[i]), plain)
                << "kept figures of piece " << i << ", " << where;
            ++(plain ? count.figuresHeld : count.figuresMoved);
        }
        checkKeptVehicleFigures(battle, i, count, where);
        // A vehicle's mounts answer with the structure kept on them as the
        // design's entry does.
        combat::Piece const& piece = battle.pieces[i];
        if (piece.kind != combat::PieceKind::Vehicle) continue;
        for (auto const* list : {&piece.weapons, &piece.warheads})
            for (combat::WeaponMount const& mount : *list) {
                bool const works = mount.entryIndex >= 0 &&
                                   battle.rules->componentWorks(*battle.state, piece.vehicle,
                                                                static_cast<std::size_t>(mount.entryIndex));
                EXPECT_EQ(battle.usableMounts(static_cast<std::int32_t>(i), mount), works ? 1 : 0)
                    << "usable mounts of entry " << mount.entryIndex << " of piece " << i << ", " << where;
                ++(works ? count.mountsWorking : count.mountsDown);
            }
    }
}

TEST(KeptDamageTest, ListsKeptUnderAPiecesStampAreItsListAfterEverySideTurn) {
    constexpr std::uint8_t kAttackEvent = 1;
    constexpr std::uint8_t kHitEvent = 2;
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    KeptDamageCount count;
    std::size_t hits = 0;
    std::size_t rams = 0;
    std::size_t regrown = 0;
    std::size_t salvos = 0;
    for (std::uint64_t const seed : {11U, 12U, 13U}) {
        // The proving ground's cruisers (whose plating grows back), carriers
        // and fighters, with unshielded boarders under a boarding strategy
        // and unarmed frigates.
        GameState state = testing::provingGroundState(*rules, {{10, 8}, 2, 6});
        std::vector<std::int32_t> rammerDesigns;
        for (std::int32_t e = 0; e < 2; ++e) {
            EmpireId const owner{e};
            std::int32_t const boarder = testing::addProvingDesign(
                state, *rules, owner, "Cruiser", {{"Ceramite Plating II", 4}, {"Ion Drive II", 3}, {"Boarding Pod", 4}});
            state.designs.edit()[static_cast<std::size_t>(boarder)].strategy = 1;
            std::int32_t const rammer = testing::addProvingDesign(state, *rules, owner, "Frigate",
                                                                  {{"Ceramite Plating II", 3}, {"Ion Drive II", 2}});
            rammerDesigns.push_back(rammer);
            for (std::int32_t const design : {boarder, boarder, boarder, rammer, rammer, rammer}) {
                Vehicle vehicle;
                vehicle.owner = owner;
                vehicle.name = "Ship";
                vehicle.design = design;
                vehicle.supply = 5000;
                vehicle.location = testing::kProvingField;
                state.addVehicle(std::move(vehicle));
            }
        }
        TurnContext turn(*rules, state);
        Random random = Random::fromSeed(seed);
        combat::Battle battle(turn, testing::kProvingField, random);
        ASSERT_TRUE(battle.setUp());
        combat::CombatStrategy boarding;
        boarding.primaryMovement = combat::MovementStrategy::BoardEnemyShips;
        boarding.secondaryMovement = combat::MovementStrategy::PointBlank;
        if (battle.strategyCache.size() < 2) battle.strategyCache.resize(2);
        for (std::size_t e = 0; e < 2; ++e) battle.strategyCache[e] = {combat::CombatStrategy{}, boarding};
        // Every ship starts with its first plating gone, which grows back
        // over the rounds (written as every writer of the list does).
        for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
            combat::Piece& piece = battle.pieces[i];
            if (piece.kind != combat::PieceKind::Vehicle) continue;
            rules->destroyEntry(state.designs.at(static_cast<std::size_t>(piece.vehicle.design)), piece.vehicle, 0);
            battle.damageWritten(static_cast<std::int32_t>(i));
        }
        auto const liveOf = [&](auto&& wanted) {
            std::vector<std::int32_t> found;
            for (std::size_t i = 0; i < battle.pieces.size(); ++i)
                if (battle.isOnMap(static_cast<std::int32_t>(i)) && wanted(battle.pieces[i]))
                    found.push_back(static_cast<std::int32_t>(i));
            return found;
        };
        auto const isRammer = [&](combat::Piece const& piece) {
            return piece.kind == combat::PieceKind::Vehicle &&
                   std::find(rammerDesigns.begin(), rammerDesigns.end(), piece.vehicle.design) != rammerDesigns.end();
        };
        std::vector<ComponentDamage> before;
        for (int step = 0; step < 400 && battle.phase == combat::BattlePhase::Running; ++step) {
            before.clear();
            for (combat::Piece const& piece : battle.pieces) before.push_back(piece.vehicle.component_damage);
            battle.run(true);
            // Now and then a rammer rams the first enemy ship left, wherever it is.
            if (step % 6 == 5 && battle.phase == combat::BattlePhase::Running) {
                std::vector<std::int32_t> const rammers = liveOf(isRammer);
                if (!rammers.empty()) {
                    EmpireId const side = battle.pieces[static_cast<std::size_t>(rammers.front())].owner;
                    std::vector<std::int32_t> const enemies = liveOf([&](combat::Piece const& piece) {
                        return piece.kind == combat::PieceKind::Vehicle && piece.owner != side;
                    });
                    if (!enemies.empty()) battle.ram(rammers.front(), enemies.front());
                }
            }
            checkKeptDamage(battle, count, "seed " + std::to_string(seed) + " step " + std::to_string(step));
            if (::testing::Test::HasFailure()) return;
            // An entry destroyed before the turn and whole after it grew back.
            for (std::size_t i = 0; i < before.size(); ++i) {
                ComponentDamage const& now = battle.pieces[i].vehicle.component_damage;
                for (std::size_t k = 0; k < before[i].size() && k < now.size(); ++k)
                    if (before[i][k] != 0 && now[k] == 0) ++regrown;
            }
        }
        for (BattleRecord::Event const& event : battle.record.events) {
            auto const from = static_cast<std::size_t>(event.piece);
            if (from >= battle.pieces.size()) continue;
            combat::Piece const& piece = battle.pieces[from];
            if (event.kind == kHitEvent) ++(piece.kind == combat::PieceKind::Seeker ? salvos : hits);
            if (event.kind == kAttackEvent && piece.kind == combat::PieceKind::Vehicle &&
                std::find(rammerDesigns.begin(), rammerDesigns.end(), piece.vehicle.design) != rammerDesigns.end())
                ++rams;
        }
    }
    EXPECT_GT(count.held, 10'000U);
    EXPECT_GT(count.damaged, 1'000U);
    EXPECT_GT(count.figuresHeld, 10'000U);
    EXPECT_GT(count.mountsWorking, 0U) << count.mountsWorking;
    EXPECT_GT(count.mountsDown, 0U) << count.mountsDown;
    EXPECT_GT(count.figuresMoved, 1'000U);
    EXPECT_GT(count.vehicleFigures, 10'000U) << count.vehicleFigures;
    EXPECT_GT(count.vehicleFiguresOverAnotherList, 1'000U) << count.vehicleFiguresOverAnotherList;
    EXPECT_GT(hits, 100U);
    EXPECT_GT(salvos, 10U);
    EXPECT_GT(rams, 0U);
    EXPECT_GT(regrown, 0U);
}

// A launch joins the first salvo alive, in list order, of its owner, target,
// weapon and cell, found among the seekers kept by the piece they were
// launched at. After every side's turn of seeded battles, for the cell of
// every salvo alive and the cells beside it, the kept answer is the walk's:
// salvos that flew into one cell, that were taken out or that came since
// show here when the kept lists miss them or lose their order.
TEST(SalvoJoinTest, TheKeptSalvosGiveTheWalksSalvoAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t asked = 0;
    std::size_t joined = 0;
    std::size_t shared = 0;  // cells with an earlier salvo of the same kind
    for (std::uint64_t const seed : {5U, 6U, 99U}) {
        testing::ProvingBattle proving(*rules, {{20, seed % 2 == 1 ? 10 : 20}, 6, 10}, seed);
        combat::Battle& battle = proving.battle;
        ASSERT_TRUE(battle.setUp());
        for (int step = 0; step < 400 && battle.phase == combat::BattlePhase::Running; ++step) {
            battle.run(true);
            for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
                combat::Piece const seeker = battle.pieces[i];
                if (seeker.alive == 0 || seeker.kind != combat::PieceKind::Seeker) continue;
                for (auto const& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, -1}}) {
                    std::int32_t const component = seeker.seekerMount.entry.component;
                    std::int32_t const x = seeker.x + dx;
                    std::int32_t const y = seeker.y + dy;
                    std::int32_t const walked =
                        battle.joinableSalvoByWalk(seeker.owner, seeker.seekTarget, component, x, y);
                    ASSERT_EQ(battle.joinableSalvo(seeker.owner, seeker.seekTarget, component, x, y), walked)
                        << "seed " << seed << " step " << step << " salvo " << i;
                    ++asked;
                    if (walked >= 0) ++joined;
                    if (dx == 0 && dy == 0 && walked != static_cast<std::int32_t>(i)) ++shared;
                }
            }
        }
    }
    EXPECT_GT(asked, 1'000U);
    EXPECT_GT(joined, 300U);
    EXPECT_GT(shared, 0U);
}

// The seekers a kill takes out, found among those kept by the piece they
// were launched at, are the live list walk's, in its order: after every
// side's turn of seeded battles,
// every piece with a seeker alive aimed at it is taken both ways (and put
// back between and after).
TEST(SalvoJoinTest, TheKeptSalvosTakeOutTheWalksSeekersAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t asked = 0;
    std::size_t removed = 0;
    for (std::uint64_t const seed : {5U, 6U, 99U}) {
        testing::ProvingBattle proving(*rules, {{20, seed % 2 == 1 ? 10 : 20}, 6, 10}, seed);
        combat::Battle& battle = proving.battle;
        ASSERT_TRUE(battle.setUp());
        auto const aliveFlags = [&] {
            std::vector<std::uint8_t> flags;
            for (combat::Piece const& piece : battle.pieces) flags.push_back(piece.alive);
            return flags;
        };
        auto const putBack = [&](std::vector<std::uint8_t> const& flags, std::size_t events) {
            for (std::size_t i = 0; i < flags.size(); ++i) battle.pieces[i].alive = flags[i];
            battle.record.events.resize(events);
        };
        auto const eventsSince = [&](std::size_t events) {
            std::vector<std::pair<std::int32_t, std::int32_t>> since;
            for (std::size_t e = events; e < battle.record.events.size(); ++e)
                since.emplace_back(battle.record.events[e].kind, battle.record.events[e].piece);
            return since;
        };
        for (int step = 0; step < 400 && battle.phase == combat::BattlePhase::Running; ++step) {
            battle.run(true);
            std::vector<std::int32_t> targets;
            for (combat::Piece const& piece : battle.pieces)
                if (piece.alive != 0 && piece.kind == combat::PieceKind::Seeker && piece.seekTarget >= 0)
                    targets.push_back(piece.seekTarget);
            std::sort(targets.begin(), targets.end());
            targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
            for (std::int32_t const target : targets) {
                std::vector<std::uint8_t> const flags = aliveFlags();
                std::size_t const events = battle.record.events.size();
                battle.removeSeekersAimedAt(target);
                std::vector<std::uint8_t> const kept = aliveFlags();
                auto const keptEvents = eventsSince(events);
                putBack(flags, events);
                battle.removeSeekersAimedAtByWalk(target);
                ASSERT_EQ(kept, aliveFlags()) << "seed " << seed << " step " << step << " target " << target;
                ASSERT_EQ(keptEvents, eventsSince(events)) << "seed " << seed << " step " << step << " target " << target;
                removed += keptEvents.size();
                ++asked;
                putBack(flags, events);
            }
        }
    }
    EXPECT_GT(asked, 100U);
    EXPECT_GT(removed, asked);
}

// A kill brings up to date only the to-hit figures its experience can move;
// the others' writers keep them true. After every side's turn of seeded
// battles, half of whose ships are in fleets that learn quickly, every
// vehicle alive is credited with a kill both ways (and put back between and
// after): the figures of every piece, the crews, the fleets and the draws
// left match. A writer of a to-hit input that leaves the figures as they
// were, for a refresh of the whole side to set right, fails here.
TEST(KillExperienceTest, AKillMovesTheFiguresARefreshOfTheWholeSideDoesAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t asked = 0;
    std::size_t moved = 0;  // figures of another piece than the killer that changed
    for (std::uint64_t const seed : {7U, 8U, 99U}) {
        testing::ProvingBattle proving(*rules, {{12, seed % 2 == 1 ? 6 : 12}, 3, 6}, seed);
        Random& random = proving.random;
        combat::Battle& battle = proving.battle;
        ASSERT_TRUE(battle.setUp());
        for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
            combat::Piece& piece = battle.pieces[i];
            if (piece.kind != combat::PieceKind::Vehicle || i % 2 == 0) continue;
            piece.fleetId = FleetId{10 + 2 * piece.owner.value + (i % 4 == 1 ? 1 : 0)};  // two fleets a side
            battle.fleetExperience[piece.fleetId] = 5;
            battle.fleetExperienceTenths[piece.fleetId] = 9;
            battle.updateToHitModifiers(static_cast<std::int32_t>(i));  // as a writer of the fleet does
        }
        struct Kept {
            std::vector<combat::Piece> pieces;
            std::map<FleetId, std::int32_t> fleets;
            std::map<FleetId, std::int32_t> tenths;
            Random random;
        };
        auto const keep = [&] { return Kept{battle.pieces, battle.fleetExperience, battle.fleetExperienceTenths, random}; };
        auto const putBack = [&](Kept const& kept) {
            battle.pieces = kept.pieces;
            battle.fleetExperience = kept.fleets;
            battle.fleetExperienceTenths = kept.tenths;
            random = kept.random;
        };
        auto const figures = [&] {
            std::vector<std::int64_t> all;
            for (combat::Piece const& piece : battle.pieces)
                for (std::int64_t const value :
                     {std::int64_t{piece.toHitOffense}, std::int64_t{piece.toHitDefense}, std::int64_t{piece.alwaysHits},
                      std::int64_t{piece.vehicle.experience}, std::int64_t{piece.vehicle.experience_tenths}})
                    all.push_back(value);
            return all;
        };
        for (int step = 0; step < 400 && battle.phase == combat::BattlePhase::Running; ++step) {
            battle.run(true);
            for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
                if (!battle.isOnMap(static_cast<std::int32_t>(i)) || battle.pieces[i].kind != combat::PieceKind::Vehicle)
                    continue;
                auto const killer = static_cast<std::int32_t>(i);
                Kept const before = keep();
                std::vector<std::int64_t> const was = figures();
                battle.gainExperience(killer, i % 4 == 0 ? 1 : 10);
                std::vector<std::int64_t> const kept = figures();
                Kept const after = keep();
                putBack(before);
                battle.gainExperienceRefreshingSide(killer, i % 4 == 0 ? 1 : 10);
                ASSERT_EQ(kept, figures()) << "seed " << seed << " step " << step << " killer " << i;
                ASSERT_EQ(after.fleets, battle.fleetExperience) << "seed " << seed << " step " << step;
                ASSERT_EQ(after.tenths, battle.fleetExperienceTenths) << "seed " << seed << " step " << step;
                Random left = after.random;
                ASSERT_EQ(left.next(), random.next()) << "seed " << seed << " step " << step;
                for (std::size_t k = 0; k < was.size(); k += 5)
                    if (k / 5 != i && (was[k] != kept[k] || was[k + 1] != kept[k + 1])) ++moved;
                ++asked;
                putBack(before);
            }
        }
    }
    EXPECT_GT(asked, 1'000U);
    EXPECT_GT(moved, 100U);
}

// A mount's damage by range is read from the table the battle kept for its
// entry when the mount was built. After every side's turn of seeded battles
// with beams, salvos and fighters, every mount of every piece (and every
// salvo's warhead) answers at every range, and past the furthest one kept,
// as the rules work it out.
TEST(MountDamageTest, EveryMountsKeptDamageIsTheRulesDamageAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t kept = 0;
    std::size_t hurting = 0;  // ranges with damage
    for (std::uint64_t const seed : {3U, 4U}) {
        testing::ProvingBattle proving(*rules, {{10, seed % 2 == 1 ? 5 : 10}, 3, 8}, seed);
        combat::Battle& battle = proving.battle;
        ASSERT_TRUE(battle.setUp());
        auto const check = [&](combat::WeaponMount const& mount, std::size_t piece, int step) {
            if (mount.keptDamage < 0) return;
            ++kept;
            for (std::int32_t range = -1; range <= combat::kWeaponMountRange + 3; ++range) {
                std::int32_t const plain = rules->weaponDamageAtRange(mount.entry, range);
                ASSERT_EQ(combat::mountDamageAt(battle.mountDamages, *rules, mount, range), plain)
                    << "piece " << piece << " range " << range << " step " << step << " seed " << seed;
                if (plain > 0) ++hurting;
            }
        };
        for (int step = 0; step < 400 && battle.phase == combat::BattlePhase::Running; ++step) {
            battle.run(true);
            for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
                combat::Piece const& piece = battle.pieces[i];
                for (auto const* list : {&piece.weapons, &piece.warheads})
                    for (combat::WeaponMount const& mount : *list) check(mount, i, step);
                if (piece.kind == combat::PieceKind::Seeker) check(piece.seekerMount, i, step);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    EXPECT_GT(kept, 10'000U);
    EXPECT_GT(hurting, 100'000U);
}

// A vehicle's shield maximum and kind are kept with what they were worked
// out from. After every side's turn of seeded battles (hits that knock out
// generators, plating that grows back, a disruption that comes and goes),
// every vehicle's shields brought up to date from what was kept are those
// the rules give afresh (and put back between and after).
TEST(ShieldMemoTest, KeptShieldsAreTheRulesShieldsAfterEverySideTurn) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    std::size_t asked = 0;
    std::size_t shielded = 0;
    std::size_t knocked = 0;
    std::size_t lowered = 0;  // kept maxima that fell since the piece's last ask
    for (std::uint64_t const seed : {21U, 22U, 23U}) {
        testing::ProvingBattle proving(*rules, {{10, seed % 2 == 1 ? 6 : 10}, 2, 6}, seed);
        GameState& state = proving.state;
        combat::Battle& battle = proving.battle;
        ASSERT_TRUE(battle.setUp());
        for (int step = 0; step < 400 && battle.phase == combat::BattlePhase::Running; ++step) {
            battle.run(true);
            battle.shieldDisruption = step % 7 == 3 ? 5 : 0;
            // Now and then an entry of a ship is knocked out past its armor
            // (written as every writer of the list does), a generator among
            // them at times.
            if (step % 3 == 1) {
                for (std::size_t i = static_cast<std::size_t>(step) % 5; i < battle.pieces.size(); i += 5) {
                    combat::Piece& piece = battle.pieces[i];
                    if (!battle.isOnMap(static_cast<std::int32_t>(i)) || piece.kind != combat::PieceKind::Vehicle) continue;
                    Design const& design = state.designs.at(static_cast<std::size_t>(piece.vehicle.design));
                    std::size_t const entry = static_cast<std::size_t>(step / 3) % design.entries.size();
                    rules->destroyEntry(design, piece.vehicle, entry);
                    battle.damageWritten(static_cast<std::int32_t>(i));
                    ++knocked;
                }
            }
            for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
                combat::Piece& piece = battle.pieces[i];
                if (!battle.isOnMap(static_cast<std::int32_t>(i)) || piece.kind != combat::PieceKind::Vehicle) continue;
                auto const index = static_cast<std::int32_t>(i);
                auto const shields = [&] { return std::tuple{piece.shields, piece.shieldsMax, piece.shieldKind}; };
                auto const before = shields();
                battle.refreshVehicleShields(index);
                auto const kept = shields();
                std::tie(piece.shields, piece.shieldsMax, piece.shieldKind) = before;
                battle.refreshVehicleShieldsAfresh(index);
                ASSERT_EQ(kept, shields()) << "seed " << seed << " step " << step << " piece " << i;
                std::tie(piece.shields, piece.shieldsMax, piece.shieldKind) = before;
                ++asked;
                if (std::get<1>(kept) > 0) ++shielded;
                if (std::get<1>(kept) < std::get<1>(before)) ++lowered;
            }
            battle.shieldDisruption = 0;
        }
    }
    EXPECT_GT(asked, 1'000U);
    EXPECT_GT(shielded, asked / 4);
    EXPECT_GT(knocked, 100U);
    EXPECT_GT(lowered, 10U);
}

}  // namespace
}  // namespace vastrel::game::battletest
