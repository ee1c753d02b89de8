// The text form of chords, read and written, the action table's defaults
// written back, and the chords lesson files name read the same way.
#include "client/input/key_actions.h"
#include "client/input/key_chord.h"
#include "learn/key_chord.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client {
namespace {

// The order of the flags is ctrl, shift, alt, the member order of KeyChord and of the written
// form. The key widens from ImGuiKey to the plain number a chord stores, which is why tests can
// also build KeyChord{7}.
constexpr KeyChord chord(ImGuiKey key, bool ctrl = false, bool shift = false, bool alt = false) {
    return {key, ctrl, shift, alt};
}

// Writing is canonical: modifiers come out as Ctrl, Shift, Alt, then the key's name. Reading is
// looser about order, so a text that is read and written back may change while the chord stays the
// same.
TEST(KeyChordText, Written) {
    EXPECT_EQ(keyChordName(KeyChord{}), "(none)");
    // Key 0 is ImGuiKey_None. Modifiers without a key count as no chord, so their flags must not
    // leak into the text.
    EXPECT_EQ(keyChordName(KeyChord{0, true, true, true}), "(none)") << "no key, whatever the flags";
    EXPECT_EQ(keyChordName(chord(ImGuiKey_N, true, true)), "Ctrl+Shift+N");
    EXPECT_EQ(keyChordName(chord(ImGuiKey_Enter, false, false, true)), "Alt+Enter");
    EXPECT_EQ(keyChordName(chord(ImGuiKey_Space)), "Space");
    EXPECT_EQ(keyChordName(chord(ImGuiKey_Keypad7, true, true, true)), "Ctrl+Shift+Alt+Keypad7");
    // Dear ImGui's named keys start at ImGuiKey_NamedKey_BEGIN, far above 7. The fallback text is
    // one the reader rejects, so a bad number cannot come back as some other key or as an empty
    // chord.
    EXPECT_EQ(keyChordName(KeyChord{7}), "Unknown") << "a number that names no key reads back as nothing";
    EXPECT_FALSE(parseKeyChord(keyChordName(KeyChord{7})));
}

// An expected KeyChord{} means the text was read and binds nothing; std::nullopt means the text
// was refused. The two must stay distinct, or a mistyped binding would look like a deliberately
// empty one.
struct ReadCase {
    std::string_view text;
    std::optional<KeyChord> chord;
};

// Prefixes may come in any order and may repeat, since each just sets its flag:
// "Ctrl+Ctrl+Shift+N" equals "Ctrl+Shift+N". Case and spaces count exactly, one key ends the text,
// and "(none)" is accepted only on its own, not after a prefix.
TEST(KeyChordText, Read) {
    std::vector<ReadCase> const cases{
        {"", KeyChord{}},
        {"(none)", KeyChord{}},
        {"N", chord(ImGuiKey_N)},
        {"Ctrl+Shift+N", chord(ImGuiKey_N, true, true)},
        {"Shift+Ctrl+N", chord(ImGuiKey_N, true, true)},
        {"Ctrl+Ctrl+Shift+N", chord(ImGuiKey_N, true, true)},
        {"Alt+Shift+Alt+F12", chord(ImGuiKey_F12, false, true, true)},
        {"Ctrl+Comma", chord(ImGuiKey_Comma, true)},
        {"Tab", chord(ImGuiKey_Tab)},
        {"ModSuper", chord(ImGuiKey_ReservedForModSuper)},
        {"MouseLeft", chord(ImGuiKey_MouseLeft)},
        {"GamepadStart", chord(ImGuiKey_GamepadStart)},
        {"LeftCtrl", chord(ImGuiKey_LeftCtrl)},
        {"Ctrl+Alt+", std::nullopt},  // a prefix needs something after it
        {"Alt+", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"a", std::nullopt},
        {"ctrl+A", std::nullopt},
        {"ctrl+n", std::nullopt},
        {"Ctrl +N", std::nullopt},
        {"Ctrl+(none)", std::nullopt},
        {"None", std::nullopt},
        {"Unknown", std::nullopt},
        {" N", std::nullopt},
        {"N ", std::nullopt},
        {"Ctrl+N+M", std::nullopt},
    };
    for (ReadCase const& c : cases) {
        EXPECT_EQ(parseKeyChord(c.text), c.chord) << '"' << c.text << '"';
    }
}

// Round trip over the whole named range, including the mouse, gamepad and modifier keys, with all
// eight modifier combinations. A key whose name the reader does not know, or that shares its name
// with another, fails here.
TEST(KeyChordText, EveryNamedKeyReadsBackAsItself) {
    for (int key = ImGuiKey_NamedKey_BEGIN; key < ImGuiKey_NamedKey_END; ++key) {
        for (int modifiers = 0; modifiers < 8; ++modifiers) {
            // The three low bits of the counter are the flags: 1 is Ctrl, 2 is Shift, 4 is Alt. So
            // 5 writes Ctrl+Alt+key and 0 writes the bare key.
            KeyChord const written{key, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0};
            std::string const text = keyChordName(written);
            std::optional<KeyChord> const read = parseKeyChord(text);
            // This has to stop the test on failure, because the next line dereferences the result.
            ASSERT_TRUE(read) << text;
            EXPECT_EQ(*read, written) << text;
        }
    }
}

// What a lesson file may name (learn::isKeyChord) reads as the chord the
// lesson means: one vocabulary of key names for both.
TEST(KeyChordText, LessonChordsReadAsTheyMean) {
    // The name is only a view. Literals live for the whole program, but the generated names need
    // an owner that outlives this table.
    struct Named {
        std::string_view name;
        ImGuiKey key;
    };
    std::vector<Named> keys{
        {"Enter", ImGuiKey_Enter},         {"Escape", ImGuiKey_Escape},       {"Space", ImGuiKey_Space},
        {"Tab", ImGuiKey_Tab},             {"Backspace", ImGuiKey_Backspace}, {"Delete", ImGuiKey_Delete},
        {"Insert", ImGuiKey_Insert},       {"Home", ImGuiKey_Home},           {"End", ImGuiKey_End},
        {"PageUp", ImGuiKey_PageUp},       {"PageDown", ImGuiKey_PageDown},   {"LeftArrow", ImGuiKey_LeftArrow},
        {"RightArrow", ImGuiKey_RightArrow}, {"UpArrow", ImGuiKey_UpArrow},   {"DownArrow", ImGuiKey_DownArrow},
        {"Comma", ImGuiKey_Comma},         {"Period", ImGuiKey_Period},       {"Minus", ImGuiKey_Minus},
        {"Equal", ImGuiKey_Equal},         {"Slash", ImGuiKey_Slash},
    };
    // All names are added before the first view of them is taken. Growing the vector later would
    // move the strings, and short strings keep their characters inside themselves, so views taken
    // earlier would dangle.
    std::vector<std::string> names;  // owns the generated names
    // The order fixes the offsets used below: F1 to F12 fill 0 to 11, A to Z fill 12 to 37, and
    // the digits fill 38 to 47.
    for (int n = 1; n <= 12; ++n) names.push_back("F" + std::to_string(n));
    for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
    // Adding n to the first key works because Dear ImGui numbers the function keys, the letters
    // and the digits consecutively. For n = 11 this pairs names[11], "F12", with ImGuiKey_F12.
    for (int n = 0; n < 12; ++n) keys.push_back({names[n], static_cast<ImGuiKey>(ImGuiKey_F1 + n)});
    // For n = 2 this pairs names[14], "C", with ImGuiKey_C.
    for (int n = 0; n < 26; ++n) keys.push_back({names[12 + n], static_cast<ImGuiKey>(ImGuiKey_A + n)});
    // For n = 7 this pairs names[45], "7", with ImGuiKey_7.
    for (int n = 0; n < 10; ++n) keys.push_back({names[38 + n], static_cast<ImGuiKey>(ImGuiKey_0 + n)});

    struct Prefix {
        std::string_view text;
        bool ctrl, shift, alt;
    };
    // Besides no prefix and the single ones, these cover swapped order and repeats, which both
    // readers must accept. "Alt+Shift+Ctrl+Alt+" names Alt twice and still means one of each flag.
    std::array<Prefix, 7> const prefixes{{
        {"", false, false, false},
        {"Ctrl+", true, false, false},
        {"Shift+", false, true, false},
        {"Alt+", false, false, true},
        {"Shift+Ctrl+", true, true, false},
        {"Ctrl+Ctrl+", true, false, false},
        {"Alt+Shift+Ctrl+Alt+", true, true, true},
    }};
    // Seven prefixes over 68 keys, 20 listed by hand and 48 generated, give 476 texts.
    for (Prefix const& prefix : prefixes) {
        for (Named const& named : keys) {
            std::string const text = std::string(prefix.text) + std::string(named.name);
            // The lesson side is checked first and ends the test: if it refuses the text, the
            // entry above is at fault, and comparing the client's reading would say nothing.
            ASSERT_TRUE(learn::isKeyChord(text)) << text << ": not a lesson chord, so the table is wrong";
            EXPECT_EQ(parseKeyChord(text), chord(named.key, prefix.ctrl, prefix.shift, prefix.alt)) << text;
        }
    }
    // What a lesson may not name is no chord here either.
    for (std::string_view const text : {"Ctrl+", "Shift+Alt+", "a", "ctrl+A", "Ctrl +N", "Ctrl+(none)"}) {
        // Both readers are asked, so loosening only one of them shows up as a failure on that
        // side.
        EXPECT_FALSE(learn::isKeyChord(text)) << text;
        EXPECT_FALSE(parseKeyChord(text)) << text;
    }
}

// The chords are kept as text, so the table checks the defaults and their written form together,
// and a row reads as it would in settings.
struct DefaultRow {
    std::string_view settingsKey;
    std::string_view primary;
    std::string_view alternative;
};

// The rows stand in the order of the action ids and are looked up by id. A new action therefore
// needs its row at the same position; a row left out at the end would be an empty one, whose empty
// texts match no action, since an unbound slot is written "(none)".
TEST(KeyActionTable, DefaultsWrittenBackAreTheTable) {
    std::array<DefaultRow, kKeyActionCount> const rows{{
        {"help", "F1", "(none)"},
        {"game_menu", "F2", "(none)"},
        {"designs", "F3", "(none)"},
        {"planets", "F4", "(none)"},
        {"colonies", "F5", "(none)"},
        {"ships", "F6", "(none)"},
        {"queues", "F7", "(none)"},
        {"research", "F8", "(none)"},
        {"empires", "F9", "(none)"},
        {"log", "F10", "(none)"},
        {"empire_status", "F11", "(none)"},
        {"end_turn", "F12", "Enter"},
        {"settings", "Ctrl+Comma", "(none)"},
        {"context_help", "Shift+F1", "(none)"},
        {"lesson_text", "Ctrl+H", "(none)"},
        {"lesson_next", "Alt+N", "(none)"},
        {"lesson_back", "Alt+B", "(none)"},
        {"lesson_skip", "Alt+K", "(none)"},
        {"lesson_read_more", "Alt+R", "(none)"},
        {"move_to", "M", "(none)"},
        {"warp", "W", "(none)"},
        {"attack", "A", "(none)"},
        {"colonize", "C", "(none)"},
        {"resupply", "S", "(none)"},
        {"repair", "R", "(none)"},
        {"clear_orders", "Delete", "Backspace"},
        {"fleet_transfer", "F", "(none)"},
        {"build_queue", "Q", "(none)"},
        {"cargo_transfer", "T", "(none)"},
        {"launch_recover", "U", "(none)"},
        {"load_cargo", "L", "(none)"},
        {"drop_cargo", "D", "(none)"},
        {"sentry", "Y", "(none)"},
        {"explore", "E", "(none)"},
        {"patrol", "P", "(none)"},
        {"repeat_orders", "K", "(none)"},
        {"stellar", "B", "(none)"},
        {"view_orders", "V", "(none)"},
        {"scrap", "G", "(none)"},
        {"rename", "N", "(none)"},
        {"cloak", "Z", "(none)"},
        {"decloak", "X", "(none)"},
        {"move_to_waypoint", "Ctrl+W", "(none)"},
        {"launch_remote", "I", "(none)"},
        {"recover_remote", "O", "(none)"},
        {"strategy", "H", "(none)"},
        {"jettison", "J", "(none)"},
        {"sweep_mines", "Ctrl+M", "(none)"},
        {"tag_minefield", "Ctrl+T", "(none)"},
        {"untag_minefield", "Ctrl+R", "(none)"},
        {"abandon_planet", "Ctrl+A", "(none)"},
        {"convert_resources", "Ctrl+V", "(none)"},
        {"use_component", "Ctrl+Z", "(none)"},
        {"use_facility", "Ctrl+J", "(none)"},
        {"scrap_facilities", "Ctrl+K", "(none)"},
        {"minister", "Ctrl+Y", "(none)"},
        {"replay_play", "Ctrl+P", "(none)"},
        {"replay_rewind", "Ctrl+O", "(none)"},
        {"replay_step", "Ctrl+I", "(none)"},
        {"replay_ship", "Ctrl+U", "(none)"},
        {"next_idle_ship", "Space", "(none)"},
        {"next_ship", "Ctrl+N", "(none)"},
        {"previous_ship", "Ctrl+B", "(none)"},
        {"next_fleet", "Ctrl+F", "(none)"},
        {"previous_fleet", "Ctrl+D", "(none)"},
        {"next_colony", "Ctrl+C", "(none)"},
        {"previous_colony", "Ctrl+X", "(none)"},
        {"tag_all", "Shift+A", "(none)"},
        {"clear_tags", "Shift+C", "(none)"},
        {"movement_lines", "Ctrl+L", "(none)"},
        {"toggle_sound", "Ctrl+S", "(none)"},
        {"cancel", "Escape", "(none)"},
        {"toggle_fullscreen", "Alt+Enter", "(none)"},
        {"ai_notes", "Ctrl+Shift+N", "(none)"},
    }};
    // The starting record must be empty, so that whatever is found after setDefaultKeys was put
    // there by it and not left over from construction.
    KeyBindings bindings;
    for (KeyBinding const& binding : bindings.actions) {
        EXPECT_TRUE(binding.primary.empty() && binding.alternative.empty()) << "a new record binds nothing";
    }
    setDefaultKeys(bindings);
    // There are two ways to get the defaults, filling a record and asking for a new one, and they
    // must agree.
    EXPECT_EQ(bindings, defaultKeyBindings());
    int emptyAlternatives = 0;
    std::set<std::string> chords;
    for (KeyActionInfo const& action : keyActions()) {
        // Looking the row up by id rather than by loop position keeps this check independent of
        // the order of keyActions(), which RowsAndGroups tests.
        DefaultRow const& row = rows[static_cast<std::size_t>(action.id)];
        KeyBinding const& binding = bindings[action.id];
        EXPECT_EQ(action.settingsKey, row.settingsKey);
        EXPECT_EQ(keyChordName(binding.primary), row.primary) << row.settingsKey;
        EXPECT_EQ(keyChordName(binding.alternative), row.alternative) << row.settingsKey;
        emptyAlternatives += binding.alternative.empty() ? 1 : 0;
        for (KeyChord const& slot : {binding.primary, binding.alternative}) {
            // Unbound slots are skipped, since they all share the text "(none)" and would count as
            // duplicates. Primaries and alternatives go into one set, so a chord used as one
            // action's primary and another's alternative is caught too.
            if (!slot.empty()) {
                EXPECT_TRUE(chords.insert(keyChordName(slot)).second) << "two defaults are equal";
            }
        }
    }
    // Of the 74 actions only end_turn (Enter) and clear_orders (Backspace) have a second chord,
    // which leaves 72 empty. Giving another action an alternative changes this number as well as
    // its row.
    EXPECT_EQ(emptyAlternatives, 72);
}

TEST(KeyActionTable, RowsAndGroups) {
    std::span<KeyActionInfo const, kKeyActionCount> const actions = keyActions();
    std::vector<std::string_view> groups;
    for (std::size_t row = 0; row < actions.size(); ++row) {
        // The position of a row equals its id, which is what lets the lookups at the end of this
        // test index the span by a cast id.
        EXPECT_EQ(static_cast<std::size_t>(actions[row].id), row);
        // A name is added only when it differs from the last one. A group split in two, as in
        // Windows, Orders, Windows, would appear twice and break the comparison below.
        if (groups.empty() || groups.back() != actions[row].group) groups.push_back(actions[row].group);
    }
    EXPECT_EQ(groups, (std::vector<std::string_view>{"Windows", "Lesson panel", "Orders", "Movement log", "Selection",
                                                     "Display"}))
        << "each group's rows are consecutive";
    EXPECT_EQ(actions[static_cast<std::size_t>(KeyAction::ToggleSound)].label, "Sound effects on or off");
    EXPECT_EQ(actions[static_cast<std::size_t>(KeyAction::AiNotes)].label, "Show or hide the computer players' notes");
}

// Slot 0 is the primary chord and slot 1 the alternative. Setting a chord does not check for
// conflicts or clear the other holder, so two actions can share one; finding that out is the job
// of findKeyConflict.
TEST(KeyBindingEdits, SlotsAndConflicts) {
    KeyBindings bindings = defaultKeyBindings();
    KeyChord const ctrlQ = chord(ImGuiKey_Q, true);
    setKeyChord(bindings, KeyAction::Help, 2, ctrlQ);
    setKeyChord(bindings, KeyAction::Help, -1, ctrlQ);
    EXPECT_EQ(bindings, defaultKeyBindings()) << "slots other than 0 and 1 change nothing";

    // Help gets the chord in its second slot and Cancel in its first, so the result below shows
    // that id order decides, not which slot matched.
    setKeyChord(bindings, KeyAction::Help, 1, ctrlQ);
    setKeyChord(bindings, KeyAction::Cancel, 0, ctrlQ);
    EXPECT_EQ(bindings[KeyAction::Help].alternative, ctrlQ);
    EXPECT_EQ(bindings[KeyAction::Help].primary, chord(ImGuiKey_F1));
    EXPECT_EQ(findKeyConflict(bindings, ctrlQ), KeyAction::Help) << "the first in id order";
    // The third argument leaves one action out of the search, so an action's own chord is not
    // reported as a conflict with itself. Without Help, the next holder is Cancel.
    EXPECT_EQ(findKeyConflict(bindings, ctrlQ, KeyAction::Help), KeyAction::Cancel);
    // Conflicts compare the modifiers exactly: Ctrl+Shift+Q is not Ctrl+Q.
    EXPECT_EQ(findKeyConflict(bindings, chord(ImGuiKey_Q, true, true)), std::nullopt);
    EXPECT_EQ(findKeyConflict(bindings, chord(ImGuiKey_Enter)), KeyAction::EndTurn) << "alternatives count";

    // Each slot of this record is empty, so a bare comparison would match an empty chord with the
    // first action. Key 0 with Ctrl set counts as empty too.
    KeyBindings const none;
    EXPECT_EQ(findKeyConflict(none, KeyChord{}), std::nullopt) << "an empty chord conflicts with nothing";
    EXPECT_EQ(findKeyConflict(none, KeyChord{0, true}), std::nullopt);
}

// Every key the README's table of first keys names is one an input script
// and the Controls page read the same way ("Ctrl+Comma", not "Ctrl+,").
TEST(KeyChordText, TheReadmesKeysAreKeysScriptsKnow) {
    std::ifstream readme(std::filesystem::path(VASTREL_TEST_DATA) / ".." / ".." / "README.md");
    ASSERT_TRUE(readme) << "the README is beside the tests";
    // The row must have exactly two cells, with one space inside each pipe. The first cell is
    // captured; a pipe inside a cell would make the row fail.
    std::regex const row(R"(^\| ([^|]+) \| [^|]+ \|$)");
    // The separators between keys in one cell. "F1, F2 or F3" splits into F1, F2 and F3, while "F1
    // to F12" yields only its two ends.
    std::regex const joins(R"(, | or | to )");
    int keys = 0;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "| key | does |") {
            inTable = true;
            continue;
        }
        // The first line that is not a table row ends the table, so other tables in the README are
        // not read unless they have the same heading.
        if (!line.starts_with("|")) inTable = false;
        std::smatch match;
        if (!inTable || line.starts_with("|---")) continue;
        EXPECT_TRUE(std::regex_match(line, match, row)) << "a row of two cells: " << line;
        // The expectation above reports a malformed row but lets the loop go on. A failed match
        // leaves no groups, so there is no cell to read.
        if (match.empty()) continue;
        // A copy, because the token iterators below point into this string while the loop runs.
        std::string const cell = match[1];
        // The index -1 asks for the text between the separators instead of the separators
        // themselves.
        for (std::sregex_token_iterator it(cell.begin(), cell.end(), joins, -1), end; it != end; ++it) {
            EXPECT_TRUE(parseKeyChord(it->str())) << '"' << it->str() << "\" in the README's row \"" << line << '"';
            ++keys;
        }
    }
    // If the heading line were reworded, no row would be read and the loop would pass without
    // testing anything; this minimum catches that.
    EXPECT_GE(keys, 10) << "the README's table of keys was read";
}

}  // namespace
}  // namespace vastrel::client
