// The Empire Setup dialog without a window: its checks in their order, what
// accepting makes of a typed password, the race styles and preset builds,
// the pickers and the pages' texts and places.

#include "client/classic/front/empire_setup_dialog.h"

#include "client/app/no_boxes.h"
#include "client/classic/new_game/empire_edit.h"
#include "client/classic/new_game/race_points.h"
#include "client/classic/new_game/setup_checks.h"
#include "game/commands/checks/old_password.h"
#include "game/galaxy/races.h"
#include "net/argon2id.h"
#include "net/password_work.h"
#include "net/stretch_password.h"
#include "net/verifier.h"

#include "client/classic/captured_log.h"
#include "client/classic/race_rules_fixture.h"
#include "client/classic/setup_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::tier;
using testing::trait;

// The game that the verifiers below are made for. A password is checked against this number as
// well, so kGame + 1 stands for another game.
constexpr std::uint64_t kGame = 0x0fed'cba9'8765'4321ULL;

// The pointer shares ownership with an empty one, so it counts no references and deletes nothing.
// That holds only for an object that outlives all copies of the pointer.
std::shared_ptr<game::Rules const> sampleShared() {
    // The sample rules live for the whole program.
    return std::shared_ptr<game::Rules const>(std::shared_ptr<void>(), &testing::sampleRules());
}

// Two cultures, a trait worth 112 points, a cheap one, and two presets
// that are not neutral between neutral ones.
std::shared_ptr<game::Rules const> smallRules() {
    ruleset::Ruleset set;
    // Trait 0 costs more than the budget of 100 used below, and trait 1 is the one that Arden's
    // second tier names.
    set.racialTraits = {trait("Costly", {}, {}, 112), trait("Cheap", {}, {}, 3)};
    // Valid culture indexes are 0 and 1, which makes 2 the first one past the end.
    set.cultures.resize(2);
    set.cultures[0].name = "Neutral";
    set.cultures[1].name = "Warlike";
    // With a neutral preset at either end, a style's position and its preset's index differ:
    // styles 0 and 1 are presets 1 and 2. A mix-up of the two shows in the tests.
    std::vector<game::RacePreset> presets(4);
    presets[0].folder = "Wild";
    presets[0].neutral = true;
    presets[1].folder = "Arden";
    presets[1].empireName = "Arden League";
    presets[1].tiers = {tier({{"Intelligence", 110}}), tier({{"Intelligence", 120}}, {"Cheap"})};
    presets[2].folder = "Borea";
    presets[2].empireName = "Borean Pact";
    presets[2].tiers = {tier({{"Intelligence", 90}})};
    presets[3].folder = "Feral";
    presets[3].neutral = true;
    return testing::makeRules(std::move(set), std::move(presets));
}

// An edit with both names filled in, so that a test can spoil one thing and see the problem that
// belongs to it. The null pointer means that no preset is given to start from.
EmpireEdit namedEdit(game::Rules const& rules) {
    EmpireEdit edit = newEmpireEdit(rules, nullptr);
    edit.setup.name = "Terran Union";
    edit.setup.leaderName = "Vance";
    return edit;
}

// The password work, the key cache and the no-boxes switch belong to the whole process, not to a
// dialog. They are set or cleared around each test so that no test depends on the one before.
class EmpireSetupChecks : public ::testing::Test {
protected:
    void SetUp() override {
        net::setDefaultPasswordWork(net::PasswordWork{8, 1});
        // Several tests use the same password and game. A key kept from one of them could answer
        // for the next without the work being done, and the test of failing work needs it done.
        net::clearPasswordKeyCache();
    }
    void TearDown() override {
        net::clearPasswordKeyCache();
        net::setDefaultPasswordWork(net::PasswordWork{});
        // Put back here rather than in the test that sets it, so it is also undone when an
        // assertion ends that test early.
        setNoBoxes(false);
    }

    // Built anew for each test, since the framework makes a new fixture object every time.
    std::shared_ptr<game::Rules const> rules = smallRules();
};

TEST_F(EmpireSetupChecks, TheFirstProblemInOrder) {
    // The change is a plain function pointer, so the lambdas in the table may not capture
    // anything. An empty title means the edit must pass; an empty text beside a title means the
    // wording is not compared.
    struct Case {
        char const* what;
        void (*change)(EmpireEdit&);
        std::int32_t budget;
        char const* title;  // empty: passes
        char const* text;
    };
    std::vector<Case> const cases{
        {"112 against 100", [](EmpireEdit& e) { e.race.traits = {0}; }, 100, "Racial Points",
         "This race costs 12 racial points more than the 100 available. Lower a characteristic or drop a trait."},
        {"exactly the budget", [](EmpireEdit& e) { e.race.traits = {0}; }, 112, "", ""},
        {"both names empty",
         [](EmpireEdit& e) {
             // Both are wrong at once, and the empire's name must be reported first.
             e.setup.name.clear();
             e.setup.leaderName.clear();
         },
         100, "Empire Name", "Enter a name for the empire."},
        {"emperor unnamed", [](EmpireEdit& e) { e.setup.leaderName.clear(); }, 100, "Emperor Name",
         "Enter a name for the emperor."},
        {"a single blank", [](EmpireEdit& e) { e.setup.name.assign(1, ' '); }, 100, "", ""},
        {"none on a gas giant",
         [](EmpireEdit& e) {
             // A blank at the end and lower case must still be recognised, as these texts need not
             // be spelled as the rules spell them.
             e.race.atmosphere = "none ";
             e.race.native_surface = "gas giant";
         },
         100, "Incompatible Environment",
         "A race that breathes no atmosphere cannot live on a gas giant. Choose another atmosphere or home planet "
         "type."},
        {"nothing on a gas giant",
         [](EmpireEdit& e) {
             // An empty atmosphere counts as none. The surface is spelled with capitals here,
             // unlike in the case before.
             e.race.atmosphere.clear();
             e.race.native_surface = "Gas Giant";
         },
         100, "Incompatible Environment", ""},
        {"None on Rock",
         [](EmpireEdit& e) {
             // Breathing nothing is refused together with a gas giant, not by itself.
             e.race.atmosphere = "None";
             e.race.native_surface = "Rock";
         },
         100, "", ""},
        {"culture index the count", [](EmpireEdit& e) { e.race.culture = 2; }, 100, "Culture",
         "Choose a culture for the race."},
        {"negative culture", [](EmpireEdit& e) { e.race.culture = -1; }, 100, "Culture", ""},
    };
    // The untouched race costs nothing, so trait 0 alone makes the total 112. That is 12 over a
    // budget of 100, the number in the first text, and exactly within a budget of 112.
    ASSERT_EQ(rules->racialPoints(namedEdit(*rules).race), 0);
    for (Case const& c : cases) {
        EmpireEdit edit = namedEdit(*rules);
        // Set before the change runs, so the culture is valid unless the case itself spoils it.
        edit.race.culture = 0;
        c.change(edit);
        std::optional<DraftProblem> const problem = checkEmpireEdit(*rules, edit, c.budget);
        // The message reads problem->text, yet an empty problem is not dereferenced: what is
        // streamed after an expectation is evaluated only when it fails.
        if (std::string(c.title).empty()) {
            EXPECT_FALSE(problem.has_value()) << c.what << ": " << problem->text;
            continue;
        }
        // This has to stop the test, because the lines below dereference the problem.
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_EQ(problem->title, c.title) << c.what;
        if (!std::string(c.text).empty()) {
            EXPECT_EQ(problem->text, c.text) << c.what;
        }
    }
}

TEST_F(EmpireSetupChecks, TheNextAttemptReportsTheNextProblem) {
    EmpireEdit edit = namedEdit(*rules);
    edit.setup.name.clear();
    edit.setup.leaderName.clear();
    EmpireSetupDialog dialog(rules, edit, 100, true, kGame);
    EXPECT_FALSE(dialog.accept());
    ASSERT_TRUE(dialog.problem.has_value());
    EXPECT_EQ(dialog.problem->text, "Enter a name for the empire.");
    // A refused attempt leaves the edit as the player had it, the empty names included.
    EXPECT_EQ(dialog.edit, edit);
    // Only the first fault is repaired. The same dialog must check again from the start and
    // replace its old problem with the next.
    dialog.edit.setup.name = "Named";
    EXPECT_FALSE(dialog.accept());
    EXPECT_EQ(dialog.problem->text, "Enter a name for the emperor.");
}

TEST_F(EmpireSetupChecks, WithoutBoxesAFailedCheckIsOneLogLine) {
    // Opened before the dialog is used, so that the line written by accept() lands in it.
    testing::CapturedLog const log;
    ASSERT_TRUE(log.opened());
    setNoBoxes(true);
    EmpireEdit edit = namedEdit(*rules);
    // With two cultures in the rules, 9 is out of range and is the edit's one fault.
    edit.race.culture = 9;
    EmpireSetupDialog dialog(rules, edit, 100, true, kGame);
    EXPECT_FALSE(dialog.accept());
    // No problem is kept, so no popup is left waiting for somebody to close it; the log line
    // carries the title and the text instead.
    EXPECT_FALSE(dialog.problem.has_value());
    std::string const text = log.text();
    std::string const line = "No box (-nd): Culture: Choose a culture for the race.";
    std::size_t const at = text.find(line);
    ASSERT_NE(at, std::string::npos) << text;
    // Looks for the shorter beginning, so a second line about any other problem would be found as
    // well.
    EXPECT_EQ(text.find("No box", at + 1), std::string::npos) << text;
}

TEST_F(EmpireSetupChecks, AnUnnamedRaceIsNamedAfterTheEmpire) {
    EmpireEdit edit = namedEdit(*rules);
    edit.setup.preset.clear();
    edit.race.name.clear();
    edit.race.characteristics[1] = 130;  // no preset's tier: an own race
    // The result holds either an empire or the text of a problem, which is why the text is printed
    // when the empire is missing.
    BuiltEmpire const built = buildEmpireSetup(*rules, edit, 100);
    ASSERT_TRUE(built.empire.has_value()) << built.problem;
    ASSERT_TRUE(built.empire->race.has_value());
    EXPECT_EQ(built.empire->race->name, "Terran Union");

    // The race's name is still empty, but that is filled in and not reported; the emperor's name
    // is what stops the build.
    edit.setup.leaderName.clear();
    EXPECT_EQ(buildEmpireSetup(*rules, edit, 100).problem, "Enter a name for the emperor.");
}

TEST_F(EmpireSetupChecks, ATypedPasswordBecomesAVerifierOfTheGameAndIsWiped) {
    EmpireEdit edit = namedEdit(*rules);
    // The blanks in front and the tab behind must be gone from the result.
    edit.setup.email = "  someone@example.org\t";
    EmpireSetupDialog dialog(rules, edit, 100, true, kGame);
    dialog.typedPassword = "hunter2";
    ASSERT_TRUE(dialog.accept()) << dialog.message;
    // A reference into the dialog's result: another accept() could change what it reads.
    std::string const& stored = dialog.result.password;
    EXPECT_TRUE(net::passwordMatches(stored, "hunter2", kGame));
    // The same password with another game's number must not match, so a verifier copied into
    // another game is of no use there.
    EXPECT_FALSE(net::passwordMatches(stored, "hunter2", kGame + 1));
    EXPECT_NE(stored, "hunter2");
    // Nor may the result be the older kind of password hash, which is made from the password
    // alone.
    EXPECT_NE(stored, game::passwordHash("hunter2"));
    EXPECT_EQ(dialog.result.email, "someone@example.org");
    EXPECT_TRUE(dialog.typedPassword.empty());
    EXPECT_EQ(dialog.edit.setup.password, "");  // the edit itself never changes

    // Begin Game passes the verifier on: the begun game still takes the
    // typed password.
    NewGameForm form = testing::formWith(*rules, {dialog.result});
    // Must be the number the dialog was given, as the verifier matches for that game only.
    form.gameId = kGame;
    form.empires.push_back(testing::listedEmpire("Rivals", "Borea", game::kEmpireComputer));
    auto const begun = buildGameSetup(*rules, form);
    ASSERT_TRUE(begun.ok()) << begun.error();
    // Fails if starting the game treats the verifier as a typed password and converts it a second
    // time.
    EXPECT_TRUE(net::passwordMatches(begun.value().empires[0].password, "hunter2", kGame));
}

TEST_F(EmpireSetupChecks, AnEmptyFieldOrACancelKeepsTheCheck) {
    EmpireEdit edit = namedEdit(*rules);
    // The empire already has a password. The dialogs below get a copy of this edit, which stays as
    // the value to compare with.
    edit.setup.password = net::makeVerifier("old secret", kGame);
    {
        EmpireSetupDialog dialog(rules, edit, 100, false, kGame);
        ASSERT_TRUE(dialog.accept());
        // Nothing was typed, so the stored verifier is passed on character for character, neither
        // cleared nor made again.
        EXPECT_EQ(dialog.result.password, edit.setup.password);
    }
    EmpireSetupDialog dialog(rules, edit, 100, false, kGame);
    dialog.typedPassword = "new secret";
    dialog.forgetPassword();  // what Cancel does
    EXPECT_TRUE(dialog.typedPassword.empty());
    // The typed text never reached the edit, so dropping it leaves the old verifier in place.
    EXPECT_EQ(dialog.edit.setup.password, edit.setup.password);
}

TEST_F(EmpireSetupChecks, PasswordWorkThatFailsIsAProblemAndTheDialogStays) {
    // Makes every request for the work area fail, as if memory had run out. The call returns the
    // function it replaces, which is needed to undo this.
    net::detail::WorkAreaAllocation const previous =
        net::detail::replaceWorkAreaAllocation([](std::size_t) -> void* { return nullptr; });
    EmpireSetupDialog dialog(rules, namedEdit(*rules), 100, true, kGame);
    dialog.typedPassword = "hunter2";
    EXPECT_FALSE(dialog.accept());
    ASSERT_TRUE(dialog.problem.has_value());
    // The problem is shown on the screen, so it must not quote what was typed.
    EXPECT_EQ(dialog.problem->text.find("hunter2"), std::string::npos);
    EXPECT_EQ(dialog.typedPassword, "hunter2");  // kept for the next attempt
    // The replacement holds for the whole process; left in place, it would make later tests fail
    // wherever they turn a password into a verifier.
    net::detail::replaceWorkAreaAllocation(previous);
}

TEST_F(EmpireSetupChecks, StylesAreThePresetsThatAreNotNeutral) {
    EmpireEdit edit = namedEdit(*rules);
    // Lower case on purpose: the style has to be found as "Borea" all the same, at position 1 of
    // the styles.
    edit.race.style = "borea";
    EmpireSetupDialog dialog(rules, edit, 100, true, kGame);
    // The styles are indexes into the rules' presets. Presets 0 and 3 are neutral and left out.
    ASSERT_EQ(dialog.styles, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(dialog.styleIndex, 1u);

    game::Race const before = dialog.edit.race;
    // Choosing a style changes the style and the preset's name. The chosen tier and the
    // characteristics stay, so the race is not rebuilt until a tier is applied.
    dialog.edit.setup.presetTier = 1;
    dialog.selectStyle(0);
    EXPECT_EQ(dialog.styleIndex, 0u);
    EXPECT_EQ(dialog.edit.race.style, "Arden");
    EXPECT_EQ(dialog.edit.setup.preset, "Arden");
    EXPECT_EQ(dialog.edit.setup.presetTier, 1u);
    EXPECT_EQ(dialog.edit.race.characteristics, before.characteristics);
    // There are two styles, so position 7 is brought down to 1, which is Borea.
    dialog.selectStyle(7);  // held to the last
    EXPECT_EQ(dialog.styleIndex, 1u);
    EXPECT_EQ(dialog.edit.setup.preset, "Borea");
}

TEST_F(EmpireSetupChecks, APresetBuildKeepsWhatThePlayerChose) {
    EmpireEdit edit = newEmpireEdit(*rules, &rules->racePresets[1]);
    edit.setup.name = "Typed Name";
    // Any text will do here, since applying a tier has to carry the field over unread.
    edit.setup.password = "(a check)";
    edit.setup.email = "a@b.c";
    edit.setup.color = 0x123456;
    edit.setup.ministerStyle = "Careful";
    edit.setup.useRaceMinisterStyle = true;
    edit.setup.experience = 4000;
    edit.setup.kind = game::kEmpireComputer;
    edit.setup.computerPlayer = game::ComputerPlayer{game::ComputerPlayerKind::BuiltIn, "", "classic", 0};
    EmpireSetupDialog dialog(rules, edit, 100, true, kGame);
    dialog.applyTier(1);
    game::EmpireSetup const& made = dialog.edit.setup;
    // The empire's name is the exception: the preset's own name replaces the typed one, while the
    // fields below keep the player's values.
    EXPECT_EQ(made.name, "Arden League");
    EXPECT_EQ(made.presetTier, 1u);
    EXPECT_EQ(made.password, edit.setup.password);
    EXPECT_EQ(made.email, edit.setup.email);
    EXPECT_EQ(made.color, edit.setup.color);
    EXPECT_EQ(made.ministerStyle, edit.setup.ministerStyle);
    EXPECT_TRUE(made.useRaceMinisterStyle);
    EXPECT_EQ(made.experience, 4000);
    EXPECT_EQ(made.kind, game::kEmpireComputer);
    EXPECT_EQ(made.computerPlayer, edit.setup.computerPlayer);
    // The race is taken whole from the preset's second tier, with nothing left of the race before
    // it.
    EXPECT_TRUE(sameRace(dialog.edit.race, game::raceFromPreset(*rules, rules->racePresets[1], 1)));
}

TEST_F(EmpireSetupChecks, PickersSetTheirFieldAndIgnoreBadRows) {
    auto const sample = sampleShared();
    EmpireSetupDialog dialog(sample, newEmpireEdit(*sample, nullptr), 100, true, kGame);
    // The picks below use row 0, which needs at least one name.
    ASSERT_FALSE(sample->empireNames.empty());
    dialog.openPicker(PickerKind::EmpireName);
    EXPECT_EQ(dialog.picker.title, "Select Empire Name");
    EXPECT_EQ(dialog.picker.prompt, "Empire Names");
    dialog.applyPick(PickerKind::EmpireName, 0);
    EXPECT_EQ(dialog.edit.setup.name, sample->empireNames[0]);
    // One row before the first and one past the last; both must leave the name picked above.
    dialog.applyPick(PickerKind::EmpireName, -1);
    dialog.applyPick(PickerKind::EmpireName, static_cast<int>(sample->empireNames.size()));
    EXPECT_EQ(dialog.edit.setup.name, sample->empireNames[0]);

    // The list is set by hand, without opening the picker, to offer a row that exists but is
    // empty.
    dialog.picker.items = {""};
    dialog.edit.setup.ministerStyle = "Kept";
    dialog.applyPick(PickerKind::MinisterStyle, 0);  // an empty item changes nothing
    EXPECT_EQ(dialog.edit.setup.ministerStyle, "Kept");
}

TEST_F(EmpireSetupChecks, TheComputerPlayerRowOnlyForComputerEmpiresWithModPlayers) {
    // A mod that brings a computer player of its own is what makes the dialog offer the row.
    std::shared_ptr<game::Rules const> const withPlayers =
        testing::sampleRulesWithMods({testing::modWithPlayers("test.minds", {"Cogitor"})});
    EmpireSetupDialog offered(withPlayers, newEmpireEdit(*withPlayers, nullptr), 100, true, kGame);
    EXPECT_TRUE(offered.computerPlayersOffered);
    EXPECT_FALSE(offered.showsComputerPlayerRow());  // a human empire
    // Changed on the open dialog: the row depends on the edit's present kind, not on the kind at
    // the start.
    offered.edit.setup.kind = game::kEmpireComputer;
    EXPECT_TRUE(offered.showsComputerPlayerRow());

    auto const sample = sampleShared();
    EmpireSetupDialog plain(sample, newEmpireEdit(*sample, nullptr), 100, true, kGame);
    plain.edit.setup.kind = game::kEmpireComputer;
    // Being a computer empire is not enough when no mod offers a player.
    EXPECT_FALSE(plain.showsComputerPlayerRow());
}

TEST(EmpireSetupTexts, PagesByName) {
    using P = EmpireSetupPage;
    // Case is ignored, a dash stands for a blank, and a part of the title is enough, be it the
    // beginning ("desc") or a later word ("traits"). Text with nothing left but dashes names no
    // page.
    struct Case {
        char const* text;
        std::optional<P> page;
    };
    for (Case const& c : std::vector<Case>{{"Advanced Traits", P::AdvancedTraits},
                                           {"advanced-traits", P::AdvancedTraits},
                                           {"traits", P::AdvancedTraits},
                                           {"desc", P::Description},
                                           {"char", P::Characteristics},
                                           {"GENERAL", P::General},
                                           {"", std::nullopt},
                                           {"--", std::nullopt},
                                           {"xyz", std::nullopt}}) {
        EXPECT_EQ(empireSetupPageFromText(c.text), c.page) << c.text;
    }
}

TEST(EmpireSetupTexts, PlacesAndCells) {
    EXPECT_EQ(environmentListPlaces(5, 3).atmosphereBottom, 115);
    // The planet list begins 25 below the end of the atmosphere list, here and with six
    // atmospheres: 115 + 25 and 125 + 25.
    EXPECT_EQ(environmentListPlaces(5, 3).planetTop, 140);
    EXPECT_EQ(environmentListPlaces(6, 3).atmosphereBottom, 125);
    EXPECT_EQ(environmentListPlaces(6, 3).planetTop, 150);
    EXPECT_EQ(environmentListPlaces(6, 3).planetBottom, 209);
    // A fourth planet type moves the bottom by 14, from 209 to 223.
    EXPECT_EQ(environmentListPlaces(6, 4).planetBottom, 223);

    // No modifier gives no text at all, and a gain is written with its plus sign.
    EXPECT_EQ(cultureModifierText(0), "");
    EXPECT_EQ(cultureModifierText(-10), "-10%");
    EXPECT_EQ(cultureModifierText(15), "+15%");

    std::string_view const research = characteristicEffectName(1);
    EXPECT_EQ(research, "Research");
    // The value is compared with 100: 110 gives +10% and 90 gives -10%. Unlike a culture's
    // modifier, no difference is still written, as 0% without a sign.
    EXPECT_EQ(characteristicEffectText(100, research), "(0% to Research)");
    EXPECT_EQ(characteristicEffectText(110, research), "(+10% to Research)");
    EXPECT_EQ(characteristicEffectText(90, research), "(-10% to Research)");
    EXPECT_EQ(characteristicEffectName(14), "Maintenance Reduction");
    // An index without a characteristic gives an empty name, not an error.
    EXPECT_EQ(characteristicEffectName(15), "");
}

}  // namespace
}  // namespace vastrel::client::classic
