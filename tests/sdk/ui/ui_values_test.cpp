// The interface values of a played sample game as one computer empire sees
// them: the cells read at once (fields, mod data, abilities), the batching
// and caching of the values scripts work out, and what a frame gets while
// the script runtime is held elsewhere.

#include "game/queries/ability_value.h"
#include "../log_lines.h"
#include "../ui_values_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vastrel::sdk {
namespace {

using mods::ValueSource;
using testing::UiMod;
using testing::UiValuesTest;

// Counts its calls within the batch: equal keys make one call.
UiMod counterMod() {
    return {"test.counter",
            {{"ui/counter.py", R"(from vastrel import ui

calls = [0]


@ui.value("count")
def count(view, thing):
    calls[0] += 1
    return calls[0]


@ui.value("broken")
def broken(view, thing):
    raise ValueError("no " + str(thing.id))
)"}}};
}

constexpr char const* kSpaceYard = "Space Yard";

// Builds an expected cell with nothing in its last two members, so it stands for an answer without
// an error. The empty flag is given apart from the text because a cell with nothing to show still
// has text, "-" or "...".
UiValue shown(std::string text, bool empty = false) { return UiValue{std::move(text), empty, {}, {}}; }

TEST(UiValuesKey, NamesTheSourceAndTheThing) {
    // The declaration takes the name before the mod, while the key writes the mod first: "charge",
    // "shipmods" becomes "shipmods|charge". The format is part of the key too, and when it is
    // empty it still leaves its place between two bars.
    mods::ValueDecl const charge{ValueSource::Value, "charge", "shipmods", ""};
    EXPECT_EQ(UiValues::key(UiValueRequest{&charge, "vehicle", 12}), "3|shipmods|charge||vehicle|12");
    mods::ValueDecl const crew{ValueSource::Field, "crew", "shipmods", "{} men"};
    EXPECT_EQ(UiValues::key(UiValueRequest{&crew, "vehicle", -1}), "0|shipmods|crew|{} men|vehicle|-1");
    EXPECT_EQ(UiValues::key(UiValueRequest{nullptr, "vehicle", 12}), "");
}

TEST_F(UiValuesTest, AnEmptyBatchAndCellsWithoutASource) {
    UiValues& values = make({counterMod()});
    EXPECT_TRUE(get({}).empty());
    EXPECT_FALSE(values.busy());
    // A request may carry a null declaration. It is answered with "-" whatever the kind, and since
    // there is nothing to work out, busy() stays false afterwards.
    std::vector<UiValue> const answers = get({{nullptr, "vehicle", things_.ship.value}, {nullptr, "empire", 0}});
    EXPECT_EQ(answers, (std::vector<UiValue>{shown("-", true), shown("-", true)}));
    EXPECT_FALSE(values.busy());
}

TEST_F(UiValuesTest, FieldsAreReadFromTheEmpiresOwnView) {
    make({});
    std::int64_t const ship = things_.ship.value;
    // The expected name is read through the empire's perspective rather than from the raw state,
    // so both sides of the comparison are limited to what the viewer sees.
    script::Value const record = readObject(oracle(), "vehicle", static_cast<std::uint64_t>(ship));
    ASSERT_TRUE(record.find("name") != nullptr && record.find("name")->isString());
    std::string const name = record.find("name")->asString();
    std::int64_t const hidden = hiddenVehicle();

    // In order: a plain field, the same field put in place of {} in a format, a path that goes on
    // into a string, a vehicle out of sight, a kind that does not exist, and the empire's own id.
    // The middle three give "-" and not an error.
    std::vector<UiValue> const answers = get({
        {decl(ValueSource::Field, "m", "name"), "vehicle", ship},
        {decl(ValueSource::Field, "m", "name", "<{}>"), "vehicle", ship},
        {decl(ValueSource::Field, "m", "name.first"), "vehicle", ship},
        {decl(ValueSource::Field, "m", "name"), "vehicle", hidden},
        {decl(ValueSource::Field, "m", "name"), "spaceship", ship},
        {decl(ValueSource::Field, "m", "id"), "empire", things_.empire.value},
    });
    EXPECT_EQ(answers, (std::vector<UiValue>{shown(name), shown("<" + name + ">"), shown("-", true), shown("-", true),
                                             shown("-", true), shown(std::to_string(things_.empire.value))}));
    EXPECT_FALSE(values_->busy());
}

// A field the record does not have is a mistake of the mod, shown as one,
// not an empty cell; a colony's population is how many people it has, not
// the records of its groups.
TEST_F(UiValuesTest, AnUnknownFieldIsAnErrorAndAPopulationIsItsTotal) {
    make({});
    std::int64_t const ship = things_.ship.value;
    UiValue const unknown = getOne({decl(ValueSource::Field, "m", "shields"), "vehicle", ship});
    EXPECT_EQ(unknown.text, "error");
    // Only the start of the message is compared, so the test does not depend on the full list of
    // fields; the check after it makes sure that "name" is among those listed.
    EXPECT_TRUE(unknown.error.starts_with(
        "the vehicle field 'shields' of the mod m: there is no field 'shields' here; the fields are "))
        << unknown.error;
    EXPECT_NE(unknown.error.find("name"), std::string::npos) << unknown.error;

    // A colony is found under its planet's number, so the same number indexes the colonies here
    // and names the thing in the request. The slot can be empty, hence the check before it is
    // dereferenced.
    std::size_t const planet = static_cast<std::size_t>(things_.planet);
    ASSERT_TRUE(oracle().state().colonies.at(planet).has_value());
    std::int64_t const people = oracle().state().colonies[planet]->totalPopulation();
    ASSERT_GT(people, 0);
    UiValue const population = getOne({decl(ValueSource::Field, "m", "population"), "colony", things_.planet});
    EXPECT_EQ(population, shown(std::to_string(people))) << population.text << " / " << population.error;
}

TEST_F(UiValuesTest, ModDataIsTheViewersOwnOnly) {
    constexpr char const* kMod = "test.shields";
    state_.mod_data_fields.push_back(game::ModDataField{kMod, 1, 0, 0, {}});
    auto const empire = static_cast<std::size_t>(things_.empire.value);
    auto const other = static_cast<std::size_t>(things_.other.value);
    // The two empires get different charges, 7 and 9, so that an answer taken from the wrong
    // empire would show up as 9 instead of passing by chance.
    state_.empires[empire].mod_data.emplace_back(kMod, R"({"charge": 7, "levels": [1, 2]})");
    state_.empires[other].mod_data.emplace_back(kMod, R"({"charge": 9})");
    state_.colonies[static_cast<std::size_t>(things_.planet)]->mod_data.emplace_back(kMod, R"({"dome": true})");
    state_.findVehicle(things_.ship)->mod_data.emplace_back(kMod, R"({"heat": 3})");
    make({});

    auto data = [&](std::string name, std::string format = "") {
        return decl(ValueSource::ModData, kMod, std::move(name), std::move(format));
    };
    // List positions count from zero, so "levels.1" of [1, 2] is 2. A true is shown as "Yes", and
    // the planet's data is found both as "colony" and as "object". The other empire's charge, the
    // vehicle's number asked for as a fleet, and a mod without data all give "-".
    std::vector<UiValue> const answers = get({
        {data("charge", "{} GJ"), "empire", things_.empire.value},
        {data("levels.1"), "empire", things_.empire.value},
        {data("charge"), "empire", things_.other.value},
        {data("dome"), "colony", things_.planet},
        {data("dome"), "object", things_.planet},
        {data("heat"), "vehicle", things_.ship.value},
        {data("heat"), "fleet", things_.ship.value},
        {decl(ValueSource::ModData, "test.other", "charge"), "empire", things_.empire.value},
    });
    EXPECT_EQ(answers, (std::vector<UiValue>{shown("7 GJ"), shown("2"), shown("-", true), shown("Yes"), shown("Yes"),
                                             shown("3"), shown("-", true), shown("-", true)}));
}

TEST_F(UiValuesTest, AbilitiesOfColoniesAndOfPlanetsWithoutOne) {
    auto const expected = game::abilityValue(rules_, oracle().state(), "colony",
                                             static_cast<std::uint64_t>(things_.planet), kSpaceYard);
    // Two things can be missing, the result itself and the value inside it, so both are tested
    // before the double dereference in the next line.
    ASSERT_TRUE(expected && expected.value()) << "the home colony should have a space yard";
    std::string const yard = std::to_string(*expected.value());
    std::int64_t const bare = bareSeenPlanet();
    make({});

    auto ability = [&](std::string name = kSpaceYard) { return decl(ValueSource::Ability, "m", std::move(name)); };
    // The first two ask for the same planet by either kind and must agree with the game's own
    // query. The rest give "-": a planet without a colony, an id of -1, a fleet, an unknown
    // ability and a vehicle the viewer does not see.
    std::vector<UiValue> const answers = get({
        {ability(), "object", things_.planet},
        {ability(), "colony", things_.planet},
        {ability(), "object", bare},
        {ability(), "colony", bare},
        {ability(), "object", -1},
        {ability(), "fleet", things_.ship.value},
        {ability("No Such Ability"), "colony", things_.planet},
        {ability(), "vehicle", hiddenVehicle()},
    });
    EXPECT_EQ(answers, (std::vector<UiValue>{shown(yard), shown(yard), shown("-", true), shown("-", true),
                                             shown("-", true), shown("-", true), shown("-", true), shown("-", true)}));
}

// In the first batch three requests share a key and make one call, which returns 1; the "#{}"
// format makes a second key, whose call returns 2. In the later batch the ship's 1 is the kept
// answer, while the empire's value is newly worked out and is 1 again, not 3: no interpreter
// outlives get(), so the module is imported afresh with calls at 0.
TEST_F(UiValuesTest, EqualKeysRunOnceAndFormatsApartTwice) {
    make({counterMod()});
    std::int64_t const ship = things_.ship.value;
    // The pointer stays good while more declarations are made below, because the fixture keeps
    // them in a deque, and adding at its end does not move the elements already there.
    mods::ValueDecl const* const count = value("test.counter", "count");
    std::vector<UiValue> const answers = get({
        {count, "vehicle", ship},
        {value("test.counter", "count"), "vehicle", ship},  // another declaration, the same key
        {value("test.counter", "count", "#{}"), "vehicle", ship},
        {count, "vehicle", ship},
    });
    EXPECT_EQ(answers, (std::vector<UiValue>{shown("1"), shown("1"), shown("#2"), shown("1")}));
    EXPECT_FALSE(values_->busy());
    // Kept: a later batch asks only for what is new.
    EXPECT_EQ(get({{count, "vehicle", ship}, {count, "empire", things_.empire.value}}),
              (std::vector<UiValue>{shown("1"), shown("1")}));
}

TEST_F(UiValuesTest, AHeldRuntimeAnswersPlaceholdersAtOnceAndLaterTheValues) {
    UiValues& values = make({counterMod()});
    std::int64_t const ship = things_.ship.value;
    std::vector<UiValueRequest> const requests{{value("test.counter", "count"), "vehicle", ship},
                                               {decl(ValueSource::Field, "m", "id"), "vehicle", ship}};
    {
        // The runtime is held until the end of this block. The repeated request has to come after
        // it, or it would get the placeholder again.
        testing::RuntimeHeldElsewhere const held;
        auto const begun = std::chrono::steady_clock::now();
        std::vector<UiValue> const answers = get(requests);
        // The bound is generous; it only has to tell an answer given at once from a call that
        // waits for the runtime to be released.
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(1));
        // The field needs no script, so it is answered in full even now; only the script's value
        // gets the placeholder.
        EXPECT_EQ(answers, (std::vector<UiValue>{shown("...", true), shown(std::to_string(ship))}));
        EXPECT_TRUE(values.busy());
    }
    // The placeholder was not kept as an answer: the same requests now run the function, and 1
    // shows that this is its first call.
    EXPECT_EQ(get(requests), (std::vector<UiValue>{shown("1"), shown(std::to_string(ship))}));
    EXPECT_FALSE(values.busy());
}

TEST_F(UiValuesTest, AnInterpreterAliveElsewhereMakesTheValuesWait) {
    UiValues& values = make({counterMod()});
    UiValueRequest const request{value("test.counter", "count"), "vehicle", things_.ship.value};
    {
        auto other = script::Interpreter::create(script::Interpreter::Options{});
        ASSERT_TRUE(other);
        // This calls get() on the object and not the fixture's helper, which expects that no
        // interpreter is alive afterwards; here the other one still is.
        EXPECT_EQ(values.get(std::vector<UiValueRequest>{request}), std::vector<UiValue>{shown("...", true)});
        EXPECT_TRUE(values.busy());
    }
    EXPECT_EQ(getOne(request), shown("1"));
}

TEST_F(UiValuesTest, ErrorsAreKeptLikeValues) {
    UiValues& values = make({counterMod()});
    UiValueRequest const request{value("test.counter", "broken"), "vehicle", things_.ship.value};
    UiValue const first = getOne(request);
    EXPECT_EQ(first.text, "error");
    // A failed value is not an empty cell: the text is "error" and the flag stays false, unlike
    // "-" and "...".
    EXPECT_FALSE(first.empty);
    EXPECT_EQ(first.error, "ValueError: no " + std::to_string(things_.ship.value));
    EXPECT_NE(first.traceback.find("broken"), std::string::npos) << first.traceback;
    // No run is needed for it again: the held runtime changes nothing.
    testing::RuntimeHeldElsewhere const held;
    EXPECT_EQ(getOne(request), first);
    EXPECT_FALSE(values.busy());
}

// A failing value is logged once, as the mod has the file (under ui/) and
// at the line that raised; asked again, it is answered from what was kept.
TEST_F(UiValuesTest, AFailedValueIsLoggedOnceWithItsModFileAndLine) {
    make({counterMod()});
    // Made before the first request, so that the lines of both requests are counted; a second run
    // of the function would make the count 2.
    testing::LogSince const log;
    UiValueRequest const request{value("test.counter", "broken"), "vehicle", things_.ship.value};
    UiValue const first = getOne(request);
    (void)getOne(request);
    std::string const logged = core::format(
        "Interface: mod test.counter: the value 'broken' failed at ui/counter.py:14: ValueError: no {}",
        things_.ship.value);
    EXPECT_EQ(log.count(logged), 1U) << ::testing::PrintToString(log.lines());
}

// Each way a value of a mod's module fails names the mod, the value, the
// file as the mod has it and the line that was running.
TEST_F(UiValuesTest, EachFailureOfAValueIsLoggedWhereItHappened) {
    // The expected places below are line numbers in this script: 6 for the lookup, 11 for the loop
    // and 17 for the list. Keep them in step when the script is edited. The last function asks for
    // fifty million elements in a single step, so it runs out of memory on that line.
    make({{"test.faults", {{"ui/faults.py", R"(from vastrel import ui


@ui.value("missing")
def missing(view, thing):
    return {}["absent"]


@ui.value("loops")
def loops(view, thing):
    while True:
        pass


@ui.value("hungry")
def hungry(view, thing):
    return [0] * 50000000
)"}}}});
    struct Case {
        char const* value;
        char const* logged;
    };
    for (Case const& failing : {Case{"missing", "failed at ui/faults.py:6: KeyError"},
                                Case{"loops", "failed at ui/faults.py:11: Budget: BudgetExceeded"},
                                Case{"hungry", "failed at ui/faults.py:17: MemoryError"}}) {
        SCOPED_TRACE(failing.value);
        // A new log for each case, so that a count of 1 is about this case alone.
        testing::LogSince const log;
        UiValue const answer = getOne({value("test.faults", failing.value), "vehicle", things_.ship.value});
        EXPECT_EQ(answer.text, "error");
        std::string const logged =
            core::format("Interface: mod test.faults: the value '{}' {}", failing.value, failing.logged);
        EXPECT_EQ(log.count(logged), 1U) << ::testing::PrintToString(log.lines());
    }
}

// A module that never ends its import leaves every value of the batch to
// the load's error, which names the mod, the module and the line.
TEST_F(UiValuesTest, AnImportThatLoopsNamesTheModTheModuleAndTheLine) {
    // The value asked for belongs to the mod that loads well; it fails all the same because the
    // other mod's module is loaded for the same batch. The loop stands on the second line of
    // ui/spin.py, hence the 2 in the message.
    make({counterMod(), {"test.spin", {{"ui/spin.py", "x = 0\nwhile True: x += 1\n"}}}});
    testing::LogSince const log;
    UiValue const answer = getOne({value("test.counter", "count"), "vehicle", things_.ship.value});
    EXPECT_EQ(answer.text, "error");
    EXPECT_TRUE(answer.error.starts_with(
        "the interface scripts could not be loaded: mod test.spin: ui/spin.py:2: Budget: BudgetExceeded"))
        << answer.error;
    EXPECT_EQ(log.count("Interface: the interface scripts could not be loaded: mod test.spin: ui/spin.py:2: "), 1U)
        << ::testing::PrintToString(log.lines());
}

TEST_F(UiValuesTest, AHiddenThingShowsNothingAndItsFunctionIsNotCalled) {
    make({{"test.hidden", {{"ui/hidden.py", R"(from vastrel import ui


@ui.value("seen")
def seen(view, thing):
    raise RuntimeError("called for a thing the player does not see")
)"}}}});
    std::int64_t const hidden = hiddenVehicle();
    // Had the function been called, its RuntimeError would have made the first cell "error"; the
    // "-" therefore proves that the script was not asked.
    EXPECT_EQ(get({{value("test.hidden", "seen"), "vehicle", hidden},
                   {decl(ValueSource::Field, "test.hidden", "name"), "vehicle", hidden}}),
              (std::vector<UiValue>{shown("-", true), shown("-", true)}));
}

TEST_F(UiValuesTest, ARuntimeThatCannotStartLeavesTheValuesToBeTriedAgain) {
    UiValues::Limits limits;
    limits.heapBytes = 1024;  // below what an interpreter needs
    UiValues& values = make({counterMod()}, limits);
    UiValueRequest const request{value("test.counter", "count"), "vehicle", things_.ship.value};
    // Unlike an error raised by a value, a failed start is not kept: the second round tries again
    // and logs its own line, which the new log of each round counts separately.
    for (int attempt = 0; attempt < 2; ++attempt) {
        testing::LogSince const log;
        EXPECT_EQ(getOne(request), shown("...", true));
        // The text is the same placeholder as for a held runtime, but there busy() is true and
        // here it is false, so the two cases can be told apart only by asking busy().
        EXPECT_FALSE(values.busy());
        EXPECT_EQ(log.count("Interface: the script runtime could not start: Usage: the heap must be at least 64 KiB"),
                  1U)
            << ::testing::PrintToString(log.lines());
    }
}

}  // namespace
}  // namespace vastrel::sdk
