// The kept scores and the flat copy of what they were worked out from.
//
// The copy holds every field the score sheet reads, directly or through the
// production sheet: each read field of the empires, vehicles, designs,
// colonies, systems and objects, and the options it asks. Lists go in with
// their lengths, so two states write the same words only when every field
// read is the same: the scores, a function of those fields alone, are then
// the same too. A field that the scores never read may change freely.
//
// The systems and objects are lists the state's copies share, seldom written
// in a turn: the memo holds a share of each, and while the state still
// shares it they are known unchanged without a word read. A write of one of
// them while the scope is open takes a private copy first, as it would for
// any sharer.

#include "game/score/score_memo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vastrel::game {
namespace detail {

namespace {

// Writes the words of what is read into a list of its own, compared whole
// with the earlier words at the end. The list keeps its length from read to
// read, so that a word is only stored, not appended: what was written is its
// first `written()` words. The reads write thousands of words for each ask.
class Reader {
public:
    explicit Reader(std::vector<std::int64_t>& words) noexcept
        : words_(words), out_(words.data()), end_(words.data() + words.size()) {}

    void add(std::int64_t word) {
        if (out_ == end_) [[unlikely]]
            grow(1);
        *out_++ = word;
    }

    // Room for `count` more words, which `put` then stores unchecked.
    void room(std::size_t count) {
        if (static_cast<std::size_t>(end_ - out_) < count) grow(count);
    }
    void put(std::int64_t word) noexcept { *out_++ = word; }

    // Whether the words read equal `earlier`, which holds them afterwards
    // either way.
    bool finish(std::vector<std::int64_t>& earlier) {
        std::int64_t const* const first = words_.data();
        std::size_t const count = written();
        if (count == earlier.size() && std::equal(first, first + count, earlier.data())) return true;
        earlier.assign(first, first + count);
        return false;
    }

    // A list of bytes, eight to a word.
    template <typename List, typename Byte>
    void bytes(List const& list, Byte&& byteOf) {
        room(2 + list.size() / 8);
        put(static_cast<std::int64_t>(list.size()));
        std::uint64_t packed = 0;
        std::size_t filled = 0;
        for (auto const& item : list) {
            packed = packed << 8 | static_cast<std::uint8_t>(byteOf(item));
            if (++filled == 8) {
                put(static_cast<std::int64_t>(packed));
                packed = 0;
                filled = 0;
            }
        }
        if (filled != 0) put(static_cast<std::int64_t>(packed));
    }

    void text(std::string const& text) {
        bytes(text, [](char c) { return static_cast<unsigned char>(c); });
    }

    // Two fields of at most 32 bits in one word.
    static std::int64_t packed(std::uint32_t high, std::uint32_t low) noexcept {
        return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
    }
    void pair(std::uint32_t high, std::uint32_t low) { add(packed(high, low)); }
    void putPair(std::uint32_t high, std::uint32_t low) noexcept { put(packed(high, low)); }

    // A list of fields of at most 32 bits, two to a word.
    template <typename List>
    void numbers(List const& list) {
        std::size_t const count = list.size();
        room(2 + count / 2);
        put(static_cast<std::int64_t>(count));
        auto const word = [](auto value) { return static_cast<std::uint32_t>(value); };
        std::size_t i = 0;
        for (; i + 2 <= count; i += 2) putPair(word(list[i]), word(list[i + 1]));
        if (i < count) putPair(word(list[i]), 0);
    }

private:
    [[nodiscard]] std::size_t written() const noexcept { return static_cast<std::size_t>(out_ - words_.data()); }

    void grow(std::size_t count) {
        std::size_t const used = written();
        words_.resize(std::max(words_.size() * 2, used + count + kSpareWords));
        out_ = words_.data() + used;
        end_ = words_.data() + words_.size();
    }

    static constexpr std::size_t kSpareWords = 256;

    std::vector<std::int64_t>& words_;
    std::int64_t* out_;
    std::int64_t* end_;
};

// One of the state's shared lists with the words read of it. While the state
// still shares the kept storage, nothing can have written it (a write takes
// a private copy first), so it reads the same without a word read.
template <typename T>
struct SharedPart {
    SharedList<T> list;
    std::vector<std::int64_t> words;

    template <typename Read>
    bool same(SharedList<T> const& now, std::vector<std::int64_t>& scratch, Read&& read) {
        if (list.sharesWith(now)) return true;
        Reader reader(scratch);
        reader.add(static_cast<std::int64_t>(now.size()));
        for (T const& item : now) read(reader, item);
        list = now;
        return reader.finish(words);
    }
};

}  // namespace

struct ScoreMemo {
    bool kept = false;
    // The asks so far, and the one since which the state is known to stand
    // (0: none), with what the last ask was of.
    std::uint64_t asks = 0;
    std::uint64_t standingSince = 0;
    GameState const* lastState = nullptr;
    Rules const* lastRules = nullptr;
    // The clock of the last ask not taken on a promise: the state has stood
    // since, while each ask after it was.
    std::uint64_t stoodSinceClock = 0;
    std::vector<EmpireId> lastEmpires;
    std::vector<std::int64_t> words;  // what the kept scores were worked out from, but for the parts below
    std::vector<std::int64_t> reading;  // what the state reads now
    SharedPart<System> systems;
    SharedPart<Object> objects;
    std::vector<std::int64_t> scores;
};

namespace {

thread_local ScoreMemo* open = nullptr;
thread_local std::uint64_t askClock = 0;

void readEmpires(Reader& reader, GameState const& state, bool cloaked) {
    reader.add(static_cast<std::int64_t>(state.empires.size()));
    for (Empire const& empire : state.empires) {
        reader.pair(empire.alive, static_cast<std::uint32_t>(empire.race.culture));
        reader.numbers(empire.race.characteristics);
        reader.numbers(empire.race.traits);
        reader.numbers(empire.research.tech_levels);
        reader.numbers(empire.research.unique_areas);
        reader.add(empire.home_system.value);
        reader.bytes(empire.relations, [](Relation const& relation) { return relation.treaty; });
        // An empire's sight of foreign vehicles tells only whether a cloaked
        // one blockades: without one it is never read.
        if (cloaked) reader.numbers(empire.knowledge.seen_vehicles);
    }
}

// Whether a vehicle is cloaked.
bool readVehicles(Reader& reader, GameState const& state) {
    reader.room(1 + 3 * state.vehicles.size());
    reader.put(static_cast<std::int64_t>(state.vehicles.size()));
    bool cloaked = false;
    for (Vehicle const& vehicle : state.vehicles) {
        reader.putPair(static_cast<std::uint32_t>(vehicle.id.value), static_cast<std::uint32_t>(vehicle.owner.value));
        reader.putPair(static_cast<std::uint32_t>(vehicle.design), static_cast<std::uint32_t>(vehicle.count));
        reader.putPair(static_cast<std::uint32_t>(vehicle.location.system.value),
                       std::uint32_t{vehicle.status} << 16 | std::uint32_t{vehicle.location.sector.x} << 8 |
                           vehicle.location.sector.y);
        cloaked = cloaked || vehicle.status == kVehicleCloaked;
    }
    return cloaked;
}

void readColonies(Reader& reader, GameState const& state) {
    reader.add(static_cast<std::int64_t>(state.colonies.size()));
    std::optional<Colony> const* const slots = state.colonies.data();
    for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
        // Each colony's words start with its slot: the empty ones need none.
        std::optional<Colony> const& colony = slots[slot];
        if (!colony) continue;
        reader.room(4);
        reader.putPair(static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(colony->anger));
        reader.putPair(colony->homeworld, 0);
        reader.putPair(static_cast<std::uint32_t>(colony->planet.value), static_cast<std::uint32_t>(colony->owner.value));
        reader.put(colony->totalPopulation());
        reader.numbers(colony->facilities);
    }
}

void readSystem(Reader& reader, System const& system) {
    reader.add(static_cast<std::int64_t>(system.objects.size()));
    for (ObjectId const object : system.objects) reader.add(object.value);
}

void readObject(Reader& reader, Object const& object) {
    reader.pair(static_cast<std::uint32_t>(object.system.value),
                std::uint32_t{object.kind} << 16 | std::uint32_t{object.sector.x} << 8 | object.sector.y);
    reader.pair(static_cast<std::uint32_t>(object.minerals), static_cast<std::uint32_t>(object.organics));
    reader.add(object.radioactives);
    reader.add(static_cast<std::int64_t>(object.abilities.size()));
    for (Ability const& ability : object.abilities) {
        reader.text(ability.name);
        reader.text(ability.value1);
    }
}

// Whether the state reads as the one the kept scores came from; the memo
// holds the new reading either way.
bool readState(ScoreMemo& memo, Rules const& rules, GameState const& state, std::span<EmpireId const> empires) {
    Reader reader(memo.reading);
    reader.add(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&rules)));
    reader.add(static_cast<std::int64_t>(empires.size()));
    for (EmpireId const id : empires) reader.add(id.value);
    reader.add(state.options.finite_resources ? 1 : 0);
    reader.numbers(state.options.tech_areas_allowed);
    bool const cloaked = readVehicles(reader, state);
    // The designs are read here, not held as shared: the turn's planning
    // adds designs, and a held share would make each addition copy them all.
    reader.room(1 + state.designs.size());
    reader.put(static_cast<std::int64_t>(state.designs.size()));
    for (Design const& design : state.designs) reader.put(design.hull);
    readEmpires(reader, state, cloaked);
    // Last: the colonies leave out the empty slots, so nothing may follow.
    readColonies(reader, state);
    bool same = reader.finish(memo.words);
    // Every part is read, so that all of them hold the state now.
    same = memo.systems.same(state.galaxy.systems, memo.reading, readSystem) && same;
    same = memo.objects.same(state.galaxy.objects, memo.reading, readObject) && same;
    return same;
}

}  // namespace

ScoreMemo* openScoreMemo() noexcept { return open; }

std::vector<std::int64_t> const* keptScores(ScoreMemo& memo, Rules const& rules, GameState const& state,
                                            std::span<EmpireId const> empires) {
    bool const standing = memo.standingSince != 0 && memo.standingSince == memo.asks && memo.kept &&
                          memo.lastState == &state && memo.lastRules == &rules &&
                          std::equal(empires.begin(), empires.end(), memo.lastEmpires.begin(), memo.lastEmpires.end());
    memo.standingSince = 0;
    ++memo.asks;
    if (!standing) memo.stoodSinceClock = askClock + 1;
    ++askClock;
    memo.lastState = &state;
    memo.lastRules = &rules;
    memo.lastEmpires.assign(empires.begin(), empires.end());
    if (standing) return &memo.scores;
    bool const same = readState(memo, rules, state, empires);
    if (memo.kept && same) return &memo.scores;
    memo.kept = false;
    return nullptr;
}

void keepScores(ScoreMemo& memo, std::vector<std::int64_t> const& scores) {
    memo.scores = scores;
    memo.kept = true;
}

}  // namespace detail

std::uint64_t scoreAsks() noexcept { return detail::open != nullptr ? detail::open->asks : 0; }

std::uint64_t lastScoreAskOf(GameState const& state) noexcept {
    return detail::open != nullptr && detail::open->lastState == &state ? detail::open->asks : 0;
}

void scoresStandSince(std::uint64_t ask) noexcept {
    if (detail::open != nullptr) detail::open->standingSince = ask;
}

std::uint64_t scoreAskClock() noexcept { return detail::askClock; }

std::uint64_t scoresStoodSinceClock(Rules const& rules, GameState const& state) noexcept {
    detail::ScoreMemo const* const memo = detail::open;
    if (memo == nullptr || memo->standingSince == 0 || memo->standingSince != memo->asks ||
        memo->lastState != &state || memo->lastRules != &rules)
        return 0;
    return memo->stoodSinceClock;
}

ScoreMemoScope::ScoreMemoScope() : memo_(std::make_unique<detail::ScoreMemo>()), outer_(detail::open) {
    detail::open = memo_.get();
}

ScoreMemoScope::ScoreMemoScope(JoinOpen) : outer_(detail::open) {
    if (outer_ == nullptr) {
        memo_ = std::make_unique<detail::ScoreMemo>();
        detail::open = memo_.get();
    }
}

ScoreMemoScope::~ScoreMemoScope() { detail::open = outer_; }

}  // namespace vastrel::game
