// Saved maps over the sample data set: the Load Map list of the maps folder
// and the classic Maps folder (which files, how often, in which order), the
// file names Save Map and the classic export write, the map a save writes
// with or without a loaded map, loading a listed map and one changed on disk
// since it was listed; and the Load Map popup with no maps anywhere.
#include "classicfile/map_file.h"
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/front/quadrant_page.h"
#include "client/classic/front/saved_map_popups.h"
#include "client/classic/new_game/kept_new_game_form.h"
#include "client/classic/new_game/saved_maps.h"
#include "core/text_encoding.h"
#include "game/galaxy/map_files.h"
#include "support/test_files.h"

#include "client/classic/setup_screen_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::sharedSetupRules;

// Writes maps into temporary folders and checks what listMaps, saveShownMap, exportShownMap,
// mapToSave and loadChosenMap make of them. The helpers build on each other: shownQuadrant
// generates a galaxy from a seed, namedMap turns it into a map, and saveAt or exportAt puts that
// map on disk in the engine's or the classic format. The tests then go from the folder to the list
// and from a listed path into a NewGameForm. The final test drives the real screen frame by frame.
// All of them share one set of sample rules.
game::Rules const& rules() { return *sharedSetupRules(); }

// A generated quadrant shown on the page, as after "Generate Map Now".
QuadrantPageState shownQuadrant(std::uint64_t seed) {
    QuadrantPageState state;
    state.mapGenerated = true;
    auto made = generatePreview(rules(), seed, defaultNewGameForm(rules(), seed).options);
    // Thrown rather than asserted, because the fatal assertions of GoogleTest work only in
    // functions that return void.
    if (!made.ok()) throw std::runtime_error(made.error());
    state.preview = std::move(made).value();
    return state;
}

game::GalaxyMap namedMap(std::string name, std::uint64_t seed = 3) {
    // An empty form holds no loaded map, so mapToSave takes the galaxy passed in and adds no
    // starting points. With the default seed, maps made here differ only in their names.
    return mapToSave(NewGameForm{}, shownQuadrant(seed).preview->galaxy, std::move(name));
}

void saveAt(fs::path const& path, game::GalaxyMap const& map) {
    auto const saved = game::saveMapFile(path, rules(), map);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on and fails
    // again at its own checks.
    ASSERT_TRUE(saved.ok()) << saved.error();
}

void exportAt(fs::path const& path, game::GalaxyMap const& map) {
    classicfile::ConversionNotes notes;
    auto const written = classicfile::exportMapFile(rules(), map, path, &notes, 7);
    ASSERT_TRUE(written.ok()) << written.error();
}

std::vector<std::string> fileNames(std::vector<MapEntry> const& entries) {
    std::vector<std::string> names;
    for (MapEntry const& entry : entries) names.push_back(entry.path.filename().string());
    return names;
}

TEST(SavedMapList, EmptyFoldersListNothing) {
    test::TempFolder folder;
    EXPECT_TRUE(listMaps(rules(), folder.path() / "maps", folder.path() / "classic").empty());
    // A folder that does not exist and an empty path both count as having no maps, not as an
    // error.
    EXPECT_TRUE(listMaps(rules(), folder.path() / "missing", fs::path()).empty());
}

TEST(SavedMapList, ClassicFilesOfBothFoldersOnceEachAndTheEnginesOnlyInTheMapsFolder) {
    test::TempFolder folder;
    fs::path const maps = folder.path() / "maps";
    fs::path const classic = folder.path() / "Maps";
    game::GalaxyMap const map = namedMap("Twin");
    exportAt(maps / "twin.map", map);
    exportAt(classic / "twin.map", map);
    saveAt(classic / "Engine.toml", namedMap("Engine"));
    saveAt(maps / "Upper.Toml", namedMap("Upper"));
    // The same classic map under an upper-case extension, which must be listed like any other .map
    // file.
    fs::copy_file(classic / "twin.map", maps / "SHOUT.MAP");
    test::writeFile(maps / "broken.toml", "not a map");
    test::writeFile(maps / "notes.txt", "not listed");
    // A folder whose name ends in .map must not be taken for a map file.
    fs::create_directories(maps / "folder.map");

    std::vector<MapEntry> const listed = listMaps(rules(), maps, classic);
    // Engine.toml is missing because engine maps in the classic folder are passed over;
    // broken.toml, notes.txt and folder.map are left out too. The order ignores case: in plain
    // byte order "Upper" would come before "twin".
    ASSERT_EQ(fileNames(listed), (std::vector<std::string>{"SHOUT.MAP", "twin.map", "twin.map", "Upper.Toml"}));
    EXPECT_TRUE(listed[1].classic);
    EXPECT_TRUE(listed[2].classic);
    // The two twin.map entries must be one from each folder, not one file listed twice.
    EXPECT_NE(listed[1].path.parent_path(), listed[2].path.parent_path());
    EXPECT_FALSE(listed[3].classic);
    EXPECT_EQ(listed[3].systems, static_cast<std::int32_t>(map.galaxy.systems.size()));
    EXPECT_EQ(mapEntryText(listed[1]),
              "twin  (" + std::to_string(listed[1].systems) + " systems, 0 starting points), Farcourt Saga map");
    EXPECT_EQ(mapEntryText(listed[3]), "Upper  (" + std::to_string(listed[3].systems) + " systems, 0 starting points)");

    // The classic folder that is the maps folder is listed once.
    EXPECT_EQ(listMaps(rules(), maps, maps).size(), 3U);
    // The path is spelled differently but leads to the same folder, so comparing the two paths as
    // plain text would not be enough. Reading the folder twice would list SHOUT.MAP and twin.map
    // again and give 5 entries instead of 3.
    EXPECT_EQ(listMaps(rules(), maps, folder.path() / "." / "maps").size(), 3U);
}

TEST(SavedMapList, NamesInAnyCaseThenFileNames) {
    test::TempFolder folder;
    saveAt(folder.path() / "c.toml", namedMap("beta"));
    saveAt(folder.path() / "b.toml", namedMap("alpha"));
    saveAt(folder.path() / "a.toml", namedMap("Alpha"));
    saveAt(folder.path() / "d.toml", namedMap("alphabet"));
    std::vector<MapEntry> const listed = listMaps(rules(), folder.path(), fs::path());
    // "Alpha" and "alpha" are equal when case is ignored, so the file name decides and a.toml
    // precedes b.toml. "alphabet" follows as the longer name, and "beta" comes last although its
    // file c.toml sorts before d.toml.
    EXPECT_EQ(fileNames(listed), (std::vector<std::string>{"a.toml", "b.toml", "d.toml", "c.toml"}));
}

TEST(SavedMapList, AFolderOfManyFilesIsListedWhole) {
    test::TempFolder folder;
    game::GalaxyMap map = namedMap("");
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // Starting at 100 keeps every number at three digits, so the order of the names is the
        // order of creation.
        std::string const name = "Map " + std::to_string(100 + i);
        // Every fifth file is unreadable as a map: 8 of the 40 drop out and 32 remain, with no gap
        // or shift among the others.
        if (i % 5 == 0) {
            test::writeFile(folder.path() / (name + ".toml"), "not a map");
            continue;
        }
        map.name = name;
        saveAt(folder.path() / (name + ".toml"), map);
        expected.push_back(name + ".toml");
    }
    EXPECT_EQ(fileNames(listMaps(rules(), folder.path(), fs::path())), expected);
}

TEST(SavedMapFiles, TheNameMakesTheFileAndTheExportsName) {
    test::TempFolder folder;
    NewGameForm const form;
    QuadrantPageState state = shownQuadrant(5);
    // The outer spaces and the exclamation mark are dropped from the file name, which gives "My
    // Map.toml"; the classic export also lowers the case and writes "my map.map".
    state.mapName = "  My Map!  ";
    std::optional<SetupNotice> const saved = saveShownMap(rules(), form, state, mapFilePath(folder.path(), state.mapName));
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->error) << saved->text;
    EXPECT_TRUE(fs::exists(folder.path() / "My Map.toml"));
    EXPECT_EQ(saved->text, "Map saved to " + core::pathToUtf8(folder.path() / "My Map.toml"));

    // The fc folder does not exist yet, so the export has to create it.
    std::optional<SetupNotice> const exported = exportShownMap(rules(), form, state, folder.path() / "fc", 12);
    ASSERT_TRUE(exported);
    EXPECT_FALSE(exported->error) << exported->text;
    EXPECT_TRUE(fs::exists(folder.path() / "fc" / "my map.map"));
    // Finding the text at position 0 means the message starts with it; more text may follow.
    EXPECT_EQ(exported->text.rfind("Map saved for Farcourt Saga to " + core::pathToUtf8(folder.path() / "fc" / "my map.map") +
                                       ". Copy it into the original's Maps folder to load it there.",
                                   0),
              0U)
        << exported->text;

    // No character of this name can be used in a file name, so the fallback "Map" takes its place.
    state.mapName = "?!*";
    EXPECT_EQ(mapFilePath(folder.path(), state.mapName), folder.path() / "Map.toml");
    // A file differing only in case is saved over under its own spelling.
    EXPECT_EQ(mapFilePath(folder.path(), "my map"), folder.path() / "My Map.toml");

    // Nothing shown, nothing written.
    QuadrantPageState const empty;
    EXPECT_FALSE(saveShownMap(rules(), form, empty, folder.path() / "None.toml"));
    EXPECT_FALSE(fs::exists(folder.path() / "None.toml"));
}

TEST(SavedMapFiles, ALoadedMapKeepsItsStartingPointsUnderANewName) {
    game::GalaxyMap loaded = namedMap("Old");
    loaded.starts.push_back(game::StartingPoint{game::Location{game::SystemId{0}, {}}, -1});
    NewGameForm form;
    setSetupMap(form, loaded);
    // Another seed than the loaded map's, so that a galaxy equal to loaded.galaxy can only have
    // come from the form and not from the quadrant on the page.
    QuadrantPageState const shown = shownQuadrant(8);
    game::GalaxyMap const kept = mapToSave(form, shown.preview->galaxy, "New");
    EXPECT_EQ(kept.name, "New");
    EXPECT_EQ(kept.starts, loaded.starts);
    EXPECT_EQ(kept.galaxy, loaded.galaxy);

    // Without a map in the form, mapToSave goes back to the shown galaxy, and the starting points
    // go with the map that was cleared.
    clearSetupMap(form);
    game::GalaxyMap const generated = mapToSave(form, shown.preview->galaxy, "Fresh");
    EXPECT_TRUE(generated.starts.empty());
    EXPECT_EQ(generated.galaxy, shown.preview->galaxy);
}

TEST(SavedMapFiles, ChoosingAListedMapLoadsItAndAChangedFileIsRefused) {
    test::TempFolder folder;
    game::GalaxyMap map = namedMap("Chosen", 9);
    map.starts.push_back(game::StartingPoint{game::Location{game::SystemId{1}, {}}, -1});
    saveAt(folder.path() / "Chosen.toml", map);
    std::vector<MapEntry> const listed = listMaps(rules(), folder.path(), fs::path());
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed[0].startingPoints, 1);

    NewGameForm form;
    QuadrantPageState state;
    // Set to true first, so that the check after loading shows the flag being reset.
    state.previewIsMap = true;
    SetupNotice const notice = loadChosenMap(rules(), listed[0].path, form, state);
    EXPECT_EQ(notice, (SetupNotice{"Map Chosen loaded.", false}));
    ASSERT_TRUE(form.map);
    EXPECT_EQ(form.map->starts, map.starts);
    EXPECT_FALSE(state.previewIsMap);

    // The entry was listed while the file was good. Loading reads the file again, so the damage is
    // noticed here, and the map already in the form must survive the refusal.
    test::writeFile(listed[0].path, "changed meanwhile");
    game::GalaxyMap const before = *form.map;
    SetupNotice const refused = loadChosenMap(rules(), listed[0].path, form, state);
    EXPECT_TRUE(refused.error);
    EXPECT_FALSE(refused.text.empty());
    EXPECT_EQ(*form.map, before);
}

TEST(SavedMapFiles, ASaveThatCannotBeWrittenSaysSo) {
    test::TempFolder folder;
    test::writeFile(folder.path() / "file", "a file where a folder should be");
    QuadrantPageState state = shownQuadrant(2);
    state.mapName = "Blocked";
    // The parent of the target path is a plain file, so no folder can be made there and the write
    // must fail. The failure comes back as a notice with its error flag set.
    std::optional<SetupNotice> const saved =
        saveShownMap(rules(), NewGameForm{}, state, folder.path() / "file" / "Blocked.toml");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->error);
    EXPECT_NE(saved->text.find("Cannot write"), std::string::npos) << saved->text;
}

class LoadMapFrames : public testing::SetupScreenFrames {};

TEST_F(LoadMapFrames, WithNoMapsThePopupShowsTheHintAndCancelCloses) {
    std::error_code ignored;
    // The overloads taking an error code do not throw: if the maps folder is missing, the iterator
    // equals the end at once and the loop does nothing.
    for (fs::directory_iterator it(mapsFolder(), ignored), end; !ignored && it != end; it.increment(ignored)) {
        fs::remove_all(it->path(), ignored);
    }
    dropKeptNewGameForm();
    open(makeGameSetupScreen("quadrant"));
    click("Load Map");
    frame();
    // The hint stands for the whole popup: it is found while the popup is open and gives null once
    // Cancel has closed it.
    EXPECT_NE(item(kNoSavedMaps), nullptr);
    click("Cancel##loadmap");
    frame();
    EXPECT_EQ(item(kNoSavedMaps), nullptr);
}

}  // namespace
}  // namespace vastrel::client::classic
