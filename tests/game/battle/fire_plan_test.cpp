// The fire plan and firing: mounts in firing order, fire concentrated
// until a target is planned dead, push mounts, fighter groups, the firing
// loop's tests, the chance to hit, which damage types act on what, and
// when planned damage is enough.

#include "field_fixture.h"

#include "game/numbers/saturating.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::DamageType;
using combat::MountRef;
using combat::PieceKind;

using FirePlanTest = FieldTest;

// Mounts that hold their fire keep their -1, so positions match plan.mounts and one comparison
// covers both who fires and at whom.
std::vector<std::int32_t> targetsOf(combat::FirePlan const& plan) {
    std::vector<std::int32_t> targets;
    for (MountRef const& ref : plan.mounts) targets.push_back(ref.target);
    return targets;
}

TEST_F(FirePlanTest, MountsInFiringOrder) {
    // Warheads come after the weapons in the lists but fire by entry order.
    std::int32_t const ship = this->ship(kUs, {kBlast, kAimedGun, kScreen}, 10, 10);
    // Before any plan the mounts carry target -1. The fields of a MountRef run list, weapon within
    // that list, counter of that weapon, target.
    std::vector<MountRef> const mounts = battle().mountsOf(ship);
    // The warhead is entry 0 and the two weapons entries 1 and 2, while the weapon index starts at
    // 0 again in each list.
    EXPECT_EQ(mounts, (std::vector<MountRef>{{combat::kWarheadList, 0, 0, -1},
                                             {combat::kWeaponList, 0, 0, -1},
                                             {combat::kWeaponList, 1, 0, -1}}));

    // A group's mounts by stack, then entry, then counter.
    std::int32_t const twin = addDesign(kSatellite, {kPlate, kAimedGun});
    std::int32_t const single = addDesign(kSatellite, {kAimedGun});
    combat::Piece ring = groupPiece(kSatellite, {kAimedGun}, 3);
    // The stacks are replaced before put, because put builds the mounts from them. Stack 0 is one
    // satellite with one gun and stack 1 two satellites of the plate and gun design, so weapon 1
    // has the counters 0 and 1 and the plate adds no mount.
    ring.stacks = {UnitStack{single, 1}, UnitStack{twin, 2}};
    std::int32_t const group = put(std::move(ring), 20, 20);
    std::vector<MountRef> const groupMounts = battle().mountsOf(group);
    EXPECT_EQ(groupMounts, (std::vector<MountRef>{{combat::kWeaponList, 0, 0, -1},
                                                  {combat::kWeaponList, 1, 0, -1},
                                                  {combat::kWeaponList, 1, 1, -1}}));
}

// Each gun plans 40, and a mount asks about the load already planned before it adds its own. The
// mount that would come after enough damage is the one that holds, not the one that brings the
// load there.
TEST_F(FirePlanTest, FireConcentratesUntilATargetIsPlannedDead) {
    struct Case {
        std::string name;
        std::int32_t targetsPerRound;
        std::vector<std::int32_t> firstParts;
        std::vector<int> expected;  // per mount: 0 the first candidate, 1 the second, -1 none
    };
    std::vector<std::int32_t> const small = {kPlate, kPlate, kPlate, kPlate, kGun};  // 50
    // Five plates more than the small ship: the third gun finds 80 planned, which is still below
    // one and a half times the structure.
    std::vector<std::int32_t> const large = {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kGun};
    std::vector<Case> const cases = {
        // 40 + 40 planned against 50 structure: 160 >= 150, the third holds.
        {"one target a round: the third mount holds its fire", 1, small, {0, 0, -1}},
        {"two targets a round: the third goes to the second", 2, small, {0, 0, 1}},
        {"a larger target takes all three", 1, large, {0, 0, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new battle, so no ship or load of the case before can turn up
        // among the candidates.
        battleHeld.reset();
        std::int32_t const attacker = ship(kUs, {kAimedGun, kAimedGun, kAimedGun}, 10, 10);
        std::int32_t const first = ship(kThem, c.firstParts, 11, 10);
        std::int32_t const second = ship(kThem, {kPlate, kGun}, 12, 11);
        // Limits the plan to that many candidates from the front of the list. The others stay
        // listed as candidates but get no mounts.
        battle().pieces[static_cast<std::size_t>(attacker)].targetsPerRound = c.targetsPerRound;
        combat::FirePlan const plan = battle().planFire(attacker, true, false);
        // Asserted before the rest, because the 0 and 1 in the expected lists stand for these two
        // ships in this order.
        ASSERT_EQ(plan.candidates.all(), (std::vector<std::int32_t>{first, second}));
        EXPECT_EQ(plan.primaryTarget, first);
        std::vector<std::int32_t> expected;
        for (int const which : c.expected) expected.push_back(which < 0 ? -1 : which == 0 ? first : second);
        EXPECT_EQ(targetsOf(plan), expected);
        // Load planned on the first ship, 40 for each gun aimed at it: 80 in the first two cases
        // and 120 for the larger target. None of the guns is a seeking weapon, so the second
        // number stays 0.
        std::int64_t const planned = 40 * std::count(c.expected.begin(), c.expected.end(), 0);
        EXPECT_EQ(battle().targetLoad[static_cast<std::size_t>(first)].first, planned);
        EXPECT_EQ(battle().targetLoad[static_cast<std::size_t>(first)].second, 0);
    }
}

// Plans of seeded fields where launchers and guns of every side plan one
// after another, with the loads kept or not, while ships come and go: after
// every plan a piece's seeking load is what that plan's seeking mounts aim
// at it, and 0 for every piece the plan did not aim them at.
TEST_F(FirePlanTest, SeekingLoadsAreTheLastPlansAlone) {
    std::vector<std::vector<std::int32_t>> const designs = {
        {kLauncher, kLauncher, kPlate}, {kLauncher, kAimedGun}, {kAimedGun, kPlate}, {kPlate, kPlate}};
    EmpireId const owners[] = {kUs, kThem, kOthers};
    std::size_t loaded = 0;
    for (std::uint64_t const seed : {9U, 404U}) {
        battleHeld.reset();
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> placed;
        // Fifteen ships in five columns four apart and three rows three apart, each moved down by
        // 0 or 1. Ship 7 stands at x 12 and y 11 or 12. Owners take turns, so ships next to each
        // other in a row are hostile.
        for (std::int32_t i = 0; i < 15; ++i)
            placed.push_back(ship(owners[i % 3], designs[dice.below(designs.size())], 4 + 4 * (i % 5),
                                  8 + 3 * (i / 5) + static_cast<std::int32_t>(dice.below(2))));
        for (int step = 0; step < 80; ++step) {
            if (step % 10 == 9) {
                // The list keeps the indices of destroyed ships, so a later draw can name one that
                // is gone. Each newcomer gets a row of its own, from 20 at step 9 to 27 at step
                // 79, and so shares no cell with another ship.
                battle().destroyPiece(placed[dice.below(placed.size())], -1);
                placed.push_back(ship(owners[dice.below(3)], designs[dice.below(designs.size())],
                                      30 + static_cast<std::int32_t>(dice.below(20)), 20 + step / 10));
            }
            std::int32_t const attacker = placed[dice.below(placed.size())];
            // A destroyed ship stays in placed and may be drawn as attacker, and such a step plans
            // nothing.
            if (battle().pieces[static_cast<std::size_t>(attacker)].alive == 0) continue;
            combat::FirePlan const plan = battle().planFire(attacker, dice.below(2) == 0, dice.below(2) == 0);
            // Taken afresh in each step, since adding a ship can move the pieces in memory and
            // leave an older reference dangling.
            combat::Piece const& shooter = battle().pieces[static_cast<std::size_t>(attacker)];
            // One number for each piece on the field, not just for the candidates, so a load left
            // over from the previous attacker's plan shows up as a difference from 0.
            std::vector<std::int64_t> expected(battle().pieces.size(), 0);
            for (MountRef const& ref : plan.mounts) {
                if (ref.target < 0) continue;
                auto const& list = ref.list == combat::kWarheadList ? shooter.warheads : shooter.weapons;
                combat::WeaponMount const& weapon = list[static_cast<std::size_t>(ref.weapon)];
                // Guns add to the first load alone. The expected second load counts mounts whose
                // component is a seeking weapon, and a mount without a component cannot be one.
                if (weapon.component == nullptr || weapon.component->weapon.type != WeaponType::Seeking) continue;
                // Summed, since two launchers of one ship may aim at the same piece. The damage is
                // that at the present gap, as in the plan.
                expected[static_cast<std::size_t>(ref.target)] +=
                    rules.weaponDamageAtRange(weapon.entry, battle().gapDistance(attacker, ref.target));
            }
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(battle().targetLoad[i].second, expected[i]) << seed << " step " << step << " piece " << i;
                if (expected[i] != 0) ++loaded;
            }
        }
    }
    // Keeps the test from passing on zeros alone: more than 40 loads other than 0 must have been
    // compared over both seeds.
    EXPECT_GT(loaded, 40U);
}

// Ships of seeded damage and reload counters, their weapons among armor:
// every plan aims exactly the mounts that are ready at a target too large
// to be planned dead, whether the plan is of the weapons in range or of all.
TEST_F(FirePlanTest, APlanAimsExactlyTheReadyMounts) {
    // The last of the four guns finds at most 120 planned, too little to plan this target dead. A
    // mount without a target is therefore one that was not ready, never one held back as overkill.
    std::vector<std::int32_t> hulk(20, kPlate);
    hulk.push_back(kGun);
    std::size_t aimed = 0;
    std::size_t held = 0;
    for (std::uint64_t const seed : {3U, 17U, 404U}) {
        battleHeld.reset();
        Random dice = Random::fromSeed(seed);
        std::int32_t const attacker = ship(kUs, {kAimedGun, kPlate, kAimedGun, kAimedGun, kPlate, kAimedGun}, 10, 10);
        std::int32_t const target = ship(kThem, hulk, 11, 10);
        for (int step = 0; step < 40; ++step) {
            combat::Piece& piece = battle().pieces[static_cast<std::size_t>(attacker)];
            Design const& design = state.designs.at(static_cast<std::size_t>(piece.vehicle.design));
            // One step in three mends the whole ship by emptying the list. Otherwise one entry is
            // written and the damage of earlier steps stays, so several entries can be damaged at
            // once.
            if (dice.below(3) == 0) {
                piece.vehicle.component_damage.clear();
            } else {
                // The list may be empty after a mend and has to reach the design's length before
                // it is indexed. Growing it fills in zeros and leaves the present figures alone.
                piece.vehicle.component_damage.resize(design.entries.size(), 0);
                std::size_t const entry = dice.below(design.entries.size());
                std::int32_t const structure = rules.entryStructure(design.entries[entry]);
                // Undamaged, one point short of the entry's structure, exactly at it and far past
                // it, so both sides of the limit are drawn. The max keeps an entry of structure 0
                // from getting -1.
                std::int32_t const picks[] = {0, std::max(structure - 1, 0), structure, 1'000};
                piece.vehicle.component_damage[entry] = picks[dice.below(4)];
            }
            // The damage was written directly into the vehicle, so the battle has to be told, or
            // figures kept for this piece could still answer for the old damage.
            battle().damageWritten(attacker);
            // Each counter is 1 with one chance in three and otherwise 0, which is the value of a
            // weapon that may fire.
            for (combat::WeaponMount& weapon : piece.weapons)
                for (std::int32_t& turns : weapon.reload) turns = static_cast<std::int32_t>(dice.below(3)) == 0 ? 1 : 0;
            // Neither plan keeps loads, so the damage planned in the first does not count against
            // the target in the second.
            for (bool const inRange : {false, true}) {
                combat::FirePlan const plan = battle().planFire(attacker, inRange, false);
                // With nothing ready, a plan of the weapons in range reaches
                // no further than the squares it overlaps.
                if (!inRange) {
                    ASSERT_EQ(plan.candidates.all(), std::vector<std::int32_t>{target});
                }
                for (MountRef const& ref : plan.mounts) {
                    // Tests both directions: a ready mount must have a target and one that is not
                    // ready must have none.
                    EXPECT_EQ(ref.target >= 0, battle().mountReady(attacker, ref))
                        << seed << " step " << step << " weapon " << ref.weapon << (inRange ? " in range" : "");
                    (ref.target >= 0 ? aimed : held) += 1;
                }
            }
        }
    }
    // Four guns, two plans a step, 40 steps and three seeds give 960 mounts in all. Both outcomes
    // need a fair share of them, or the comparison would show little.
    EXPECT_GT(aimed, 200U);
    EXPECT_GT(held, 200U);
}

// A fire plan made the plain way: every mount listed and sorted, each
// asked whether it is ready, and every candidate's overkill asked again
// for every mount on every pass.
combat::FirePlan plainPlan(combat::Battle& battle, std::int32_t attacker, bool inRangeOnly, bool keepLoads) {
    // Writes targetLoad and seekingLoaded of the battle just as planFire does. A caller comparing
    // the two has to put both back between the calls.
    combat::Piece const& shooter = battle.pieces[static_cast<std::size_t>(attacker)];
    // A weapon index means something only together with its list, so each lookup goes through the
    // list named in the reference.
    auto const weaponOf = [&](MountRef const& ref) -> combat::WeaponMount const& {
        auto const& list = ref.list == combat::kWarheadList ? shooter.warheads : shooter.weapons;
        return list[static_cast<std::size_t>(ref.weapon)];
    };
    combat::FirePlan plan;
    for (std::uint8_t const which : {combat::kWeaponList, combat::kWarheadList}) {
        auto const& list = which == combat::kWarheadList ? shooter.warheads : shooter.weapons;
        for (std::size_t w = 0; w < list.size(); ++w)
            for (std::size_t m = 0; m < list[w].reload.size(); ++m)
                plan.mounts.push_back(MountRef{which, w, static_cast<std::int32_t>(m), -1});
    }
    // Weapons were appended before warheads, so the sort is what lets a warhead of entry 0 fire
    // before a gun of entry 1. The stack counts first, then the entry, then the counter.
    std::stable_sort(plan.mounts.begin(), plan.mounts.end(), [&](MountRef const& x, MountRef const& y) {
        combat::WeaponMount const& a = weaponOf(x);
        combat::WeaponMount const& b = weaponOf(y);
        return std::tie(a.stackIndex, a.entryIndex, x.mount) < std::tie(b.stackIndex, b.entryIndex, y.mount);
    });
    battle.targetLoad.resize(battle.pieces.size(), {0, 0});
    // The seeking loads of the last plan go before the candidates are known, so they are cleared
    // even for pieces this attacker cannot reach and when the plan ends early for want of
    // candidates.
    for (std::int32_t const loaded : battle.seekingLoaded) battle.targetLoad[static_cast<std::size_t>(loaded)].second = 0;
    battle.seekingLoaded.clear();
    // Filled after the sort, so that ready[m] belongs to plan.mounts[m]. Aiming changes no counter
    // or damage, and the answers hold for the whole plan.
    std::vector<bool> ready;
    for (MountRef const& ref : plan.mounts) ready.push_back(battle.mountReady(attacker, ref));
    // A gap of -1 sets no limit. For weapons in range the limit starts at 0 and grows to the
    // longest range among the ready mounts, so a weapon that is reloading does not widen the
    // search.
    std::int32_t maxGap = -1;
    if (inRangeOnly) {
        maxGap = 0;
        for (std::size_t m = 0; m < plan.mounts.size(); ++m)
            if (ready[m]) maxGap = std::max(maxGap, weaponOf(plan.mounts[m]).range);
    }
    plan.candidates = battle.orderedTargets(attacker, battle.strategyInForce(attacker), maxGap, 0);
    // The mounts are still listed here, each with target -1, and the first loads remain as they
    // were.
    if (plan.candidates.empty()) return plan;
    // Ordinary loads start at 0 unless the caller keeps them. Pieces that are not candidates of
    // this attacker keep theirs in either case.
    for (std::int32_t const candidate : plan.candidates.all()) {
        auto& load = battle.targetLoad[static_cast<std::size_t>(candidate)];
        load.second = 0;
        if (!keepLoads) load.first = 0;
    }
    // The front candidate is the primary target even if no mount can be aimed at it.
    plan.primaryTarget = plan.candidates.front();
    // The weapon must be able to target this kind of piece and its damage must act on it. Range
    // counts only in a plan of the weapons in range, so the other plan may aim at something still
    // out of reach.
    auto const fits = [&](combat::WeaponMount const& weapon, std::int32_t candidate) {
        return (battle.targetBit(candidate) & weapon.targetMask) != 0 &&
               battle.damageTypeActsOn(weapon.damageType, candidate, attacker) &&
               (!inRangeOnly || battle.gapDistance(attacker, candidate) <= weapon.range);
    };
    // The first ready mount in firing order that fits any candidate chooses for the group. If it
    // fits none, the next ready mount is asked. All mounts then get that target, even those
    // reloading or unsuited to it, and the return comes before any load is added.
    if (shooter.kind == PieceKind::UnitGroup && shooter.vehicleType == VehicleType::Fighter) {
        std::int32_t chosen = -1;
        for (std::size_t m = 0; m < plan.mounts.size() && chosen < 0; ++m) {
            if (!ready[m]) continue;
            for (std::size_t c = 0; c < plan.candidates.size() && chosen < 0; ++c)
                if (fits(weaponOf(plan.mounts[m]), plan.candidates[c])) chosen = plan.candidates[c];
        }
        for (MountRef& ref : plan.mounts) ref.target = chosen;
        return plan;
    }
    // At least one target and no more than there are candidates: a figure of 0 counts as 1, and 4
    // with two candidates gives 2.
    std::size_t const engage =
        std::min(static_cast<std::size_t>(std::max(shooter.targetsPerRound, 1)), plan.candidates.size());
    // Two passes for one or two engaged targets, otherwise as many passes as targets. More than
    // one is needed because a push mount ends its candidate's turn early, leaving later mounts
    // open for the next pass.
    for (std::size_t pass = 0; pass < (engage >= 3 ? engage : 2); ++pass) {
        // Candidates are the outer loop and mounts the inner one, so the first candidate collects
        // mounts until its load is enough before the second is offered any. Swapping the loops
        // would spread the fire.
        for (std::size_t c = 0; c < engage; ++c) {
            std::int32_t const candidate = plan.candidates[c];
            auto& load = battle.targetLoad[static_cast<std::size_t>(candidate)];
            for (std::size_t m = 0; m < plan.mounts.size(); ++m) {
                MountRef& ref = plan.mounts[m];
                combat::WeaponMount const& weapon = weaponOf(ref);
                if (ref.target >= 0 || !ready[m] || !fits(weapon, candidate)) continue;
                bool const seeking = weapon.component != nullptr && weapon.component->weapon.type == WeaponType::Seeking;
                // A seeking mount looks at the seeking load alone, while others look at the whole
                // load, which includes the seekers. With 80 planned by guns against 50 structure,
                // another gun holds but a launcher still aims.
                if (battle.isOverkilled(candidate, seeking ? load.second : load.first)) continue;
                ref.target = candidate;
                std::int64_t const damage =
                    battle.rules->weaponDamageAtRange(weapon.entry, battle.gapDistance(attacker, candidate));
                // Saturating, so that a very large load stays at the limit of the type instead of
                // overflowing.
                load.first = saturatingAdd(load.first, damage);
                if (seeking) {
                    load.second = saturatingAdd(load.second, damage);
                    // A candidate is added once for each launcher aimed at it. Repeats do no harm
                    // when the loads are cleared, but the test compares this list too, so planFire
                    // must add in the same order and number.
                    battle.seekingLoaded.push_back(candidate);
                }
                // Leaves the mounts for this candidate in this pass, after the load was added. The
                // next candidate still gets its turn.
                if (weapon.damageType == DamageType::PushesTarget || weapon.damageType == DamageType::PullsTarget ||
                    weapon.damageType == DamageType::RandomTargetMovement)
                    break;
            }
        }
    }
    return plan;
}

// Seeded fields of ships, big ships, bases and satellite rings of every
// side, their entries knocked out, their counters reloading (a ship's weapon
// given more than its one now and then), their shields and targets a round
// drawn, planning one after another with the loads kept or not: each plan,
// with the readiness of a weapon's mounts asked once for all of them, a
// candidate's overkill limit, gap, kind and the damage types acting on it
// once a plan, and each pass walking only the mounts still open, is the
// plain plan, and leaves the loads as the plain plan does.
TEST_F(FirePlanTest, APlanIsThePlainPlan) {
    // The design of plates alone has no mounts, so plans with an empty mount list are compared as
    // well.
    std::vector<std::vector<std::int32_t>> const designs = {
        {kLauncher, kLauncher, kPlate, kGun},  {kAimedGun, kAimedGun, kAimedGun, kPlate},
        {kBlast, kAimedGun, kScreen, kPusher}, {kPusher, kGun, kPlate, kPlate, kPlate},
        {kPlate, kPlate, kPlate},              {kGun, kLauncher, kBlast, kAimedGun, kPlate}};
    EmpireId const owners[] = {kUs, kThem, kOthers};
    std::size_t aimed = 0;
    std::size_t plans = 0;
    for (std::uint64_t const seed : {5U, 126U, 2024U}) {
        battleHeld.reset();
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> placed;
        for (std::int32_t i = 0; i < 18; ++i) {
            std::int32_t const x = 4 + 3 * (i % 6) + static_cast<std::int32_t>(dice.below(2));
            std::int32_t const y = 8 + 3 * (i / 6);
            // Pieces 6 and 13 are satellite rings. Of the rest, 4, 9 and 14 are bases, 1, 5 and 17
            // big ships, and the other ten ordinary ships.
            if (i % 7 == 6) {
                std::int32_t const twin = addDesign(kSatellite, {kPlate, kAimedGun});
                std::int32_t const single = addDesign(kSatellite, {kLauncher});
                combat::Piece ring = groupPiece(kSatellite, {kAimedGun}, 3, owners[i % 3]);
                // Two counters for the guns and one for the launcher, in different stacks, so the
                // sort by stack decides their order.
                ring.stacks = {UnitStack{twin, 2}, UnitStack{single, 1}};
                placed.push_back(put(std::move(ring), x, y));
                continue;
            }
            // Big ships are pushed by none of the others: a plan asks the
            // pushers and the guns of one candidate and hears both answers.
            std::int32_t const hull = i % 5 == 4 ? kBase : i % 4 == 1 ? kBigShip : kShip;
            placed.push_back(ship(owners[i % 3], designs[dice.below(designs.size())], x, y, hull));
        }
        for (int step = 0; step < 150; ++step) {
            std::int32_t const attacker = placed[dice.below(placed.size())];
            combat::Piece& piece = battle().pieces[static_cast<std::size_t>(attacker)];
            // Entry damage is kept in the vehicle's own list, which a ring of stacked units does
            // not use, so rings are left out.
            if (piece.kind == PieceKind::Vehicle && dice.below(3) == 0) {
                toggleEntryDamage(state, piece.vehicle, dice);
                battle().damageWritten(attacker);
            }
            // A ship's weapon has one counter; one with more still fires
            // only its first.
            if (piece.kind == PieceKind::Vehicle && dice.below(4) == 0) {
                auto& list = dice.below(2) == 0 ? piece.weapons : piece.warheads;
                // An unarmed ship or one without warheads has an empty list to draw from. The new
                // size of one to three can also cut back a list that an earlier step made longer.
                if (!list.empty()) list[dice.below(list.size())].reload.resize(1 + dice.below(3), 0);
            }
            // The weapons' counters are drawn anew, after the resize so that the added ones are
            // covered. The warheads' counters keep their values.
            for (combat::WeaponMount& weapon : piece.weapons)
                for (std::int32_t& turns : weapon.reload) turns = dice.below(3) == 0 ? 1 : 0;
            // From 0 to 4: 0 tests the lower limit of one target, and 3 and 4 give more than two
            // passes when there are enough candidates.
            piece.targetsPerRound = static_cast<std::int32_t>(dice.below(5));
            // The drawn piece may be on any side, or be the attacker itself. Shields of 0, 20, 40
            // or 60 move the load that is enough for a ship: 60 raise it by 90.
            combat::Piece& other = battle().pieces[static_cast<std::size_t>(placed[dice.below(placed.size())])];
            other.shields = static_cast<std::int32_t>(dice.below(4)) * 20;
            bool const inRange = dice.below(2) == 0;
            bool const keep = dice.below(2) == 0;

            // Both planners change the loads, so the state before is copied and put back after the
            // first plan. Without that the plain plan would start from the loads of the plan it is
            // compared with.
            auto const loadsBefore = battle().targetLoad;
            auto const seekingBefore = battle().seekingLoaded;
            combat::FirePlan const plan = battle().planFire(attacker, inRange, keep);
            auto const loads = battle().targetLoad;
            auto const seeking = battle().seekingLoaded;
            battle().targetLoad = loadsBefore;
            battle().seekingLoaded = seekingBefore;
            combat::FirePlan const plain = plainPlan(battle(), attacker, inRange, keep);
            ASSERT_EQ(plan.mounts, plain.mounts) << seed << " step " << step;
            ASSERT_EQ(plan.primaryTarget, plain.primaryTarget) << seed << " step " << step;
            ASSERT_EQ(plan.candidates.all(), plain.candidates.all()) << seed << " step " << step;
            ASSERT_EQ(loads, battle().targetLoad) << seed << " step " << step;
            ASSERT_EQ(seeking, battle().seekingLoaded) << seed << " step " << step;
            // The plan lists every mount of the piece, including those left without a target.
            ASSERT_EQ(battle().mountsOf(attacker).size(), plan.mounts.size());
            for (MountRef const& ref : plan.mounts) aimed += ref.target >= 0 ? 1 : 0;
            ++plans;
        }
    }
    // Three seeds of 150 steps, so no step was skipped.
    EXPECT_EQ(plans, 450U);
    EXPECT_GT(aimed, 300U);
}

TEST_F(FirePlanTest, OnePushPerCandidateAndPass) {
    // With a single candidate one target is engaged, whatever the ship's targets a round, which
    // means two passes. Each pass stops after the pusher it aims, so the third pusher stays
    // without a target.
    std::int32_t const attacker = ship(kUs, {kPusher, kPusher, kPusher}, 10, 10);
    std::int32_t const target = ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kGun}, 11, 10);
    combat::FirePlan const plan = battle().planFire(attacker, true, false);
    EXPECT_EQ(targetsOf(plan), (std::vector<std::int32_t>{target, target, -1}));
}

TEST_F(FirePlanTest, AFighterGroupFiresEveryMountAtOneTarget) {
    std::int32_t const wing = put(groupPiece(kFighter, {kAimedGun, kScreen, kLauncher}, 4), 10, 10);
    std::int32_t const target = ship(kThem, {kPlate, kGun}, 12, 10);
    // A second enemy one square further on, which the group could also aim at, shows that its fire
    // is not divided.
    ship(kThem, {kPlate, kGun}, 13, 10);
    combat::FirePlan const plan = battle().planFire(wing, true, false);
    // The wing's weapons have one mount for each entry, unlike the satellite stack of two, where
    // the gun has a counter for each unit.
    ASSERT_EQ(plan.mounts.size(), 3u);
    EXPECT_EQ(targetsOf(plan), (std::vector<std::int32_t>(3, target)));
    // Fire of a fighter group is not entered in the loads, so it does not make other attackers
    // hold back.
    EXPECT_EQ(battle().targetLoad[static_cast<std::size_t>(target)], (std::pair<std::int64_t, std::int64_t>{0, 0}));
}

TEST_F(FirePlanTest, LoadsAreKeptOnlyWhenAsked) {
    std::int32_t const attacker = ship(kUs, {kAimedGun}, 10, 10);
    std::int32_t const target = ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kGun}, 11, 10);
    // Written by hand as if others had planned 100 here. That is too little to plan the target
    // dead, so the gun still aims and brings it to 140. The seeking 7 goes although the loads are
    // kept.
    battle().targetLoad[static_cast<std::size_t>(target)] = {100, 7};
    combat::FirePlan const kept = battle().planFire(attacker, false, true);
    EXPECT_EQ(targetsOf(kept), std::vector<std::int32_t>{target});
    EXPECT_EQ(battle().targetLoad[static_cast<std::size_t>(target)], (std::pair<std::int64_t, std::int64_t>{140, 0}));
    // The same plan without keeping forgets the 140 and leaves the 40 of its own gun.
    battle().planFire(attacker, false, false);
    EXPECT_EQ(battle().targetLoad[static_cast<std::size_t>(target)], (std::pair<std::int64_t, std::int64_t>{40, 0}));
}

TEST_F(FirePlanTest, NoTargetsInRange) {
    std::int32_t const attacker = ship(kUs, {kAimedGun}, 10, 10);
    // A gap of 30, beyond the gun's range of 20. The plan in range then has no candidates but
    // still lists the mount, and the plan without a limit finds the ship.
    std::int32_t const far = ship(kThem, {kPlate, kGun}, 40, 10);
    combat::FirePlan const inRange = battle().planFire(attacker, true, false);
    EXPECT_EQ(inRange.primaryTarget, -1);
    EXPECT_EQ(targetsOf(inRange), std::vector<std::int32_t>{-1});
    combat::FirePlan const anywhere = battle().planFire(attacker, false, false);
    EXPECT_EQ(anywhere.primaryTarget, far);
}

TEST_F(FirePlanTest, PointDefenseFiresWithAFullEngagedList) {
    // The local variable hides the fixture's method of the same name, hence this-> for the calls
    // that follow.
    std::int32_t const ship = this->ship(kUs, {kAimedGun, kScreen}, 10, 10);
    std::int32_t const engagedBefore = this->ship(kThem, {kPlate, kGun}, 40, 40);
    std::int32_t const target = this->ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kGun}, 11, 10);
    combat::Piece& shooter = battle().pieces[static_cast<std::size_t>(ship)];
    // One target already engaged uses up what this ship may engage in the round, and that target
    // is far out of reach.
    shooter.engaged = {engagedBefore};
    battle().fireWeapons(ship);
    EXPECT_EQ(shooter.weapons[0].reload, std::vector<std::int32_t>{0});  // the gun may engage no one new
    EXPECT_EQ(shooter.weapons[1].reload, std::vector<std::int32_t>{1});  // point defense fired
    // The target of point defense is not added to the engaged list, so such fire uses up none of
    // the ship's targets.
    EXPECT_EQ(shooter.engaged, std::vector<std::int32_t>{engagedBefore});

    // With the list empty the gun may engage again. Point defense fired in the first call and has
    // to be made ready by hand, while the gun's counter is still 0.
    shooter.engaged.clear();
    shooter.weapons[1].reload = {0};
    battle().fireWeapons(ship);
    EXPECT_EQ(shooter.weapons[0].reload, std::vector<std::int32_t>{1});
    EXPECT_EQ(shooter.engaged, std::vector<std::int32_t>{target});
    EXPECT_EQ(shooter.hasAttacked, 1);
}

TEST_F(FirePlanTest, PlanetsFireWithoutSuppliesShipsDoNot) {
    std::int32_t const guns = addDesign(kPlatform, {kAimedGun});
    combat::Piece fortress = planetPiece({}, 100, kUs);
    // The platforms have to be in the cargo before put, which builds the planet's weapons. Two
    // platforms of one design become one weapon with two counters, and both read 1 after firing.
    fortress.vehicle.cargo.units = {UnitStack{guns, 2}};
    std::int32_t const planet = put(std::move(fortress), 10, 10);
    combat::Piece dry = vehiclePiece(kShip, {kAimedGun}, kUs);
    dry.vehicle.supply = 0;
    std::int32_t const dryShip = put(std::move(dry), 10, 20);
    // One enemy near each shooter, the second a single square from the ship, so lack of supplies
    // is what keeps that ship silent and not distance.
    ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kGun}, 14, 12);
    ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kGun}, 11, 21);

    battle().fireWeapons(planet);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(planet)].weapons[0].reload, (std::vector<std::int32_t>{1, 1}));
    battle().fireWeapons(dryShip);
    EXPECT_EQ(battle().pieces[static_cast<std::size_t>(dryShip)].weapons[0].reload, std::vector<std::int32_t>{0});
}

TEST_F(FirePlanTest, RecordsAFireOrderForAControlledSide) {
    std::vector<TacticalOrder> log;
    std::int32_t const ship = this->ship(kUs, {kAimedGun}, 10, 10);
    std::int32_t const target = this->ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kGun}, 11, 10);
    // The battle writes through a pointer to this local list, which has to outlive the firing.
    battle().orderLog = &log;
    battle().fireWeapons(ship);
    EXPECT_TRUE(log.empty());  // nobody commands our side

    battle().controlled = {kUs};
    // The first call fired the gun and engaged the target. Both are undone so that the second call
    // can fire the same shot, this time for a side under command.
    battle().pieces[static_cast<std::size_t>(ship)].weapons[0].reload = {0};
    battle().pieces[static_cast<std::size_t>(ship)].engaged.clear();
    battle().fireWeapons(ship);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, 1);
    EXPECT_EQ(log[0].empire, kUs);
    EXPECT_EQ(log[0].piece, ship);
    EXPECT_EQ(log[0].target, target);
    EXPECT_EQ(log[0].weapon, 0);
    EXPECT_EQ(log[0].instance, 0);
    // A fire order names its target by piece, and the cell stays at -1.
    EXPECT_EQ(log[0].x, -1);
    EXPECT_FALSE(log[0].alone);
}

TEST_F(FirePlanTest, ToHitChance) {
    struct Case {
        std::string name;
        std::int32_t distance;
        std::int32_t offense;
        std::int32_t defense;
        std::int32_t interference;
        std::int32_t expected;
    };
    // Five squares leave 50 before the other figures: 50 + 25 - 40 is 35, and interference of 10
    // takes off its full amount to give 25. The two cases in between have no other figures and
    // test the limits 1 and 99.
    std::vector<Case> const cases = {
        {"five squares, offense 25 against defense 40", 5, 25, 40, 0, 35},
        {"never below 1: twelve squares", 12, 0, 0, 0, 1},
        {"never above 99: point-blank", 0, 0, 0, 0, 99},
        {"sensor interference", 5, 25, 40, 10, 25},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        battleHeld.reset();
        std::int32_t const shooter = ship(kUs, {kAimedGun}, 10, 10);
        // A distance of 0 puts the target on the shooter's own cell.
        std::int32_t const target = ship(kThem, {kPlate}, 10 + c.distance, 10);
        // Set after put, which works out figures of its own, so the chance follows from the case's
        // numbers alone.
        battle().pieces[static_cast<std::size_t>(shooter)].toHitOffense = c.offense;
        battle().pieces[static_cast<std::size_t>(target)].toHitDefense = c.defense;
        battle().sensorInterference = c.interference;
        combat::WeaponMount const& weapon = battle().pieces[static_cast<std::size_t>(shooter)].weapons[0];
        EXPECT_EQ(battle().toHitChance(shooter, weapon, target), c.expected);
    }
}

TEST_F(FirePlanTest, FiringRange) {
    std::int32_t const shooter = ship(kUs, {kAimedGun, kLauncher}, 10, 10);
    std::int32_t const inReach = ship(kThem, {kPlate}, 30, 10);   // gap 20, aim 20
    std::int32_t const beyond = ship(kThem, {kPlate}, 31, 10);    // gap 21
    // Distance is the larger of the two offsets: from (10, 10) to the aim square (30, 21) they are
    // 20 and 11, which makes 20.
    std::int32_t const planet = put(planetPiece({}, 100, kThem), 29, 20);  // aim square (30, 21)
    combat::Piece const& piece = battle().pieces[static_cast<std::size_t>(shooter)];
    combat::WeaponMount const& gun = piece.weapons[0];
    combat::WeaponMount const& launcher = piece.weapons[1];
    EXPECT_TRUE(battle().inFiringRange(shooter, gun, inReach));
    EXPECT_FALSE(battle().inFiringRange(shooter, gun, beyond));
    EXPECT_TRUE(battle().inFiringRange(shooter, launcher, inReach));
    EXPECT_FALSE(battle().inFiringRange(shooter, launcher, beyond));
    // Seekers fly to the middle of a large piece: 20 squares, though its
    // edge is nearer.
    EXPECT_TRUE(battle().inFiringRange(shooter, launcher, planet));
    // One column further the aim square is (31, 21), 21 away and out of the launcher's reach. The
    // gun measures to the near edge, now at a gap of 20, and still reaches.
    battle().pieces[static_cast<std::size_t>(planet)].x = 30;
    EXPECT_FALSE(battle().inFiringRange(shooter, launcher, planet));
    EXPECT_TRUE(battle().inFiringRange(shooter, gun, planet));
}

TEST_F(FirePlanTest, DamageTypesAgainstTargets) {
    std::int32_t const ship = this->ship(kUs, {kAimedGun}, 10, 10);
    std::int32_t const base = this->ship(kUs, {kAimedGun}, 12, 10, kBigShip);
    std::int32_t const group = put(groupPiece(kFighter, {kAimedGun}, 2, kUs), 14, 10);
    // Armed, so that there is a reload time to act on. The computer is what turns the increase
    // away in one case and fails to stop the disruption in the next.
    std::int32_t const enemy = this->ship(kThem, {kPlate, kComputer, kGun}, 20, 10);
    std::int32_t const large = this->ship(kThem, {kPlate}, 22, 10, kBigShip);
    std::int32_t const shielded = put(planetPiece({kWard}, 100, kThem), 30, 10);
    std::int32_t const bare = put(planetPiece({}, 100, kThem), 40, 10);
    std::int32_t const fighters = put(groupPiece(kFighter, {kPlate}, 2, kThem), 24, 10);
    std::int32_t const salvo = seeker(kThem, ship, 26, 10);
    // An obstacle takes the default branch in put, so it gets no mounts and no hit points from
    // there.
    std::int32_t const star = put([] {
        combat::Piece obstacle;
        obstacle.kind = PieceKind::Obstacle;
        obstacle.size = 4;
        return obstacle;
    }(), 50, 50);
    // The cases for shielded planets depend on the ward having given this planet shields. With
    // none it would be just like the bare one.
    ASSERT_GT(battle().pieces[static_cast<std::size_t>(shielded)].shields, 0);

    struct Case {
        std::string name;
        DamageType type;
        std::int32_t target;
        std::int32_t shooter;
        bool acts;
    };
    // Pushing and pulling depend on both sides: the target must be no larger than the shooter, and
    // a unit group cannot push at all. The other types turn on what the target has, such as
    // shields to drain or weapons with a reload time.
    std::vector<Case> const cases = {
        {"push a ship of the same size", DamageType::PushesTarget, enemy, ship, true},
        {"no push of a larger ship", DamageType::PullsTarget, large, ship, false},
        {"a larger ship pushes a smaller", DamageType::PushesTarget, enemy, base, true},
        {"a unit group never pushes", DamageType::PushesTarget, enemy, group, false},
        {"a ship pushes a unit group", DamageType::PushesTarget, fighters, ship, true},
        {"the master computer protects against reload increases", DamageType::IncreaseReloadTime, enemy, ship, false},
        {"but not against disruption", DamageType::DisruptReloadTime, enemy, ship, true},
        {"plague never on ships", DamageType::PlagueLevel1, enemy, ship, false},
        {"shields only on shielded planets", DamageType::ShieldsOnly, shielded, ship, true},
        {"not on planets without shields", DamageType::ShieldsOnly, bare, ship, false},
        {"only weapons never on planets", DamageType::OnlyWeapons, shielded, ship, false},
        {"reload times of unarmed planets", DamageType::DisruptReloadTime, bare, ship, false},
        {"plague on planets", DamageType::PlagueLevel3, bare, ship, true},
        {"crew conversion on planets", DamageType::CrewConversion, bare, ship, true},
        {"crew conversion never on units", DamageType::CrewConversion, fighters, ship, false},
        {"normal damage on units", DamageType::Normal, fighters, ship, true},
        {"reload times of unarmed units", DamageType::IncreaseReloadTime, fighters, ship, false},
        {"seekers have no shields to drain", DamageType::ShieldsOnly, salvo, ship, false},
        {"seekers can be pushed", DamageType::PushesTarget, salvo, ship, true},
        {"obstacles take nothing", DamageType::Normal, star, ship, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(battle().damageTypeActsOn(c.type, c.target, c.shooter), c.acts);
    }
}

TEST_F(FirePlanTest, Overkill) {
    std::int32_t const shielded = ship(kThem, {kPlate, kPlate, kPlate, kShield}, 10, 10);  // 40 structure
    combat::Piece& piece = battle().pieces[static_cast<std::size_t>(shielded)];
    // Set outright, so that the limit is one and a half times 40 + 10, which is 75, whatever the
    // shield component gives at set-up.
    piece.shields = 10;
    std::int32_t const group = put(groupPiece(kFighter, {kPlate}, 3, kThem), 20, 20);
    std::int64_t const groupPoints = battle().groupHitPoints(battle().pieces[static_cast<std::size_t>(group)]);
    // The salvo holds two seekers of 10 points each and is aimed at nothing. Planned damage of 10
    // is already enough, as one seeker's points count and not the salvo's 20.
    std::int32_t const salvo = seeker(kThem, -1, 30, 30);
    combat::Piece planet = planetPiece({}, 10, kThem);  // 100 hit points
    std::int32_t const world = put(std::move(planet), 40, 40);
    ASSERT_EQ(battle().pieces[static_cast<std::size_t>(world)].hitPoints, 100);

    struct Case {
        std::string name;
        std::int32_t piece;
        std::int64_t planned;
        bool overkilled;
    };
    // Ships and planets need half as much again as they have, while groups and seekers need just
    // their points. Each pair of cases stands one point apart, on either side of its limit.
    std::vector<Case> const cases = {
        {"a ship below 1.5 x (structure + shields)", shielded, 74, false},
        {"a ship at 1.5 x (structure + shields)", shielded, 75, true},
        {"a planet below 1.5 x its hit points", world, 149, false},
        {"a planet at 1.5 x its hit points", world, 150, true},
        {"a group below its hit points", group, groupPoints - 1, false},
        {"a group at its hit points", group, groupPoints, true},
        {"one seeker's hit points", salvo, 10, true},
        {"less", salvo, 9, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(battle().isOverkilled(c.piece, c.planned), c.overkilled);
    }
}

// Weapons of seeded random damage tables, gaps and zeros among them, of
// every weapon kind: the battle's reach test of a mount answers as the
// damage worked out at every range, on and off the map, with the mount
// that adds range, without any mount and with numbers that name none.
std::vector<Component> randomWeapons(std::uint64_t seed) {
    Random random = Random::fromSeed(seed);
    std::vector<Component> made;
    for (int i = 0; i < 40; ++i) {
        // From 0 to 24 squares, so some weapons may have an empty table and others reach past 20.
        std::vector<std::int32_t> damage(random.below(25));
        for (std::int32_t& square : damage)
            square = random.below(3) == 0 ? 0 : static_cast<std::int32_t>(random.below(90)) - 5;
        // Kinds 1 to 4; the value 0 is not drawn.
        auto const type = static_cast<WeaponType>(1 + random.below(4));
        made.push_back(aimedAtAll(combattest::weapon("Random " + std::to_string(i), type, damage), "Normal"));
    }
    return made;
}

// The reactor comes in as an extra component of the fixture, and the test looks up its number by
// name.
struct SupplyUseTest : FieldTest {
    SupplyUseTest() : FieldTest({part("Reactor", 10, {ability("Quantum Reactor", "1")})}) {}
};

// Whether a piece's shots use supplies, kept by piece while its vehicle's
// status, design, owner, damage and stacks stay, is Rules::dependsOnSupply
// of the vehicle as it is, over seeded changes of those: ships and bases
// with and without a reactor, entries knocked out and repaired, mothballed
// and back, designs swapped.
TEST_F(SupplyUseTest, KeptAnswerIsTheRulesAnswer) {
    std::int32_t const reactor = partNamed("Reactor");
    Random dice = Random::fromSeed(17);
    std::vector<std::int32_t> pieces;
    for (std::int32_t i = 0; i < 12; ++i) {
        std::vector<std::int32_t> parts = {kGun, kPlate};
        // Eight of the twelve pieces carry a reactor. Designs have two to four entries, the
        // longest being gun, plate, reactor and plate.
        if (i % 3 != 0) parts.push_back(reactor);
        if (i % 2 == 0) parts.push_back(kPlate);
        pieces.push_back(ship(i % 2 == 0 ? kUs : kThem, std::move(parts), 5 + 5 * i, 10, i % 4 == 3 ? kBase : kShip));
    }
    std::size_t depends = 0;
    std::size_t asked = 0;
    for (std::int32_t step = 0; step < 600; ++step) {
        std::int32_t const piece = pieces[static_cast<std::size_t>(dice.below(pieces.size()))];
        Vehicle& vehicle = battle().pieces[static_cast<std::size_t>(piece)].vehicle;
        switch (dice.below(5)) {
        case 0:
        case 1: {
            // Four covers the longest design, so the list is long enough for any design a later
            // swap brings.
            vehicle.component_damage.resize(4, 0);
            vehicle.component_damage[static_cast<std::size_t>(dice.below(4))] = dice.below(2) == 0 ? 0 : 50;
            // Stamped as every writer of the list does.
            battle().damageWritten(piece);
            break;
        }
        // Neither this change nor the swap of designs is followed by damageWritten, so the kept
        // answer has to notice both by itself.
        case 2: vehicle.status = vehicle.status == kVehicleMothballed ? 0 : kVehicleMothballed; break;
        case 3: {
            std::int32_t const other = pieces[static_cast<std::size_t>(dice.below(pieces.size()))];
            // The damage stays while the design changes, so a damaged place may now belong to
            // another component, such as a reactor where a plate was.
            vehicle.design = battle().pieces[static_cast<std::size_t>(other)].vehicle.design;
            break;
        }
        // One draw in five changes nothing, and the kept answer must still be right when asked
        // again.
        default: break;
        }
        // All pieces are asked after each step, not just the changed one, so an answer kept for
        // the wrong piece would show.
        for (std::int32_t const asking : pieces) {
            Vehicle const& now = battle().pieces[static_cast<std::size_t>(asking)].vehicle;
            bool const expected = rules.dependsOnSupply(state, now);
            ASSERT_EQ(battle().shotsUseSupply(asking), expected) << step << " " << asking;
            depends += expected ? 1 : 0;
            ++asked;
        }
    }
    // Of 7200 questions more than 1440 and fewer than 6480 must be answered yes, so neither a
    // constant yes nor a constant no could pass.
    EXPECT_GT(depends, asked / 5);
    EXPECT_LT(depends, asked * 9 / 10);
}

// Built on BattleTest directly, since it places no pieces and needs no relations between empires,
// just the rules with the random weapons added.
struct MountReachTest : BattleTest {
    MountReachTest() : BattleTest(randomWeapons(126)) {}
};

TEST_F(MountReachTest, AMountHurtsWhereItsDamageIsOneOrMore) {
    auto const components = static_cast<std::int32_t>(rules.components.size());
    auto const mounts = static_cast<std::int32_t>(rules.mounts.size());
    std::int64_t hurting = 0;
    std::int64_t beyondTheTable = 0;
    for (std::int32_t c = 0; c < components; ++c) {
        // Starts below 0 and ends one past the last mount, so numbers that name no mount are tried
        // at both ends.
        for (std::int32_t m = -2; m <= mounts; ++m) {
            DesignEntry const entry{c, m};
            // Made once for each pair and then asked at all ranges, so whatever the mount keeps
            // must hold for the whole stretch.
            combat::WeaponMount const mount = combat::makeWeaponMount(battle(), entry, 0);
            // Starts one below 0 and runs far past the longest random table of 24 squares.
            for (std::int32_t range = -1; range <= 100; ++range) {
                // Damage of 0 or less does not count as hurting, and the random tables contain
                // both.
                bool const expected = rules.weaponDamageAtRange(entry, range) >= 1;
                ASSERT_EQ(combat::mountHurtsAt(rules, mount, range), expected) << c << ", " << m << " at " << range;
                hurting += expected ? 1 : 0;
                // Ranges above 20 are counted apart, so that the far end of the reach is known to
                // have been tested with weapons that still hurt there.
                beyondTheTable += expected && range > 20 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(hurting, 2000);
    EXPECT_GT(beyondTheTable, 100);
}

}  // namespace
}  // namespace vastrel::game::battletest
