// The Log window's details pane on a Dear ImGui context without a window
// over a small game of the sample data set: the forces of a battle, what a
// developed item's row shows, a diplomatic message's lines, the picture
// kept from an earlier row and a battle in a system the galaxy lacks.
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/empire/log_details.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/model/battle_record.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/rules/rules_fixture.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Piece = game::BattleRecord::Piece;
using Kind = game::BattleRecord::PieceKind;

constexpr std::uint8_t kCombat = static_cast<std::uint8_t>(game::LogCategory::Combat);

// A survivor equal to the owner means the piece came through, another empire's id that it was
// captured, and -1 that nobody holds it. Damage is a percentage, with -1 for a piece that gets no
// row. A design of -1 stands for none, as for planets.
Piece piece(std::uint8_t kind, std::int32_t owner, std::string name, std::int16_t damage, std::int32_t survivor,
            std::int32_t design = -1) {
    Piece made;
    made.kind = kind;
    made.owner = game::EmpireId{owner};
    made.name = std::move(name);
    made.damage = damage;
    made.survivor = game::EmpireId{survivor};
    made.design = design;
    return made;
}

// Two empires; design 0 on a hull coded "FG", design 1 on one without code.
struct SmallWar {
    SmallWar() {
        ruleset::Ruleset set;
        game::Hull coded;
        coded.name = "Frigate";
        coded.code = "FG";
        game::Hull plain;
        plain.name = "Base";
        // Designs name their hull by its position in this list, so the order matters: hull 0 is
        // the one with a code, hull 1 the one without.
        set.vehicleSizes = {coded, plain};
        // The ruleset is moved into the rules here, so everything the test needs must be in it by
        // now.
        rules = game::testing::makeRules(std::move(set));
        for (std::string const name : {"Blue", "Red"}) {
            game::Empire empire;
            empire.name = name;
            state.empires.push_back(empire);
        }
        game::Design first;
        first.hull = 0;
        game::Design second;
        second.hull = 1;
        state.designs.edit() = {first, second};
        // Empire 7 takes part although the state holds only empires 0 and 1, which exercises the
        // heading for a participant that cannot be looked up.
        battle.participants = {game::EmpireId{0}, game::EmpireId{1}, game::EmpireId{7}};
    }
    std::shared_ptr<game::Rules const> rules;
    game::GameState state;
    game::BattleRecord battle;
};

TEST(CombatForces, EachEmpireHeadsItsPiecesWithTheirFate) {
    SmallWar war;
    // Each piece stands for one case: two namesakes of one design with different fates, a captured
    // ship, a lost one whose design 5 does not exist, one with damage -1, a seeker and an
    // obstacle, which get no rows, and a planet of the second empire.
    war.battle.pieces = {
        piece(Kind::Vehicle, 0, "Scout", 30, 0, 0),
        piece(Kind::Vehicle, 0, "Scout", 100, -1, 0),
        piece(Kind::Vehicle, 0, "Prize", 40, 1, 1),
        piece(Kind::Vehicle, 0, "Wreck", 100, -1, 5),
        piece(Kind::Vehicle, 0, "Unlisted", -1, 0),
        piece(Kind::Seeker, 0, "Missile", 0, 0),
        piece(Kind::Obstacle, 0, "Rock", 0, 0),
        piece(Kind::Planet, 1, "Redhome", 10, 1),
    };
    std::vector<ForcesRow> const rows = combatForcesRows(*war.rules, war.state, war.battle);
    // A row holds the empire, whether it is a heading, the piece's position in battle.pieces, the
    // name and the fate. Positions count skipped pieces too: 4, 5 and 6 yield no row, so Redhome
    // keeps 7. Headings carry 0 there. Empire 7 gets its heading even without a single piece.
    std::vector<ForcesRow> const expected{
        {0, true, 0, "Blue", ""},
        {0, false, 0, "Scout (FG)", "30%"},
        {0, false, 1, "Scout (FG)", "100%"},  // the surviving namesake's record counts for both
        {0, false, 2, "Prize", "Taken"},      // a hull without a code adds none
        {0, false, 3, "Wreck", "Dead"},       // a design the game lacks adds none
        {1, true, 0, "Red", ""},
        {1, false, 7, "Redhome", "10%"},
        {7, true, 0, "Unknown", ""},
    };
    EXPECT_EQ(rows, expected);
}

class LogDetails : public testing::ShipUiFrames {
protected:
    LogDetails() {
        ruleset::Ruleset set = game::testing::sampleRuleset();
        // Four projects make index 3 the last valid one and 4 the first beyond the end, the two
        // sides of the limit the developed item test checks.
        set.intelProjects.resize(4);
        set.intelProjects[3].name = "Fourth Project";
        // The indexes are built after the new name is set, so that they include it, and before the
        // set is moved into the rules.
        set.buildNameIndexes();
        session->rules = game::testing::makeRules(std::move(set));
    }

    // The text the pane drew with Dear ImGui's items, a line a row.
    std::string text(LogRow const& row, float fontScale = 1) {
        // The pane is drawn for real inside one frame while Dear ImGui's logging collects the
        // text. The copy is taken before logging is finished and the buffer cleared; the clearing
        // lets a test call this several times without finding an earlier row's text in the result.
        std::string drawn;
        frame([&] {
            ImGui::BeginChild("##details", ImVec2(278, 405));
            // The font scale belongs to the current window, so it is set after the child has begun
            // and affects nothing outside it.
            ImGui::SetWindowFontScale(fontScale);
            ImGui::LogToBuffer();
            drawLogDetails(ui, pane, row);
            drawn = GImGui->LogBuffer.c_str();
            ImGui::LogFinish();
            GImGui->LogBuffer.clear();
            ImGui::EndChild();
        });
        return drawn;
    }
    LogRow rowOf(game::LogEntry const& entry, std::uint32_t position = 0) {
        // The row keeps a pointer to the entry, not a copy, so the entry has to outlive the row.
        LogRow row;
        row.text = entry.title;
        row.message = &entry;
        row.position = position;
        return row;
    }

    // One pane serves all the text() calls of a test, so what it keeps from one row is still there
    // for the next.
    LogDetailsPane pane;
};

// These are macros so that a failure is reported at the line of the test using them. The text is
// evaluated again for the failure message, so pass a stored string rather than a call that draws.
#define EXPECT_HAS(text, part) EXPECT_NE((text).find(part), std::string::npos) << (text)
#define EXPECT_LACKS(text, part) EXPECT_EQ((text).find(part), std::string::npos) << (text)

TEST_F(LogDetails, ADevelopedItemShowsItsReportWhileTheRulesHoldIt) {
    game::LogEntry entry;
    entry.title = "New project";
    entry.text = "The body text";
    // The number at the end of the subject is the project's index: 3 finds the fourth project, and
    // its report replaces the entry's own text.
    entry.subject = "developed:intel:3";
    std::string const report = text(rowOf(entry));
    EXPECT_HAS(report, "Fourth Project");
    EXPECT_LACKS(report, "The body text");

    // Index 4 is one past the last project, so the pane falls back to the entry's text.
    entry.subject = "developed:intel:4";
    std::string const normal = text(rowOf(entry));
    EXPECT_HAS(normal, "The body text");
    EXPECT_LACKS(normal, "Fourth Project");
}

TEST_F(LogDetails, AMessageShowsItsLinesAndWhetherItWaits) {
    game::Message message;
    message.from_empire = game::EmpireId{1};
    message.type = 2;  // Accept Treaty
    message.treaty = 3;
    LogRow row;
    row.text = "A message";
    // The row points at the message, so the changes made to it below reach the pane without
    // building a new row.
    row.diplomaticMessage = &message;
    std::string const accepted = text(row);
    EXPECT_HAS(accepted, "(no text)");
    EXPECT_HAS(accepted, "Treaty ");
    EXPECT_LACKS(accepted, "About");

    message.text = "Let us talk.";
    message.answered = 1;
    std::string const delivered = text(row);
    EXPECT_HAS(delivered, "Let us talk.");
    EXPECT_LACKS(delivered, "(no text)");
    // Delivery marks an acceptance answered, though nobody answers one.
    EXPECT_LACKS(delivered, "Answered.");
    EXPECT_LACKS(delivered, "Awaiting our answer");

    // A proposal does call for an answer, so for this type the answered flag decides between the
    // two lines: 0 shows that it waits, 1 that it is done.
    message.type = 1;  // Propose Treaty
    message.answered = 0;
    std::string const waiting = text(row);
    EXPECT_LACKS(waiting, "Answered.");
    EXPECT_HAS(waiting, "Awaiting our answer");
    message.answered = 1;
    std::string const answered = text(row);
    EXPECT_HAS(answered, "Answered.");
    EXPECT_LACKS(answered, "Awaiting our answer");
}

// An answer carries the proposal's package as it was sent: answering our
// proposal, its offer is what we gave.
TEST_F(LogDetails, APackageReadsFromTheSideOfWhoeverProposedIt) {
    game::Message message;
    message.from_empire = game::EmpireId{1};
    message.to_empire = session->empire;
    game::MessageItem minerals;
    minerals.kind = game::kItemResources;
    // The amount doubles as a marker: it is drawn as 10,000, and its place in the text tells which
    // head the offer was listed under.
    minerals.amount.minerals = 10000;
    game::MessageItem tech;
    tech.kind = game::kItemTechnology;
    tech.tech = 0;
    message.offer = {minerals};
    message.request = {tech};
    LogRow row;
    row.text = "A message";
    row.diplomaticMessage = &message;
    struct Case {
        std::uint8_t type;
        game::EmpireId from;
        char const* offerHead;
        char const* requestHead;
    };
    // Both the type and the sender decide the wording. A refusal or acceptance from empire 1
    // answers our package, so the offer is ours; a proposal from empire 1 is theirs; a refusal we
    // sent answers their package, so the offer is theirs again.
    Case const cases[] = {
        {game::kMessageRefuseTrade, game::EmpireId{1}, "We give", "We ask for"},
        {game::kMessageAcceptTrade, game::EmpireId{1}, "We give", "We ask for"},
        {game::kMessageProposeTrade, game::EmpireId{1}, "They give", "They ask for"},
        {game::kMessageRefuseTrade, session->empire, "They give", "They ask for"},
    };
    for (Case const& c : cases) {
        message.type = c.type;
        message.from_empire = c.from;
        std::string const shown = text(row);
        std::size_t const offerAt = shown.find(c.offerHead);
        std::size_t const mineralsAt = shown.find("10,000");
        std::size_t const requestAt = shown.find(c.requestHead);
        // The type is widened to int because a std::uint8_t would be printed as a character.
        ASSERT_NE(offerAt, std::string::npos) << int{c.type} << "\n" << shown;
        ASSERT_NE(requestAt, std::string::npos) << int{c.type} << "\n" << shown;
        EXPECT_LT(offerAt, mineralsAt) << shown;
        // This also catches a missing amount: find would then return npos, the largest value,
        // which is not below requestAt.
        EXPECT_LT(mineralsAt, requestAt) << "the minerals stand under the offer's head\n" << shown;
        bool const ours = std::string_view(c.offerHead) == "We give";
        EXPECT_LACKS(shown, ours ? "They give" : "We give");
    }
}

TEST_F(LogDetails, AMessagesLabelsStayWholeInAWiderFont) {
    // The message's planet 0 is looked up in this list, so it needs at least one object, and that
    // object needs a name to be shown.
    if (session->state.galaxy.objects.empty()) session->state.galaxy.objects.edit().resize(1);
    session->state.galaxy.objects.edit()[0].name = "Home";
    game::Message message;
    message.from_empire = game::EmpireId{1};
    message.type = 2;  // Accept Treaty
    message.treaty = 3;
    message.planet = 0;
    LogRow row;
    row.text = "A message";
    row.diplomaticMessage = &message;
    // The pane's width stays at 278 while the text grows by 1.6, which is where labels would be
    // cut short; an ellipsis anywhere would give that away.
    std::string const shown = text(row, 1.6F);
    for (char const* const label : {"From ", "Tone ", "Treaty ", "Planet "}) EXPECT_HAS(shown, label);
    EXPECT_LACKS(shown, "...");
}

TEST_F(LogDetails, ARowWithoutPictureKeepsTheEarlierOne) {
    // The picture is planted by hand as if row 1 had drawn it. The texture number only has to be
    // recognisable afterwards.
    pane.picture.texture = 7;
    pane.picture.width = 40;
    pane.picture.height = 40;
    pane.pictureRow = 1;
    game::LogEntry entry;
    entry.title = "Nothing to show";
    (void)text(rowOf(entry, 2));
    // The pane moves on to row 2 although that row brought no picture, while the texture of row 1
    // stays in place.
    EXPECT_EQ(pane.pictureRow, 2U);
    EXPECT_EQ(pane.picture.texture, 7U);
}

TEST_F(LogDetails, ABattleInASystemTheGalaxyLacks) {
    game::BattleRecord battle;
    battle.location = game::Location{game::SystemId{9999}, game::Sector{2, 3}};
    battle.participants = {session->empire};
    // The entry below carries the same location as this record, the only battle in the state.
    session->state.battles = {battle};
    game::LogEntry entry;
    entry.title = "Combat";
    entry.category = kCombat;
    entry.location = battle.location;
    std::string const shown = text(rowOf(entry));
    // The system's name becomes a question mark, yet the sector is still given and the forces
    // table still gets its head, although the battle lists no pieces.
    EXPECT_HAS(shown, "Combat in ?");
    EXPECT_HAS(shown, "Coord: (2,3)");
    EXPECT_HAS(shown, "Combat Forces Damage");
}

}  // namespace
}  // namespace vastrel::client::classic
