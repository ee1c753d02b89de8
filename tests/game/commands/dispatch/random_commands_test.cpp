// Thousands of commands of every alternative, their fields drawn from the
// values that break things (none, zero, the limits, just past the state's
// lists, other empires' records), applied to a small game on the sample data
// set by every empire and by empires that do not exist. Whatever a command
// does, the game stays loadable: an accepted command leaves a state that
// passes the consistency check against the data set and comes back whole
// through the codec, and a refused one leaves the state as it was.

#include "game/codec/command_codec.h"
#include "game/codec/command_layouts.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/validation.h"
#include "game/commands/dispatch/apply_command.h"

#include "../handlers/colony_design_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::game::testing {
namespace {

// Fills a record through its codec description with values drawn from a
// seeded generator, so that every field of every alternative is reached
// without a list of the fields here. Made fresh, it draws every field (a
// number keeps the alternative's default a third of the time); made to
// mutate, it keeps most of what a record already holds and changes a field
// here and there, so that commands close to valid ones reach the handlers'
// later checks.
class RandomIo {
public:
    static constexpr bool reading = true;

    RandomIo(std::mt19937_64& random, bool mutate) : random_(&random), mutate_(mutate) {}

    [[nodiscard]] std::uint32_t version() const noexcept { return kCurrentFormat; }
    [[nodiscard]] bool since(std::uint32_t) const noexcept { return true; }
    [[nodiscard]] bool ok() const noexcept { return true; }

    template <class T>
    void boolean(T& value) {
        if (keeps()) return;
        // A flag kept in a byte may hold any byte a script sends.
        if constexpr (std::is_same_v<T, bool>) {
            value = below(2) == 1;
        } else {
            value = static_cast<T>(below(8) == 0 ? 2 + below(254) : below(2));
        }
    }
    template <class T>
    void enumeration(T& value, std::uint8_t largest) {
        if (keeps()) return;
        value = static_cast<T>(static_cast<std::uint8_t>(below(std::uint64_t{largest} + 3)));
    }
    template <class T>
    void u8(T& value) { store(value); }
    template <class T>
    void u16(T& value) { store(value); }
    template <class T>
    void i16(T& value) { store(value); }
    template <class T>
    void u32(T& value) { store(value); }
    template <class T>
    void i32(T& value) { store(value); }
    template <class T>
    void u64(T& value) { store(value); }
    template <class T>
    void i64(T& value) { store(value); }
    void f64(double& value) {
        if (!keeps()) value = static_cast<double>(number<std::int32_t>()) / 4;
    }

    void text(std::string& value) {
        static std::array<std::string, 7> const texts = {
            "", "Alpha Fleet", "a", std::string(300, 'x'), std::string("\xff\xfe bad", 6), "Line\nbreak", "Vega"};
        if (!keeps()) value = texts[below(texts.size())];
    }
    void bytes(std::vector<std::uint8_t>& value) {
        if (!keeps()) value.assign(below(4), 0x41);
    }
    void resources(Resources& value) {
        i64(value.minerals);
        i64(value.organics);
        i64(value.radioactives);
    }

    template <class T>
    void record(T& value) {
        describe(*this, value);
    }

    template <RecordList List, class Element, class T = typename List::value_type>
    void list(List& values, Element&& element, std::type_identity_t<T> const& fresh = T{}) {
        if (!mutate_) {
            values.assign(below(3), fresh);
        } else if (!values.empty() && below(10) == 0) {
            values.pop_back();
        } else if (below(10) == 0) {
            values.push_back(values.empty() ? fresh : values.back());
        }
        for (T& value : values) element(*this, value);
    }
    template <RecordList List>
    void list(List& values) {
        list(values, [](RandomIo& io, typename List::value_type& value) { describe(io, value); });
    }
    template <class T, class Element>
    void listAtMost(std::vector<T>& values, std::size_t, std::string_view, Element&& element) {
        list(values, element);
    }

    template <class T, class Element>
    void optional(std::optional<T>& value, Element&& element) {
        if (!keeps()) {
            value.reset();
            if (below(2) == 1) value.emplace();
        }
        if (value) element(*this, *value);
    }
    template <class T>
    void optional(std::optional<T>& value) {
        optional(value, [](RandomIo& io, T& inner) { describe(io, inner); });
    }

    template <class... Ts>
    void variant(std::variant<Ts...>& value) {
        if (!mutate_) emplace(value, below(sizeof...(Ts)), std::index_sequence_for<Ts...>{});
        std::visit([this](auto& alternative) { describe(*this, alternative); }, value);
    }

    std::uint64_t below(std::uint64_t bound) { return (*random_)() % bound; }

private:
    bool keeps() { return mutate_ ? below(8) != 0 : false; }

    // Small numbers name the records of a small state; -1 is none; the
    // limits and big numbers stand for everything past the lists.
    template <class T>
    T number() {
        using U = std::make_unsigned_t<std::conditional_t<std::is_enum_v<T>, std::uint8_t, T>>;
        switch (below(20)) {
            case 0:
            case 1:
            case 2: return static_cast<T>(static_cast<U>(-1));
            case 3: return static_cast<T>(static_cast<U>(std::numeric_limits<U>::max() / 2));
            case 4: return static_cast<T>(static_cast<U>(std::numeric_limits<U>::max() / 2 + 1));
            case 5: return static_cast<T>(static_cast<U>((*random_)()));
            case 6: return static_cast<T>(static_cast<U>(below(70000)));
            case 7:
            case 8: return static_cast<T>(static_cast<U>(below(14)));
            default: return static_cast<T>(static_cast<U>(below(7)));
        }
    }

    template <class T>
    void store(T& value) {
        if (mutate_ ? keeps() : below(3) == 0) return;
        if constexpr (requires { value.value; }) {
            value.value = number<std::int32_t>();
        } else {
            value = number<T>();
        }
    }

    template <class... Ts, std::size_t... I>
    static void emplace(std::variant<Ts...>& value, std::size_t index, std::index_sequence<I...>) {
        ((index == I ? (void)value.template emplace<I>() : (void)0), ...);
    }

    std::mt19937_64* random_;
    bool mutate_;
};

std::string hexOf(cmd::Command const& command) {
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes, kCurrentFormat);
    encodeCommands(writer, {command});
    std::ostringstream out;
    for (std::uint8_t const byte : bytes) out << std::hex << static_cast<int>(byte >> 4) << (byte & 15) << ' ';
    return out.str();
}

// Two empires with colonies, designs, ships and a fleet in system 0, a third
// empire and a warp line to system 1, messages between them.
struct RandomGame : ColonyDesignFixture {
    DataSetSizes sizes = rules.dataSetSizes();

    RandomGame() {
        Empire third;
        third.id = EmpireId{2};
        third.name = "Third";
        state.empires.push_back(third);
        for (Empire& empire : state.empires) {
            empire.relations.resize(state.empires.size());
            empire.strategies.edit().resize(2);
            empire.research.tech_levels.assign(rules.techAreas.size(), 1);
            empire.stored = Resources{5000, 5000, 5000};
            for (Relation& relation : empire.relations) relation.contact = 1;
        }
        state.empires[0].waypoints[0].set = 1;
        state.empires[0].waypoints[0].location = at(1, 2, 2);
        Object warp;
        warp.name = "Warp";
        warp.kind = kObjectWarpPoint;
        ObjectId const near = state.addObject(warp, SystemId{0});
        ObjectId const far = state.addObject(warp, SystemId{1});
        state.galaxy.objects.edit()[static_cast<std::size_t>(near.value)].destination = far;
        state.galaxy.objects.edit()[static_cast<std::size_t>(far.value)].destination = near;
        VehicleId const second = ship(0, skiff);
        fleet({plainShip, second});
        ship(1, foreignDesign);
        Message greeting;
        greeting.id = state.next_message_id++;
        greeting.from_empire = EmpireId{1};
        greeting.to_empire = EmpireId{0};
        greeting.delivered = 1;
        greeting.system = -1;
        greeting.planet = -1;
        state.messages.push_back(greeting);
        state.turn = 3;
        valid = validCommands(second, near);
    }

    // Commands empire 0 may give in this game, for the mutations to start from.
    std::vector<cmd::Command> valid;

    std::vector<cmd::Command> validCommands(VehicleId member, ObjectId warpPoint) {
        Order move;
        move.location = at(1, 5, 5);
        Order sentry;
        sentry.kind = 7;
        Order warp;
        warp.kind = 1;
        warp.object = warpPoint.value;
        Order load;
        load.kind = 8;
        load.cargo = 1;
        cmd::SetOrders own;
        own.vehicle = yardShip;
        own.orders = {move, warp};
        cmd::SetOrders forFleet;
        forFleet.fleet = state.vehicles[1].fleet;
        forFleet.orders = {sentry};
        cmd::OrderTagged tagged;
        tagged.vehicles = {yardShip, member};
        tagged.orders = {load, move};
        cmd::CreateFleet fleetOf;
        fleetOf.members = {yardShip};
        cmd::CreateFleet empty;
        empty.location = at(0);
        cmd::QueueAdd build;
        build.target = colonyTarget(home);
        build.item = vehicleItem(skiff, 2);
        cmd::QueueAdd yard;
        yard.target = vehicleTarget(yardShip);
        yard.item = vehicleItem(skiff);
        cmd::TransferCargo cargo;
        cargo.from_planet = home;
        cargo.to_vehicle = freighter();
        cargo.population_race = EmpireId{0};
        cargo.amount = 10;
        cmd::SendMessage send;
        send.message.to_empire = EmpireId{1};
        send.message.text = "Peace";
        send.message.system = -1;
        send.message.planet = -1;
        cmd::Scrap scrap;
        scrap.vehicle = yardShip;
        cmd::Retrofit retrofit;
        retrofit.vehicle = yardShip;
        retrofit.design = static_cast<std::uint32_t>(skiff);
        cmd::LeaveFleet leave;
        leave.vehicle = member;
        return {own, forFleet, tagged, fleetOf, empty, build, yard, cargo, send, cmd::CreateDesign{proposal()},
                scrap, retrofit, leave};
    }
};

// One game after another, each from the start, so that commands that
// remove things (scrapping, deleting designs, abandoning planets) do not
// leave later commands nothing to work on.
void playRandomCommands(std::uint64_t seed, int games, int commandsPerGame, bool simultaneous) {
    RandomGame const start;
    ASSERT_EQ(validateGameState(start.state, &start.sizes), "");
    for (cmd::Command const& command : start.valid) {
        GameState state = start.state;
        state.options.simultaneous = simultaneous;
        CommandResult const result = applyCommand(start.rules, state, EmpireId{0}, command);
        ASSERT_TRUE(result.ok) << commandName(command) << ": " << result.text;
    }
    std::mt19937_64 random(seed);
    RandomIo fresh(random, false);
    RandomIo mutating(random, true);
    int accepted = 0;
    for (int game = 0; game < games; ++game) {
        GameState state = start.state;
        state.options.simultaneous = simultaneous;
        for (int i = 0; i < commandsPerGame; ++i) {
            // Half the commands are drawn afresh, half are changed from one
            // empire 0 may give; now and then the empire is -1 or past the list.
            bool const mutated = random() % 2 == 0;
            cmd::Command command = mutated ? start.valid[random() % start.valid.size()] : cmd::Command{};
            (mutated ? mutating : fresh).variant(command);
            std::int32_t const empire = random() % 8 == 0 ? (random() % 2 == 0 ? -1 : 3)
                                        : mutated && random() % 4 != 0 ? 0
                                                                         : static_cast<std::int32_t>(random() % 3);
            std::string const trace = std::string(commandName(command)) + " by " + std::to_string(empire) + ": " +
                                      hexOf(command) + "(seed " + std::to_string(seed) + ", game " +
                                      std::to_string(game) + ", command " + std::to_string(i) + ")";
            GameState const before = state;
            CommandResult const result = applyCommand(start.rules, state, EmpireId{empire}, command);
            if (!result.ok) {
                ASSERT_TRUE(state == before) << "refused with \"" << result.text << "\" but changed: " << trace;
                continue;
            }
            ++accepted;
            ASSERT_EQ(validateGameState(state, &start.sizes), "") << trace;
            auto const encoded = encodeGameState(state);
            ASSERT_TRUE(encoded.ok()) << encoded.error() << ": " << trace;
            auto const decoded = decodeGameState(encoded.value(), start.sizes);
            ASSERT_TRUE(decoded.ok()) << decoded.error() << ": " << trace;
            auto const again = encodeGameState(decoded.value());
            ASSERT_TRUE(again.ok() && again.value() == encoded.value())
                << "the state did not come back whole: " << trace;
        }
    }
    EXPECT_GT(accepted, games * commandsPerGame / 20) << "too few commands were accepted to tell anything";
}

TEST(RandomCommands, AcceptedCommandsKeepTheGameLoadableRefusedOnesChangeNothing) {
    for (std::uint64_t const seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        playRandomCommands(seed, 50, 100, seed % 2 == 0);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
