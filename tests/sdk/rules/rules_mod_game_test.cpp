// A rules mod in a whole turn: the mod tests/data/mods/bounty, whose
// turn_start hook gives every living empire 10 minerals and word of it in
// its log, damages a vehicle and links two systems, plays a turn of a
// played sample game through processTurn on the embedded interpreter. The
// game state, the empires' logs and the mod's lines in the log file show
// each change.

#include "core/format.h"
#include "core/log.h"
#include "game/turn/process_turn.h"
#include "mods/package.h"
#include "../sample_things.h"
#include "script/json.h"
#include "sdk/sessions/player_seams.h"
#include "sdk/sessions/player_setup.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

constexpr char const* kMod = "test.bounty";

struct Installed {
    ~Installed() {
        uninstallPlayers();
        resetPlayerSeams();
    }
};

std::string readAll(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t countOf(std::string const& text, std::string const& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

class RulesModGameTest : public ::testing::Test {
protected:
    RulesModGameTest() : state_(testing::playedSample()) {}

    // Plays one turn with the mod; the log file's text of the turn.
    std::string playWithTheMod() {
        auto package = mods::readPackage(std::filesystem::path(VASTREL_TEST_DATA) / "mods" / "bounty", {});
        EXPECT_TRUE(package) << package.error();
        if (!package) return {};
        state_.mods.push_back(mods::ModRef{package.value().manifest.id, "1.0.0",
                                           package.value().identity, true});
        PlayerSetup setup;
        setup.packages.push_back(std::move(package).value());
        installPlayers(std::move(setup));
        std::filesystem::path const log = folder_.path() / "vastrel.log";
        EXPECT_TRUE(core::openLogFile(log));
        (void)game::processTurn(rules_, state_, {}, game::TurnOptions{});
        core::openLogFile(folder_.path() / "after.log");
        return readAll(log);
    }

    script::Value modData() const {
        for (auto const& [mod, text] : state_.mod_data) {
            if (mod != kMod) continue;
            auto parsed = script::parseJson(text);
            EXPECT_TRUE(parsed.ok()) << text;
            if (parsed.ok()) return parsed.value();
        }
        ADD_FAILURE() << "no mod data of " << kMod;
        return {};
    }

    Installed installed_;
    test::TempFolder folder_;
    game::Rules const& rules_ = game::testing::sampleInstallation();
    game::GameState state_;
};

std::int64_t damageOf(game::Vehicle const* vehicle) {
    std::int64_t total = 0;
    if (vehicle != nullptr)
        for (std::int32_t const damage : vehicle->component_damage) total += damage;
    return total;
}

std::vector<std::string> titledBounty(game::Empire const& empire) {
    std::vector<std::string> texts;
    for (game::LogEntry const& entry : empire.turn_log)
        if (entry.title == "Bounty") texts.push_back(entry.text);
    return texts;
}

TEST_F(RulesModGameTest, TheTurnStartHookGivesMineralsDamagesAVehicleLinksSystemsAndWrites) {
    game::GameState const before = state_;
    // The same turn without the mod.
    game::GameState control = state_;
    (void)game::processTurn(rules_, control, {}, game::TurnOptions{});
    std::string const log = playWithTheMod();
    ASSERT_EQ(state_.turn, before.turn + 1);
    script::Value const done = modData();
    script::Value const* last = done.find("last");
    ASSERT_TRUE(last != nullptr && last->isMap()) << ::testing::PrintToString(state_.mod_data);
    EXPECT_EQ(last->find("turn")->asInt(), before.turn);

    // Every living empire got its bounty at the start of the turn, is told
    // of it, and ends the turn 10 minerals above the turn without the mod.
    std::size_t living = 0;
    for (std::size_t i = 0; i < state_.empires.size(); ++i) {
        game::Empire const& empire = state_.empires[i];
        SCOPED_TRACE(empire.name);
        if (!before.empires[i].isAlive()) continue;
        ++living;
        script::Value const* stores = last->find("minerals")->find(std::to_string(i));
        ASSERT_NE(stores, nullptr);
        std::int64_t const was = before.empires[i].stored.minerals;
        EXPECT_EQ(*stores, script::Value(script::Value::List{script::Value(was), script::Value(was + 10)}));
        EXPECT_EQ(empire.stored.minerals, control.empires[i].stored.minerals + 10);
        EXPECT_EQ(titledBounty(empire), (std::vector<std::string>{"A bounty of 10 minerals reached our stores."}));
        EXPECT_TRUE(titledBounty(control.empires[i]).empty());
        EXPECT_EQ(countOf(log, "Rules mod test.bounty: gave the " + empire.name + " 10 minerals\n"), 1U) << log;
    }
    EXPECT_GE(living, 2U);

    // The vehicle took the hazard's damage and carries it out of the turn.
    script::Value const* damaged = last->find("damaged");
    ASSERT_TRUE(damaged != nullptr && damaged->isList() && damaged->list().size() == 3U);
    game::VehicleId const id{static_cast<std::int32_t>(damaged->list()[0].asInt())};
    ASSERT_NE(before.findVehicle(id), nullptr);
    EXPECT_EQ(damageOf(before.findVehicle(id)), 0);
    EXPECT_EQ(damaged->list()[1], script::Value(false));
    game::Vehicle const* after = state_.findVehicle(id);
    ASSERT_NE(after, nullptr);
    game::ComponentDamage seen;
    for (script::Value const& entry : damaged->list()[2].list()) seen.push_back(static_cast<std::int32_t>(entry.asInt()));
    EXPECT_EQ(after->component_damage, seen);
    EXPECT_GT(damageOf(after), damageOf(control.findVehicle(id)));
    EXPECT_EQ(countOf(log, "Rules mod test.bounty: damaged vehicle " + std::to_string(id.value) + "\n"), 1U) << log;

    // Two systems that had no link have one: a new warp point in each,
    // leading to the other, which the turn without the mod does not have.
    script::Value const* linked = last->find("linked");
    ASSERT_TRUE(linked != nullptr && linked->isList() && linked->list().size() == 3U);
    std::int64_t const a = linked->list()[0].asInt();
    std::int64_t const b = linked->list()[1].asInt();
    script::Value const& ends = linked->list()[2];
    ASSERT_TRUE(ends.isList() && ends.list().size() == 2U);
    auto const warpPoint = [&](game::GameState const& state, std::int64_t id) -> game::Object const* {
        if (id < 0 || static_cast<std::size_t>(id) >= state.galaxy.objects.size()) return nullptr;
        return &state.galaxy.objects[static_cast<std::size_t>(id)];
    };
    std::int64_t const inA = ends.list()[0].asInt();
    std::int64_t const inB = ends.list()[1].asInt();
    EXPECT_EQ(inA, static_cast<std::int64_t>(before.galaxy.objects.size()));
    EXPECT_EQ(warpPoint(control, inA), nullptr);
    game::Object const* const first = warpPoint(state_, inA);
    game::Object const* const second = warpPoint(state_, inB);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(first->kind, game::kObjectWarpPoint);
    EXPECT_EQ(second->kind, game::kObjectWarpPoint);
    EXPECT_EQ(first->system.value, a);
    EXPECT_EQ(second->system.value, b);
    EXPECT_EQ(first->destination.value, inB);
    EXPECT_EQ(second->destination.value, inA);
    for (game::Object const& object : before.galaxy.objects) {
        bool const leadsToB = object.system.value == a && object.kind == game::kObjectWarpPoint &&
                              object.destination.isSome() &&
                              before.galaxy.objects[static_cast<std::size_t>(object.destination.value)].system.value == b;
        EXPECT_FALSE(leadsToB) << "systems " << a << " and " << b << " were linked before";
    }
    EXPECT_EQ(countOf(log, core::format("Rules mod test.bounty: linked systems {} and {} by warp points {} and {}\n", a,
                                        b, inA, inB)),
              1U)
        << log;
}

}  // namespace
}  // namespace vastrel::sdk
