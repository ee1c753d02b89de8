// The Quick Start screen in a real window, started by its name through the
// front-screen runner as the classic mode starts it, over the sample data
// set with six races more (nine quick-start empires, one of them without a
// portrait) and portraits of our own: both pages held against stored
// pictures, where the portraits go, the page arrows, and a double click on
// the second portrait handing over the game with that race as empire 0,
// the same galaxy for the same seed.
#include "core/text_encoding.h"
#include "support/this_process.h"
#include "client/classic/front/front_runner.h"
#include "client/classic/front/quick_start_screen.h"
#include "client/classic/new_game/quick_start.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/input_script.h"
#include "game/codec/state_digest.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include "client/classic/kit_scene.h"

#include <gtest/gtest.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using test::KitScene;
using Sized = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

// The classic preferences of a user folder of this run, so that no
// player's own file counts.
void quickStartSettings() {
    static vastrel::test::TempFolder folder;
    static bool const made = [] {
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(folder.path()));
        (void)classicSettings();
        return true;
    }();
    (void)made;
}

struct ExtraRace {
    char const* folder;
    char const* type;
    char const* description;
    vastrel::test::Rgba colour;
    bool portrait;
};

// Invented races after the sample's own three, the fourth of them without
// a portrait.
constexpr std::array<ExtraRace, 6> kExtraRaces{{
    {"Aster", "League", "Starfarers who trade in light.", {230, 90, 60, 255}, true},
    {"Brinn", "Hegemony", "Patient builders of deep-sea domes who rarely leave their oceans.", {60, 200, 120, 255},
     true},
    {"Corvel", "", "", {200, 200, 60, 255}, true},
    {"Dunmar", "Compact", "Their portrait was lost.", {0, 0, 0, 255}, false},
    {"Evrin", "Choir", "They sing their laws.", {160, 80, 220, 255}, true},
    {"Faloth", "Reach", "The ninth empire, alone on the second page.", {240, 240, 240, 255}, true},
}};

// The sample data set with the extra races, which play as Korvane do.
std::shared_ptr<game::Rules const> nineEmpireRules() {
    fs::path const install = fs::path(VASTREL_TEST_DATA) / "classic";
    ruleset::LoadResult loaded = ruleset::loadRuleset(install / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    auto rules = std::make_shared<game::Rules>(std::move(*loaded.ruleset), install);
    game::RacePreset const model = *rules->findRacePreset("Korvane");
    for (ExtraRace const& race : kExtraRaces) {
        game::RacePreset preset = model;
        preset.folder = race.folder;
        preset.name = race.folder;
        // Corvel has no type: its line is its empire name alone.
        preset.empireName = std::string(race.folder) + (race.type[0] != '\0' ? "" : " Worlds");
        preset.empireType = race.type;
        preset.description = race.description;
        rules->racePresets.push_back(std::move(preset));
    }
    return rules;
}

// The extra races' portraits: a ring of the race's colour round a darker
// centre, in a media layer of their own over the test installation.
void writePortraits(fs::path const& folder) {
    for (ExtraRace const& race : kExtraRaces) {
        if (!race.portrait) continue;
        std::string const file = std::string(race.folder) + "_Race_Portrait.bmp";
        fs::path const path = folder / "Pictures" / "Races" / race.folder / file;
        fs::create_directories(path.parent_path());
        vastrel::test::Rgba const ring = race.colour;
        vastrel::test::Rgba const centre{static_cast<std::uint8_t>(ring[0] / 3), static_cast<std::uint8_t>(ring[1] / 3),
                                         static_cast<std::uint8_t>(ring[2] / 3), 255};
        std::string const bytes = vastrel::test::paintedBmp(32, 32, [&](std::uint32_t x, std::uint32_t y) {
            int const dx = static_cast<int>(x) * 2 - 31;
            int const dy = static_cast<int>(y) * 2 - 31;
            int const d = dx * dx + dy * dy;
            return d > 31 * 31 ? vastrel::test::Rgba{0, 0, 0, 255} : d > 20 * 20 ? ring : centre;
        });
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

script::UiItem const* itemCalledExactly(std::string_view text) {
    auto const& items = script::recordedItems();
    auto const found = std::find_if(items.begin(), items.end(), [&](auto const& i) { return i.text == text; });
    return found != items.end() ? &*found : nullptr;
}

// What the frames of one page showed: each portrait's top-left in menu
// units by slot, and whether the arrows could be used.
struct PageSeen {
    std::vector<ImVec2> portraits;
    bool upEnabled = false;
    bool downEnabled = false;
    bool seen = false;
};

class QuickStartScene : public Sized {
protected:
    void SetUp() override {
        Sized::SetUp();
        quickStartSettings();
        writePortraits(portraits.path());
        MediaFiles media(VASTREL_TEST_INSTALLATION);
        media.addModFiles(portraits.path(), "quick start portraits");
        scene = std::make_unique<KitScene>(*device);
        textures = std::make_unique<TextureCache>(*device, std::move(media));
        textures->setFilter(gfx::TextureFilter::Nearest);
        ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
        script::setItemRecording(true);
    }
    void TearDown() override {
        script::setItemRecording(false);
        ImGui_ImplSDL3_Shutdown();
        textures.reset();
        scene.reset();
        Sized::TearDown();
    }

    // Runs the script over the runner started on "quickstart"; `each`
    // runs after every frame. The session handed over, if any.
    std::unique_ptr<ClassicSession> run(std::string const& text, std::string const& prefix,
                                        std::function<void(FrontRunner&)> const& each = {}) {
        std::vector<learn::Problem> problems;
        std::optional<script::InputScript> const parsed = script::parseInputScript(text, "quick.vsc", problems);
        EXPECT_TRUE(parsed.has_value()) << (problems.empty() ? "" : problems[0].text());
        if (!parsed) return nullptr;
        script::ScriptRunner runner(*parsed, "pictures");
        script::test::TestProbe probe;
        probe.gameRunning = true;
        std::unique_ptr<FrontScreen> first = frontScreenByName("quickstart");
        EXPECT_NE(dynamic_cast<QuickStartScreen*>(first.get()), nullptr);
        FrontRunner fronts(std::move(first));
        std::unique_ptr<ClassicSession> session;
        test::runScriptScene(
            *device, *scene, runner, probe, prefix, 400,
            [&] {
                MenuContext menu;
                menu.rules = rules;
                menu.fonts = &scene->fonts;
                menu.textures = textures.get();
                menu.scale = scene->placement.scale;
                menu.originX = scene->placement.originX;
                menu.originY = scene->placement.originY;
                menu.visibleLeft = scene->placement.visibleLeft;
                menu.visibleRight = scene->placement.visibleRight;
                menu.seed = 4242;
                fronts.frame(std::move(menu));
            },
            [&] {
                if (each) each(fronts);
                if (fronts.session() != nullptr) session = fronts.takeSession();
            });
        EXPECT_FALSE(runner.failed()) << runner.failureText();
        EXPECT_TRUE(runner.finished());
        return session;
    }

    std::string nameLine(std::size_t preset) const { return presetNameLine(rules->racePresets[preset]); }

    std::shared_ptr<game::Rules const> rules = nineEmpireRules();
    vastrel::test::TempFolder portraits;
    std::unique_ptr<KitScene> scene;
    std::unique_ptr<TextureCache> textures;
};

TEST_F(QuickStartScene, NineEmpiresOnTwoPagesAndADoubleClickStartsTheSecond) {
    std::array<PageSeen, 2> pages;
    std::vector<std::size_t> offered;
    auto const watch = [&](FrontRunner& fronts) {
        auto const* screen = dynamic_cast<QuickStartScreen const*>(fronts.current());
        if (screen == nullptr || screen->presets.empty()) return;
        offered = screen->presets;
        // Kept only from a frame that drew the whole page.
        PageSeen page;
        for (std::size_t slot = 0; slot < 8; ++slot) {
            std::size_t const at = static_cast<std::size_t>(screen->page) * 8 + slot;
            if (at >= screen->presets.size()) break;
            script::UiItem const* const portrait = itemCalledExactly(nameLine(screen->presets[at]));
            if (portrait == nullptr) return;
            // Menu (0, 0) lies at (112, 84) of the 1024x768 classic screen.
            page.portraits.emplace_back(portrait->rect.left - 112, portrait->rect.top - 84);
        }
        script::UiItem const* const up = itemCalledExactly("##pageup");
        script::UiItem const* const down = itemCalledExactly("##pagedown");
        if (up == nullptr || down == nullptr) return;
        page.upEnabled = (up->flags & script::kUiItemDisabled) == 0;
        page.downEnabled = (down->flags & script::kUiItemDisabled) == 0;
        page.seen = true;
        pages.at(static_cast<std::size_t>(std::clamp<std::int64_t>(screen->page, 0, 1))) = page;
    };
    std::vector<std::size_t> const styles = quickStartStyles(*rules);
    ASSERT_EQ(styles.size(), 9U);
    std::string const second = "double-click item \"" + nameLine(styles[1]) + "\"\n";
    std::unique_ptr<ClassicSession> const first = run(
        "wait 3\n"
        "screenshot page0\n"
        "click item ##pagedown\n"
        "wait 3\n"
        "screenshot page1\n"
        "click item ##pageup\n"
        "wait 3\n" +
            second + "wait 3\n",
        "quick_start", watch);

    EXPECT_EQ(offered, styles);
    ASSERT_TRUE(pages[0].seen);
    std::vector<ImVec2> const firstPage = pages[0].portraits;
    ASSERT_EQ(firstPage.size(), 8U);
    for (std::size_t slot = 0; slot < 8; ++slot) {
        EXPECT_FLOAT_EQ(firstPage[slot].x, slot < 4 ? 230 : 506) << slot;
        EXPECT_FLOAT_EQ(firstPage[slot].y, 14 + 132 * static_cast<float>(slot % 4)) << slot;
    }
    EXPECT_FALSE(pages[0].upEnabled);
    EXPECT_TRUE(pages[0].downEnabled);
    ASSERT_TRUE(pages[1].seen);
    ASSERT_EQ(pages[1].portraits.size(), 1U);
    EXPECT_FLOAT_EQ(pages[1].portraits[0].x, 230);
    EXPECT_FLOAT_EQ(pages[1].portraits[0].y, 14);
    EXPECT_TRUE(pages[1].upEnabled);
    EXPECT_FALSE(pages[1].downEnabled);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->empire, game::EmpireId{0});
    EXPECT_EQ(first->mode, SessionMode::Local);
    ASSERT_FALSE(first->state.empires.empty());
    EXPECT_TRUE(first->state.empires[0].isHuman());
    EXPECT_EQ(first->state.empires[0].race.style, rules->racePresets[styles[1]].folder);

    // The same seed, the same game. Half a second first, so that Dear
    // ImGui counts no click of the last run into the double click.
    std::unique_ptr<ClassicSession> const again = run("wait 30\n" + second + "wait 3\n", "quick_start_again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(game::stateDigest(again->state), game::stateDigest(first->state));
}

}  // namespace
}  // namespace vastrel::client::classic
