// The package's query wrapping over the engine's real answers: a script of
// the package as the programs carry it asks each of the eight named queries
// on the sample game through vastrel.services and reports the record type
// it was wrapped in, the keys of the engine's answer and that type's FIELDS.
#include "../natives_fixture.h"

#include "game/commands/dispatch/apply_command.h"
#include "game/commands/records/orders_commands.h"
#include "game/turn/process_turn.h"
#include "script/json.h"
#include "script/package.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;

constexpr game::EmpireId kEmpire = test::kScriptEmpire;

using test::list;
using test::map;

// Each step is [query name, arguments]; the player keeps one report per
// step in its memory.
constexpr char const* kPlayer = R"(
from vastrel import services
from vastrel._record import Record
from vastrel._records import FIELDS
from vastrel.ai import Player


class Basic(Player):
    def decloak(self, view, question):
        reports = []
        for name, args in services.current().args["steps"]:
            answer = self.query(name, **args)
            if isinstance(answer, Record):
                reports.append({"type": answer._kind, "keys": list(answer.raw), "fields": list(FIELDS[answer._kind])})
            else:
                reports.append({"type": None, "keys": repr(answer), "fields": []})
        self.memory = {"answer": reports}
)";

// Runs real turns to get a state with something to ask about, then lets the script player put the
// questions and hands its reports back to the test for comparison.
class PackageQueries : public test::NativesFixture {
protected:
    // Stops at the first turn that leaves empire 1 with a ship, and after 60 turns at the latest.
    // If none was built by then, the test fails at its own check for a vehicle.
    void SetUp() override {
        // The computer empires play until empire 1 has built a ship.
        for (int turn = 0; turn < 60 && !hasVehicle(); ++turn)
            (void)game::processTurn(rules(), state_, {}, game::TurnOptions{});
        start(kPlayer);
    }

    bool hasVehicle() const {
        for (game::Vehicle const& vehicle : state_.vehicles)
            if (vehicle.owner == kEmpire && vehicle.count > 0) return true;
        return false;
    }

    // The steps travel as call arguments, the script's decloak method works through them, and its
    // reports come back by way of the player's memory. A failed call or an answer that is not a
    // list is recorded as a failure and gives an empty list, which the caller's size check then
    // catches.
    Value::List reports(Value steps) {
        std::optional<Value> response =
            calls_.callPlayer(*context_, kEmpire, "decloak", map({{"steps", std::move(steps)}}), nullptr, session_);
        EXPECT_TRUE(response) << state_.empires[1].script_player_failures.last_error;
        if (!response) return {};
        Value const* answer = test::stepAnswers(*response);
        EXPECT_TRUE(answer != nullptr && answer->isList()) << script::toJson(*response, false).value();
        return answer != nullptr && answer->isList() ? answer->list() : Value::List{};
    }
};

TEST_F(PackageQueries, EveryAnswerHasExactlyTheFieldsOfItsResultType) {
    // What the empire has: a ship, a fleet it forms of it, a colony and
    // its system, and a design.
    game::VehicleId vehicle;
    for (game::Vehicle const& candidate : state_.vehicles)
        if (candidate.owner == kEmpire && vehicle.isNone()) vehicle = candidate.id;
    ASSERT_TRUE(vehicle.isSome());
    game::ObjectId planet;
    // The position in colonies is also the planet's object id, and slots can be empty, so each is
    // tested before its owner is read. The same id indexes the galaxy's objects below to find the
    // home system.
    for (std::size_t i = 0; i < state_.colonies.size() && planet.isNone(); ++i)
        if (state_.colonies[i] && state_.colonies[i]->owner == kEmpire) planet = game::ObjectId{static_cast<std::int32_t>(i)};
    ASSERT_TRUE(planet.isSome());
    std::int32_t design = -1;
    // A design is named by its position in the list, so the index is what the queries take; -1
    // stands for none found.
    for (std::size_t i = 0; i < state_.designs.size() && design < 0; ++i)
        if (state_.designs[i].owner == kEmpire) design = static_cast<std::int32_t>(i);
    ASSERT_GE(design, 0);
    game::SystemId const home = state_.galaxy.objects[static_cast<std::size_t>(planet.value)].system;
    game::cmd::CreateFleet forming;
    forming.members = {vehicle};
    // The fleet is formed through a real command. Its id is then read from the end of the fleets,
    // so nothing that changes that list may come between the two.
    ASSERT_TRUE(game::applyCommand(rules(), state_, kEmpire, forming).ok);
    ASSERT_FALSE(state_.fleets.empty());
    game::FleetId const fleet = state_.fleets.back().id;

    Value const resources = map({{"minerals", Value(0)}, {"organics", Value(0)}, {"radioactives", Value(0)}});
    Value const item = map({{"kind", Value("vehicle")}, {"design", Value(design)}, {"facility", Value(0)},
                            {"count", Value(1)}, {"spent", resources}});
    struct Case {
        char const* query;
        Value args;
        char const* type;
    };
    // Nine rows cover the eight queries, because movement is wrapped in a different type for a
    // vehicle than for a fleet. The two problem queries share one type. The path from home to home
    // needs no known warp point.
    std::vector<Case> const cases{
        {"path", map({{"origin", Value(home.value)}, {"destination", Value(home.value)}}), "path_result"},
        {"movement", map({{"vehicle", Value(vehicle.value)}}), "vehicle_movement"},
        {"movement", map({{"fleet", Value(fleet.value)}}), "fleet_movement"},
        {"design_figures", map({{"design", Value(design)}}), "design_figures"},
        {"abilities", map({{"planet", Value(planet.value)}}), "ability_report"},
        {"queue_forecast", map({{"planet", Value(planet.value)}}), "queue"},
        {"research_forecast", map({{"area", Value(0)}}), "research_forecast"},
        {"colonize_problem", map({{"vehicle", Value(vehicle.value)}, {"planet", Value(planet.value)}}), "problem"},
        {"queue_item_problem", map({{"planet", Value(planet.value)}, {"item", item}}), "problem"},
    };
    Value steps{Value::List{}};
    // The steps keep the order of the cases, which is what lets the reports be matched to them by
    // index.
    for (Case const& test : cases) steps.mutableList().push_back(list({Value(test.query), test.args}));
    Value::List const made = reports(steps);
    // Must hold before the loop, which indexes the reports by the number of cases.
    ASSERT_EQ(made.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Value const& report = made[i];
        std::string const shown = script::toJson(report, false).value();
        // An answer that was not wrapped in a record reports a null type and fails here, with its
        // printed form shown in the message.
        EXPECT_EQ(*report.find("type"), Value(cases[i].type)) << cases[i].query << ": " << shown;
        // Both lists are compared whole, so a key the engine adds, drops or moves without the same
        // change in FIELDS fails, and so does a change made only in FIELDS.
        EXPECT_EQ(*report.find("keys"), *report.find("fields")) << cases[i].query << ": " << shown;
    }
}

}  // namespace
}  // namespace vastrel::sdk
