// Text tokens: finding them, their messages, and the design names they
// expand to for an empire of a small game.
#include "learn/text_tokens.h"

#include "learn/document.h"

#include <gtest/gtest.h>

namespace vastrel::learn {
namespace {

using game::EmpireId;

TEST(TextTokens, Find) {
    // "build a " is 8 bytes long and the token 20, so it runs from 8 up to 28, one past the
    // closing brace.
    auto const token = findToken("build a {design:Attack Ship} now", 0);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->begin, 8u);
    EXPECT_EQ(token->end, 28u);
    EXPECT_EQ(token->name, "design");
    EXPECT_EQ(token->argument, "Attack Ship");
    EXPECT_TRUE(token->closed);
    // A search from 9 starts behind the opening brace and finds no other.
    EXPECT_FALSE(findToken("build a {design:Attack Ship} now", 9));

    // A second opening brace ends the first token, unclosed, at 4. Searching on from that end
    // finds the inner token, so a caller that continues at end loses nothing.
    auto const open = findToken("{a:b{design:x}", 0);
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->closed);
    EXPECT_EQ(open->end, 4u);
    auto const next = findToken("{a:b{design:x}", open->end);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->begin, 4u);

    // A line break ends a token just as a second brace does, and the break itself is not part of
    // the argument.
    auto const atLineEnd = findToken("{x:y\nmore}", 0);
    ASSERT_TRUE(atLineEnd);
    EXPECT_FALSE(atLineEnd->closed);
    EXPECT_EQ(atLineEnd->end, 4u);
    EXPECT_EQ(atLineEnd->argument, "y");
    // A name has to start with a small letter right after the brace and be followed by a colon.
    // Other braces are plain text, not broken tokens.
    for (std::string_view const text : {"{Design:x}", "{1:x}", "{:x}", "{design}", "{ design:x}", "{", "{a-"}) {
        EXPECT_FALSE(findToken(text, 0)) << text;
    }
    // A hyphen may stand inside the name, and the argument may be empty.
    EXPECT_TRUE(findToken("{a-b:}", 0));
}

TEST(TextTokens, Problems) {
    struct Case {
        std::string_view text;
        std::vector<std::string> messages;
    };
    // Design types are matched without regard to case or doubled spaces, so "colony  (rock)" is
    // known. An unclosed token gets the message about its brace and no second one about its name.
    Case const cases[] = {
        {"{design:Attack Ship}", {}},
        {"{design:Colony}", {}},
        {"{design:colony  (rock)}", {}},
        {"{design:Frigate}",
         {"unknown design type 'Frigate' in {design:Frigate} (the AI design types, such as \"Attack Ship\", or \"Colony\")"}},
        {"{ship:Frigate}", {"unknown token '{ship:Frigate}' (the tokens: {design:<type>})"}},
        {"a {design:Attack Ship", {"the token '{design:Attack Ship' has no closing brace"}},
        {"{a:b{design:Attack Ship}", {"the token '{a:b' has no closing brace"}},
        {"{Design:x} {1:x} {:x} {design} { design:x}", {}},
        {"{x:1} {y:2}", {"unknown token '{x:1}' (the tokens: {design:<type>})", "unknown token '{y:2}' (the tokens: {design:<type>})"}},
    };
    for (Case const& c : cases) EXPECT_EQ(tokenProblems(c.text), c.messages) << c.text;
}

TEST(TextTokens, ProblemsOfBlocksInWalkOrder) {
    Document const document =
        parseDocument("{a:1}\n\n- {b:2}\n  - {c:3}\n\n| {d:4} |\n|---|\n| {e:5} |\n\n> {f:6}\n\n**{g:7}** {h:8", "", false);
    std::vector<std::string> names;
    // 18 characters reach just past the letter and colon of "unknown token '{a:", enough to tell
    // the tokens apart. The unclosed {h:8 has another message, cut at the same length.
    for (std::string const& message : tokenProblems(document.blocks)) names.push_back(message.substr(0, 18));
    EXPECT_EQ(names, (std::vector<std::string>{"unknown token '{a:", "unknown token '{b:", "unknown token '{c:",
                                               "unknown token '{d:", "unknown token '{e:", "unknown token '{f:",
                                               "unknown token '{g:", "the token '{h:8' h"}));
    // A token cut by the marks is no token of one span: its start is open.
    EXPECT_EQ(tokenProblems(parseDocument("{design:**Frigate**}", "", false).blocks),
              std::vector<std::string>{"the token '{design:' has no closing brace"});
}

// Holds a game with two empires and no designs; empire 0 has the surface "Rock", which decides
// between colony designs.
class DesignTokens : public ::testing::Test {
protected:
    DesignTokens() {
        state.empires.resize(2);
        state.empires[0].race.native_surface = "Rock";
    }

    std::int32_t addDesign(std::size_t empire, std::string name, std::string type, std::int32_t turn, bool obsolete = false) {
        game::Design design;
        // The id is the position the design is about to take, so it has to be read before the
        // push.
        design.id = static_cast<std::int32_t>(state.designs.size());
        design.owner = EmpireId(static_cast<std::int32_t>(empire));
        design.name = std::move(name);
        design.design_type = std::move(type);
        design.created_turn = turn;
        design.obsolete = obsolete ? 1 : 0;
        state.designs.edit().push_back(design);
        // The design must also enter its empire's own list, since expansion picks from the designs
        // of the asking empire.
        state.empires[empire].designs.push_back(design.id);
        return design.id;
    }

    std::string expand(std::string_view text, std::int32_t empire = 0) const {
        return expandTokenText(text, state, EmpireId(empire));
    }

    game::GameState state;
};

TEST_F(DesignTokens, WithoutADesignTheArgumentShows) {
    EXPECT_EQ(expand("build a {design:Attack Ship}!"), "build a Attack Ship!");
    // The empty result means that no design was found; expandTokenText then puts the argument in
    // its place.
    EXPECT_EQ(expandDesignToken(state, EmpireId(0), "Attack Ship"), "");
    // An unknown token and an unclosed one stay in the text letter for letter.
    EXPECT_EQ(expand("{x:y} {design:open"), "{x:y} {design:open");
}

// The ids run from 0 in the order of adding. "New" wins by turn 9 over 3; "Dropped" is obsolete
// and "Theirs" belongs to empire 1. "Twin" ties on turn 9 and wins by id 4 over 1.
TEST_F(DesignTokens, LaterTurnThenLargerId) {
    addDesign(0, "Old", "Attack Ship", 3);
    addDesign(0, "New", "Attack Ship", 9);
    addDesign(0, "Dropped", "Attack Ship", 20, true);
    addDesign(1, "Theirs", "Attack Ship", 30);
    EXPECT_EQ(expand("{design:attack  ship}"), "New");
    addDesign(0, "Twin", "Attack Ship", 9);
    EXPECT_EQ(expand("{design:Attack Ship}"), "Twin");
    EXPECT_EQ(expand("{design:Attack Ship}", 1), "Theirs");
}

TEST_F(DesignTokens, ColonyByTheRaceSurface) {
    addDesign(0, "Ice Settler", "Colony (Ice)", 5);
    addDesign(0, "Gas Settler", "Colony (Gas)", 6);
    EXPECT_EQ(expand("{design:Colony}"), "Gas Settler") << "no rock design: the later of the others";
    // Turn 1 is the oldest of the three, yet the matching surface counts before the turn.
    addDesign(0, "Rock Settler", "Colony (Rock)", 1);
    EXPECT_EQ(expand("{design:Colony}"), "Rock Settler");
    EXPECT_EQ(expand("{design:Colony (Ice)}"), "Ice Settler");
    // The surface is compared without regard to case: "ice" finds "Colony (Ice)".
    state.empires[0].race.native_surface = "ice";
    EXPECT_EQ(expand("{design:colony}"), "Ice Settler");
}

TEST_F(DesignTokens, NoEmpireShowsArguments) {
    addDesign(0, "Raider", "Attack Ship", 1);
    // No empire, an index one past the two that exist, and a negative index are treated alike: the
    // argument shows and no design is named.
    for (EmpireId const empire : {EmpireId::none(), EmpireId(2), EmpireId(-5)}) {
        EXPECT_EQ(expandTokenText("{design:Attack Ship}", state, empire), "Attack Ship");
        EXPECT_TRUE(designsNamedByTokens(parseDocument("{design:Attack Ship}", "", false).blocks, state, empire).empty());
    }
}

TEST_F(DesignTokens, BadDesignIdsAreLeftOut) {
    // Neither id is a position in the design table. They stand before the good id 0, so the search
    // has to step over them to reach "Raider".
    state.empires[0].designs = {-1, 40};
    addDesign(0, "Raider", "Attack Ship", 1);
    EXPECT_EQ(expand("{design:Attack Ship}"), "Raider");
}

TEST_F(DesignTokens, BlocksAndTheDesignsTheyName) {
    addDesign(0, "Raider", "Attack Ship", 1);
    addDesign(0, "Scout", "Recon Satellite", 1);
    Document const document = parseDocument(
        "# {design:Attack Ship}\n\n- {design:Recon Satellite} and [{design:Attack Ship}](ships)\n\n{design:Troop}", "", false);
    // "Raider" is named twice in the document but listed once, in the order of the walk, and
    // "Troop" is left out because it has no design.
    EXPECT_EQ(designsNamedByTokens(document.blocks, state, EmpireId(0)), (std::vector<std::string>{"Raider", "Scout"}));
    std::vector<MarkdownBlock> const expanded = expandTokens(document.blocks, state, EmpireId(0));
    ASSERT_EQ(expanded.size(), 3u);
    EXPECT_EQ(spansText(expanded[0].spans), "Raider");
    // The anchor stays that of the unexpanded heading, so it does not depend on what the empire
    // calls its design.
    EXPECT_EQ(expanded[0].anchor, document.blocks[0].anchor);
    ListItem const& item = expanded[1].list.items.at(0);
    EXPECT_EQ(spansText(item.spans), "Scout and Raider");
    // The token inside the link is replaced and the link's target is kept.
    EXPECT_EQ(item.spans.back().link, "ships");
    EXPECT_EQ(spansText(expanded[2].spans), "Troop");
}

}  // namespace
}  // namespace vastrel::learn
