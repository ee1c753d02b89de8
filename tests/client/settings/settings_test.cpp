// The settings file's text both ways: what reading takes from each key and
// what it leaves at its default, and the text written for a record.
#include "client/settings/settings.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <toml++/toml.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vastrel::client {

// A record shows in a failure as the file it would write.
void PrintTo(Settings const& settings, std::ostream* out) { *out << '\n' << settingsText(settings); }

namespace {

// One row for parseSettings: a text, the changes it should make to a default record, and whether
// the text is refused as a whole.
struct ReadCase {
    std::string_view name;
    std::string text;
    std::function<void(Settings&)> expect;  // what differs from the defaults
    // Also decides what the error text must be: set when true, left alone when false.
    bool syntaxError = false;
};

// For rows whose text must leave the record at its defaults.
void nothing(Settings&) {}

TEST(ClientSettingsReading, EachKeyTakesWhatItCanAndKeepsItsDefaultOtherwise) {
    // Numbers out of range go to the nearest limit, while values that cannot stand for the field
    // keep the default. So a width of 20000 gives 16384, but 2147483648, which is 2^31 and too
    // large for 32 bits, gives the default. 1280.0 is whole and is taken, 1280.5 is not. true
    // counts as 1 and is raised to 640. A text scale of 2^53 is still exact as a double and is cut
    // to 2, while 2^53 + 1 is not exact and is refused, as is a refresh of 1e39, which no float
    // can hold.
    std::vector<ReadCase> const cases{
        {"empty text", "", nothing},
        {"syntax error in the last line", "[graphics]\nwindow_width = 1280\nvsync = true\nshow_fps = \n", nothing,
         true},
        {"control character caught before the parser", "[files]\nsaves_folder = \"a\x01b\"\n", nothing, true},
        {"width below the range", "[graphics]\nwindow_width = 100", [](Settings& s) { s.window_width = 640; }},
        {"width above the range", "[graphics]\nwindow_width = 20000", [](Settings& s) { s.window_width = 16384; }},
        {"width as a whole float", "[graphics]\nwindow_width = 1280.0", [](Settings& s) { s.window_width = 1280; }},
        {"width with a fraction", "[graphics]\nwindow_width = 1280.5", nothing},
        {"width as text", "[graphics]\nwindow_width = \"wide\"", nothing},
        {"width as true", "[graphics]\nwindow_width = true", [](Settings& s) { s.window_width = 640; }},
        {"width beyond 32 bits", "[graphics]\nwindow_width = 2147483648", nothing},
        {"width as a huge float", "[graphics]\nwindow_width = 1e300", nothing},
        {"width as nan", "[graphics]\nwindow_width = nan", nothing},
        {"height below the range", "[graphics]\nwindow_height = 300", [](Settings& s) { s.window_height = 480; }},
        {"text scale above", "[graphics]\ntext_scale = 3", [](Settings& s) { s.text_scale = 2.0f; }},
        {"text scale below", "[graphics]\ntext_scale = 0.5", [](Settings& s) { s.text_scale = 0.75f; }},
        {"text scale as an integer", "[graphics]\ntext_scale = 1\nwindow_width = 1700",
         [](Settings& s) { s.window_width = 1700; }},
        {"text scale of 2^53 exactly", "[graphics]\ntext_scale = 9007199254740992",
         [](Settings& s) { s.text_scale = 2.0f; }},
        {"text scale beyond 2^53", "[graphics]\ntext_scale = 9007199254740993", nothing},
        {"text scale as nan", "[graphics]\ntext_scale = nan", nothing},
        {"refresh as infinity", "[graphics]\nfullscreen_refresh = inf", nothing},
        {"refresh beyond single precision", "[graphics]\nfullscreen_refresh = 1e39", nothing},
        {"refresh below zero stays", "[graphics]\nfullscreen_refresh = -60",
         [](Settings& s) { s.fullscreen_refresh = -60.0f; }},
        {"double click of 0", "[controls]\ndouble_click_seconds = 0",
         [](Settings& s) { s.double_click_seconds = 0.1f; }},
        {"double click of 5", "[controls]\ndouble_click_seconds = 5",
         [](Settings& s) { s.double_click_seconds = 1.0f; }},
        {"controls without the double click", "[controls]\nright_click_moves = false",
         [](Settings& s) { s.right_click_moves = false; }},
        {"frame limit below", "[graphics]\nframe_limit = -5", nothing},
        {"frame limit above", "[graphics]\nframe_limit = 5000", [](Settings& s) { s.frame_limit = 1000; }},
        {"fullscreen size below zero", "[graphics]\nfullscreen_width = -1\nfullscreen_height = 1080",
         [](Settings& s) { s.fullscreen_height = 1080; }},
        {"renderer in its own case", "[graphics]\nrenderer = \"vulkan\"",
         [](Settings& s) { s.renderer = RendererChoice::Vulkan; }},
        {"renderer with a capital", "[graphics]\nrenderer = \"Vulkan\"", nothing},
        {"widescreen text of another key", "[graphics]\nwidescreen = \"auto\"", nothing},
        {"every enumeration", "[graphics]\ndisplay_mode = \"fullscreen\"\nwidescreen = \"classic\"\nlayout = \"800x600\"",
         [](Settings& s) {
             // Each key is read with its own list of texts, compared exactly: "Vulkan" with a
             // capital is refused, and so is "auto" for widescreen, although other keys know it.
             s.display_mode = DisplayMode::Fullscreen;
             s.widescreen = Widescreen::Classic;
             s.layout = LayoutChoice::Classic800x600;
         }},
        {"vsync as 0", "[graphics]\nvsync = 0", [](Settings& s) { s.vsync = false; }},
        {"switch as another integer", "[graphics]\nshow_fps = -3", [](Settings& s) { s.show_fps = true; }},
        {"vsync as text", "[graphics]\nvsync = \"no\"", nothing},
        {"switch as a float", "[graphics]\nshow_fps = 1.0", nothing},
        {"graphics as a number", "graphics = 5\n[files]\nsaves_folder = \"games\"",
         [](Settings& s) { s.saves_folder = "games"; }},
        {"saves folder not text", "[files]\nsaves_folder = 5", nothing},
        {"unknown keys and tables", "[graphics]\nbrightness = 3\n[sound]\nvolume = 1\n[files]\nother = \"x\"",
         [](Settings& s) { s.unknown_tables = "[sound]\nvolume = 1"; }},
        {"cleared primary keeps the alternative", "[controls.keys]\nend_turn = [\"(none)\"]",
         [](Settings& s) { s.keys[KeyAction::EndTurn].primary = {}; }},
        {"empty primary and another alternative", "[controls.keys]\nend_turn = [\"\", \"Ctrl+F5\"]",
         [](Settings& s) { s.keys[KeyAction::EndTurn] = {{}, {ImGuiKey_F5, true}}; }},
        {"plain string instead of an array", "[controls.keys]\nhelp = \"F3\"", nothing},
        {"a text that names no key", "[controls.keys]\nhelp = [\"Nope\", \"Alt+F3\"]",
         [](Settings& s) { s.keys[KeyAction::Help].alternative = {ImGuiKey_F3, false, false, true}; }},
        {"an element that is no string", "[controls.keys]\nhelp = [1, \"Ctrl+Shift+F3\"]",
         [](Settings& s) { s.keys[KeyAction::Help].alternative = {ImGuiKey_F3, true, true}; }},
        {"empty array and unknown actions", "[controls.keys]\nhelp = []\nwarp_drive = [\"F5\"]", nothing},
        {"a key the file moves leaves the action it was the default of", "[controls.keys]\nhelp = [\"F2\"]",
         [](Settings& s) {
             // F2 is the default primary of GameMenu. A key written in the file goes before
             // another action's default, so GameMenu's slot is emptied. The array has one element,
             // so Help's second slot keeps its default.
             s.keys[KeyAction::Help].primary = {ImGuiKey_F2};
             s.keys[KeyAction::GameMenu].primary = {};
         }},
        {"keys not a table", "[controls]\nkeys = 5\nmod_keys = [1]", nothing},
        {"mod keys", "[controls.mod_keys]\n\"m:order:a\" = [\"Nope\", \"F5\"]\n\"m:panel:b\" = \"F5\"\n"
                     "\"m:page:c\" = []\n\"m:order:d\" = [\"Ctrl+Q\", 7]\n",
         [](Settings& s) {
             // Mod keys have no defaults to fall back on, so an unknown text or the number 7
             // leaves its slot empty while the other slot still counts. An empty array gives an
             // entry with two empty slots, and a plain string gives no entry at all. F5 may stand
             // here although it is also the key of Colonies, whose binding stays as it is.
             s.mod_keys = {{"m:order:a", {{}, {ImGuiKey_F5}}},
                           {"m:page:c", {}},
                           {"m:order:d", {{ImGuiKey_Q, true}, {}}}};
         }},
    };
    for (ReadCase const& c : cases) {
        // Starts from the defaults, so a row also proves that the fields it does not name were
        // left alone.
        Settings expected;
        c.expect(expected);
        // A marker instead of an empty text: it shows whether parseSettings wrote to the error at
        // all, even if it only cleared it.
        std::string error = "untouched";
        Settings const read = parseSettings(c.text, error);
        EXPECT_EQ(read, expected) << c.name;
        if (c.syntaxError) {
            // Both checks are needed: the first fails if the error was not written, the second if
            // it was merely emptied.
            EXPECT_NE(error, "untouched") << c.name;
            EXPECT_FALSE(error.empty()) << c.name;
        } else {
            // Refused values are no syntax error, so they may not touch the error text.
            EXPECT_EQ(error, "untouched") << c.name << ": " << error;
        }
    }
}

// The other tests compare with Settings{} and would pass with any defaults; here the values
// themselves are pinned.
TEST(ClientSettingsReading, DefaultsAreTheTables) {
    Settings const defaults;
    EXPECT_EQ(defaults.window_width, 1600);
    EXPECT_EQ(defaults.window_height, 900);
    EXPECT_TRUE(defaults.vsync);
    EXPECT_EQ(defaults.text_scale, 1.0f);
    EXPECT_EQ(defaults.double_click_seconds, 0.3f);
    EXPECT_TRUE(defaults.right_click_moves);
    // The record's keys must be the same bindings that defaultKeyBindings() gives.
    EXPECT_EQ(defaults.keys, defaultKeyBindings());
    EXPECT_TRUE(defaults.mod_keys.empty());
    EXPECT_TRUE(defaults.saves_folder.empty());
}

// Where a line stands in the text, for order checks (the formatter may
// indent it).
std::size_t lineAt(std::string const& text, std::string_view line) {
    // Finds the first occurrence, so the text searched for must not appear earlier in another
    // line.
    std::size_t const at = text.find(line);
    // A missing line is reported here and the test goes on with npos. As that is the largest
    // value, a comparison with it on the right still holds, so this is the check that tells.
    EXPECT_NE(at, std::string::npos) << line << " in\n" << text;
    return at;
}

// Checks the text first for its layout and then, parsed, for its content and types.
TEST(ClientSettingsWriting, DefaultsText) {
    std::string const text = settingsText(Settings{});
    EXPECT_TRUE(text.starts_with("# Vastrel settings (graphics, display, controls, files)\n")) << text;
    EXPECT_TRUE(text.ends_with("\n")) << text;
    // Line ends are a plain newline on any platform.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // Tables and keys in byte-wise order, plain values before sub-tables.
    EXPECT_LT(lineAt(text, "[controls]"), lineAt(text, "double_click_seconds = 0.3\n"));
    EXPECT_LT(lineAt(text, "double_click_seconds"), lineAt(text, "right_click_moves = true"));
    // This order is more than looks: in TOML a key after the header [controls.keys] belongs to
    // that table, so right_click_moves written there would be read as an action.
    EXPECT_LT(lineAt(text, "right_click_moves"), lineAt(text, "[controls.keys]"));
    EXPECT_LT(lineAt(text, "[controls.keys]"), lineAt(text, "[files]"));
    EXPECT_LT(lineAt(text, "[files]"), lineAt(text, "[graphics]"));
    EXPECT_EQ(text.find("mod_keys"), std::string::npos) << "no mod key choices, no table";

    // Parsed with the TOML library and not with parseSettings, which forgives much, such as an
    // integer for the text scale, and would hide a value written with the wrong type.
    toml::table const root = toml::parse(text);
    toml::table const& keys = *root["controls"]["keys"].as_table();
    // Together with the loop below, which finds each action, the equal count shows that there are
    // no other entries.
    EXPECT_EQ(keys.size(), kKeyActionCount);
    for (KeyActionInfo const& action : keyActions()) {
        // Gives null when the key is missing or holds something other than an array; either way
        // the test stops before using it.
        toml::array const* const entry = keys.get_as<toml::array>(action.settingsKey);
        ASSERT_NE(entry, nullptr) << action.settingsKey;
        // Both slots are written even when one is empty, so the file shows the player where a
        // second key can go.
        ASSERT_EQ(entry->size(), 2u) << action.settingsKey;
        EXPECT_TRUE((*entry)[0].is_string() && (*entry)[1].is_string()) << action.settingsKey;
    }
    EXPECT_EQ(root["controls"]["keys"]["help"][1].value_or(std::string()), "(none)");
    EXPECT_EQ(root["controls"]["keys"]["end_turn"][1].value_or(std::string()), "Enter");
    toml::table const& graphics = *root["graphics"].as_table();
    // One key for each graphics field, the same sixteen that are set one by one in the round trip
    // test below. A new field changes this count.
    EXPECT_EQ(graphics.size(), 16u);
    EXPECT_EQ(graphics["renderer"].value_or(std::string()), "auto");
    EXPECT_TRUE(graphics["window_width"].is_integer());
    // The default is 1, yet it must be written as a floating-point number and not as the integer
    // 1.
    EXPECT_TRUE(graphics["text_scale"].is_floating_point());
    EXPECT_TRUE(graphics["fullscreen_refresh"].is_floating_point());
    EXPECT_TRUE(graphics["vsync"].is_boolean());
    // The fallback "?" tells a missing key from one that is there with an empty text.
    EXPECT_EQ(root["files"]["saves_folder"].value_or(std::string("?")), "") << "written also when empty";
}

// A field that the writer or the reader passes over comes back at its default, which shows only if
// the value here differs from it. A new field needs a line here to be covered.
TEST(ClientSettingsWriting, EveryFieldComesBack) {
    Settings changed;
    changed.renderer = RendererChoice::OpenGL;
    changed.display_mode = DisplayMode::Borderless;
    changed.window_width = 1920;
    changed.window_height = 1080;
    changed.fullscreen_width = 2560;
    changed.fullscreen_height = 1440;
    // Has no exact binary form, so it comes back equal only if the text holds enough digits.
    changed.fullscreen_refresh = 59.94f;
    changed.vsync = false;
    changed.frame_limit = 144;
    changed.widescreen = Widescreen::Classic;
    changed.layout = LayoutChoice::Classic1024x768;
    changed.sharp_pixels = true;
    changed.integer_scaling = true;
    changed.text_scale = 1.3f;
    changed.show_fps = true;
    changed.hide_title_bar = true;
    // The parts of a chord are the key, then Ctrl, Shift and Alt, so this is the keypad's 7 with
    // all three held. The empty braces clear the second slot.
    changed.keys[KeyAction::Help] = {{ImGuiKey_Keypad7, true, true, true}, {}};
    changed.keys[KeyAction::EndTurn] = {};
    // Colons, a space and quotation marks cannot stand in a bare TOML key, so the names must be
    // quoted and escaped on writing and come back unchanged. Each entry also has one empty slot,
    // once the first and once the second.
    changed.mod_keys = {{"m:order:a", {{}, {ImGuiKey_F5}}}, {"m:page:\"quoted\" name", {{ImGuiKey_Q, true}, {}}}};
    changed.right_click_moves = false;
    changed.double_click_seconds = 0.45f;
    // Backslashes, a space and quotation marks in a value: written without care, the backslashes
    // would be read as escapes.
    changed.saves_folder = "D:\\Games\\Vastrel saves/\"mine\"";

    std::string const text = settingsText(changed);
    std::string error;
    EXPECT_EQ(parseSettings(text, error), changed) << text;
    // The text began empty and must stay so, as parseSettings writes it only for a syntax error.
    EXPECT_EQ(error, "");
    // The round trip alone would not show how an empty slot is spelt, so the written texts are
    // looked at too.
    toml::table const root = toml::parse(text);
    EXPECT_EQ(root["controls"]["mod_keys"]["m:order:a"][0].value_or(std::string("?")), "")
        << "a mod slot without a key is the empty text";
    // An action's empty slot is written as "(none)", unlike a mod key's.
    EXPECT_EQ(root["controls"]["keys"]["end_turn"][0].value_or(std::string()), "(none)");
}

// The numbers lie outside each list, on either side: -1 is below the first choice, while 2 for
// widescreen and 3 for the layout are just past the last. The writer must still produce a text
// that the reader knows, so it takes the first of the list.
TEST(ClientSettingsWriting, ValuesOutsideTheListsWriteTheFirstKeyText) {
    Settings odd;
    odd.renderer = static_cast<RendererChoice>(7);
    odd.display_mode = static_cast<DisplayMode>(-1);
    odd.widescreen = static_cast<Widescreen>(2);
    odd.layout = static_cast<LayoutChoice>(3);
    toml::table const root = toml::parse(settingsText(odd));
    EXPECT_EQ(root["graphics"]["renderer"].value_or(std::string()), "auto");
    EXPECT_EQ(root["graphics"]["display_mode"].value_or(std::string()), "windowed");
    EXPECT_EQ(root["graphics"]["widescreen"].value_or(std::string()), "extended");
    EXPECT_EQ(root["graphics"]["layout"].value_or(std::string()), "auto");
}

// A key of a known table that the record does not know is gone; a table
// this version does not read (a newer one's, a tool's) is written back.
TEST(ClientSettingsWriting, UnknownKeysAreDroppedAndUnknownTablesKept) {
    std::string error;
    // brightness stands in a table that is known, sound and its sub-table in one that is not, so
    // one text shows both treatments.
    Settings const read = parseSettings(
        "[graphics]\nbrightness = 3\nwindow_width = 1280\n[sound]\nvolume = 1\n[sound.music]\nname = \"x\"\n", error);
    std::string const text = settingsText(read);
    EXPECT_EQ(text.find("brightness"), std::string::npos);
    EXPECT_NE(text.find("[sound]\nvolume = 1\n"), std::string::npos) << text;
    // The values are kept, not the spelling: the name written as "x" comes back in single quotes
    // and indented.
    EXPECT_NE(text.find("[sound.music]\n    name = 'x'"), std::string::npos) << text;
    EXPECT_NE(text.find("window_width = 1280"), std::string::npos);
    // Reading the written text gives the same record, kept tables included, so repeated saves do
    // not alter or pile them up.
    EXPECT_EQ(parseSettings(text, error), read);
}

// The loops go over the tables themselves, so a choice added to one is covered at once.
TEST(ClientSettingsChoices, TablesBothWaysAndLabels) {
    for (auto const& choice : rendererChoices()) {
        // Key to value and value to key must be inverses; a text used twice within a list would
        // fail here, as one lookup cannot give two values.
        EXPECT_EQ(choiceOf(rendererChoices(), choice.key), choice.value);
        EXPECT_EQ(choiceKey(rendererChoices(), choice.value), choice.key);
        EXPECT_EQ(rendererLabel(choice.value), choice.label);
    }
    // From here on the loops check reading and labels; writing these keys is covered by the
    // settings texts above.
    for (auto const& choice : displayModeChoices()) {
        EXPECT_EQ(choiceOf(displayModeChoices(), choice.key), choice.value);
        EXPECT_EQ(displayModeLabel(choice.value), choice.label);
    }
    for (auto const& choice : widescreenChoices()) {
        EXPECT_EQ(choiceOf(widescreenChoices(), choice.key), choice.value);
        EXPECT_EQ(widescreenLabel(choice.value), choice.label);
    }
    for (auto const& choice : layoutChoices()) {
        EXPECT_EQ(choiceOf(layoutChoices(), choice.key), choice.value);
        EXPECT_EQ(layoutLabel(choice.value), choice.label);
    }
    // The loops compare labels with the tables they come from, so a few are also pinned as the
    // player sees them.
    EXPECT_EQ(rendererLabel(RendererChoice::Auto), "Automatic (Vulkan, else OpenGL)");
    EXPECT_EQ(displayModeLabel(DisplayMode::Fullscreen), "Exclusive fullscreen");
    EXPECT_EQ(widescreenLabel(Widescreen::Classic), "Classic 4:3 (bars at the sides)");
    EXPECT_EQ(layoutLabel(LayoutChoice::Auto), "Automatic (800x600 on a desktop 800 wide or less)");
    EXPECT_EQ(layoutLabel(LayoutChoice::Classic1024x768), "1024x768");
    // A value outside the list gets "?" as its label, where the writer falls back to the first
    // key.
    EXPECT_EQ(rendererLabel(static_cast<RendererChoice>(3)), "?");
    EXPECT_EQ(displayModeLabel(static_cast<DisplayMode>(3)), "?");
    EXPECT_EQ(widescreenLabel(static_cast<Widescreen>(2)), "?");
    EXPECT_EQ(layoutLabel(static_cast<LayoutChoice>(-1)), "?");
    // The capital X matters: keys are compared exactly, and an unknown text gives no value instead
    // of a default.
    EXPECT_EQ(choiceOf(layoutChoices(), "800X600"), std::nullopt);
}

}  // namespace
}  // namespace vastrel::client
