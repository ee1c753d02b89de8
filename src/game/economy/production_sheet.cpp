// An empire's production: the colonies' output summed by system, raised by
// the best system-wide bonuses, and delivered through spaceports; and the
// same for several empires in one pass. Each kind of facility is read once
// and each colony's figures are computed with only what the totals use, in
// the order and with the rounding of Rules::colonyProduction.

#include "game/economy/production_sheet.h"

#include "game/economy/producing_abilities.h"
#include "game/economy/production_memo.h"
#include "game/economy/racial_modifiers.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/score/score_memo.h"
#include "game/turn/turn_vehicles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace vastrel::game {
namespace {

using namespace production_detail;

// The five figures in the order minerals, organics, radioactives, research,
// intelligence.
using Figures = std::array<std::int64_t, 5>;

constexpr std::array<AbilityType, 5> kSystemBonus = {
    AbilityType::ResourceGenModifierSystemMinerals,     AbilityType::ResourceGenModifierSystemOrganics,
    AbilityType::ResourceGenModifierSystemRadioactives, AbilityType::SystemPointGenerationModifierResearch,
    AbilityType::SystemPointGenerationModifierIntelligence,
};

constexpr std::array<AbilityType, 5> kPlanetBonus = {
    AbilityType::ResourceGenModifierPlanetMinerals,     AbilityType::ResourceGenModifierPlanetOrganics,
    AbilityType::ResourceGenModifierPlanetRadioactives, AbilityType::PlanetPointGenerationModifierResearch,
    AbilityType::PlanetPointGenerationModifierIntelligence,
};

constexpr std::array<RacialModifierKind, 5> kRacial = {
    RacialModifierKind::Minerals, RacialModifierKind::Organics, RacialModifierKind::Radioactives,
    RacialModifierKind::Research, RacialModifierKind::Intelligence,
};

constexpr std::array<std::int32_t Object::*, 3> kPlanetValue = {&Object::minerals, &Object::organics,
                                                                 &Object::radioactives};
constexpr std::array<std::int64_t Resources::*, 3> kAmount = {&Resources::minerals, &Resources::organics,
                                                               &Resources::radioactives};

// What one kind of facility adds to a colony and to its system.
struct FacilityYield {
    bool producing = false;
    bool spaceport = false;
    // Producing, or raising some planet bonus above 0: what a colony's own
    // figures take from the facility. The others leave them as they are.
    bool forColony = false;
    // A spaceport, or raising some system bonus above 0: what the system's
    // figures take from the facility.
    bool forSystem = false;
    // Raising some planet bonus above 0.
    bool forPlanet = false;
    // Which raw figures are not 0 (a bit for each), the only ones a colony's
    // sums take from the facility.
    std::uint32_t rawMask = 0;
    std::array<std::int64_t, kRawCount> raw{};
    Figures systemBonus{};
    Figures planetBonus{};
};

// One walk over the facility's abilities: what hasAbility, sumAbility and
// maxAbilityValue (from 0) would give for each kind, in list order.
FacilityYield yieldOf(AbilityList abilities) {
    FacilityYield yield;
    for (ParsedAbility const& ability : abilities) {
        AbilityType const type = ability.type;
        for (std::size_t i = 0; i < kRawCount; ++i) {
            if (type != kProducing[i]) continue;
            yield.producing = true;
            yield.raw[i] = saturatingAdd(yield.raw[i], ability.value1);
        }
        if (type == AbilityType::Spaceport) yield.spaceport = true;
        for (std::size_t i = 0; i < yield.systemBonus.size(); ++i) {
            if (type == kSystemBonus[i]) yield.systemBonus[i] = std::max(yield.systemBonus[i], ability.value1);
            if (type == kPlanetBonus[i]) yield.planetBonus[i] = std::max(yield.planetBonus[i], ability.value1);
        }
    }
    yield.forColony = yield.producing || std::any_of(yield.planetBonus.begin(), yield.planetBonus.end(),
                                                     [](std::int64_t bonus) { return bonus > 0; });
    yield.forSystem = yield.spaceport || std::any_of(yield.systemBonus.begin(), yield.systemBonus.end(),
                                                     [](std::int64_t bonus) { return bonus > 0; });
    yield.forPlanet = std::any_of(yield.planetBonus.begin(), yield.planetBonus.end(),
                                  [](std::int64_t bonus) { return bonus > 0; });
    for (std::size_t i = 0; i < kRawCount; ++i)
        if (yield.raw[i] != 0) yield.rawMask |= std::uint32_t{1} << i;
    return yield;
}

std::int64_t modifierPercent(std::int64_t racial, std::int64_t mood, std::int64_t population) noexcept {
    return std::max<std::int64_t>(saturatingSubtract(saturatingAdd(saturatingAdd(racial, mood), population), 100), 0);
}

std::int64_t withBonus(std::int64_t raw, std::int64_t bonus) {
    return bonus > 0 ? percentOfRounded(raw, saturatingAdd(100, bonus)) : raw;
}

bool onGrid(Sector sector) noexcept { return sector.x <= kSectorMax && sector.y <= kSectorMax; }

// The colonised sectors of one side, as a row of bits per column. A vehicle
// or planet off the grid is taken as in a colonised sector: a sector whose
// x or y lies past the grid (up to 15) has its bit set, and one further out
// is tested on its own.
class SectorMarks {
public:
    static_assert(kSectorMax < 16);
    // A sector on the grid.
    void mark(Sector sector) noexcept { rows_[sector.x] = static_cast<std::uint16_t>(rows_[sector.x] | (1u << sector.y)); }
    [[nodiscard]] bool at(Sector sector) const noexcept {
        if ((sector.x | sector.y) >= 16) return true;
        return ((rows_[sector.x] >> sector.y) & 1u) != 0;
    }

private:
    static constexpr std::array<std::uint16_t, 16> kNoneMarked = [] {
        std::array<std::uint16_t, 16> rows{};
        for (std::size_t x = 0; x < rows.size(); ++x)
            rows[x] = x > kSectorMax ? std::uint16_t{0xFFFF} : static_cast<std::uint16_t>(0xFFFFu << (kSectorMax + 1));
        return rows;
    }();
    std::array<std::uint16_t, 16> rows_ = kNoneMarked;
};

// How many vehicles ahead a side's walk asks for the records it reads.
constexpr std::size_t kReadAhead = 8;

// A ship or base that may blockade the planets of its sector: alive and not
// mothballed.
struct Guard {
    Sector sector;  // in its side's system
    EmpireId owner;
    VehicleId id;
    bool cloaked = false;
};

// A colony on a planet or asteroid field of the system, by its sector.
struct Settled {
    Sector sector;
    EmpireId owner;
};

// What every colony of a system asks of it, gathered at the first; its
// guards only at the first colony whose figures a blockade could change.
struct SystemSide {
    bool made = false;
    bool guarded = false;
    // The sectors of the colonies' objects; one outside the grid is never
    // marked, and vehicles there are always gathered.
    SectorMarks colonised;
    std::int32_t stars = 0;
    // Its colonies in the pass's list, found as the system lists its objects,
    // and its guards and settled objects in the pass's lists: each side's
    // objects, and each side's guards, are gathered in one go, so each holds
    // one run of each list.
    std::size_t firstColony = 0;
    std::size_t endColony = 0;
    std::size_t firstGuard = 0;
    std::size_t endGuard = 0;
    std::size_t firstSettled = 0;
    std::size_t endSettled = 0;
};

// GameState::findObject and findColony, read here where the pass asks them
// of every object of every system it looks at.
Object const* objectAt(std::vector<Object> const& objects, ObjectId id) noexcept {
    return id.value >= 0 && static_cast<std::size_t>(id.value) < objects.size()
               ? &objects[static_cast<std::size_t>(id.value)]
               : nullptr;
}

Colony const* colonyAt(std::vector<std::optional<Colony>> const& colonies, ObjectId id) noexcept {
    if (id.value < 0 || static_cast<std::size_t>(id.value) >= colonies.size()) return nullptr;
    std::optional<Colony> const& slot = colonies[static_cast<std::size_t>(id.value)];
    return slot ? &*slot : nullptr;
}

bool isPlanetKind(std::uint8_t kind) noexcept { return kind == kObjectPlanet || kind == kObjectAsteroidField; }

// One empire's colonies' figures summed in one system.
struct SystemEntry {
    Figures totals{};
    std::int32_t stars = 0;
};

// What stays the same over one pass.
class Pass {
public:
    // Without an index, the pass takes the turn's kept index of places, which
    // answers as one made now: each system's side then reads the records of
    // the vehicles there, rather than every record of the game for each pass.
    Pass(Rules const& rules, GameState const& state, SystemVehicles const* vehicles)
        : rules_(rules), state_(state), kept_(vehicles == nullptr ? keptVehiclePlaces(state) : nullptr),
          vehicles_(vehicles != nullptr ? vehicles : kept_.get()), yields_(rules.facilities.size()),
          systems_(state.galaxy.systems.size()), entries_(state.galaxy.systems.size(), kNoEntry),
          systemReadMarks_(state.galaxy.systems.size(), 0) {
        share_ = std::clamp<std::int64_t>(
            rules.settings.integer("Home System Percentage Value With No Spaceport", 25), 0, 100);
    }

    // The kept figures of one of the state's empires while the state is known
    // to have stood since they were last read or worked out: the score memo
    // reads every field they are worked out from, and its promises cover
    // each write between. Null otherwise.
    detail::KeptProduction const* standing(EmpireId id) const {
        detail::ProductionMemo const* const memo = detail::openProductionMemo();
        auto const index = static_cast<std::size_t>(id.value);
        if (memo == nullptr || id.value < 0 || index >= memo->byEmpire.size()) return nullptr;
        detail::KeptProduction const& kept = memo->byEmpire[index];
        if (!kept.kept || kept.readOf != &state_ || kept.readBy != &rules_) return nullptr;
        std::uint64_t const since = scoresStoodSinceClock(rules_, state_);
        return since != 0 && kept.readAtClock >= since ? &kept : nullptr;
    }

    EmpireProduction empire(EmpireId id, std::span<Colony const* const> colonies, std::vector<Depletion>* depletions) {
        detail::ProductionMemo* const memo = detail::openProductionMemo();
        if (memo == nullptr || state_.findEmpire(id) == nullptr) return figure(id, colonies, depletions);
        if (detail::KeptProduction const* const stood = standing(id)) {
            if (depletions != nullptr)
                depletions->insert(depletions->end(), stood->depletions.begin(), stood->depletions.end());
            return stood->production;
        }
        auto const index = static_cast<std::size_t>(id.value);
        if (memo->byEmpire.size() <= index) memo->byEmpire.resize(index + 1);
        detail::KeptProduction& kept = memo->byEmpire[index];
        TextsCheck texts{kept.kept ? &kept.texts : nullptr};
        std::size_t written = 0;
        if (!readInputs(id, colonies, memo->reading, written, texts)) {
            kept.kept = false;
            return figure(id, colonies, depletions);
        }
        std::int64_t const* const reading = memo->reading.data();
        if (!kept.kept || written != kept.words.size() ||
            !std::equal(reading, reading + written, kept.words.data()) || !texts.same()) {
            kept.words.assign(reading, reading + written);
            keepTexts(colonies, kept.texts);
            // The depletions come of the same figures, so they are kept
            // with them whether this ask wants them or not.
            kept.depletions.clear();
            kept.production = figure(id, colonies, &kept.depletions);
            kept.kept = true;
        }
        kept.readAtClock = scoreAskClock();
        kept.readOf = &state_;
        kept.readBy = &rules_;
        if (depletions != nullptr) depletions->insert(depletions->end(), kept.depletions.begin(), kept.depletions.end());
        return kept.production;
    }

private:
    // The texts of the planets' abilities, name and first value, against the
    // kept ones in the order read (their counts are among the words).
    class TextsCheck {
    public:
        explicit TextsCheck(std::vector<std::string> const* kept) noexcept : kept_(kept), alike_(kept != nullptr) {}

        void read(std::vector<Ability> const& abilities) noexcept {
            if (!alike_) return;
            std::vector<std::string> const& texts = *kept_;
            for (Ability const& ability : abilities) {
                if (at_ + 2 > texts.size() || texts[at_] != ability.name || texts[at_ + 1] != ability.value1) {
                    alike_ = false;
                    return;
                }
                at_ += 2;
            }
        }

        // Every text read matches, and every one kept was read.
        [[nodiscard]] bool same() const noexcept { return alike_ && at_ == kept_->size(); }

    private:
        std::vector<std::string> const* kept_;  // none: nothing kept to match
        bool alike_;
        std::size_t at_ = 0;
    };

    // Writes one read's words into the caller's list, sized ahead of each
    // colony's words rather than grown a word at a time: the reads write a
    // dozen words for each colony of every empire asked.
    class WordWriter {
    public:
        // The list keeps its length from read to read, so that its words
        // are set only as they are written: what was written is its first
        // `written()`.
        explicit WordWriter(std::vector<std::int64_t>& words) noexcept
            : words_(words), out_(words.data()), end_(words.data() + words.size()) {}
        // Room for `count` more words.
        void room(std::size_t count) {
            if (static_cast<std::size_t>(end_ - out_) >= count) return;
            std::size_t const used = written();
            words_.resize(std::max(words_.size() * 2, used + count + kSpareWords));
            out_ = words_.data() + used;
            end_ = words_.data() + words_.size();
        }
        void add(std::int64_t word) noexcept { *out_++ = word; }
        [[nodiscard]] std::size_t written() const noexcept { return static_cast<std::size_t>(out_ - words_.data()); }

    private:
        static constexpr std::size_t kSpareWords = 256;

        std::vector<std::int64_t>& words_;
        std::int64_t* out_ = nullptr;
        std::int64_t* end_ = nullptr;
    };

    // The words before the colonies', and the most one colony writes beside
    // its facilities.
    static constexpr std::size_t kHeadWords = 10;
    static constexpr std::size_t kColonyWords = 7;

    // What figure() reads of the state for the empire, written as words:
    // each answer it takes from the state (the racial figures, the home
    // system, whether each colony is blockaded) or each field it reads,
    // lists with their lengths, so that two states write the same words only
    // when the figures are the same. The texts of the planets' abilities are
    // compared on their own, as each planet is read. False when some
    // colony's figures would be asked of the rules' own queries (a planet
    // missing, or not where its system's side looks for it): then nothing
    // is kept.
    bool readInputs(EmpireId id, std::span<Colony const* const> colonies, std::vector<std::int64_t>& words,
                    std::size_t& written, TextsCheck& texts) {
        WordWriter writer(words);
        Empire const& record = *state_.findEmpire(id);
        auto const add = [&](std::int64_t word) { writer.add(word); };
        // The most words a list of `count` numbers takes: its count, and a
        // word for each two.
        auto const numbersRoom = [](std::size_t count) { return 1 + (count + 1) / 2; };
        auto const pair = [&](std::uint32_t high, std::uint32_t low) {
            add(static_cast<std::int64_t>(std::uint64_t{high} << 32 | low));
        };
        auto const numbers = [&](std::vector<std::int32_t> const& list) {
            std::size_t const count = list.size();
            add(static_cast<std::int64_t>(count));
            std::size_t i = 0;
            for (; i + 2 <= count; i += 2)
                pair(static_cast<std::uint32_t>(list[i]), static_cast<std::uint32_t>(list[i + 1]));
            if (i < count) pair(static_cast<std::uint32_t>(list[i]), 0);
        };
        writer.room(kHeadWords);
        add(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&rules_)));
        add(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&state_)));
        pair(static_cast<std::uint32_t>(id.value), state_.options.finite_resources ? 1u : 0u);
        for (RacialModifierKind const kind : kRacial) add(rules_.racialModifier(record.race, kind));
        pair(rules_.hasTrait(record.race, "No Spaceports") ? 1u : 0u,
             static_cast<std::uint32_t>(state_.homeSystem(id).value));

        add(static_cast<std::int64_t>(colonies.size()));
        systemsRead_.clear();
        // A fresh mark for this read, so that the marks of the last need no clearing.
        if (++readMark_ == 0) {
            std::fill(systemReadMarks_.begin(), systemReadMarks_.end(), 0);
            readMark_ = 1;
        }
        for (Colony const* const colony : colonies) {
            Object const* const planet = objectAt(state_.galaxy.objects.list(), colony->planet);
            if (planet == nullptr) return false;
            SystemSide const* const side = sideOf(planet->system);
            if (side == nullptr || !side->colonised.at(planet->sector)) return false;
            writer.room(kColonyWords + numbersRoom(colony->facilities.size()));
            pair(static_cast<std::uint32_t>(colony->planet.value), static_cast<std::uint32_t>(colony->anger));
            std::int64_t const population = colony->totalPopulation();
            add(population);
            numbers(colony->facilities);
            pair(static_cast<std::uint32_t>(planet->system.value),
                 std::uint32_t{planet->sector.x} << 8 | planet->sector.y);
            pair(static_cast<std::uint32_t>(planet->minerals), static_cast<std::uint32_t>(planet->organics));
            pair(static_cast<std::uint32_t>(planet->radioactives),
                 static_cast<std::uint32_t>(planet->abilities.size()));
            texts.read(planet->abilities);
            // What the vehicles and settled objects around it come to, for a
            // colony whose figures they could change (the words above tell
            // which: colonyFigures gives nothing at all to a colony without
            // people, in riot or with no raw figure, blockaded or not).
            add(mayProduce(*colony, population) ? (blockaded(*colony, planet) ? 1 : 0) : 2);
            // A system with a side is one of the galaxy's, so its id is an index.
            std::uint32_t& mark = systemReadMarks_[static_cast<std::size_t>(planet->system.value)];
            if (mark != readMark_) {
                mark = readMark_;
                systemsRead_.push_back(planet->system);
            }
        }
        // What each system's side holds for the empire: its stars and the
        // facilities of the empire's colonies there, which give its best
        // system bonuses.
        for (SystemId const system : systemsRead_) {
            SystemSide const& side = *sideOf(system);
            writer.room(2);
            pair(static_cast<std::uint32_t>(system.value), static_cast<std::uint32_t>(side.stars));
            for (std::size_t i = side.firstColony; i < side.endColony; ++i) {
                Colony const& colony = *sideColonies_[i];
                if (colony.owner != id) continue;
                // Its place, its facilities and the closing word.
                writer.room(2 + numbersRoom(colony.facilities.size()));
                add(static_cast<std::int64_t>(i - side.firstColony));
                numbers(colony.facilities);
            }
            add(-1);
        }
        written = writer.written();
        return true;
    }

    void keepTexts(std::span<Colony const* const> colonies, std::vector<std::string>& texts) const {
        texts.clear();
        for (Colony const* const colony : colonies) {
            for (Ability const& ability : objectAt(state_.galaxy.objects.list(), colony->planet)->abilities) {
                texts.push_back(ability.name);
                texts.push_back(ability.value1);
            }
        }
    }

    EmpireProduction figure(EmpireId id, std::span<Colony const* const> colonies, std::vector<Depletion>* depletions) {
        Empire const* const record = state_.findEmpire(id);
        Figures racial{};
        if (record != nullptr)
            for (std::size_t i = 0; i < racial.size(); ++i) racial[i] = rules_.racialModifier(record->race, kRacial[i]);

        EmpireProduction production;
        std::vector<std::pair<SystemId, SystemEntry>>& bySystem = bySystem_;
        bySystem.clear();
        for (Colony const* const colony : colonies) {
            Object const* const planet = objectAt(state_.galaxy.objects.list(), colony->planet);
            SystemId const system = planet != nullptr ? planet->system : SystemId::none();
            auto [entry, added] = entryOf(system);
            if (added) entry.stars = starCount(system);
            Resources depletion;
            Figures const figures = colonyFigures(*colony, planet, racial, entry.stars, depletion);
            for (std::size_t i = 0; i < entry.totals.size(); ++i)
                entry.totals[i] = saturatingAdd(entry.totals[i], figures[i]);
            production.depleted = saturatingAdd(production.depleted, depletion);
            if (depletions != nullptr && depletion != Resources{})
                depletions->push_back(Depletion{colony->planet, depletion});
        }

        for (auto const& [system, entry] : bySystem)
            if (std::size_t const slot = slotOf(system); slot < entries_.size()) entries_[slot] = kNoEntry;
        // In system order, as the totals are summed with saturation.
        std::sort(bySystem.begin(), bySystem.end(),
                  [](auto const& a, auto const& b) { return a.first < b.first; });

        SystemId const home = state_.homeSystem(id);
        bool const noSpaceports = record != nullptr && rules_.hasTrait(record->race, "No Spaceports");
        for (auto& [system, entry] : bySystem) {
            Figures& totals = entry.totals;
            bool spaceport = false;
            Figures const best = systemFacts(id, system, spaceport);
            for (std::size_t i = 0; i < totals.size(); ++i)
                if (best[i] >= 1) totals[i] = percentOfRounded(totals[i], saturatingAdd(100, best[i]));
            Figures delivered = totals;
            if (!noSpaceports && !spaceport) {
                std::int64_t const percent = home.isSome() && system == home ? share_ : 0;
                // Nothing reaches the empire from a system without a spaceport
                // other than its home.
                for (std::int64_t& figure : delivered) figure = percent == 0 ? 0 : percentOf(figure, percent);
            }
            Resources const all{totals[0], totals[1], totals[2]};
            Resources const reaching{delivered[0], delivered[1], delivered[2]};
            production.delivered = saturatingAdd(production.delivered, reaching);
            production.research = saturatingAdd(production.research, delivered[3]);
            production.intelligence = saturatingAdd(production.intelligence, delivered[4]);
            production.undelivered = saturatingAdd(production.undelivered, saturatingSubtract(all, reaching));
        }
        return production;
    }

    static constexpr std::uint32_t kNoEntry = ~std::uint32_t{0};

    std::size_t slotOf(SystemId system) const noexcept {
        return system.value >= 0 ? static_cast<std::size_t>(system.value) : entries_.size();
    }

    // The empire's entry of the system in bySystem_, and whether it is new.
    std::pair<SystemEntry&, bool> entryOf(SystemId system) {
        std::size_t const slot = slotOf(system);
        if (slot < entries_.size()) {
            if (entries_[slot] != kNoEntry) return {bySystem_[entries_[slot]].second, false};
            entries_[slot] = static_cast<std::uint32_t>(bySystem_.size());
        } else {
            // A system outside the galaxy, or none.
            for (auto& [listed, entry] : bySystem_)
                if (listed == system) return {entry, false};
        }
        bySystem_.emplace_back(system, SystemEntry{});
        return {bySystem_.back().second, true};
    }

    FacilityYield const& yield(std::int32_t facility) {
        if (facility >= 0 && static_cast<std::size_t>(facility) < yields_.size()) {
            std::optional<FacilityYield>& known = yields_[static_cast<std::size_t>(facility)];
            if (!known) known = yieldOf(rules_.abilitiesOfFacility(static_cast<std::uint32_t>(facility)));
            return *known;
        }
        scratch_ = yieldOf(rules_.abilitiesOfFacility(static_cast<std::uint32_t>(facility)));
        return scratch_;
    }

    // The best system bonuses of the empire's facilities in the system and
    // whether one of them is a spaceport, its colonies found as the system
    // lists its objects.
    Figures systemFacts(EmpireId empire, SystemId system, bool& spaceport) {
        Figures best{};
        auto const take = [&](Colony const* colony) {
            if (colony == nullptr || colony->owner != empire) return;
            for (std::int32_t const facility : colony->facilities) {
                FacilityYield const& each = yield(facility);
                // The bests start at 0, so a bonus of 0 or less raises none.
                if (!each.forSystem) continue;
                spaceport = spaceport || each.spaceport;
                for (std::size_t i = 0; i < best.size(); ++i) best[i] = std::max(best[i], each.systemBonus[i]);
            }
        };
        // The side has found the system's colonies already (and is made only
        // for a system the state has).
        if (SystemSide const* const side = sideOf(system)) {
            for (std::size_t i = side->firstColony; i < side->endColony; ++i) take(sideColonies_[i]);
        } else if (System const* const where = state_.findSystem(system)) {
            for (ObjectId const object : where->objects) take(state_.findColony(object));
        }
        return best;
    }

    // The system's side when the pass knows all its vehicles.
    SystemSide* sideOf(SystemId system) {
        // Each colony asks several times; a side is made only for a system
        // found and covered, which stays so while the pass lives. The asks
        // after the first are most of them, and take no call.
        if (std::size_t const slot = slotOf(system); slot < systems_.size() && systems_[slot].made)
            return &systems_[slot];
        return makeSide(system);
    }

    [[gnu::noinline]] SystemSide* makeSide(SystemId system) {
        System const* const where = state_.findSystem(system);
        if (where == nullptr || !vehicles_->covers(state_, system)) return nullptr;
        if (guards_.capacity() == 0) {
            // Each system's vehicles and objects are gathered once, so the
            // runs of all sides fit what the state holds: the lists never
            // move as they grow (but for a damaged galaxy that lists an
            // object twice).
            guards_.reserve(state_.vehicles.size());
            sideColonies_.reserve(state_.colonies.size());
            settled_.reserve(state_.colonies.size());
        }
        SystemSide& side = systems_[static_cast<std::size_t>(system.value)];
        side.made = true;
        side.firstColony = sideColonies_.size();
        side.firstSettled = settled_.size();
        std::vector<Object> const& objects = state_.galaxy.objects.list();
        for (ObjectId const id : where->objects) {
            Object const* const object = objectAt(objects, id);
            if (object != nullptr && (object->kind == kObjectStar || object->kind == kObjectDestroyedStar))
                ++side.stars;
            Colony const* const colony = colonyAt(state_.colonies, id);
            if (colony != nullptr) sideColonies_.push_back(colony);
            if (object == nullptr || colony == nullptr) continue;
            if (onGrid(object->sector)) side.colonised.mark(object->sector);
            if (isPlanetKind(object->kind)) settled_.push_back(Settled{object->sector, colony->owner});
        }
        side.endColony = sideColonies_.size();
        side.endSettled = settled_.size();
        return &side;
    }

    // The side's guards, gathered once for the pass. Only a ship in a
    // colony's sector can blockade it.
    [[gnu::noinline]] void gatherGuards(SystemSide& side, SystemId system) {
        side.guarded = true;
        side.firstGuard = guards_.size();
        SectorMarks const colonised = side.colonised;
        // An index may be older than a change of a vehicle's count or
        // status, so the records themselves are read.
        // Read through locals: the guard list's growth could otherwise
        // touch them for all the compiler knows, and each vehicle would read
        // them again.
        Vehicle const* const records = state_.vehicles.data();
        std::span<std::uint32_t const> const positions = vehicles_->positionsIn(system);
        std::size_t const count = positions.size();
        auto const take = [&](Vehicle const& record) {
            if (!colonised.at(record.location.sector) || record.count <= 0 || record.status == kVehicleMothballed ||
                !shipOrBaseDesign(record.design))
                return;
            guards_.push_back(Guard{record.location.sector, record.owner, record.id, record.status == kVehicleCloaked});
        };
        // The records lie far apart: the fields read here are asked for a
        // few vehicles ahead, so that their loads overlap, by all but the
        // last few, which have none ahead.
        std::size_t k = 0;
        for (; k + kReadAhead < count; ++k) {
            Vehicle const& ahead = records[positions[k + kReadAhead]];
            __builtin_prefetch(&ahead.id);
            __builtin_prefetch(&ahead.status);
            take(records[positions[k]]);
        }
        for (; k < count; ++k) take(records[positions[k]]);
        side.endGuard = guards_.size();
    }

    // Whether a vehicle of the design is a ship or base, as Rules::vehicleType
    // gives it for the design's hull; kept per design for the pass.
    bool shipOrBaseDesign(std::int32_t design) {
        auto const index = static_cast<std::size_t>(design);
        if (design >= 0 && index < designKinds_.size() && designKinds_[index] != 0) return designKinds_[index] == 1;
        return learnDesign(design);
    }

    [[gnu::noinline]] bool learnDesign(std::int32_t design) {
        bool const answer = isShipOrBase(typeOfDesign(design));
        if (design < 0 || static_cast<std::size_t>(design) >= state_.designs.size()) return answer;
        if (designKinds_.empty()) designKinds_.assign(state_.designs.size(), 0);
        designKinds_[static_cast<std::size_t>(design)] = answer ? 1 : 2;
        return answer;
    }

    // Rules::vehicleType of a vehicle of the design.
    VehicleType typeOfDesign(std::int32_t design) const noexcept {
        if (design < 0 || static_cast<std::size_t>(design) >= state_.designs.size()) return VehicleType::Ship;
        Hull const* const hull =
            rules_.vehicleSize(static_cast<std::uint32_t>(state_.designs[static_cast<std::size_t>(design)].hull));
        return hull == nullptr ? VehicleType::Ship : hull->vehicleType;
    }

    std::int32_t starCount(SystemId system) {
        SystemSide const* const side = sideOf(system);
        return side != nullptr ? side->stars : state_.starCount(system);
    }

    // GameState::hostile, kept per pair of the state's empires for the pass:
    // each colony asks it of every guard in its sector.
    bool hostile(EmpireId a, EmpireId b) {
        std::size_t const empires = state_.empires.size();
        auto const ia = static_cast<std::size_t>(a.value);
        auto const ib = static_cast<std::size_t>(b.value);
        if (a.value < 0 || b.value < 0 || ia >= empires || ib >= empires) return state_.hostile(a, b);
        if (hostility_.empty()) hostility_.assign(empires * empires, kUnknownHostility);
        std::uint8_t& known = hostility_[ia * empires + ib];
        if (known == kUnknownHostility) known = state_.hostile(a, b) ? 1 : 0;
        return known == 1;
    }

    // Whether colonyFigures could give the colony anything: people, no riot,
    // and a facility with a raw figure. It gives the others nothing, so no
    // blockade changes them.
    bool mayProduce(Colony const& colony, std::int64_t population) {
        if (population <= 0 || moodLevelOf(colony.anger) == Mood::Rioting) return false;
        for (std::int32_t const facility : colony.facilities)
            if (yield(facility).rawMask != 0) return true;
        return false;
    }

    // Rules::isBlockaded over the system's side.
    bool blockaded(Colony const& colony, Object const* planet) {
        if (planet == nullptr) return false;
        Location const here = planet->location();
        SystemSide* const side = sideOf(here.system);
        // A planet its system does not list: the guards are not gathered
        // for its sector.
        if (side == nullptr || !side->colonised.at(here.sector)) return rules_.isBlockaded(state_, colony, vehicles_);
        if (!side->guarded) gatherGuards(*side, here.system);
        // The side's guards are all in the planet's system.
        for (std::size_t i = side->firstGuard; i < side->endGuard; ++i) {
            Guard const& guard = guards_[i];
            if (guard.sector != here.sector || !hostile(colony.owner, guard.owner)) continue;
            if (!guard.cloaked) return true;
            Empire const* const watcher = state_.findEmpire(colony.owner);
            if (watcher != nullptr && watcher->knowledge.hasVehicleInView(guard.id)) return true;
        }
        for (std::size_t i = side->firstSettled; i < side->endSettled; ++i) {
            Settled const& other = settled_[i];
            if (other.sector == here.sector && other.owner != colony.owner && hostile(colony.owner, other.owner))
                return true;
        }
        return false;
    }

    // Rules::moodModifier, read from the settings at the first colony of
    // each mood.
    std::int64_t moodPercentOf(Mood mood) {
        auto const index = static_cast<std::size_t>(mood);
        if (index >= moodPercent_.size()) return rules_.moodModifier(mood);
        if ((moodsKnown_ & (1u << index)) == 0) {
            moodPercent_[index] = rules_.moodModifier(mood);
            moodsKnown_ |= 1u << index;
        }
        return moodPercent_[index];
    }

    Figures colonyFigures(Colony const& colony, Object const* planet, Figures const& racial, std::int32_t stars,
                          Resources& depletion) {
        Figures figures{};
        std::int64_t const population = colony.totalPopulation();
        if (population <= 0) return figures;
        Mood const mood = moodLevelOf(colony.anger);
        if (mood == Mood::Rioting) return figures;

        std::array<std::int64_t, kRawCount> raw{};
        Figures planetBonus{};
        std::uint32_t rawTaken = 0;  // the raw figures some facility adds to
        for (std::int32_t const facility : colony.facilities) {
            FacilityYield const& each = yield(facility);
            // The bonuses start at 0, so one of 0 or less raises none.
            if (!each.forColony) continue;
            if (each.forPlanet)
                for (std::size_t i = 0; i < planetBonus.size(); ++i)
                    planetBonus[i] = std::max(planetBonus[i], each.planetBonus[i]);
            if (!each.producing) continue;
            rawTaken |= each.rawMask;
            // Adding 0 leaves a sum as it is.
            for (std::uint32_t mask = each.rawMask; mask != 0; mask &= mask - 1) {
                auto const i = static_cast<std::size_t>(std::countr_zero(mask));
                raw[i] = saturatingAdd(raw[i], each.raw[i]);
            }
        }
        // With every raw figure 0, each figure and depletion below is 0,
        // blockaded or not.
        if (rawTaken == 0 || blockaded(colony, planet)) return figures;
        // The planet's own bonuses: only the kind of each ability is needed,
        // and the value of those that are planet bonuses.
        if (planet != nullptr)
            for (Ability const& ability : planet->abilities) {
                std::optional<AbilityType> const type = abilityTypeFromName(ability.name);
                if (!type) continue;
                for (std::size_t i = 0; i < planetBonus.size(); ++i)
                    if (*type == kPlanetBonus[i]) planetBonus[i] = std::max(planetBonus[i], ability.value1Number());
            }

        std::int64_t const moodPercent = moodPercentOf(mood);
        std::int64_t const populationPercent = rules_.populationModifiers(population).production;
        bool const finite = state_.options.finite_resources;
        for (std::size_t r = 0; r < kPlanetValue.size(); ++r) {
            std::int64_t const modifier = modifierPercent(racial[r], moodPercent, populationPercent);
            std::int64_t const planetValue = planet != nullptr ? std::max(planet->*kPlanetValue[r], 0) : 0;
            std::int64_t amount = raw[r];
            // A product of 0 is 0 whatever the percent.
            if (amount != 0) {
                if (!finite) amount = percentOfRounded(amount, planetValue);
                amount = withBonus(amount, planetBonus[r]);
                amount = percentOf(amount, modifier);
            }
            if (finite) {
                amount = std::min(amount, planetValue);
                depletion.*kAmount[r] = amount;
            }
            figures[r] = saturatingAdd(amount, saturatingMultiply(raw[kSolarMinerals + r], stars));
        }
        for (std::size_t p = kResearch; p <= kIntelligence; ++p) {
            std::int64_t const modifier = modifierPercent(racial[p], moodPercent, populationPercent);
            figures[p] = raw[p] == 0 ? 0 : percentOf(withBonus(raw[p], planetBonus[p]), modifier);
        }
        return figures;
    }

    Rules const& rules_;
    GameState const& state_;
    std::shared_ptr<SystemVehicles const> kept_;  // held while the pass lives, when none was handed in
    SystemVehicles const* vehicles_;              // handed in, or the kept one
    std::vector<std::optional<FacilityYield>> yields_;  // by facility index
    FacilityYield scratch_;
    std::vector<SystemSide> systems_;  // by system index
    std::vector<Colony const*> sideColonies_;  // each side's in one run
    std::vector<Guard> guards_;                // the same
    std::vector<Settled> settled_;             // the same
    std::vector<std::uint8_t> designKinds_;    // by design: 0 not yet known, 1 ship or base, 2 neither
    static constexpr std::uint8_t kUnknownHostility = 2;
    std::vector<std::uint8_t> hostility_;      // by pair of empire indexes: 1 hostile, 0 not
    std::vector<std::pair<SystemId, SystemEntry>> bySystem_;  // one empire's, while it is summed
    std::vector<SystemId> systemsRead_;  // one empire's, while its inputs are read, in the order first read
    std::vector<std::uint32_t> entries_;                      // by system index, into bySystem_
    std::vector<std::uint32_t> systemReadMarks_;  // by system index: readMark_ once listed in systemsRead_
    std::uint32_t readMark_ = 0;
    std::array<std::int64_t, kMoodCount> moodPercent_{};
    std::uint32_t moodsKnown_ = 0;  // a bit for each mood read into moodPercent_
    std::int64_t share_ = 0;
};

}  // namespace

// The index, the pass and each empire's colonies, grouped at the first ask.
class ProductionPass::Work {
public:
    Work(Rules const& rules, GameState const& state, SystemVehicles const* vehicles)
        : state_(state), index_(vehicles), pass_(rules, state, vehicles) {}

    // The pass itself needs no index of its own; one is made for the first
    // caller that asks, over the same unchanged state.
    SystemVehicles const& index() {
        if (index_ == nullptr) index_ = &own_.emplace(state_);
        return *index_;
    }

    EmpireProduction empire(EmpireId id, std::vector<Depletion>* depletions) {
        if (state_.findEmpire(id) == nullptr) {
            // Colonies may name an owner the state lacks.
            std::vector<Colony const*> strays;
            for (std::optional<Colony> const& colony : state_.colonies)
                if (colony && colony->owner == id) strays.push_back(&*colony);
            return pass_.empire(id, strays, depletions);
        }
        // The state stays as it is while the pass lives: an empire asked
        // again (the summaries ask each for its income and for its partners'
        // trade) gets the figures of its first ask.
        auto const index = static_cast<std::size_t>(id.value);
        if (answers_.empty()) answers_.resize(state_.empires.size());
        std::optional<Answer>& known = answers_[index];
        if (!known) {
            known.emplace();
            // Figures that stand need not even the empire's colonies found.
            if (detail::KeptProduction const* const stood = pass_.standing(id)) {
                known->production = stood->production;
                known->depletions = stood->depletions;
            } else {
                known->production = ofEmpire(id, &known->depletions);
            }
        }
        if (depletions != nullptr)
            depletions->insert(depletions->end(), known->depletions.begin(), known->depletions.end());
        return known->production;
    }

    std::optional<std::span<std::uint32_t const>> vehiclesOf(EmpireId id) {
        std::size_t const empires = state_.empires.size();
        if (id.value < 0 || static_cast<std::size_t>(id.value) >= empires) return std::nullopt;
        auto const index = static_cast<std::size_t>(id.value);
        std::vector<Vehicle> const& vehicles = state_.vehicles;
        // Most passes ask for one empire's alone (its income): the first
        // empire asked gets a walk for its own only, and a second one every
        // empire's in one walk.
        if (index == firstAsked_) return std::span<std::uint32_t const>(firstVehicles_);
        if (firstAsked_ == kNoneAsked) {
            firstAsked_ = index;
            for (std::size_t at = 0; at < vehicles.size(); ++at)
                if (vehicles[at].owner == id) firstVehicles_.push_back(static_cast<std::uint32_t>(at));
            return std::span<std::uint32_t const>(firstVehicles_);
        }
        if (vehiclesByOwner_.empty()) {
            vehiclesByOwner_.resize(empires);
            for (std::size_t at = 0; at < vehicles.size(); ++at) {
                auto const owner = static_cast<std::size_t>(static_cast<std::uint32_t>(vehicles[at].owner.value));
                if (owner < empires) vehiclesByOwner_[owner].push_back(static_cast<std::uint32_t>(at));
            }
        }
        return std::span<std::uint32_t const>(vehiclesByOwner_[index]);
    }

    std::optional<std::span<Colony const* const>> coloniesOf(EmpireId id) {
        if (id.value < 0 || static_cast<std::size_t>(id.value) >= state_.empires.size()) return std::nullopt;
        return coloniesOfEmpire(id);
    }

private:
    struct Answer {
        EmpireProduction production;
        std::vector<Depletion> depletions;
    };

    // The colonies of one of the state's empires, in the state's order.
    std::span<Colony const* const> coloniesOfEmpire(EmpireId id) {
        auto const index = static_cast<std::size_t>(id.value);
        // Many passes ask for one empire's alone (its income, a computer
        // player's statistics): the first empire asked gets a walk for its
        // own colonies only, and a second one every empire's in one list.
        if (!grouped_ && (firstColoniesOf_ == kNoneAsked || firstColoniesOf_ == index)) {
            if (firstColoniesOf_ == kNoneAsked) {
                firstColoniesOf_ = index;
                for (std::optional<Colony> const& colony : state_.colonies)
                    if (colony && colony->owner == id) firstColonies_.push_back(&*colony);
            }
            return firstColonies_;
        }
        if (!grouped_) group();
        return std::span<Colony const* const>(grouped_->data() + ownerStarts_[index],
                                              ownerStarts_[index + 1] - ownerStarts_[index]);
    }

    // The pass's figures of one of the state's empires, worked out.
    EmpireProduction ofEmpire(EmpireId id, std::vector<Depletion>* depletions) {
        return pass_.empire(id, coloniesOfEmpire(id), depletions);
    }

    // Every empire's colonies in one list, each empire's in a run in the
    // order of the state's list: counted first, so that the list and the
    // runs' starts are made once rather than grown empire by empire.
    void group() {
        std::size_t const empires = state_.empires.size();
        // An owner the state has is one of its empires' indexes.
        auto const ownerOf = [&](std::optional<Colony> const& colony) {
            return colony && colony->owner.value >= 0 && static_cast<std::size_t>(colony->owner.value) < empires
                       ? static_cast<std::size_t>(colony->owner.value)
                       : empires;
        };
        ownerStarts_.assign(empires + 2, 0);
        for (std::optional<Colony> const& colony : state_.colonies) ++ownerStarts_[ownerOf(colony) + 1];
        for (std::size_t e = 1; e < ownerStarts_.size(); ++e) ownerStarts_[e] += ownerStarts_[e - 1];
        std::vector<std::size_t> next(ownerStarts_.begin(), ownerStarts_.end() - 1);
        std::vector<Colony const*>& grouped = grouped_.emplace(ownerStarts_[empires], nullptr);
        for (std::optional<Colony> const& colony : state_.colonies)
            if (std::size_t const owner = ownerOf(colony); owner < empires) grouped[next[owner]++] = &*colony;
    }


    GameState const& state_;
    std::optional<SystemVehicles> own_;
    SystemVehicles const* index_;
    Pass pass_;
    std::size_t firstColoniesOf_ = kNoneAsked;          // the empire index of the first ask for colonies
    std::vector<Colony const*> firstColonies_;          // its colonies
    std::optional<std::vector<Colony const*>> grouped_;  // every empire's colonies, from the second empire asked
    std::vector<std::size_t> ownerStarts_;              // by empire index, into grouped_; then its end
    std::vector<std::optional<Answer>> answers_;       // by empire index, once asked
    static constexpr std::size_t kNoneAsked = ~std::size_t{0};
    std::size_t firstAsked_ = kNoneAsked;            // the empire index of the first ask
    std::vector<std::uint32_t> firstVehicles_;        // its vehicles' places in the list
    std::vector<std::vector<std::uint32_t>> vehiclesByOwner_;  // by empire index, from the second ask
};

ProductionPass::ProductionPass(Rules const& rules, GameState const& state, SystemVehicles const* vehicles)
    : work_(std::make_unique<Work>(rules, state, vehicles)) {}

ProductionPass::~ProductionPass() = default;

EmpireProduction ProductionPass::empire(EmpireId empire, std::vector<Depletion>* depletions) {
    return work_->empire(empire, depletions);
}

SystemVehicles const& ProductionPass::vehicles() { return work_->index(); }

std::optional<std::span<std::uint32_t const>> ProductionPass::vehiclesOf(EmpireId empire) {
    return work_->vehiclesOf(empire);
}

std::optional<std::span<Colony const* const>> ProductionPass::coloniesOf(EmpireId empire) {
    return work_->coloniesOf(empire);
}

std::vector<EmpireProduction> productionOfEmpires(Rules const& rules, GameState const& state,
                                                  std::span<EmpireId const> empires, SystemVehicles const* vehicles) {
    ProductionPass pass(rules, state, vehicles);
    std::vector<EmpireProduction> sheet;
    sheet.reserve(empires.size());
    for (EmpireId const id : empires) sheet.push_back(pass.empire(id));
    return sheet;
}

EmpireProduction Rules::empireProduction(GameState const& state, EmpireId empire, std::vector<Depletion>* depletions,
                                         SystemVehicles const* vehicles) const {
    // Each colony asks about the vehicles of its system: the pass walks only
    // those, through the index (the turn's kept one without it), rather than
    // every vehicle for each.
    std::vector<Colony const*> colonies;
    for (std::optional<Colony> const& colony : state.colonies)
        if (colony && colony->owner == empire) colonies.push_back(&*colony);
    return Pass(*this, state, vehicles).empire(empire, colonies, depletions);
}

}  // namespace vastrel::game
