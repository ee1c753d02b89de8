// The threat map of a side: the marks on enemies and obstacles, the enemy
// weapons by distance with the reach they can move first, rings cut off by
// the map's edges, the boarding surcharge; checked against a plain
// square-by-square walk of the same rules.

#include "field_fixture.h"

#include "game/battle/threat_map.h"

#include <algorithm>

namespace vastrel::game::battletest {
namespace {

using ThreatTest = FieldTest;

std::int64_t at(combat::Battle const& battle, std::int32_t x, std::int32_t y) {
    return battle.threat[static_cast<std::size_t>(y * combat::kMapWidth + x)];
}

// Of `count` ships of the designs drawn at cells `margin` squares or more
// inside the map's edges, those whose cell is free, every `oursEvery`-th
// one ours and the rest theirs.
std::vector<std::int32_t> placeShips(FieldTest& field, Random& dice,
                                     std::vector<std::vector<std::int32_t>> const& designs, std::int32_t count,
                                     std::int32_t margin, std::int32_t oursEvery) {
    std::vector<std::int32_t> placed;
    for (std::int32_t i = 0; i < count; ++i) {
        auto const x = margin + static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(72 - 2 * margin)));
        auto const y = margin + static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(63 - 2 * margin)));
        if (field.battle().cellAt(x, y) != combat::kFreeCell) continue;
        placed.push_back(field.ship(i % oursEvery == 0 ? kUs : kThem, designs[dice.below(designs.size())], x, y));
    }
    return placed;
}

// The rings walked cell by cell, as a reader of the rules would.
std::vector<std::int64_t> walkedMap(combat::Battle& battle, EmpireId side) {
    std::vector<std::int64_t> map(static_cast<std::size_t>(combat::kMapCells), 0);
    auto add = [&](std::int32_t x, std::int32_t y, std::int64_t v) {
        map[static_cast<std::size_t>(y * combat::kMapWidth + x)] += v;
    };
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        combat::Piece const& piece = battle.pieces[i];
        if (piece.alive == 0) continue;
        bool const obstacle = piece.kind == combat::PieceKind::Obstacle;
        if (!obstacle && (piece.owner.isNone() || piece.owner == side || !battle.state->hostileEitherWay(side, piece.owner)))
            continue;
        std::int32_t const cx = std::clamp(piece.x, 0, combat::kLastColumn);
        std::int32_t const cy = std::clamp(piece.y, 0, combat::kLastRow);
        add(cx, cy, 30);
        if (obstacle || piece.kind == combat::PieceKind::Seeker || piece.mothballed != 0) continue;
        std::int32_t reach = 0;
        if (piece.kind != combat::PieceKind::Planet && piece.vehicleType != VehicleType::Satellite) {
            std::int32_t const speed = battle.rules->vehicleSpeed(*battle.state, piece.vehicle);
            if (!(piece.vehicleType == VehicleType::Base && speed <= 0)) {
                reach = static_cast<std::int32_t>(
                    battle.rules->vehicleAbilityMax(*battle.state, piece.vehicle, AbilityType::CombatMovement));
                if (speed > 0) reach += (speed + 1) / 2;
            }
        }
        std::vector<std::int64_t> profile;
        for (combat::WeaponMount const& weapon : piece.weapons)
            combat::addWeaponThreat(battle, profile, static_cast<std::int32_t>(i), weapon, reach);
        for (combat::WeaponMount const& weapon : piece.warheads)
            combat::addWeaponThreat(battle, profile, static_cast<std::int32_t>(i), weapon, reach);
        for (std::size_t j = 0; j < profile.size(); ++j) {
            if (profile[j] == 0) continue;
            auto const d = static_cast<std::int32_t>(j);
            std::int32_t const x0 = std::clamp(cx - d, 0, combat::kLastColumn);
            std::int32_t const x1 = std::clamp(cx + d, 0, combat::kLastColumn);
            std::int32_t const y0 = std::clamp(cy - d, 0, combat::kLastRow);
            std::int32_t const y1 = std::clamp(cy + d, 0, combat::kLastRow);
            if (d == 0) {
                add(cx, cy, profile[j]);
                continue;
            }
            for (std::int32_t x = x0; x <= x1; ++x) add(x, y0, profile[j]);
            if (y1 != y0)
                for (std::int32_t x = x0; x <= x1; ++x) add(x, y1, profile[j]);
            for (std::int32_t y = y0 + 1; y < y1; ++y) {
                add(x0, y, profile[j]);
                if (x1 != x0) add(x1, y, profile[j]);
            }
        }
        if (piece.kind == combat::PieceKind::Vehicle) {
            std::int64_t const b =
                battle.rules->vehicleAbilitySum(*battle.state, piece.vehicle, AbilityType::BoardingAttack);
            if (b > 0)
                for (std::int32_t x = std::max(cx - reach, 0); x <= std::min(cx + reach, combat::kLastColumn); ++x)
                    for (std::int32_t y = std::max(cy - reach, 0); y <= std::min(cy + reach, combat::kLastRow); ++y)
                        add(x, y, b / 2 + 1);
        }
    }
    return map;
}

TEST_F(ThreatTest, ALoneShipThreatensItsReachAndRange) {
    ship(kThem, {kShort, kThrusters}, 30, 30);  // 10 at ranges 1 to 3, reach 2
    combat::computeThreatMap(battle(), kUs);
    EXPECT_EQ(battle().threatSide, kUs);
    EXPECT_EQ(at(battle(), 30, 30), 40);
    for (std::int32_t d = 1; d <= 5; ++d) {
        EXPECT_EQ(at(battle(), 30 + d, 30), 10) << d;
        EXPECT_EQ(at(battle(), 30 - d, 30 - d), 10) << d;
        EXPECT_EQ(at(battle(), 30 + 2, 30 - d), 10) << d;
    }
    EXPECT_EQ(at(battle(), 36, 30), 0);
    EXPECT_EQ(at(battle(), 24, 36), 0);
}

// Out to its reach and one square more the ship threatens what it deals at
// range 1; beyond, range by range.
TEST_F(ThreatTest, PastItsReachAShipThreatensRangeByRange) {
    ship(kThem, {kAimedGun, kThrusters}, 30, 30);  // 41 - r at range r, reach 2
    combat::computeThreatMap(battle(), kUs);
    auto const expected = [](std::int32_t d) { return 41 - std::max(1, d - 2); };
    EXPECT_EQ(at(battle(), 30, 30), 30 + expected(0));
    for (std::int32_t d = 1; d <= 22; ++d) {
        EXPECT_EQ(at(battle(), 30 + d, 30), expected(d)) << d;
        EXPECT_EQ(at(battle(), 30 - std::min(d, 30), 30 + d / 2), expected(std::min(d, 30))) << d;
    }
    EXPECT_EQ(at(battle(), 53, 30), 0);
}

TEST_F(ThreatTest, AReloadingWeaponAddsNothing) {
    std::int32_t const enemy = ship(kThem, {kShort, kThrusters}, 30, 30);
    battle().pieces[static_cast<std::size_t>(enemy)].weapons[0].reload[0] = 1;
    combat::computeThreatMap(battle(), kUs);
    EXPECT_EQ(at(battle(), 30, 30), 30);
    EXPECT_EQ(at(battle(), 31, 30), 0);
}

TEST_F(ThreatTest, RingsCutByTheEdgeRunAlongIt) {
    ship(kThem, {kShort, kThrusters}, 0, 30);
    combat::computeThreatMap(battle(), kUs);
    // The own cell, then one cell of column 0 for each of the rings 1 to 5.
    EXPECT_EQ(at(battle(), 0, 30), 30 + 10 + 5 * 10);
    // The ring at distance 2 meets row 28 across columns 0 to 2; rings 3
    // to 5 pass (0, 28) once each on column 0.
    EXPECT_EQ(at(battle(), 2, 28), 10);
    EXPECT_EQ(at(battle(), 0, 28), 10 + 3 * 10);
    EXPECT_EQ(battle().threat, walkedMap(battle(), kUs));
}

TEST_F(ThreatTest, BoardersObstaclesPlanetsAndPeace) {
    std::int32_t const boarder = ship(kThem, {kBoarders, kThrusters, kEngine}, 20, 20);
    ASSERT_EQ(battle().combatSpeedOf(boarder), 3);
    combat::computeThreatMap(battle(), kUs);
    EXPECT_EQ(at(battle(), 20, 20), 30 + 5);
    EXPECT_EQ(at(battle(), 23, 17), 5);  // 9 / 2 + 1 within 3 squares
    EXPECT_EQ(at(battle(), 24, 20), 0);

    combat::Piece rock;
    rock.kind = combat::PieceKind::Obstacle;
    rock.size = 4;
    put(std::move(rock), 50, 50);
    std::int32_t const world = put(planetPiece({}, 10, kOthers), 60, 10);
    battle().pieces[static_cast<std::size_t>(world)].vehicle.cargo.units = {
        UnitStack{addDesign(kPlatform, {kShort}, kOthers), 2}};
    battle().buildPlanetWeapons(world);
    combat::computeThreatMap(battle(), kUs);
    EXPECT_EQ(at(battle(), 50, 50), 30);
    EXPECT_EQ(at(battle(), 51, 51), 0);
    // Two ready platforms and no reach: the own cell takes range 1.
    EXPECT_EQ(at(battle(), 60, 10), 30 + 20);
    EXPECT_EQ(at(battle(), 63, 10), 20);
    EXPECT_EQ(at(battle(), 64, 10), 0);
    EXPECT_EQ(battle().threat, walkedMap(battle(), kUs));

    setTreaty(kUs, kThem, Treaty::NonAggression);
    setTreaty(kUs, kOthers, Treaty::NonAggression);
    combat::computeThreatMap(battle(), kUs);
    EXPECT_EQ(at(battle(), 23, 17), 0);
    EXPECT_EQ(at(battle(), 60, 10), 0);
    EXPECT_EQ(at(battle(), 50, 50), 30);  // obstacles are everybody's
}

// Weapons of one entry in a row are laid as one, with the mounts of all;
// ready or reloading, of one entry or another between them, and on a
// fighter group as on a ship, the map is the walk's of one weapon at a time.
TEST_F(ThreatTest, WeaponsOfOneEntryInARowMatchTheWalk) {
    std::vector<std::vector<std::int32_t>> const designs = {{kShort, kShort, kThrusters},
                                                            {kShort, kAimedGun, kShort, kShort, kEngine},
                                                            {kAimedGun, kAimedGun, kGun, kGun, kRising},
                                                            {kBoarders, kShort, kShort, kShort}};
    for (std::uint64_t const seed : {12U, 345U, 6789U}) {
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> placed;
        for (std::int32_t i = 0; i < 16; ++i) {
            auto const x = static_cast<std::int32_t>(dice.below(72));
            auto const y = static_cast<std::int32_t>(dice.below(63));
            if (battle().cellAt(x, y) != combat::kFreeCell) continue;
            placed.push_back(ship(i % 4 == 0 ? kUs : kThem, designs[dice.below(designs.size())], x, y));
        }
        for (std::int32_t const piece : placed) {
            ASSERT_GE(battle().pieces[static_cast<std::size_t>(piece)].weapons.size(), 2U);
            for (combat::WeaponMount& weapon : battle().pieces[static_cast<std::size_t>(piece)].weapons)
                for (std::int32_t& reload : weapon.reload) reload = dice.below(3) == 0 ? 1 : 0;
        }
        for (EmpireId const side : {kUs, kThem}) {
            combat::computeThreatMap(battle(), side);
            EXPECT_EQ(battle().threat, walkedMap(battle(), side)) << seed;
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
}

// Maps of several fields one after another, each side's in turn: every
// one matches the walk, so nothing of one map is left in the next.
TEST_F(ThreatTest, ManyPiecesMatchTheWalkAndRebuildingChangesNothing) {
    std::vector<std::vector<std::int32_t>> const designs = {
        {kShort, kThrusters}, {kGun, kRising}, {kAimedGun, kLauncher, kEngine}, {kPointGun}, {kBoarders, kShort}};
    for (std::uint64_t const seed : {99U, 7U, 2027U}) {
        Random placement = Random::fromSeed(seed);
        std::vector<std::int32_t> placed;
        for (std::int32_t i = 0; i < 40; ++i) {
            // Every fourth on the map's last column or row, where the
            // rectangles' corners fall past the edge.
            auto x = static_cast<std::int32_t>(placement.below(72));
            auto y = static_cast<std::int32_t>(placement.below(63));
            if (i % 4 == 1) x = combat::kLastColumn;
            if (i % 4 == 3) y = combat::kLastRow;
            if (battle().cellAt(x, y) != combat::kFreeCell) continue;
            placed.push_back(ship(i % 3 == 0 ? kUs : kThem, designs[static_cast<std::size_t>(i) % designs.size()], x, y));
        }
        combat::computeThreatMap(battle(), kUs);
        std::vector<std::int64_t> const first = battle().threat;
        EXPECT_EQ(first, walkedMap(battle(), kUs)) << seed;
        combat::computeThreatMap(battle(), kThem);
        EXPECT_EQ(battle().threat, walkedMap(battle(), kThem)) << seed;
        combat::computeThreatMap(battle(), kUs);
        EXPECT_EQ(battle().threat, first) << seed;
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
}

// Pieces die and join after the map is made, seekers among them, and a new
// field may hold fewer pieces than the old: the walks of live pieces, live
// seekers and live actors see just the pieces a plain walk finds, in order,
// at every point.
TEST_F(ThreatTest, TheLiveWalkFindsThePiecesAliveAsThePlainWalkDoes) {
    std::vector<std::vector<std::int32_t>> const designs = {{kShort, kThrusters}, {kGun, kRising}, {kPointGun}};
    auto const walked = [&] {
        std::vector<std::int32_t> seen;
        combat::forEachLivePiece(battle(), [&](std::int32_t index) { seen.push_back(index); });
        return seen;
    };
    auto const plain = [&] {
        std::vector<std::int32_t> alive;
        for (std::size_t i = 0; i < battle().pieces.size(); ++i)
            if (battle().pieces[i].alive != 0) alive.push_back(static_cast<std::int32_t>(i));
        return alive;
    };
    auto const walkedSeekers = [&] {
        std::vector<std::int32_t> seen;
        combat::forEachLiveSeeker(battle(), [&](std::int32_t index) { seen.push_back(index); });
        return seen;
    };
    // The walk over the actors' list, of the pieces alive and neither
    // seekers nor obstacles.
    auto const walkedActors = [&] {
        combat::LivePieceWalk const walk(battle(), battle().liveActors);
        std::vector<std::int32_t> seen;
        for (std::size_t place = 0; walk.pieceAt(place) < battle().pieces.size(); ++place) {
            std::size_t const i = walk.pieceAt(place);
            combat::Piece const& piece = battle().pieces[i];
            if (piece.alive != 0 && piece.kind != combat::PieceKind::Seeker &&
                piece.kind != combat::PieceKind::Obstacle)
                seen.push_back(static_cast<std::int32_t>(i));
            EXPECT_EQ(walk.placeFrom(i), place);  // every place found again from its piece
        }
        return seen;
    };
    auto const plainActors = [&] {
        std::vector<std::int32_t> alive;
        for (std::size_t i = 0; i < battle().pieces.size(); ++i) {
            combat::Piece const& piece = battle().pieces[i];
            if (piece.alive != 0 && piece.kind != combat::PieceKind::Seeker &&
                piece.kind != combat::PieceKind::Obstacle)
                alive.push_back(static_cast<std::int32_t>(i));
        }
        return alive;
    };
    auto const plainSeekers = [&] {
        std::vector<std::int32_t> alive;
        for (std::size_t i = 0; i < battle().pieces.size(); ++i)
            if (battle().pieces[i].alive != 0 && battle().pieces[i].kind == combat::PieceKind::Seeker)
                alive.push_back(static_cast<std::int32_t>(i));
        return alive;
    };
    for (std::uint64_t const seed : {3U, 41U, 977U}) {
        Random dice = Random::fromSeed(seed);
        EXPECT_EQ(walked(), plain()) << seed;  // no map yet, or one of a larger field
        for (std::int32_t round = 0; round < 6; ++round) {
            combat::computeThreatMap(battle(), round % 2 == 0 ? kUs : kThem);
            EXPECT_EQ(walked(), plain()) << seed;
            EXPECT_EQ(walkedSeekers(), plainSeekers()) << seed;
            EXPECT_EQ(walkedActors(), plainActors()) << seed;
            for (std::int32_t change = 0; change < 12; ++change) {
                auto const pieces = static_cast<std::int32_t>(battle().pieces.size());
                std::uint64_t const what = dice.below(3);
                if (what == 0 && pieces > 0) {
                    battle().destroyPiece(static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(pieces))), -1);
                } else {
                    auto const x = static_cast<std::int32_t>(dice.below(70));
                    auto const y = static_cast<std::int32_t>(dice.below(61));
                    EmpireId const owner = dice.below(2) == 0 ? kUs : kThem;
                    if (what == 1 && pieces > 0)
                        seeker(owner, static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(pieces))), x, y);
                    else if (battle().cellAt(x, y) == combat::kFreeCell)
                        ship(owner, designs[dice.below(designs.size())], x, y);
                }
                EXPECT_EQ(walked(), plain()) << seed << " round " << round << " change " << change;
                EXPECT_EQ(walkedSeekers(), plainSeekers()) << seed << " round " << round << " change " << change;
                EXPECT_EQ(walkedActors(), plainActors()) << seed << " round " << round << " change " << change;
            }
        }
        // A new field, smaller than the one the list was made on.
        std::size_t const kept = battle().pieces.size() / 3;
        battle().pieces.resize(kept);
        EXPECT_EQ(walked(), plain()) << seed;
        EXPECT_EQ(walkedSeekers(), plainSeekers()) << seed;
        EXPECT_EQ(walkedActors(), plainActors()) << seed;
    }
}

// Ships take damage, run dry, change hands and are laid up between one map
// and the next: the speed, combat movement and boarding attack each map
// keeps for a piece are those the walk works out afresh, for either side.
TEST_F(ThreatTest, KeptFiguresOfChangingShipsMatchTheWalk) {
    std::vector<std::vector<std::int32_t>> const designs = {{kShort, kThrusters},
                                                            {kBoarders, kThrusters, kEngine},
                                                            {kAimedGun, kEngine, kEngine},
                                                            {kGun, kRising, kThrusters, kBoarders}};
    std::size_t compared = 0;
    std::size_t changed = 0;
    for (std::uint64_t const seed : {5U, 88U, 1999U}) {
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> const placed = placeShips(*this, dice, designs, 24, 3, 2);
        std::vector<std::int64_t> before;
        for (int step = 0; step < 40; ++step) {
            std::int32_t const piece = placed[dice.below(placed.size())];
            Vehicle& vehicle = battle().pieces[static_cast<std::size_t>(piece)].vehicle;
            switch (dice.below(5)) {
            case 0: toggleEntryDamage(state, vehicle, dice); battle().damageWritten(piece); break;
            case 1: vehicle.supply = vehicle.supply > 0 ? 0 : 50; break;
            case 2: vehicle.owner = vehicle.owner == kUs ? kThem : kUs; break;
            case 3: vehicle.status = vehicle.status == kVehicleMothballed ? kVehicleNormal : kVehicleMothballed; break;
            default: vehicle.component_damage.clear(); battle().damageWritten(piece); break;
            }
            for (EmpireId const side : {kUs, kThem}) {
                combat::computeThreatMap(battle(), side);
                ASSERT_EQ(battle().threat, walkedMap(battle(), side)) << seed << " step " << step;
                ++compared;
            }
            changed += battle().threat != before ? 1 : 0;
            before = battle().threat;
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
    EXPECT_GT(compared, 200U);
    EXPECT_GT(changed, 10U);
}

// A side's turn takes its map from the pieces as they stand when it begins
// and lays the cells at the first read: pieces that move, fire, take damage,
// die or arrive in between leave the map as it was when it was made.
TEST_F(ThreatTest, AMapReadLaterIsTheOneOfThePiecesAsTheyWereWhenItWasMade) {
    std::vector<std::vector<std::int32_t>> const designs = {
        {kShort, kThrusters}, {kGun, kRising}, {kAimedGun, kEngine, kEngine}, {kBoarders, kShort, kShort}};
    std::size_t differed = 0;
    for (std::uint64_t const seed : {4U, 61U, 5150U}) {
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> placed = placeShips(*this, dice, designs, 20, 2, 3);
        for (std::int32_t round = 0; round < 8; ++round) {
            EmpireId const side = round % 2 == 0 ? kUs : kThem;
            combat::planThreatMap(battle(), side);
            std::vector<std::int64_t> const asMade = walkedMap(battle(), side);
            for (std::int32_t change = 0; change < 4; ++change) {
                std::int32_t const piece = placed[dice.below(placed.size())];
                combat::Piece& changed = battle().pieces[static_cast<std::size_t>(piece)];
                switch (dice.below(4)) {
                case 0:
                    changed.x = 2 + static_cast<std::int32_t>(dice.below(68));
                    changed.y = 2 + static_cast<std::int32_t>(dice.below(59));
                    break;
                case 1:
                    for (combat::WeaponMount& weapon : changed.weapons)
                        for (std::int32_t& reload : weapon.reload) reload = reload == 0 ? 1 : 0;
                    break;
                case 2:
                    toggleEntryDamage(state, changed.vehicle, dice);
                    battle().damageWritten(piece);
                    break;
                default: {
                    auto const x = 2 + static_cast<std::int32_t>(dice.below(68));
                    auto const y = 2 + static_cast<std::int32_t>(dice.below(59));
                    if (battle().cellAt(x, y) == combat::kFreeCell)
                        placed.push_back(ship(side == kUs ? kThem : kUs, designs[dice.below(designs.size())], x, y));
                    break;
                }
                }
            }
            differed += walkedMap(battle(), side) != asMade ? 1 : 0;
            EXPECT_EQ(battle().threatCells(), asMade) << seed << " round " << round;
            EXPECT_EQ(battle().threatSide, side);
        }
        for (std::int32_t const piece : placed) battle().destroyPiece(piece, -1);
    }
    EXPECT_GT(differed, 12U);
}

// Every component of the data set on every mount, each asked twice: the
// battle's kept damage tables hold the rules' own figures.
TEST_F(ThreatTest, KeptWeaponDamageTablesHoldTheRulesFigures) {
    combat::WeaponDamageTables tables;
    std::size_t weapons = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t c = 0; rules.component(c) != nullptr; ++c) {
            for (std::int32_t mount = -1; mount < 4; ++mount) {
                DesignEntry const entry{static_cast<std::int32_t>(c), mount};
                combat::WeaponDamageTables::Table const& table = tables.of(rules, entry);
                EXPECT_EQ(table.entry, entry);
                EXPECT_EQ(table.range, rules.weaponRange(entry)) << c << " on " << mount;
                EXPECT_EQ(table.damage[0], 0);
                for (std::int32_t r = 1; r <= combat::kWeaponTableRange; ++r)
                    EXPECT_EQ(table.damage[static_cast<std::size_t>(r)], rules.weaponDamageAtRange(entry, r))
                        << c << " on " << mount << " at " << r;
                if (pass == 0 && table.range > 0) ++weapons;
            }
        }
    }
    EXPECT_GT(weapons, 3U);
}

}  // namespace
}  // namespace vastrel::game::battletest
