// The effects as a rules script calls them: every method of `fx` in a
// turn_start hook on the embedded interpreter, over a played game of the
// sample data set. Each call, with only its required arguments and with all
// of them, reaches the engine under the argument names the engine reads and
// either succeeds with the engine's answer or raises the exception type the
// engine names.

#include "core/format.h"
#include "game/turn/turn_context.h"
#include "../sample_things.h"
#include "script/json.h"
#include "sdk/sessions/player_seams.h"
#include "sdk/sessions/player_session.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/rules/rules_engine.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

// Generates a Python rules script from a table of calls, runs it once through a real player
// session, and compares what each call gave with the expected text. The script collects its
// outcomes in a list and stores them as mod data on the second empire, from where run reads them
// back as JSON. The calls share one game state and run in table order, so later rows build on what
// earlier ones changed. After the table, the test inspects the state itself to see that the
// effects really took place.
struct Cleanup {
    // Doing this in a destructor makes it happen also when a failed assertion ends the test early,
    // so the installed players and seams do not leak into the next test.
    ~Cleanup() {
        uninstallPlayers();
        resetPlayerSeams();
    }
};

// One call of the table: its label, the Python expression (over E, O, P, V,
// D, S, T, STAR, TYPE and the `kept` answers of earlier rows), the name under which
// its answer is kept, and the outcome: "ok: " and the answer's text, or the
// exception's type and message. An outcome ending in "*" is matched up to it.
struct Row {
    std::string label;
    std::string call;
    // When empty, the answer is stored under "_", which later rows overwrite.
    std::string keep;
    std::string outcome;
};

class EffectsScriptTest : public ::testing::Test {
protected:
    // The rules are bound by reference and the state is held by value, so the changes the effects
    // make stay within this test. If no suitable things are found, things_ keeps its defaults and
    // SetUp reports it.
    EffectsScriptTest() : rules_(game::testing::sampleInstallation()), state_(testing::playedSample()), context_(rules_, state_) {
        auto found = testing::sampleThings(rules_, state_);
        if (found) things_ = *found;
    }

    // The check stands here and not in the constructor because a fatal assertion cannot be used in
    // a constructor. When it fails, the test body is not run.
    void SetUp() override { ASSERT_GE(things_.planet, 0) << "no computer empire has a ship"; }

    // Runs the rows in one turn_start hook of the mod "effects"; the outcome
    // of each row, by position.
    std::vector<std::string> run(std::vector<Row> const& rows) {
        // The fixed part of the script. The function nested(n) returns n + 1 lists inside each
        // other, so nested(98) is 99 deep. The function attempt takes the call as a lambda so that
        // its arguments are also evaluated inside the try: a refusal becomes an outcome and the
        // table goes on. A failed call keeps no answer, so a later row that asks for it records a
        // KeyError. Wrapped game objects are shown as type and id, other answers by their repr.
        std::string script =
            "from vastrel import rules\n"
            "\n"
            "@rules.event('storm')\n"
            "def storm(game, event, fx):\n"
            "    pass\n"
            "\n"
            "def nested(depth):\n"
            "    value = []\n"
            "    for _ in range(depth):\n"
            "        value = [value]\n"
            "    return value\n"
            "\n"
            "def attempt(outcomes, kept, keep, call):\n"
            "    try:\n"
            "        answer = call()\n"
            "    except Exception as error:\n"
            "        outcomes.append(type(error).__name__ + ': ' + str(error))\n"
            "        return\n"
            "    kept[keep] = answer\n"
            "    shown = type(answer).__name__ + ' ' + str(answer.id) if hasattr(answer, '_d') else repr(answer)\n"
            "    outcomes.append('ok: ' + shown)\n"
            "\n"
            "@rules.on('turn_start')\n"
            "def table(game, fx):\n"
            "    outcomes = []\n"
            "    kept = {}\n";
        // The values are bare numbers, assigned in the order of the names. A row can thus pass
        // either the id, as in E, or the wrapped object, as in game.empire(E), and both forms are
        // exercised.
        script += core::format("    E, O, P, V, D, S, T, STAR = {}, {}, {}, {}, {}, {}, {}, {}\n", things_.empire.value,
                               things_.other.value, things_.planet, things_.ship.value, things_.design, system(),
                               unlinkedSystem(), star());
        // Without any colony type the script gets a name that the engine must refuse, and the row
        // for set_colony_type expects that refusal instead.
        script += core::format("    TYPE = {}\n", colonyType().empty() ? "'none of them'" : "'" + colonyType() + "'");
        // Each call is pasted in as Python source on a single line, so it has to be one expression
        // without a line break. The lambdas see the names above because they are locals of the
        // same function.
        for (Row const& row : rows)
            script += core::format("    attempt(outcomes, kept, '{}', lambda: {})\n", row.keep.empty() ? "_" : row.keep, row.call);
        // This comes last, after all the rows. It uses the other empire because the rows write mod
        // data on the game, a vehicle and a colony, which would otherwise mix with the outcomes.
        script += "    fx.set_mod_data(('empire', O), {'outcomes': outcomes})\n";

        // The path must agree with the package's folder and with its file entry below, which also
        // carries the size of this text.
        test::writeFile(folder_.path() / "effects" / "scripts" / "table.py", script);
        mods::Package package;
        package.manifest.id = "effects";
        package.folder = folder_.path() / "effects";
        package.holds = mods::kHoldsRules;
        package.identity = "effects-script-test";
        package.files.push_back(mods::PackageFile{"scripts/table.py", package.folder / "scripts" / "table.py", script.size()});
        package.manifest.rules.events.push_back(mods::EventDecl{"storm", "A storm", 0, "none", 0, "", 0});
        auto setup = std::make_shared<PlayerSetup>();
        setup->packages.push_back(std::move(package));
        // The game's own list of mods names the same id and identity as the package built above;
        // change them together.
        state_.mods.push_back(mods::ModRef{"effects", "1", "effects-script-test", true});

        std::unique_ptr<game::Players> session = makePlayerSession(rules_, state_, setup, SessionHooks{});
        auto* engine = dynamic_cast<RulesEngine*>(session->rulesHooks());
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the empty result ends the run.
        EXPECT_NE(engine, nullptr);
        if (engine == nullptr) return {};
        // The session is attached to the turn's context before the hook runs. The hook is then
        // started directly, without playing a turn.
        session->attach(context_);
        engine->run(context_, game::RulesHook::TurnStart, game::RulesHookArgs{});
        // A row that is not valid Python shows up here as the script's load error, which tells
        // more than the missing outcomes that follow from it.
        EXPECT_EQ(engine->modScripts()->at(0).loadError, "");

        std::vector<std::string> outcomes;
        // Mod data is a list of pairs of mod id and JSON text; the loop looks for the entry this
        // script wrote and skips those of other mods.
        for (auto const& [mod, text] : empire(things_.other).mod_data) {
            if (mod != "effects") continue;
            auto parsed = script::parseJson(text);
            EXPECT_TRUE(parsed.ok()) << text;
            if (!parsed.ok()) break;
            for (Value const& outcome : parsed.value().find("outcomes")->list()) outcomes.push_back(outcome.asString());
        }
        // The outcomes are written in one piece at the end, so a hook that stops early leaves none
        // at all and the count differs.
        EXPECT_EQ(outcomes.size(), rows.size()) << "the hook did not finish";
        return outcomes;
    }

    void expectOutcomes(std::vector<Row> const& rows) {
        std::vector<std::string> const outcomes = run(rows);
        // The loop stops at the shorter list, since run has already reported a difference in
        // length and indexing past the end must be avoided.
        for (std::size_t i = 0; i < rows.size() && i < outcomes.size(); ++i) {
            std::string const& expected = rows[i].outcome;
            // The star is dropped and the rest compared as a prefix: "ok: *" accepts whatever
            // answer a successful call gives, but no exception.
            if (expected.ends_with('*')) {
                EXPECT_TRUE(outcomes[i].starts_with(expected.substr(0, expected.size() - 1)))
                    << rows[i].label << ": " << outcomes[i];
            } else {
                EXPECT_EQ(outcomes[i], expected) << rows[i].label;
            }
        }
    }

    game::Empire& empire(game::EmpireId id) { return state_.empires[static_cast<std::size_t>(id.value)]; }
    // The planet's object id also serves as the index of its colony slot. The slot must be filled,
    // as it is read without a check.
    game::Colony& colony() { return *state_.colonies[static_cast<std::size_t>(things_.planet)]; }
    game::Vehicle& ship() { return *state_.findVehicle(things_.ship); }
    std::int32_t system() const { return state_.galaxy.objects[static_cast<std::size_t>(things_.planet)].system.value; }
    // The first system the planet's system has no warp point to.
    std::int32_t unlinkedSystem() const {
        // The planet's own system is marked from the start, so that it is not offered as its own
        // unlinked partner.
        std::vector<bool> linked(state_.galaxy.systems.size(), false);
        linked[static_cast<std::size_t>(system())] = true;
        for (game::Object const& object : state_.galaxy.objects) {
            if (object.system.value != system() || object.kind != game::kObjectWarpPoint || object.destination.isNone()) continue;
            // The destination of a warp point is another object, not a system. The system reached
            // is the one that object lies in: if the destination is object 40 and that lies in
            // system 3, then entry 3 is marked.
            linked[static_cast<std::size_t>(state_.galaxy.objects[static_cast<std::size_t>(object.destination.value)].system.value)] = true;
        }
        for (std::size_t i = 0; i < linked.size(); ++i)
            if (!linked[i]) return static_cast<std::int32_t>(i);
        // Reached when every system is linked already; the test asserts against this value before
        // it builds the table.
        return -1;
    }
    std::int32_t star() const {
        for (game::Object const& object : state_.galaxy.objects)
            if (object.system.value == system() && object.kind == game::kObjectStar) return object.id.value;
        // No star in the planet's system; the test asserts against this as well, since a row needs
        // a star to be refused.
        return -1;
    }
    std::string colonyType() const {
        std::vector<std::string> const& types = state_.empires[static_cast<std::size_t>(things_.empire.value)].colony_types;
        return types.empty() ? std::string() : types.front();
    }

    // Declared first and therefore destroyed last, after the context, the state and the folder.
    Cleanup cleanup_;
    test::TempFolder folder_;
    game::Rules const& rules_;
    game::GameState state_;
    game::TurnContext context_;
    testing::SampleThings things_;
};

TEST_F(EffectsScriptTest, EveryEffectReachesTheEngineWithTheArgumentsItReads) {
    // Whether the two empires have met depends on the played game, so the expected outcome of
    // set_treaty is chosen from this.
    bool const met = empire(things_.empire).relations.at(static_cast<std::size_t>(things_.other.value)).contact != 0;
    // The expected ids are read before any call, as creating vehicles moves the counter on. If it
    // stands at 57, the first new ship is 57 and the second 58.
    std::string const newShip = core::format("ok: Vehicle {}", state_.next_vehicle_id);
    // Determined once, before link_systems adds warp points, because the same search afterwards
    // would no longer find this system.
    std::int32_t const unlinked = unlinkedSystem();
    ASSERT_GE(unlinked, 0);
    ASSERT_GE(star(), 0);
    // A copy, not a reference: set_planet changes the record, and the size from before is needed
    // for the call and for the comparison.
    game::Object const planet = state_.galaxy.objects[static_cast<std::size_t>(things_.planet)];
    std::size_t const objects = state_.galaxy.objects.size();
    std::vector<std::int32_t> const facilities = colony().facilities;
    ASSERT_FALSE(facilities.empty());
    std::string const secondShip = core::format("ok: Vehicle {}", state_.next_vehicle_id + 1);
    // The order matters. Taking out facility 0 frees the slot for the next row: of 5 facilities 4
    // remain, and the returned one gets index 4. After that the colony is full again, so another
    // is refused. The ship kept as "made" is removed twice to provoke the second refusal, and the
    // link is repeated for the same reason. The long text has 1048575 characters, and its two JSON
    // quotes make it 1048577 bytes, one over the limit.
    std::vector<Row> const rows{
        {"add_resources, required", "fx.add_resources(game.empire(E))", "",
         "ok: {'minerals': 0, 'organics': 0, 'radioactives': 0}"},
        {"add_resources, all", "fx.add_resources(E, minerals=10, organics=5, radioactives=1)", "",
         "ok: {'minerals': 10, 'organics': 5, 'radioactives': 1}"},
        {"add_research", "fx.add_research(game.empire(E), 0)", "", "ok: *"},
        {"add_intelligence", "fx.add_intelligence(E, points=3)", "", "ok: *"},
        {"grant_tech, required", "fx.grant_tech(game.empire(E), game.rules.tech(0))", "", "ok: *"},
        {"grant_tech, all", "fx.grant_tech(E, 0, levels=2)", "", "ok: *"},
        {"change_population, required", "fx.change_population(game.colony(P), 1)", "", "ok: *"},
        {"change_population, all", "fx.change_population(P, 1, race=game.empire(E))", "", "ok: *"},
        {"change_happiness", "fx.change_happiness(game.colony(P), 5)", "", "ok: *"},
        {"set_colony_type", "fx.set_colony_type(P, TYPE)", "",
         colonyType().empty() ? "ValueError: fx.set_colony_type: type: 'none of them' is not one of the owner's colony types"
                              : "ok: None"},
        {"set_plague", "fx.set_plague(game.colony(P), 0)", "", "ok: None"},
        // The homeworld's slots are full: one is freed for the facility taken out.
        {"remove_facility", "fx.remove_facility(P, index=0)", "removed", core::format("ok: {}", facilities.front())},
        {"add_facility", "fx.add_facility(game.colony(P), game.rules.facility(kept['removed']))", "",
         core::format("ok: {}", facilities.size() - 1)},
        {"add_facility, no free slot", "fx.add_facility(P, 0)", "",
         "ValueError: fx.add_facility: the colony has no free facility slot"},
        {"damage, required", "fx.damage(game.vehicle(V), 1)", "", "ok: *"},
        {"damage, all", "fx.damage(V, 1, cause='A test.')", "", "ok: *"},
        {"repair, required", "fx.repair(game.vehicle(V))", "", "ok: *"},
        {"repair, all", "fx.repair(V, components=0)", "", "ok: 0"},
        {"change_supply", "fx.change_supply(game.vehicle(V), -1)", "", "ok: *"},
        {"create_vehicle, required", "fx.create_vehicle(game.empire(E), game.design(D), game.vehicle(V))", "made", newShip},
        {"create_vehicle, all", "fx.create_vehicle(E, D, (S, 0, 0), count=1)", "second", secondShip},
        {"create_vehicle, a ship of two", "fx.create_vehicle(E, D, S, count=2)", "",
         "ValueError: fx.create_vehicle: count: 2 is outside 1 to 1"},
        {"remove_vehicle", "fx.remove_vehicle(kept['made'])", "", "ok: None"},
        {"remove_vehicle, again", "fx.remove_vehicle(kept['made'])", "",
         core::format("ValueError: fx.remove_vehicle: vehicle: no vehicle {}", state_.next_vehicle_id)},
        {"set_treaty", "fx.set_treaty(game.empire(E), game.empire(O), 'non_aggression')", "",
         met ? "ok: None" : "ValueError: fx.set_treaty: the two empires have not met"},
        {"log, required", "fx.log(game.empire(E), 'Hello')", "", "ok: None"},
        {"log, all", "fx.log(E, 'Hello again', title='Greeting', category='politics', location=game.vehicle(V))", "",
         "ok: None"},
        {"fire_event, required", "fx.fire_event('storm')", "", "ok: None"},
        {"fire_event, all", "fx.fire_event('storm', target=game.colony(P))", "", "ok: None"},
        {"fire_event, undeclared", "fx.fire_event('squall')", "",
         "ValueError: fx.fire_event: name: the mod effects declares no event 'squall'"},
        {"set_planet, required", "fx.set_planet(game.object(P))", "", "ok: None"},
        {"set_planet, all",
         core::format("fx.set_planet(P, minerals=120, organics=80, radioactives=40, conditions=150, size='{}', "
                      "surface='Glass', atmosphere='Argon')",
                      planet.size),
         "", "ok: None"},
        {"set_planet, a star", "fx.set_planet(STAR, minerals=1)", "",
         "ValueError: fx.set_planet: planet: not a planet or an asteroid field"},
        {"link_systems", "fx.link_systems(game.system(S), T)", "",
         core::format("ok: [{}, {}]", objects, objects + 1)},
        {"link_systems, again", "fx.link_systems(S, b=T)", "", "ValueError: fx.link_systems: the two systems are linked already"},
        {"link_systems, to itself", "fx.link_systems(S, S)", "",
         "ValueError: fx.link_systems: b: a system is not linked to itself"},
        {"replace_galaxy", "fx.replace_galaxy('')", "", "RuntimeError: fx.replace_galaxy works only in generate_galaxy"},
        {"rename", "fx.rename(game.system(S), 'Renamed')", "", "ok: None"},
        {"rename, a vehicle", "fx.rename(game.vehicle(V), name='Renamed ship')", "", "ok: None"},
        {"rename, a colony", "fx.rename(game.colony(P), 'x')", "",
         "ValueError: fx.rename: kind: a system, object, vehicle or fleet"},
        {"set_option", "fx.set_option('no_ruins', True)", "", "RuntimeError: fx.set_option works only in new_game"},
        {"victory, required", "fx.victory()", "",
         "RuntimeError: fx.victory works only in check_victory, turn_end, a victory condition or an objective's action"},
        {"victory, all", "fx.victory(E, reason='Won.')", "",
         "RuntimeError: fx.victory works only in check_victory, turn_end, a victory condition or an objective's action"},
        {"set_mod_data, required", "fx.set_mod_data(None, {'n': 1})", "", "ok: None"},
        {"set_mod_data, a vehicle", "fx.set_mod_data(game.vehicle(V), [1, 2])", "", "ok: None"},
        // The value sits two levels into the call's argument, whose nesting
        // the interpreter's bridge holds to 100 levels.
        {"set_mod_data, nested too deep", "fx.set_mod_data(None, nested(99))", "",
         "TypeError: argument 1 of _vastrel_rules.effect['args']['value'][0]*"},
        {"set_mod_data, nested to the limit", "fx.set_mod_data(game.colony(P), nested(98))", "", "ok: None"},
        {"set_mod_data, above the game's limit", "fx.set_mod_data(None, 'x' * 1048575)", "",
         "ValueError: fx.set_mod_data: the mod data of game -1 takes 1048577 bytes as JSON; the game allows 1048576"},
        {"an argument the engine does not read", "fx._effect('add_research', {'empire': E, 'points': 1, 'bonus': 2})",
         "", "TypeError: fx.add_research: no argument 'bonus'"},
    };
    // Copied before the run so that the gains can be measured. The first add_resources row names
    // no amounts and adds nothing, so only the second one counts.
    game::Resources const stored = empire(things_.empire).stored;
    expectOutcomes(rows);

    EXPECT_EQ(empire(things_.empire).stored.minerals, stored.minerals + 10);
    EXPECT_EQ(empire(things_.empire).stored.organics, stored.organics + 5);
    // Removing the first facility and adding it again puts it at the end: a, b, c becomes b, c, a.
    std::vector<std::int32_t> rotated(facilities.begin() + 1, facilities.end());
    rotated.push_back(facilities.front());
    EXPECT_EQ(colony().facilities, rotated);
    EXPECT_EQ(ship().name, "Renamed ship");
    // Taken after the run on purpose: link_systems appends objects, and a reference from before
    // could be left dangling when the list grows.
    game::Object const& changed = state_.galaxy.objects[static_cast<std::size_t>(things_.planet)];
    EXPECT_EQ(changed.minerals, 120);
    EXPECT_EQ(changed.organics, 80);
    EXPECT_EQ(changed.radioactives, 40);
    // The script gives conditions in percent and the state holds a factor, so 150 is stored as
    // 1.5.
    EXPECT_EQ(changed.conditions, 1.5);
    EXPECT_EQ(changed.size, planet.size);
    EXPECT_EQ(changed.surface, "Glass");
    EXPECT_EQ(changed.atmosphere, "Argon");
    // Fatal, because the loop below indexes the two new objects.
    ASSERT_EQ(state_.galaxy.objects.size(), objects + 2);
    // A link consists of two warp points, one in each system, and each must have the other as its
    // destination. The first new object lies in the planet's system, the second in the system that
    // was unlinked.
    for (std::size_t const end : {objects, objects + 1}) {
        game::Object const& warp = state_.galaxy.objects[end];
        EXPECT_EQ(warp.kind, game::kObjectWarpPoint);
        EXPECT_EQ(warp.system.value, end == objects ? system() : unlinked);
        EXPECT_EQ(static_cast<std::size_t>(warp.destination.value), end == objects ? objects + 1 : objects);
    }
    EXPECT_EQ(state_.galaxy.systems[static_cast<std::size_t>(system())].name, "Renamed");
    // The first value is still there, so the two refused calls on the game's mod data, one nested
    // too deep and one too long, changed nothing.
    EXPECT_EQ(state_.mod_data, (game::ModData{{"effects", "{\"n\":1}"}}));
    EXPECT_EQ(ship().mod_data, (game::ModData{{"effects", "[1,2]"}}));
    std::vector<std::string> logged;
    // Other effects may write log entries too, so only the texts of the two log rows are picked.
    // The first was sent without a title and appears under "News".
    for (game::LogEntry const& entry : empire(things_.empire).turn_log)
        if (entry.text.starts_with("Hello")) logged.push_back(entry.title + ": " + entry.text);
    EXPECT_EQ(logged, (std::vector<std::string>{"News: Hello", "Greeting: Hello again"}));
}

}  // namespace
}  // namespace vastrel::sdk::detail
