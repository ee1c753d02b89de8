// The tactical battle: made over its own copy of the state, seeded from one
// draw of that state's generator, and played to the first phase a window
// side must give orders in; then driven by the window's orders and steps.

#include "game/battle/tactical_battle.h"

#include "game/battle/battle.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

bool onMap(std::int32_t x, std::int32_t y) noexcept { return x >= 0 && x <= kLastColumn && y >= 0 && y <= kLastRow; }

// A mount without a component counts as not seeking, so the weapon type is never read through a
// null pointer.
bool isSeeking(WeaponMount const& weapon) noexcept {
    return weapon.component != nullptr && weapon.component->weapon.type == WeaponType::Seeking;
}

std::vector<std::int32_t> numbersOf(std::vector<EmpireId> const& empires) {
    std::vector<std::int32_t> numbers;
    numbers.reserve(empires.size());
    for (EmpireId const empire : empires) numbers.push_back(empire.value);
    return numbers;
}

}  // namespace

TacticalBattle::TacticalBattle(Rules const& rules, GameState&& before, TacticalBattleSetup&& setup)
    : rules_(&rules), state_(std::make_unique<GameState>(std::move(before))), setup_(std::move(setup)) {
    // The state, this context and the generator each sit on the heap behind a unique_ptr, so the
    // addresses handed on here and to the engine stay good when the TacticalBattle itself is
    // moved.
    turnContext_ = std::make_unique<TurnContext>(rules, *state_);
    turnContext_->players = setup_.players;
    // Counted before the minefield pass, so that notices added by the pass or the battle both fall
    // in the range newNotices copies.
    firstNotice_ = state_->player_notices.first.size();
    // The only draw from the state's generator; the battle draws from its own.
    random_ = std::make_unique<Random>(Random::fromSeed(state_->random_state.next()));

    // The pass is handed the same generator as the battle and runs before the engine is made, so
    // moving it could change both the pieces that fight and the rolls that follow.
    if (!setup_.minefieldVehicles) {
        turnContext_->runMinefields(setup_.location, {}, *random_);
    } else if (!setup_.minefieldVehicles->empty()) {
        turnContext_->runMinefields(setup_.location, *setup_.minefieldVehicles, *random_);
    }

    battle_ = std::make_unique<Battle>(*turnContext_, setup_.location, *random_);
    // Any one of the three is enough to set overrides; an interference that was not given then
    // goes in as 0. With overrides set, scriptPlaysPhase returns false, so no script is asked to
    // play a phase.
    if (setup_.sensorInterference || setup_.shieldDisruption || !setup_.vehicleValues.empty()) {
        BattleOverrides overrides;
        overrides.sensorInterference = setup_.sensorInterference.value_or(0);
        overrides.shieldDisruption = setup_.shieldDisruption.value_or(0);
        overrides.strategies = setup_.vehicleValues;
        battle_->overrides = std::move(overrides);
    }
    battle_->check.moving = setup_.battleVehicles;
    live_ = battle_->setUp();
    if (live_) {
        battle_->setControl(setup_.windowSides, setup_.savedWindowSides);
        // Skipped only for a watched battle without window sides: its first phase is then left for
        // stepComputerPhase to play.
        if (!setup_.watch || !setup_.windowSides.empty()) battle_->run(false);
    }
    refreshViews();
}

// Defaulted here rather than in the header, where Battle and TurnContext are only declared and a
// unique_ptr could not destroy them.
TacticalBattle::TacticalBattle(TacticalBattle&& other) noexcept = default;
TacticalBattle& TacticalBattle::operator=(TacticalBattle&& other) noexcept = default;
TacticalBattle::~TacticalBattle() = default;

// A move copies the flags but empties the pointers, so live_ can still be true in a battle moved
// from; the null test is what keeps callers off the missing engine.
bool TacticalBattle::playing() const noexcept { return live_ && !finished_ && battle_ != nullptr; }

// The queries use the size of views_ as the bound for piece numbers, so whatever may change the
// pieces has to end by calling this.
void TacticalBattle::refreshViews() {
    if (live_ && battle_ != nullptr)
        battle_->buildViews(views_);
    else
        views_.clear();
}

std::string TacticalBattle::giveOrder(TacticalOrder const& order) {
    if (!playing()) return "The battle is over.";
    std::string refusal = battle_->giveOrder(order);
    if (refusal.empty()) journal_.push_back(order);
    refreshViews();
    return refusal;
}

std::string TacticalBattle::checkOrder(TacticalOrder const& order) const {
    if (!playing()) return "The battle is over.";
    return battle_->checkOrder(order);
}

std::string TacticalBattle::checkFire(std::int32_t piece, std::int32_t weapon, std::int32_t target,
                                      std::int32_t instance) const {
    if (piece < 0 || weapon < 0 || !playing() || static_cast<std::size_t>(piece) >= views_.size())
        return "No such weapon.";
    // A piece out of play still has its number within the bound above, so it needs a test and an
    // answer of its own.
    if (battle_->pieces[static_cast<std::size_t>(piece)].alive == 0) return "That piece is gone.";
    // The engine takes the instance before the target, the reverse of this method's parameters;
    // both are plain integers, so a swap would compile unnoticed.
    return battle_->checkFire(piece, weapon, instance, target);
}

bool TacticalBattle::stepComputerPhase() {
    // False can mean that a side's orders are awaited or that the battle has ended; over() tells
    // the two apart.
    if (!playing() || battle_->phase != BattlePhase::Running) return false;
    battle_->run(true);
    refreshViews();
    return battle_->phase != BattlePhase::Over;
}

void TacticalBattle::finish() {
    if (!playing()) return;
    // A battle already over is left as it is by playToEnd, and its views
    // were made after whatever last changed it (the set-up and every call
    // that plays or gives an order end by making them; the queries change
    // nothing): made again, they would be the same views.
    bool const settled = battle_->phase == BattlePhase::Over;
    battle_->playToEnd({});
    if (!settled) refreshViews();
    battle_->finish();
    // Set last, because playing() turns false with it: orders are refused from then on, distances
    // and chances answer 0, and a second finish() returns at once.
    finished_ = true;
}

// The list is not owned: it must outlive its use by the engine, or be taken away again by passing
// null.
void TacticalBattle::setOrderRecorder(std::vector<TacticalOrder>* recorder) {
    if (battle_ != nullptr) battle_->orderLog = recorder;
}

std::int32_t TacticalBattle::round() const { return battle_ != nullptr ? battle_->round : 0; }

// The same sum as roundsMax, which tells scripts the length of the battle, so the two must change
// together: 30 turns give 29, 3 give 2, and anything less gives 1.
std::int32_t TacticalBattle::lastRound() const {
    std::int32_t const turns = battle_ != nullptr ? battle_->settings.spaceCombatTurns : 0;
    return turns < 3 ? 1 : turns - 1;
}

std::int32_t TacticalBattle::sideGivingOrders() const { return ordersWanted() ? battle_->currentActor.value : -1; }

bool TacticalBattle::ordersWanted() const {
    return playing() &&
           (battle_->phase == BattlePhase::AwaitingOrders || battle_->phase == BattlePhase::Paused) &&
           battle_->currentActor.isSome();
}

bool TacticalBattle::paused() const {
    return playing() && battle_->phase == BattlePhase::Paused && battle_->currentActor.isSome();
}

bool TacticalBattle::autoSwitch() const { return live_ && battle_ != nullptr && battle_->autoPlay != 0; }

// Asks whether hostilities are over, not which phase it is, so it can differ from over().
bool TacticalBattle::decided() const { return !live_ || battle_ == nullptr || battle_->hostilitiesOver(); }

bool TacticalBattle::over() const { return !playing() || battle_->phase == BattlePhase::Over; }

std::vector<std::int32_t> TacticalBattle::sides() const {
    return battle_ != nullptr ? numbersOf(battle_->sides) : std::vector<std::int32_t>{};
}

std::vector<std::int32_t> TacticalBattle::phaseOrder() const {
    return battle_ != nullptr ? numbersOf(battle_->order) : std::vector<std::int32_t>{};
}

bool TacticalBattle::playsAtWindow(std::int32_t empire) const {
    return battle_ != nullptr && battle_->isControlled(EmpireId{empire});
}

bool TacticalBattle::hostile(std::int32_t a, std::int32_t b) const {
    if (a == -1 || b == -1 || a == b || state_ == nullptr) return false;
    return state_->hostileEitherWay(EmpireId{a}, EmpireId{b});
}

std::vector<std::int32_t> TacticalBattle::troopsKeptAboard() const {
    std::vector<std::int32_t> kept;
    if (battle_ == nullptr || state_ == nullptr) return kept;
    // Asking for a strategy in force fills the engine's strategy cache only.
    Battle& engine = *battle_;
    auto const facesEnemyPlanet = [&](EmpireId side) {
        for (std::size_t i = 0; i < engine.pieces.size(); ++i) {
            Piece const& planet = engine.pieces[i];
            if (planet.kind == PieceKind::Planet && engine.isOnMap(static_cast<std::int32_t>(i)) &&
                planet.owner.isSome() && state_->hostileEitherWay(side, planet.owner))
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < engine.pieces.size(); ++i) {
        auto const index = static_cast<std::int32_t>(i);
        Piece const& piece = engine.pieces[i];
        Empire const* const owner = state_->findEmpire(piece.owner);
        if (owner == nullptr || owner->kind != kEmpireHuman || piece.kind != PieceKind::Vehicle ||
            !engine.isOnMap(index) || !engine.carriesTroops(index))
            continue;
        // The strategy is asked first, so the walk over all pieces for an enemy planet is made
        // only for vehicles that would not drop their troops.
        if (engine.movementInForce(index) == MovementStrategy::DropTroops || !facesEnemyPlanet(piece.owner)) continue;
        kept.push_back(index);
    }
    return kept;
}

// The reference returned before finish() is to the engine's record and the one after it to the
// state's, so callers should ask again rather than keep it.
BattleRecord const& TacticalBattle::currentStep() const {
    static BattleRecord const none;  // what a moved-from battle shows
    if (state_ != nullptr && finished_ && !state_->battles.empty()) return state_->battles.back();
    return battle_ != nullptr ? battle_->record : none;
}

std::int32_t TacticalBattle::pieceAt(std::int32_t x, std::int32_t y) const {
    if (!playing() || !onMap(x, y)) return -1;
    return battle_->cellAt(x, y);
}

std::vector<std::int32_t> TacticalBattle::pathTo(std::int32_t piece, std::int32_t x, std::int32_t y) const {
    std::vector<std::int32_t> squares;
    if (!playing() || piece < 0 || static_cast<std::size_t>(piece) >= views_.size() || !onMap(x, y)) return squares;
    // Row 3, column 5 gives 3 << 16 | 5 = 196613. The mask keeps the column to the low 16 bits,
    // out of the row's.
    for (MapPoint const& step : battle_->straightPath(piece, x, y))
        squares.push_back(static_cast<std::int32_t>((static_cast<std::uint32_t>(step.y) << 16) |
                                                    (static_cast<std::uint32_t>(step.x) & 0xffffU)));
    return squares;
}

std::int32_t TacticalBattle::distance(std::int32_t a, std::int32_t b) const {
    auto const count = static_cast<std::int64_t>(views_.size());
    // A battle that is not live has no views, so the count is 0 and any piece number returns here
    // before the engine is used.
    if (finished_ || a < 0 || b < 0 || a >= count || b >= count) return 0;
    return battle_->gapDistance(a, b);
}

std::int32_t TacticalBattle::hitChance(std::int32_t piece, std::int32_t weapon, std::int32_t target) const {
    auto const count = static_cast<std::int64_t>(views_.size());
    if (finished_ || piece < 0 || target < 0 || weapon < 0 || piece >= count || target >= count) return 0;
    Piece const& shooter = battle_->pieces[static_cast<std::size_t>(piece)];
    if (static_cast<std::size_t>(weapon) >= shooter.weapons.size()) return 0;
    WeaponMount const& mount = shooter.weapons[static_cast<std::size_t>(weapon)];
    // Answered before the engine is asked, so range and target play no part for these shots.
    if (isSeeking(mount) || shooter.alwaysHits != 0) return 100;
    return battle_->toHitChance(piece, mount, target);
}

std::int32_t TacticalBattle::expectedDamage(std::int32_t piece, std::int32_t weapon, std::int32_t target) const {
    auto const count = static_cast<std::int64_t>(views_.size());
    if (finished_ || piece < 0 || target < 0 || weapon < 0 || piece >= count || target >= count) return 0;
    Piece const& shooter = battle_->pieces[static_cast<std::size_t>(piece)];
    if (static_cast<std::size_t>(weapon) >= shooter.weapons.size()) return 0;
    WeaponMount const& mount = shooter.weapons[static_cast<std::size_t>(weapon)];
    // Damage if every shot hits; the hit chance is not counted in. The product is taken in 64 bits
    // and then clamped: 30 a shot from 4 shots gives 120, while 200000 by 20000 gives 2147483647
    // instead of wrapping.
    std::int64_t const each = rules_->weaponDamageAtRange(mount.entry, battle_->gapDistance(piece, target));
    std::int64_t const together = battle_->fighterShots(piece, mount);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(each * together, INT32_MIN, INT32_MAX));
}

std::vector<PlayerNotice> TacticalBattle::newNotices() const {
    if (state_ == nullptr) return {};
    std::vector<PlayerNotice> const& notices = state_->player_notices.first;
    // With 4 notices at the start and 6 now, those at 4 and 5 are copied; with none added, the
    // answer is empty.
    if (firstNotice_ >= notices.size()) return {};
    return {notices.begin() + static_cast<std::ptrdiff_t>(firstNotice_), notices.end()};
}

}  // namespace vastrel::game::combat
