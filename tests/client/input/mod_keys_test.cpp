// The mods' keys: suggestions against the built-in bindings, the player's
// choices and each other, who holds a chord, and taking one away.
#include "client/input/mod_keys.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

namespace vastrel::client {
namespace {

using classic::ModKeyAction;

// The flag after the key is Ctrl and the next one is Shift, as the chord expected for
// "Shift+Ctrl+Q" further down shows.
KeyChord const kCtrlS{ImGuiKey_S, true};
KeyChord const kCtrlQ{ImGuiKey_Q, true};
KeyChord const kF5{ImGuiKey_F5};

// Every action gets the same mod name, so the tests tell actions apart by id, which keys the
// player's choices, and by label, which the notes and messages quote.
ModKeyAction action(std::string id, std::string label, std::string suggested) {
    return {std::move(id), "Test Mod", std::move(label), std::move(suggested)};
}

TEST(ModKeys, SuggestionOfABuiltInKeyIsRefusedUntilThatKeyIsFree) {
    KeyBindings bindings = defaultKeyBindings();
    std::vector<ModKeyAction> const mods{action("m:order:quiet", "Quiet", "Ctrl+S")};
    std::vector<ResolvedModKey> resolved = resolveModKeyBindings(bindings, {}, mods);
    // Stops the test here on a wrong size, since indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(resolved.size(), 1u);
    // The expected values are the binding, whether it came from the player's choice, and the note
    // that explains a refused suggestion.
    EXPECT_EQ(resolved[0], (ResolvedModKey{{}, false, "Ctrl+S is the key of Sound effects on or off"}));

    // An empty chord in slot 0 takes Ctrl+S off the built-in action. The earlier result is a
    // separate vector, so the bindings must be resolved again to see the change.
    setKeyChord(bindings, KeyAction::ToggleSound, 0, {});
    resolved = resolveModKeyBindings(bindings, {}, mods);
    EXPECT_EQ(resolved[0], (ResolvedModKey{{kCtrlS, {}}, false, ""}));
}

TEST(ModKeys, EarlierSuggestionWinsAndChoicesComeFirst) {
    KeyBindings const bindings = defaultKeyBindings();
    // List order decides between equal suggestions, so reordering these entries changes the
    // expected holders.
    std::vector<ModKeyAction> const mods{
        action("a:order:one", "First order", "Ctrl+Q"),
        action("b:panel:two", "Show or hide the panel Two", "Ctrl+Q"),
        action("c:page:three", "Empires: Three", "Shift+Ctrl+Q"),
        action("d:order:four", "Fourth order", "Alt+Q"),
    };
    std::vector<ResolvedModKey> resolved = resolveModKeyBindings(bindings, {}, mods);
    EXPECT_EQ(resolved[0], (ResolvedModKey{{kCtrlQ, {}}, false, ""}));
    EXPECT_EQ(resolved[1], (ResolvedModKey{{}, false, "Ctrl+Q is the key of First order"}));
    // Modifiers are part of a chord: Shift+Ctrl+Q does not clash with the Ctrl+Q already given to
    // the first action.
    EXPECT_EQ(resolved[2].binding.primary, (KeyChord{ImGuiKey_Q, true, true}));

    // The last one's choice holds Ctrl+Q: the first pass places it before
    // any suggestion is looked at, and it keeps its own suggestion away.
    ModKeyChoices const choices{{"d:order:four", KeyBinding{kF5, kCtrlQ}}};
    resolved = resolveModKeyBindings(bindings, choices, mods);
    EXPECT_EQ(resolved[0], (ResolvedModKey{{}, false, "Ctrl+Q is the key of Fourth order"}));
    // The note names the present holder. First order was refused too, so it no longer blocks this
    // action as it did in the first run.
    EXPECT_EQ(resolved[1], (ResolvedModKey{{}, false, "Ctrl+Q is the key of Fourth order"}));
    EXPECT_EQ(resolved[3], (ResolvedModKey{{kF5, kCtrlQ}, true, ""}))
        << "F5 is a built-in key, but a choice is the player's and is not checked";
}

TEST(ModKeys, SuggestionsThatAreNoKey) {
    KeyBindings const bindings = defaultKeyBindings();
    // Four texts that give no chord: the word for no key, a modifier in lower case, nothing at
    // all, and a modifier without a key. Only the empty one stays without a note.
    std::vector<ModKeyAction> const mods{
        action("m:order:a", "A", "(none)"),
        action("m:order:b", "B", "ctrl+q"),
        action("m:order:c", "C", ""),
        action("m:order:d", "D", "Ctrl+"),
    };
    std::vector<ResolvedModKey> const resolved = resolveModKeyBindings(bindings, {}, mods);
    EXPECT_EQ(resolved[0], (ResolvedModKey{{}, false, "(none) is not a key this game knows"}));
    EXPECT_EQ(resolved[1], (ResolvedModKey{{}, false, "ctrl+q is not a key this game knows"}));
    EXPECT_EQ(resolved[2], (ResolvedModKey{})) << "no suggestion, nothing to say";
    EXPECT_EQ(resolved[3].note, "Ctrl+ is not a key this game knows");
}

TEST(ModKeys, ChoiceWithoutKeysLeavesNoKeyAndNoNote) {
    // Ctrl+S is a built-in key, so looking at this suggestion would leave a refusal note. The
    // empty note below therefore shows that a choice, even one without keys, bypasses the
    // suggestion.
    std::vector<ModKeyAction> const mods{action("m:order:a", "A", "Ctrl+S")};
    ModKeyChoices const choices{{"m:order:a", KeyBinding{}}};
    std::vector<ResolvedModKey> const resolved = resolveModKeyBindings(defaultKeyBindings(), choices, mods);
    EXPECT_EQ(resolved[0], (ResolvedModKey{{}, true, ""}));
}

TEST(ModKeys, WhoUsesAChord) {
    KeyBindings const bindings = defaultKeyBindings();
    std::vector<ModKeyAction> const mods{action("m:order:a", "Order A", "Ctrl+Q"),
                                         action("m:order:b", "Order B", "")};
    // The chord sits in the second slot, so the lookups below also cover secondary keys.
    ModKeyChoices const choices{{"m:order:b", KeyBinding{{}, kCtrlQ}}};
    EXPECT_EQ(keyChordUser(bindings, choices, mods, kCtrlS), "Sound effects on or off");
    // The last two arguments name a mod action and a built-in action to leave out of the search,
    // so that an action is not reported as clashing with itself.
    EXPECT_EQ(keyChordUser(bindings, choices, mods, kCtrlS, "", KeyAction::ToggleSound), "");
    EXPECT_EQ(keyChordUser(bindings, choices, mods, kCtrlQ), "Order B")
        << "the choice holds it, so the suggestion was refused";
    // Leaving out Order B does not hand the chord to Order A: B's choice still counts when
    // suggestions are resolved, so A's stays refused and nobody else holds Ctrl+Q.
    EXPECT_EQ(keyChordUser(bindings, choices, mods, kCtrlQ, "m:order:b"), "");
    EXPECT_EQ(keyChordUser(bindings, {}, mods, kCtrlQ), "Order A");
    EXPECT_EQ(keyChordUser(bindings, choices, mods, KeyChord{}), "");
    // Ctrl with key 0 is no chord either; a modifier alone has no user.
    EXPECT_EQ(keyChordUser(bindings, choices, mods, KeyChord{0, true}), "");
}

TEST(ModKeys, FreeingAChordNobodyUsesChangesNothing) {
    KeyBindings bindings = defaultKeyBindings();
    std::vector<ModKeyAction> const mods{action("m:order:a", "Order A", "Ctrl+Q")};
    ModKeyChoices choices;
    // Plain F5 is a built-in key, so only the modifiers make this chord unused.
    KeyChord const unused{ImGuiKey_F5, true, true, true};
    EXPECT_EQ(freeKeyChord(bindings, choices, mods, unused, "", KeyAction::Help), "");
    EXPECT_EQ(freeKeyChord(bindings, choices, mods, KeyChord{}, "", KeyAction::Help), "");
    EXPECT_EQ(bindings, defaultKeyBindings());
    EXPECT_TRUE(choices.empty());
}

TEST(ModKeys, FreeingABuiltInChordKeepsItFromTheSuggestionsToo) {
    KeyBindings bindings = defaultKeyBindings();
    std::vector<ModKeyAction> const mods{action("m:order:a", "Order A", "Ctrl+S"),
                                         action("m:order:b", "Order B", "Ctrl+Q")};
    ModKeyChoices choices;
    EXPECT_EQ(freeKeyChord(bindings, choices, mods, kCtrlS, "", KeyAction::Help),
              "Ctrl+S was also used by \"Sound effects on or off\"; that binding was removed.");
    EXPECT_TRUE(bindings[KeyAction::ToggleSound].primary.empty());
    // Order A's suggestion would take Ctrl+S now that it is free; it is
    // fixed as a choice without it, and the untouched Order B is not.
    EXPECT_EQ(choices, (ModKeyChoices{{"m:order:a", KeyBinding{}}}));
    // Freeing only takes the chord away; giving it to the new action is a separate step that comes
    // afterwards.
    setKeyChord(bindings, KeyAction::Help, 0, kCtrlS);
    // With Help left out, an answer of "Order A" would mean that its suggestion had come back.
    EXPECT_EQ(keyChordUser(bindings, choices, mods, kCtrlS, "", KeyAction::Help), "");
}

TEST(ModKeys, FreeingAModChord) {
    KeyBindings bindings = defaultKeyBindings();
    std::vector<ModKeyAction> const mods{action("m:order:a", "Order A", "Ctrl+Q"),
                                         action("m:order:b", "Order B", "")};
    ModKeyChoices choices{{"m:order:b", KeyBinding{kF5, kCtrlQ}}};
    // The chord goes to Order A: only Order B loses it.
    EXPECT_EQ(freeKeyChord(bindings, choices, mods, kCtrlQ, "m:order:a"),
              "Ctrl+Q was also used by \"Order B\"; that binding was removed.");
    // Only the slot with the freed chord is emptied, so F5 stays. Order A gets no entry, because
    // its suggestion can now take Ctrl+Q by itself.
    EXPECT_EQ(choices, (ModKeyChoices{{"m:order:b", KeyBinding{kF5, {}}}}));
    EXPECT_EQ(bindings, defaultKeyBindings());

    // Now to a built-in action: Order A's suggestion, which holds it now,
    // becomes a choice without it.
    EXPECT_EQ(freeKeyChord(bindings, choices, mods, kCtrlQ, "", KeyAction::Help),
              "Ctrl+Q was also used by \"Order A\"; that binding was removed.");
    EXPECT_EQ(choices, (ModKeyChoices{{"m:order:a", KeyBinding{}}, {"m:order:b", KeyBinding{kF5, {}}}}));
}

TEST(ModKeys, TheRunsListIsTakenOver) {
    // The list outlives a single test, so this holds only while no earlier test in the same
    // process leaves one set.
    EXPECT_TRUE(modKeyBindings().empty()) << "empty until the mods' interface sets it";
    std::vector<ModKeyAction> list{action("m:order:a", "Order A", "Ctrl+Q")};
    // Taken before the move: a moved vector hands over its buffer, so an equal address afterwards
    // rules out a copy.
    ModKeyAction const* const first = list.data();
    setModKeyBindings(std::move(list));
    ASSERT_EQ(modKeyBindings().size(), 1u);
    EXPECT_EQ(modKeyBindings().data(), first) << "moved, not copied";
    EXPECT_EQ(modKeyBindings()[0].label, "Order A");
    // Empties the shared list again, so that later tests, or a repeated run of this one, start
    // without mod keys.
    setModKeyBindings({});
    EXPECT_TRUE(modKeyBindings().empty());
}

}  // namespace
}  // namespace vastrel::client
