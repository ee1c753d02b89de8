// The Tech Tree and Races On Planet windows in a real window, over a small
// game of the sample data set with the test installation's pictures and
// classic fonts, driven by an input script as a player would: the tree's
// Tech Levels page with a row's description under the pointer, and a colony
// of two races; the item report popup of a mounted weapon, a tech area's
// later levels and the Log's details of a battle and of a developed weapon;
// captured and held against the stored pictures.
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/reports/tech_unlocks.h"
#include "client/classic/windows/empire/log_details.h"
#include "client/classic/windows/empire/tech_texts.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/classic/windows/window_script.h"
#include "client/sample_game.h"
#include "game/model/battle_record.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::kSceneHeight;
using test::kSceneWidth;

using EmpireWindowsScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// The session plays empire 0, the human; the tests take the computer player from empires[1], so
// the order of the two matters.
std::unique_ptr<ClassicSession> smallGame() {
    return testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
}

TEST_F(EmpireWindowsScene, TheTechTreesLevelsWithADescription) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    session->state.options.complete_tech_tree = true;  // the whole tree, its first row first
    // The folder is declared before the override that points at it, so it is destroyed after it
    // and the override never outlives its folder.
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    // The name to click comes from the rules by way of the tree's own row function, so the script
    // follows the data set. The check for no rows guards the access to rows[0].
    std::vector<TechTreeRow> const rows = techTreeRows(*session->rules, true);
    ASSERT_FALSE(rows.empty());
    std::string const first = rows[0].cells[0];
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::TechTree, ScreenArgs{});
    bool open = true;
    // The click leaves the pointer resting on the row, and the longer wait gives the description
    // time to appear before the picture is taken.
    std::string const text = "wait 3\n"
                             "click item \"Tech Levels\"\n"
                             "wait 3\n"
                             "click item \"" + first + "\"\n"
                             "wait 20\n"
                             "screenshot levels\n";
    testing::ScriptRun const run =
        testing::runWindowScript(*device, text, "tech_tree", session.get(), 600, [&](UiContext& ui) {
            ui.currentScreen = ScreenId::TechTree;
            // Once the window closes it is not drawn again. The check of open at the end then
            // tells a window that closed itself from one that stayed up throughout.
            if (open) open = window->draw(ui);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"levels"}));
    EXPECT_TRUE(open);
}

TEST_F(EmpireWindowsScene, RacesOnPlanetOfAColonyOfTwoRaces) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    game::ObjectId const planet = testing::firstColonyOf(session->state, session->empire);
    game::Colony& colony = *session->state.findColony(planet);
    game::EmpireId const other = session->state.empires[1].id;
    // Each entry pairs an empire id with a number of people. The list mixes the awkward cases: a
    // share of zero, the same race listed twice, and id -1, which belongs to no empire.
    colony.population = {{colony.owner, 120}, {other, 0}, {other, 35}, {game::EmpireId{-1}, 1500}};
    ScreenArgs args;
    // The window learns its planet only from this raw id. The args are moved into makeScreen on
    // the way, so they are not to be read afterwards.
    args.object = planet.value;
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::RacesOnPlanet, std::move(args));
    bool open = true;
    testing::ScriptRun const run = testing::runWindowScript(
        *device, "wait 3\nscreenshot races\n", "races_on_planet", session.get(), 100, [&](UiContext& ui) {
            ui.currentScreen = ScreenId::RacesOnPlanet;
            if (open) open = window->draw(ui);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"races"}));
    EXPECT_TRUE(open);
}

// The item report over a window of its own, as a window owns it.
void drawOwner(UiContext& ui, ItemReport& report) {
    // The owner fills the scene and has neither decoration nor background, so that it adds nothing
    // of its own to the picture.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kSceneWidth, kSceneHeight));
    ImGui::Begin("##owner", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
    // ImGui ties a popup to the ID stack of the window that is current when it is opened, so the
    // report is drawn between the same Begin and End at each frame. End is called whatever Begin
    // returned, as ImGui requires.
    report.draw(ui);
    ImGui::End();
}

// Tells whether an item of this name is among those recorded so far, matched with itemCalled and
// not by comparing the text directly.
bool recorded(std::string_view name) {
    for (script::UiItem const& each : script::recordedItems()) {
        if (script::itemCalled(each, name)) return true;
    }
    return false;
}

TEST_F(EmpireWindowsScene, TheItemReportOfAWeaponOnAMount) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    game::Rules const& rules = *session->rules;
    std::optional<ItemRef> weapon;
    // Both loops stop at the first hit, through the check for an empty weapon. A component that no
    // mount accepts leaves it empty, and the search goes on with the next component.
    for (std::uint32_t c = 0; c < rules.components.size() && !weapon; ++c) {
        if (rules.components[c].weapon.type != game::WeaponType::DirectFire) continue;
        // Mount -1 stands for no mount, so the range of at least 3 is asked of the bare weapon,
        // before any mount is chosen.
        if (rules.weaponRange(game::DesignEntry{static_cast<std::int32_t>(c), -1}) < 3) continue;
        for (std::uint32_t m = 0; m < rules.mounts.size() && !weapon; ++m) {
            if (rules.mountAcceptsComponent(c, m)) weapon = ItemRef{ItemKind::Component, c, static_cast<std::int32_t>(m)};
        }
    }
    ASSERT_TRUE(weapon) << "the sample data set mounts a direct-fire weapon";
    ItemReport report;
    // Called once and before there is a frame to draw in, so the report has to keep the request
    // until its first draw.
    report.show(*weapon);
    testing::ScriptRun const run = testing::runWindowScript(
        *device, "wait 3\nscreenshot component\n", "item_report", session.get(), 100,
        [&](UiContext& ui) { drawOwner(ui, report); });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"component"}));
}

TEST_F(EmpireWindowsScene, ATechAreasReportNamesWhatItsLaterLevelsBring) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    game::Rules const& rules = *session->rules;
    game::Empire const& empire = *session->state.findEmpire(session->empire);
    std::optional<std::uint32_t> area;
    std::int32_t later = 0;
    for (std::uint32_t a = 0; a < rules.techAreas.size() && !area; ++a) {
        // Starting two levels up leaves out what the very next level brings: an empire at level 1
        // asks from level 3 on. Areas with nothing there, or already at their maximum, are
        // skipped.
        std::vector<LevelUnlocks> const levels = unlocksFrom(rules, a, empire.research.level(a) + 2);
        if (levels.empty() || empire.research.level(a) >= rules.techAreas[a].maximumLevel) continue;
        area = a;
        // The first entry's level names the item to click, so a first entry of level 4 gives
        // "later-level:4".
        later = levels.front().level;
    }
    ASSERT_TRUE(area) << "some area brings something two levels on";
    ItemReport report;
    report.show(ItemRef{ItemKind::TechArea, *area, -1});
    bool seen = false;
    std::string const name = "later-level:" + std::to_string(later);
    std::string const text = "wait 3\nclick item \"" + name + "\"\nwait 2\n";
    testing::ScriptRun const run =
        testing::runWindowScript(*device, text, "item_report", session.get(), 100, [&](UiContext& ui) {
            // Stays true once the item has been seen, because the click may change what is shown
            // afterwards. It is asked before this frame's draw and so answers from what was
            // recorded earlier.
            seen = seen || recorded(name);
            drawOwner(ui, report);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_TRUE(seen);
}

TEST_F(EmpireWindowsScene, ALogRowsPictureComesFromItsSubject) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    struct Case {
        std::string subject;
        bool picture;
    };
    // A subject is a kind, a colon and an index, or a bare event name. The failing cases have an
    // unknown event, no index, one that is not a number, one past the end of its list, or no text
    // at all.
    std::vector<Case> const cases{
        {"facility:0", true},
        {"race:0", true},
        {"Event1", true},  // no colon: the event picture of that name
        {"NoSuchEvent", false},
        {"race:", false},
        {"race:x", false},
        {"hull:", false},
        {"facility:99999", false},
        {"race:99", false},
        {"", false},
    };
    // Sized once and never grown, because each row keeps a pointer to its entry and a reallocation
    // would leave it dangling.
    std::vector<game::LogEntry> entries(cases.size());
    std::vector<bool> drawn(cases.size(), false);
    testing::ScriptRun const run =
        testing::runWindowScript(*device, "wait 2\n", "log_details", session.get(), 20, [&](UiContext& ui) {
            for (std::size_t i = 0; i < cases.size(); ++i) {
                entries[i].subject = cases[i].subject;
                LogRow row;
                row.message = &entries[i];
                // The lookup needs the UiContext of a running window, which is why the script only
                // waits. Each frame overwrites the answers, so the last frame's are the ones
                // compared below.
                drawn[i] = !logPicture(ui, row).empty();
            }
        });
    EXPECT_TRUE(run.finished) << run.failure;
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(drawn[i], cases[i].picture) << cases[i].subject;
}

TEST_F(EmpireWindowsScene, TheLogsDetailsOfABattle) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    game::GameState& state = session->state;
    game::Empire& empire = *state.findEmpire(session->empire);
    game::EmpireId const other = state.empires[1].id;
    // The battle and the log entry share this place. The entry carries no other reference to the
    // battle, so change the two together.
    game::Location const place{game::SystemId{0}, game::Sector{3, 4}};
    game::BattleRecord battle;
    battle.location = place;
    battle.participants = {session->empire, other};
    auto const piece = [](std::uint8_t kind, game::EmpireId owner, std::string name, std::int16_t damage,
                          game::EmpireId survivor, std::int32_t design) {
        game::BattleRecord::Piece made;
        made.kind = kind;
        made.owner = owner;
        made.name = std::move(name);
        made.damage = damage;
        made.survivor = survivor;
        made.design = design;
        return made;
    };
    using Kind = game::BattleRecord::PieceKind;
    // Index 0 is valid only if the game has a design at all; otherwise the pieces carry -1 for
    // none.
    std::int32_t const design = state.designs.empty() ? -1 : 0;
    // One piece for each outcome: damaged but kept by its owner, lost with survivor -1, taken over
    // by the other side, and a planet that came through without damage.
    battle.pieces = {piece(Kind::Vehicle, session->empire, "Valiant", 35, session->empire, design),
                     piece(Kind::Vehicle, session->empire, "Lost Hope", 100, game::EmpireId{-1}, design),
                     piece(Kind::Vehicle, other, "Raider", 60, session->empire, -1),
                     piece(Kind::Planet, other, "Outpost", 0, other, -1)};
    // Replaces the whole list, so this is the only battle the window can show.
    state.battles = {battle};
    game::LogEntry entry;
    entry.turn = state.turn;
    entry.category = static_cast<std::uint8_t>(game::LogCategory::Combat);
    entry.title = "Battle at the rim";
    entry.location = place;
    empire.turn_log.edit().push_back(entry);
    ScreenArgs args;
    // Opens the Log on the category that the entry was filed under; the test for research below
    // pairs its text and category in the same way.
    args.text = "combat";
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::Log, std::move(args));
    bool open = true;
    testing::ScriptRun const run =
        testing::runWindowScript(*device, "wait 3\nscreenshot battle\n", "log_details", session.get(), 100,
                                 [&](UiContext& ui) {
                                     ui.currentScreen = ScreenId::Log;
                                     if (open) open = window->draw(ui);
                                 });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"battle"}));
    EXPECT_TRUE(open);
}

TEST_F(EmpireWindowsScene, TheLogsDetailsOfADevelopedComponent) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    game::GameState& state = session->state;
    game::Empire& empire = *state.findEmpire(session->empire);
    game::Rules const& rules = *session->rules;
    std::optional<std::size_t> weapon;
    // The first direct-fire component will do here. Unlike the item report's search, this one
    // needs neither a range nor a mount.
    for (std::size_t c = 0; c < rules.components.size() && !weapon; ++c) {
        if (rules.components[c].weapon.type == game::WeaponType::DirectFire) weapon = c;
    }
    ASSERT_TRUE(weapon);
    game::LogEntry entry;
    entry.turn = state.turn;
    entry.category = static_cast<std::uint8_t>(game::LogCategory::Research);
    entry.title = rules.components[*weapon].name + " Discovered";
    // The subject has three parts and ends in the component's index in the rules: index 7 gives
    // "developed:component:7". The title is only text for the row, while the subject is what
    // identifies the component.
    entry.subject = "developed:component:" + std::to_string(*weapon);
    empire.turn_log.edit().push_back(entry);
    ScreenArgs args;
    args.text = "research";
    // Made after the entry is in the log, so the window finds it from its first frame on.
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::Log, std::move(args));
    bool open = true;
    testing::ScriptRun const run =
        testing::runWindowScript(*device, "wait 3\nscreenshot developed\n", "log_details", session.get(), 100,
                                 [&](UiContext& ui) {
                                     ui.currentScreen = ScreenId::Log;
                                     if (open) open = window->draw(ui);
                                 });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"developed"}));
}

}  // namespace
}  // namespace vastrel::client::classic
