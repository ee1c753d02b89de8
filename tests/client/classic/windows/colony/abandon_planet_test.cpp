// The Abandon Planet window over small games of the sample data set, on a
// Dear ImGui context without a window: the population limit it names being
// the one the command holds to, the facilities question, the keys of each
// box and the command it gives.

#include "client/classic/windows/colony/abandon_planet_screen.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/classic/windows/ships_fixture.h"
#include "client/sample_game.h"
#include "datafile/names.h"
#include "game/commands/records/colony_design_commands.h"
#include "game/model/colony.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Plays the window through its clicks and keys one ImGui frame at a time and reads the outcome
// from the commands in the session's turn list. A test sets the home colony's people and
// facilities, opens a window, wraps it in a body that draws it and hands that body to the frame,
// click and key helpers. Session, home colony and the open flag are shared by these helpers. Rules
// therefore have to be changed before the colony is, since that builds a new session, and the flag
// has to be set again before another window is shown.
class Abandon : public testing::ShipUiFrames {
protected:
    // The setup sits in a separate void function because a fatal GoogleTest assertion returns from
    // where it stands, which a constructor does not allow.
    Abandon() { useRules(testing::sharedSampleRules()); }

    // May be called again in the middle of a test. The old session goes away with the assignment,
    // so the pointer in ui, the home colony and its name are all taken anew, and a reference got
    // from colony() earlier must not be used afterwards.
    void useRules(std::shared_ptr<game::Rules const> rules) {
        session = std::make_unique<ClassicSession>(
            std::move(rules), testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0},
            SessionMode::Local);
        ui.session = session.get();
        home = testing::firstColonyOf(session->state, session->empire);
        ASSERT_TRUE(home.isSome());
        name = session->state.findObject(home)->name;
    }
    // Looked up on each call, so that it follows a session replaced by useRules().
    [[nodiscard]] game::Colony& colony() { return *session->state.findColony(home); }
    // Replaces all groups by a single one of the player's empire, so the colony's total is exactly
    // this number.
    void people(std::int64_t millions) {
        colony().population = {game::PopulationGroup{session->empire, millions}};
    }
    // Picks the abandon orders out of the turn's commands, in the order they were given; other
    // kinds of command are passed over.
    [[nodiscard]] std::vector<game::cmd::AbandonPlanet> given() const {
        std::vector<game::cmd::AbandonPlanet> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* const command = std::get_if<game::cmd::AbandonPlanet>(&each)) found.push_back(*command);
        }
        return found;
    }
    AbandonPlanetScreen window() {
        ScreenArgs args;
        args.object = home.value;
        return AbandonPlanetScreen(args);
    }
    // The body holds the screen by reference, so the screen must outlive it. Once draw() has
    // returned false, the remaining frames of a click or key press draw nothing, and the flag
    // stays false.
    Body bodyOf(AbandonPlanetScreen& shown) {
        return [this, &shown] {
            if (open) open = shown.draw(ui);
        };
    }

    game::ObjectId home;
    std::string name;
    bool open = true;
};

TEST_F(Abandon, TheLimitTheWindowNamesIsTheOneTheCommandHoldsTo) {
    struct Case {
        char const* setting;  // null: the sample data set's own
        std::int64_t limit;
    };
    // The case with the data set's own limit has to come first: it runs on the session from the
    // constructor, and useRules() is not undone after the second.
    for (Case const& c : {Case{nullptr, 500}, Case{"120", 120}}) {
        SCOPED_TRACE(c.limit);
        if (c.setting != nullptr) {
            useRules(shipstest::changedSampleRules([&c](ruleset::Ruleset& set) {
                set.settings.set(datafile::nameKey("Maximum Population For Abandon Planet Order"), c.setting);
            }));
        }
        ASSERT_EQ(session->rules->abandonPopulationLimit(), c.limit);
        // With no facilities there is no second question, so Yes alone leads to the refusal or the
        // command.
        colony().facilities.clear();

        // One million more: refused with the limit named, nothing given.
        people(c.limit + 1);
        open = true;
        AbandonPlanetScreen over = window();
        Body const overBody = bodyOf(over);
        frames(2, overBody);
        click("Yes", overBody);
        EXPECT_EQ(over.step, AbandonPlanetScreen::Step::Message);
        EXPECT_EQ(over.message,
                  name + " cannot be abandoned: more than " + std::to_string(c.limit) + "M people live there.");
        EXPECT_TRUE(given().empty());
        // And the command, asked directly, agrees.
        EXPECT_FALSE(session->submit(game::cmd::AbandonPlanet{home, false}).ok);
        frames(2, overBody);
        click("OK", overBody);
        EXPECT_FALSE(open);

        // Exactly the limit: abandoned right after the first Yes, nothing scrapped.
        people(c.limit);
        // OK has left the flag false; without this the new window would not be drawn at all.
        open = true;
        AbandonPlanetScreen at = window();
        Body const atBody = bodyOf(at);
        frames(2, atBody);
        click("Yes", atBody);
        EXPECT_FALSE(open);
        // Exactly one also shows that the refused command submitted directly above was not kept in
        // the turn's list.
        ASSERT_EQ(given().size(), 1U);
        EXPECT_EQ(given().back(), (game::cmd::AbandonPlanet{home, false}));
        session->turnCommands.clear();
    }
}

TEST_F(Abandon, TheFacilitiesQuestionCountsThemAndItsAnswerDecidesTheScrapping) {
    struct Case {
        std::size_t facilities;
        char const* counted;
        bool yes;
    };
    // Two runs cover the singular and the plural as well as both answers.
    for (Case const& c : {Case{1, "1 facility", true}, Case{3, "3 facilities", false}}) {
        SCOPED_TRACE(c.facilities);
        people(1);
        // Cuts the list or fills it up with default entries; only the number of them matters to
        // the question.
        colony().facilities.resize(c.facilities);
        // The command from the round before would otherwise make the count below two.
        session->turnCommands.clear();
        open = true;
        AbandonPlanetScreen shown = window();
        Body const body = bodyOf(shown);
        frames(2, body);
        click("Yes", body);
        EXPECT_EQ(shown.step, AbandonPlanetScreen::Step::Facilities);
        frames(2, body);
        std::string const question = std::string("Scrap the ") + c.counted + " on " + name +
                                     " first? Scrapping returns part of their cost now; otherwise they stay, and the "
                                     "planet stays your colony with nobody living there.";
        EXPECT_NE(item(question), nullptr);
        // The first Yes only leads on to the question; the command waits for its answer.
        EXPECT_TRUE(given().empty());
        // No is not a cancel here: the planet is abandoned all the same, with its facilities left
        // standing.
        click(c.yes ? "Yes" : "No", body);
        EXPECT_FALSE(open);
        ASSERT_EQ(given().size(), 1U);
        EXPECT_EQ(given()[0].scrap_facilities, c.yes);
    }
}

TEST_F(Abandon, EscapeClosesTheFirstBoxAndAbandonsWithoutScrappingInTheSecond) {
    people(1);
    // Without facilities the first Yes would abandon the planet at once, and there would be no
    // second box to press Escape in.
    ASSERT_FALSE(colony().facilities.empty());
    AbandonPlanetScreen first = window();
    Body const firstBody = bodyOf(first);
    frames(2, firstBody);
    press(ImGuiKey_Escape, firstBody);
    EXPECT_FALSE(open);
    EXPECT_TRUE(given().empty());

    // The first Escape closed its window without a command, so the same colony can serve for the
    // second.
    open = true;
    AbandonPlanetScreen second = window();
    Body const secondBody = bodyOf(second);
    frames(2, secondBody);
    click("Yes", secondBody);
    frames(1, secondBody);
    // Escape now counts as No: one command is given, with scrapping off.
    press(ImGuiKey_Escape, secondBody);
    EXPECT_FALSE(open);
    ASSERT_EQ(given().size(), 1U);
    EXPECT_FALSE(given()[0].scrap_facilities);
}

TEST_F(Abandon, APlanetThatIsNotOursClosesTheWindowAtOnce) {
    game::ObjectId const foreign =
        testing::firstColonyOf(session->state, testing::firstOfKind(session->state, testing::kComputer));
    ASSERT_TRUE(foreign.isSome());
    // A colony of the computer's empire, then a number that stands for no colony of ours; for
    // both, the very first draw has to report the window closed.
    for (std::int32_t const object : {foreign.value, -1}) {
        SCOPED_TRACE(object);
        ScreenArgs args;
        args.object = object;
        AbandonPlanetScreen shown(args);
        frame([&] { EXPECT_FALSE(shown.draw(ui)); });
    }
    EXPECT_TRUE(given().empty());
}

}  // namespace
}  // namespace vastrel::client::classic
