// The Quadrant page's rules over the sample data set: the preview kept up
// to date one generation per change of a generator input, the preview equal
// to the galaxy of a game that newGame makes from the same seed and
// options, the seed box's digits, the new seed, where the quadrant lies in
// the map frame, the marks of systems and the statistics; and the page
// itself drawn on a Dear ImGui context without a window.
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/front/quadrant_page.h"
#include "client/classic/new_game/kept_new_game_form.h"
#include "client/classic/new_game/saved_maps.h"
#include "client/classic/new_game/setup_checks.h"
#include "core/text_encoding.h"
#include "game/newgame/new_game.h"
#include "game/newgame/new_game_seams.h"

#include "client/classic/setup_screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace vastrel::client::classic {
namespace {

using testing::sharedSetupRules;

// Tests without the frame fixture read the rules through this const reference and own nothing.
// Inside the frame tests the name `rules` is the fixture's pointer instead, which is why those
// write `*rules`.
game::Rules const& rules() { return *sharedSetupRules(); }

// The defaults for one seed. A test then changes single fields, so that what it expects follows
// from the defaults and that change alone.
NewGameForm generatedForm(std::uint64_t seed) {
    NewGameForm form = defaultNewGameForm(rules(), seed);
    return form;
}

TEST(QuadrantPreview, NothingIsGeneratedOrShownBeforeTheFirstGeneration) {
    NewGameForm form = generatedForm(3);
    QuadrantPageState state;
    // False means that no generation was attempted. Upkeep waits until a generation has been asked
    // for, however complete the form is.
    EXPECT_FALSE(upkeepPreview(rules(), form, state));
    EXPECT_FALSE(state.preview);
    EXPECT_FALSE(previewShown(form, state));
    EXPECT_EQ(state.generations, 0U);

    EXPECT_FALSE(generateMapNow(form, state));  // no map to drop, no notice
    // The seed moves on even for the first generation, so the first quadrant shown belongs to the
    // seed after 3 and not to 3 itself.
    EXPECT_EQ(form.seed, nextQuadrantSeed(3));
    EXPECT_TRUE(upkeepPreview(rules(), form, state));
    EXPECT_TRUE(previewShown(form, state));
    // With no input changed since the last upkeep there is nothing to do, and the count stays at
    // 1.
    EXPECT_FALSE(upkeepPreview(rules(), form, state));
    EXPECT_EQ(state.generations, 1U);
}

// Each case starts from a new form and state, so no change carries over into the next one. The
// second upkeep after the change has to answer false in both kinds of case, which shows that one
// change costs at most one generation.
TEST(QuadrantPreview, GeneratorInputsRegenerateOnceAndTheVisibilityOptionsNever) {
    struct Case {
        char const* what;
        std::function<void(NewGameForm&)> change;
        // True for an input of the generator, which must give a second generation; false for an
        // option that leaves the first preview standing.
        bool regenerates;
    };
    // Every change that should regenerate has to differ from the default form with seed 8, or
    // upkeep would see nothing new. That is why "all connected" is switched off while the other
    // warp options are switched on.
    Case const cases[] = {
        {"quadrant type", [](NewGameForm& f) { f.options.quadrant_type = rules().quadrantTypes.back().name; }, true},
        {"size", [](NewGameForm& f) { f.options.quadrant_size = 2; }, true},
        {"seed", [](NewGameForm& f) { f.seed = 99; }, true},
        {"all connected", [](NewGameForm& f) { f.options.all_warp_points_connected = false; }, true},
        {"no warp points", [](NewGameForm& f) { f.options.no_warp_points = true; }, true},
        {"anywhere", [](NewGameForm& f) { f.options.warp_points_anywhere = true; }, true},
        {"finite resources", [](NewGameForm& f) { f.options.finite_resources = true; }, true},
        {"no ruins", [](NewGameForm& f) { f.options.no_ruins = true; }, true},
        {"systems seen", [](NewGameForm& f) { f.options.all_systems_seen = true; }, false},
        {"omnipresent", [](NewGameForm& f) { f.options.omnipresent = true; }, false},
        {"same size", [](NewGameForm& f) { f.options.all_planets_same_size = false; }, false},
    };
    // With a single quadrant type the last one could not differ from the form's default, and the
    // first case would change nothing.
    ASSERT_GE(rules().quadrantTypes.size(), 2U);
    for (Case const& c : cases) {
        NewGameForm form = generatedForm(8);
        QuadrantPageState state;
        // Set directly rather than through generateMapNow, which would also move the form's seed
        // on from 8.
        state.mapGenerated = true;
        ASSERT_TRUE(upkeepPreview(rules(), form, state)) << c.what;
        c.change(form);
        EXPECT_EQ(upkeepPreview(rules(), form, state), c.regenerates) << c.what;
        EXPECT_FALSE(upkeepPreview(rules(), form, state)) << c.what;
        // One generation came from the upkeep before the change, so a generator input ends at 2
        // and a visibility option at 1.
        EXPECT_EQ(state.generations, c.regenerates ? 2U : 1U) << c.what;
        if (!c.regenerates) continue;
        // The count alone does not show that the new value was used, so the kept preview is
        // compared with one generated directly from the changed form.
        auto const fresh = generatePreview(rules(), form.seed, form.options);
        ASSERT_TRUE(fresh.ok()) << c.what << ": " << fresh.error();
        EXPECT_EQ(*state.preview, fresh.value()) << c.what;
    }
}

TEST(QuadrantPreview, ARefusalEmptiesThePreviewAndIsNotRetriedUntilAnInputChanges) {
    NewGameForm form = generatedForm(4);
    QuadrantPageState state;
    state.mapGenerated = true;
    ASSERT_TRUE(upkeepPreview(rules(), form, state));
    // A type name that the rules do not have makes generation fail. Upkeep still answers true,
    // because it made an attempt: the old preview goes and the reason is kept in previewError.
    form.options.quadrant_type = "No Such Quadrant";
    EXPECT_TRUE(upkeepPreview(rules(), form, state));
    EXPECT_FALSE(state.preview);
    EXPECT_FALSE(state.previewError.empty());
    EXPECT_FALSE(previewShown(form, state));  // Save Map disabled
    // The failed attempt counts as done for these inputs. Without that, every further upkeep would
    // run the same failing generation again.
    EXPECT_FALSE(upkeepPreview(rules(), form, state));
    // A changed input is what allows the next attempt, and its success has to clear the old error
    // as well as fill the preview.
    form.options.quadrant_type = rules().quadrantTypes.front().name;
    EXPECT_TRUE(upkeepPreview(rules(), form, state));
    EXPECT_TRUE(state.preview);
    EXPECT_TRUE(state.previewError.empty());
}

TEST(QuadrantPreview, ALoadedMapIsShownUntilGenerateMapNowDropsIt) {
    NewGameForm form = generatedForm(6);
    QuadrantPageState state;
    // Seed 11 differs from the form's 6, so the loaded galaxy cannot be mistaken for one generated
    // from the form.
    auto const made = generatePreview(rules(), 11, form.options);
    ASSERT_TRUE(made.ok());
    game::GalaxyMap map;
    map.name = "Kept";
    map.galaxy = made.value().galaxy;
    setSetupMap(form, map);
    // The notes of a loaded map take the place of generator warnings: upkeep copies them into the
    // preview's warnings.
    state.mapNotes = {"a note"};
    // False although the preview is filled by this call, since taking over a loaded map is not a
    // generation.
    EXPECT_FALSE(upkeepPreview(rules(), form, state));
    ASSERT_TRUE(state.preview);
    EXPECT_TRUE(state.previewIsMap);
    EXPECT_EQ(state.preview->galaxy, map.galaxy);
    EXPECT_EQ(state.preview->warnings, std::vector<std::string>{"a note"});
    EXPECT_TRUE(previewShown(form, state));
    form.options.quadrant_size = 0;  // options do not touch a loaded map
    // The return value is left unchecked here; what matters is that the galaxy shown is still the
    // map's.
    upkeepPreview(rules(), form, state);
    EXPECT_EQ(state.preview->galaxy, map.galaxy);

    // Unlike the first press without a map, this one has something to drop, so it answers with a
    // notice. The notice is information and not an error.
    std::optional<SetupNotice> const notice = generateMapNow(form, state);
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->error);
    EXPECT_EQ(notice->text, "Back to a generated quadrant; the loaded map and its starting points are gone.");
    EXPECT_FALSE(form.map);
    EXPECT_TRUE(upkeepPreview(rules(), form, state));
    EXPECT_FALSE(state.previewIsMap);
    // The form now carries the moved seed and also the size 0 chosen while the map was loaded.
    // That size had no effect then, but it counts as soon as the quadrant is generated again.
    EXPECT_EQ(*state.preview, generatePreview(rules(), form.seed, form.options).value());
}

// The steps that add empires and homes left out, so that the game's galaxy
// is the generated one as it came.
class GalaxyOnly final : public game::NewGameSeams {
public:
    // An empty optional reports no refusal, so newGame carries on to the end with the galaxy
    // untouched by this step.
    std::optional<std::string> buildEmpires(game::NewGameWork&) override { return std::nullopt; }
    std::optional<std::string> placeHomeworlds(game::NewGameWork&) override { return std::nullopt; }
    void settleStartingPlanets(game::NewGameWork&) override {}
    void addStartingDesigns(game::NewGameWork&) override {}
};

TEST(QuadrantPreview, ThePreviewIsTheGalaxyOfTheGameMadeWithTheSameSeedAndOptions) {
    // 104079558 is the seed that nextQuadrantSeed gives after 1, so the list covers a seed as the
    // page itself makes them.
    for (std::uint64_t const seed : {1ULL, 77ULL, 104079558ULL}) {
        for (std::int32_t size = 0; size <= 2; ++size) {
            NewGameForm form = generatedForm(seed);
            form.options.quadrant_size = size;
            // With random computer and neutral empires off, Ada is the only empire the form asks
            // for.
            form.empires = {testing::setupEmpire("Ada")};
            form.randomComputerEmpires = false;
            form.randomNeutralEmpires = false;
            auto const preview = generatePreview(rules(), seed, form.options);
            ASSERT_TRUE(preview.ok()) << preview.error();
            game::Galaxy const& shown = preview.value().galaxy;
            auto built = buildGameSetup(rules(), form);
            ASSERT_TRUE(built.ok()) << built.error();
            {
                GalaxyOnly steps;
                // The replaced steps last until the closing brace, so the newGame call after it
                // runs the usual steps on the same setup. The scope is declared after `steps` and
                // therefore ends before that object is destroyed.
                game::ScopedNewGameSeams const scope(steps);
                auto const made = game::newGame(rules(), built.value());
                ASSERT_TRUE(made.ok()) << made.error();
                EXPECT_EQ(made.value().galaxy, shown) << "seed " << seed << " size " << size;
            }
            // With the empires placed, the systems and their links are still
            // the preview's.
            auto const played = game::newGame(rules(), built.value());
            ASSERT_TRUE(played.ok()) << played.error();
            game::Galaxy const& galaxy = played.value().galaxy;
            // The sizes must match before the loop, which reads both lists with one index. Only
            // names, places, types and the link count are compared from here on, since placing
            // homes and settling planets may alter other parts of the galaxy.
            ASSERT_EQ(galaxy.systems.size(), shown.systems.size());
            for (std::size_t i = 0; i < shown.systems.size(); ++i) {
                EXPECT_EQ(galaxy.systems[i].name, shown.systems[i].name);
                EXPECT_EQ(galaxy.systems[i].x, shown.systems[i].x);
                EXPECT_EQ(galaxy.systems[i].y, shown.systems[i].y);
                EXPECT_EQ(galaxy.systems[i].type, shown.systems[i].type);
            }
            EXPECT_EQ(warpLinkCount(galaxy), warpLinkCount(shown));
        }
    }
}

TEST(QuadrantSizes, ASizeOutsideTheListIsHeldToItAsGenerationHoldsIt) {
    EXPECT_EQ(systemsForSize(rules(), 0), rules().systemCountRange(0));
    EXPECT_EQ(systemsForSize(rules(), 2), rules().systemCountRange(2));
    // Sizes run from 0 to 2, so 7 is read as 2 and -3 as 0.
    EXPECT_EQ(systemsForSize(rules(), 7), rules().systemCountRange(2));
    EXPECT_EQ(systemsForSize(rules(), -3), rules().systemCountRange(0));
    game::GameOptions options;
    options.quadrant_size = 7;
    // Generation limits the size in galaxySettings, apart from systemsForSize. The two have to
    // agree, or the page would state a range of systems that the generator does not use.
    EXPECT_EQ(game::galaxySettings(options).quadrantSize, 2);
}

TEST(QuadrantSeed, TheNewSeedIsTheSameOnEveryComputer) {
    // A literal result pins the arithmetic itself. The frame tests depend on it too, because the
    // suggested name of a saved map contains this number.
    EXPECT_EQ(nextQuadrantSeed(1), 104079558U);
    // The last value is the greatest that 64 bits hold, where a sum or product in the calculation
    // would wrap. Results must stay from 1 to 1,000,000,000, so a new seed is never 0.
    for (std::uint64_t const seed : {1ULL, 2ULL, 18446744073709551615ULL}) {
        std::uint64_t const next = nextQuadrantSeed(seed);
        EXPECT_GE(next, 1U);
        EXPECT_LE(next, 1'000'000'000U);
    }
}

TEST(QuadrantSeed, TheSeedBoxKeepsDigitsUpToItsLimit) {
    struct Case {
        char const* text;
        std::uint64_t seed;
    };
    // Characters other than digits are skipped and do not end the number: "12a3" gives 123, "1.5"
    // gives 15 and "-7" gives 7. No digits or a plain zero gives 1. Longer input is cut to its
    // first eighteen digits, so twenty nines, which would not fit in 64 bits, become eighteen.
    Case const cases[] = {
        {"", 1},
        {"0", 1},
        {"00012", 12},
        {"12a3", 123},
        {"1.5", 15},
        {"-7", 7},
        {"1234567890123456789012345", 123456789012345678ULL},
        {"99999999999999999999", 999999999999999999ULL},
    };
    for (Case const& c : cases) EXPECT_EQ(seedFromText(c.text), c.seed) << c.text;
}

TEST(QuadrantDrawing, AQuadrantOfOneSquareIsPlacedWithoutDividingByZero) {
    // A row of n squares has n - 1 steps between them, so a width or height of 1 leaves no step to
    // divide the frame by. The pairs try this in both directions, in each one alone, and with no
    // squares at all.
    for (auto const& [w, h] : {std::pair{1, 1}, std::pair{1, 46}, std::pair{67, 1}, std::pair{0, 0}}) {
        QuadrantPlacement const place = quadrantPlacement(w, h);
        EXPECT_TRUE(std::isfinite(place.k)) << w << "x" << h;
        EXPECT_GE(place.x0, 484.0f);
        EXPECT_GE(place.y0, 32.0f);
    }
    QuadrantPlacement const full = quadrantPlacement(67, 46);
    // 67 columns make 66 steps and 46 rows make 45. The scale is the smaller of 265 / 66, about
    // 4.015, and 183 / 45, about 4.067, so here the width decides and the height has room left
    // over.
    EXPECT_FLOAT_EQ(full.k, std::min(265.0f / 66, 183.0f / 45));
    // Half the drawn width is 132.5 and the middle of the frame is 484 + 137.5 = 621.5, which puts
    // x0 at 489, five units inside the left edge.
    EXPECT_FLOAT_EQ(full.x0 + full.k * 66 / 2, 484 + 275.0f / 2);  // centred
    EXPECT_FLOAT_EQ(full.y0 + full.k * 45 / 2, 32 + 193.0f / 2);
}

// A star with just the fields that systemMark's cases need. An empty colour stands for a star
// whose colour is not given.
game::Object star(std::int32_t id, std::string colour) {
    game::Object object;
    object.id = game::ObjectId{id};
    object.kind = game::kObjectStar;
    object.star_color = std::move(colour);
    return object;
}

TEST(QuadrantDrawing, TheFirstStarsColourElseThePhysicalTypeMarksASystem) {
    struct Case {
        char const* what;
        std::vector<game::Object> objects;
        char const* physical;
        SystemMark mark;
    };
    game::Object planet;
    planet.kind = game::kObjectPlanet;
    // The first star's colour decides whenever it has one, compared without regard to case or
    // trailing blanks. An unknown colour gives grey and does not fall back: Green in a Nebula
    // stays grey. Only an empty colour or a missing star lets the physical type decide, and only
    // then can the mark's second value be true.
    Case const cases[] = {
        {"yellow", {star(0, "Yellow")}, "Normal", {0xFFE478, false}},
        {"lower case, trailing blank", {star(0, "yellow ")}, "Normal", {0xFFE478, false}},
        {"first star only", {star(0, "Blue"), star(1, "Red")}, "Normal", {0x7DA5FF, false}},
        {"an unknown colour", {star(0, "Green")}, "Nebula", {0xD2D2D2, false}},
        {"no colour, nebula", {star(0, "")}, "Nebula", {0xAA78E6, true}},
        {"no star, normal", {planet}, "normal", {0xD2D2D2, false}},
        {"no star, black hole", {}, "Black Hole", {0xAA78E6, true}},
    };
    for (Case const& c : cases) {
        game::Galaxy galaxy;
        game::System system;
        system.physical_type = c.physical;
        for (std::size_t i = 0; i < c.objects.size(); ++i) {
            game::Object object = c.objects[i];
            // Objects are numbered again by their position, so that each id the system lists
            // agrees with its place in the galaxy's object list. The ids given in the cases are
            // overwritten.
            object.id = game::ObjectId{static_cast<std::int32_t>(i)};
            galaxy.objects.edit().push_back(object);
            system.objects.push_back(object.id);
        }
        EXPECT_EQ(systemMark(galaxy, system), c.mark) << c.what;
    }
}

TEST(QuadrantDrawing, ATwoWayLinkCountsOnceAndTheNearestSystemIsTheFirstOfEquals) {
    game::Galaxy galaxy;
    for (std::int32_t i = 0; i < 3; ++i) {
        game::Object point;
        point.id = game::ObjectId{i};
        point.kind = game::kObjectWarpPoint;
        // Points 0 and 1 lead to each other and point 2 has the destination -1, which leads
        // nowhere. Three points therefore make one link.
        point.destination = game::ObjectId{i == 0 ? 1 : i == 1 ? 0 : -1};
        galaxy.objects.edit().push_back(point);
    }
    EXPECT_EQ(warpLinkCount(galaxy), 1);

    for (std::int32_t x : {10, 14, 6}) {
        game::System system;
        system.x = x;
        galaxy.systems.edit().push_back(system);
    }
    // Every system lies at height 0, so the distance to the pointer is just the difference in x.
    auto const at = [](game::System const& s) { return ImVec2(static_cast<float>(s.x), 0); };
    // From 12 the systems at 10 and 14 are both 2 away, and the lower index wins. From 13 the one
    // at 14 is nearer, 1 against 3. From 30 the nearest is 16 away, beyond the reach of 5, so
    // there is no answer.
    EXPECT_EQ(nearestSystem(galaxy, ImVec2(12, 0), 5, at), std::optional<std::size_t>(0));
    EXPECT_EQ(nearestSystem(galaxy, ImVec2(13, 0), 5, at), std::optional<std::size_t>(1));
    EXPECT_EQ(nearestSystem(galaxy, ImVec2(30, 0), 5, at), std::nullopt);
}

TEST(QuadrantStatistics, OnlySystemsOfATypeThatAllowsAStartCount) {
    auto const made = generatePreview(rules(), 5, generatedForm(5).options);
    ASSERT_TRUE(made.ok());
    game::Galaxy galaxy = made.value().galaxy;
    std::int32_t const starts = startingSystemCount(rules(), galaxy);
    EXPECT_GT(starts, 0);
    // Whether system 0 counted before is not known here, so the total may stay the same or fall by
    // one, but it may not rise. The type is out of range on purpose and has to count as one that
    // allows no start.
    galaxy.systems.edit()[0].type = 100000;  // outside the data set's types
    EXPECT_LE(startingSystemCount(rules(), galaxy), starts);
    EXPECT_GE(startingSystemCount(rules(), galaxy), starts - 1);
}

// The page drawn on the Game Setup screen without a window.
class QuadrantPageFrames : public testing::SetupScreenFrames {};

TEST_F(QuadrantPageFrames, SaveMapWaitsForTheFirstGenerationThenSavesThePreview) {
    // A form kept by an earlier test would otherwise be opened in place of the defaults.
    dropKeptNewGameForm();
    seed = 1;
    open(makeGameSetupScreen("quadrant"));
    click("Save Map");
    frame();
    EXPECT_EQ(item("Save for FC Saga"), nullptr);  // disabled: no popup

    // This moves the seed from 1 to 104079558 and gives Save Map something to save.
    click("Generate Map Now");
    click("Save Map");
    frame();
    ASSERT_NE(item("Save for FC Saga"), nullptr);
    click("Save");
    frame();
    // The test types no name, so the file carries the popup's suggestion, built from the new seed.
    std::filesystem::path const saved = mapFilePath(mapsFolder(), "Quadrant 104079558");
    ASSERT_NE(item("Map saved to " + core::pathToUtf8(saved)), nullptr);
    game::MapReadResult const loaded = openMapFile(*rules, saved);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The default form for seed 1 supplies only the options; the seed passed is the one the page
    // moved on to.
    auto const preview = generatePreview(*rules, 104079558, defaultNewGameForm(*rules, 1).options);
    ASSERT_TRUE(preview.ok());
    EXPECT_EQ(loaded.value().map.galaxy.systems.size(), preview.value().galaxy.systems.size());
    // A quadrant that was generated and not loaded has no starting points to write.
    EXPECT_TRUE(loaded.value().map.starts.empty());
    std::filesystem::remove(saved);
}

// The name field has the keyboard as the popup opens; one Escape closes
// the popup and leaves Game Setup open.
TEST_F(QuadrantPageFrames, OneEscapeClosesSaveMapOnly) {
    dropKeptNewGameForm();
    seed = 1;
    open(makeGameSetupScreen("quadrant"));
    click("Generate Map Now");
    click("Save Map");
    frame();
    // One frame more than the saving test takes, so that Escape arrives while the name field holds
    // the keyboard, which is the case being tried.
    frame();
    ASSERT_NE(item("Save for FC Saga"), nullptr);
    ImGuiIO& io = ImGui::GetIO();
    // Press and release reach the screen in separate frames, so it sees one complete key stroke.
    io.AddKeyEvent(ImGuiKey_Escape, true);
    frame();
    io.AddKeyEvent(ImGuiKey_Escape, false);
    frame();
    frame();
    EXPECT_EQ(item("Save for FC Saga"), nullptr);
    // No other front screen was asked for, and the Save Map button found below shows that the page
    // is still being drawn.
    EXPECT_EQ(shownFront, std::nullopt);
    ASSERT_NE(item("Save Map"), nullptr);
}

TEST_F(QuadrantPageFrames, TheListsAndOptionsEditTheFormAndDimmedWarpRowsKeepTheirValues) {
    NewGameForm form = makeNewGameForm(*rules, 9);
    // A fixed number of systems, which the page reports in its own line until a size is chosen.
    form.options.systems = 8;
    keepNewGameForm(form);
    open(makeGameSetupScreen("quadrant"));
    frame();
    EXPECT_NE(item("Exactly 8 systems (set on the command line)."), nullptr);
    // Choosing a size replaces the fixed number: the kept form ends with size 2 and `systems` back
    // at 0.
    click("Large");
    click(rules->quadrantTypes.back().name);
    // This must come before the next two clicks, because it is what dims the two warp rows.
    click("No Warp Points");
    click("All Warp Points connected");        // dimmed: stays on
    click("Warp Points located anywhere in system");  // dimmed: stays off
    click("Omnipresent view of all systems");
    // Leaving through Cancel keeps the edited form, and the expectations below read it from there.
    click("Cancel");
    ASSERT_TRUE(keptNewGameForm().form);
    // The reference points into the kept form, so the form may be dropped only after the last
    // expectation.
    game::GameOptions const& kept = keptNewGameForm().form->options;
    EXPECT_EQ(kept.quadrant_size, 2);
    EXPECT_EQ(kept.systems, 0);
    EXPECT_EQ(kept.quadrant_type, rules->quadrantTypes.back().name);
    EXPECT_TRUE(kept.no_warp_points);
    EXPECT_TRUE(kept.all_warp_points_connected);
    EXPECT_FALSE(kept.warp_points_anywhere);
    EXPECT_TRUE(kept.omnipresent);
    dropKeptNewGameForm();
}

TEST_F(QuadrantPageFrames, AQuadrantOfOneSquareIsDrawnAndCounted) {
    NewGameForm form = makeNewGameForm(*rules, 9);
    game::GalaxyMap map;
    map.name = "Speck";
    // One square in each direction is the smallest real map, and takes the whole page through the
    // placement that has no steps to scale by.
    map.galaxy.width = 1;
    map.galaxy.height = 1;
    game::System system;
    system.name = "Only";
    system.physical_type = "Normal";
    // The system holds no objects, so there are no warp links to count and its mark comes from the
    // physical type.
    map.galaxy.systems.edit().push_back(system);
    form.map = map;
    keepNewGameForm(form);
    open(makeGameSetupScreen("quadrant"));
    frame();
    frame();
    EXPECT_NE(item("1 systems, 0 warp links, 0 where empires can start"), nullptr);
    EXPECT_NE(item("Map: Speck (0 starting points)"), nullptr);
    dropKeptNewGameForm();
}

}  // namespace
}  // namespace vastrel::client::classic
