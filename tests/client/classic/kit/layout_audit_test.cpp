// The layout audit over every window kind of the registry, opened alone
// over a small game of the sample data set, at the three window sizes and
// widened at the program's first size, 1280x900, with both the test
// installation's raster fonts and the program's own; and
// the audit itself over a window built to break each of its rules.

#include "support/layout_audit.h"

#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/pbem_screen.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/starmap_drawing.h"
#include "client/classic/mode/classic_mode.h"
#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/simulated_start.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "media/media_index.h"
#include "client/gfx/draw_batch.h"
#include "client/gfx/transform.h"
#include "client/recording_device.h"
#include "client/sample_game.h"
#include "client/textures/texture_cache.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/battle/meeting_state.h"
#include "game/battle/tactical_battle.h"
#include "game/model/empire.h"
#include "game/model/relation.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {


using vastrel::test::auditLayout;
using vastrel::test::describe;
using vastrel::test::DrawnLayout;
using vastrel::test::LayoutFault;
using vastrel::test::LayoutFaultKind;

// One frame of `body` in a window of its own named "Audit", then what it
// drew.
template <typename Body>
DrawnLayout auditFrame(Body const& body) {
    ImGui::GetIO().DisplaySize = ImVec2(640, 480);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(640, 480));
    ImGui::Begin("Audit", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    body(*ImGui::GetWindowDrawList());
    ImGui::End();
    ImGui::Render();
    return vastrel::test::readLastFrame();
}

[[nodiscard]] std::vector<LayoutFaultKind> kindsOf(std::vector<LayoutFault> const& faults) {
    std::vector<LayoutFaultKind> kinds;
    for (LayoutFault const& fault : faults) kinds.push_back(fault.kind);
    return kinds;
}

class LayoutAuditRules : public ::testing::Test {
protected:
    script::test::HeadlessImGui imgui;
    ImU32 const white = IM_COL32(255, 255, 255, 255);
    ImU32 const yellow = IM_COL32(255, 255, 0, 255);
};

TEST_F(LayoutAuditRules, ReadsEachTextWholeWithItsSpaces) {
    DrawnLayout const layout = auditFrame([&](ImDrawList& list) {
        list.AddText(ImVec2(10, 10), white, "Research Points Available");
        list.AddText(ImVec2(10, 40), yellow, "3674");
    });
    ASSERT_EQ(layout.texts.size(), 2u);
    EXPECT_EQ(layout.texts[0].text, "ResearchPointsAvailable") << "spaces draw no glyph";
    EXPECT_EQ(layout.texts[1].text, "3674");
    EXPECT_EQ(layout.texts[0].window, "Audit");
    EXPECT_TRUE(auditLayout(layout).empty());
}

// The deliberately broken window: a label whose value is drawn over its
// end, a label run into its value on one line, a text cut by its cell, one
// shortened properly, one a picture drawn later covers and one run over a
// portrait's edge; a label on its button's image and a line across a tiled
// backdrop pass.
TEST_F(LayoutAuditRules, CatchesOverlapsCutsAndCoveredTextsAndLetsShortenedOnesBe) {
    struct Case {
        char const* name;
        std::function<void(ImDrawList&)> draw;
        std::vector<LayoutFaultKind> faults;
    };
    ImTextureRef const picture(static_cast<ImTextureID>(42));
    std::vector<Case> const cases = {
        {"overlapping",
         [&](ImDrawList& list) {
             list.AddText(ImVec2(10, 10), white, "Research Points Available");
             list.AddText(ImVec2(60, 12), yellow, "3674");
         },
         {LayoutFaultKind::Overlap}},
        {"touching on one line",
         [&](ImDrawList& list) {
             float const end = 10 + ImGui::CalcTextSize("Patient Light III 0008").x;
             list.AddText(ImVec2(10, 10), white, "Patient Light III 0008");
             list.AddText(ImVec2(end, 10), yellow, "0%");
         },
         {LayoutFaultKind::Overlap}},
        {"apart",
         [&](ImDrawList& list) {
             float const end = 10 + ImGui::CalcTextSize("Patient Light III 0008").x;
             list.AddText(ImVec2(10, 10), white, "Patient Light III 0008");
             list.AddText(ImVec2(end + 8, 10), yellow, "0%");
         },
         {}},
        {"heads of one colour closer than a space",
         [&](ImDrawList& list) {
             float const end = 10 + ImGui::CalcTextSize("Flag").x;
             list.AddText(ImVec2(10, 10), white, "Flag");
             list.AddText(ImVec2(end + ImGui::CalcTextSize(" ").x * 0.5f, 10), white, "Empire Name");
         },
         {LayoutFaultKind::Overlap}},
        {"heads of one colour a space apart",
         [&](ImDrawList& list) {
             float const end = 10 + ImGui::CalcTextSize("Flag").x;
             list.AddText(ImVec2(10, 10), white, "Flag");
             list.AddText(ImVec2(end + ImGui::CalcTextSize(" ").x * 1.5f, 10), white, "Empire Name");
         },
         {}},
        {"a label and its value in two colours closer than a space",
         [&](ImDrawList& list) {
             float const end = 10 + ImGui::CalcTextSize("Flag").x;
             list.AddText(ImVec2(10, 10), white, "Flag");
             list.AddText(ImVec2(end + ImGui::CalcTextSize(" ").x * 0.5f, 10), yellow, "Empire Name");
         },
         {}},
        {"cut by its cell",
         [&](ImDrawList& list) {
             list.PushClipRect(ImVec2(10, 10), ImVec2(70, 30));
             list.AddText(ImVec2(10, 10), white, "Secondary movement");
             list.PopClipRect();
         },
         {LayoutFaultKind::Cut}},
        {"cut finely by its cell",
         [&](ImDrawList& list) {
             ImVec4 const cell(10, 10, 70, 30);
             list.AddText(nullptr, 0, ImVec2(10, 10), white, "Secondary movement", nullptr, 0, &cell);
         },
         {LayoutFaultKind::Cut}},
        {"shortened",
         [&](ImDrawList& list) {
             list.PushClipRect(ImVec2(10, 10), ImVec2(70, 30));
             list.AddText(ImVec2(10, 10), white, "Second...");
             list.PopClipRect();
         },
         {}},
        {"covered by a later picture",
         [&](ImDrawList& list) {
             list.AddText(ImVec2(10, 10), white, "Choose the empire you will play");
             list.AddImage(picture, ImVec2(80, 5), ImVec2(180, 60));
         },
         {LayoutFaultKind::UnderPicture}},
        {"drawn on a picture",
         [&](ImDrawList& list) {
             list.AddImage(picture, ImVec2(0, 0), ImVec2(300, 60));
             list.AddText(ImVec2(10, 10), white, "A button's label");
         },
         {}},
        {"drawn over a portrait's edge",
         [&](ImDrawList& list) {
             list.AddImage(picture, ImVec2(0, 0), ImVec2(400, 300));
             list.AddImage(picture, ImVec2(100, 20), ImVec2(200, 120));
             list.AddText(ImVec2(150, 60), white, "Korvane Dominion");
         },
         {LayoutFaultKind::OverPictureEdge}},
        {"drawn across tiles laid edge to edge",
         [&](ImDrawList& list) {
             for (float x = 0; x < 300; x += 64) list.AddImage(picture, ImVec2(x, 0), ImVec2(x + 64, 64));
             list.AddText(ImVec2(40, 20), white, "Across the backdrop's tiles");
         },
         {}},
        {"beside a picture cut away by its clip rectangle",
         [&](ImDrawList& list) {
             list.PushClipRect(ImVec2(0, 0), ImVec2(100, 100));
             list.AddImage(picture, ImVec2(0, 0), ImVec2(300, 60));
             list.PopClipRect();
             list.AddText(ImVec2(110, 10), white, "Beside it");
         },
         {}},
    };
    for (Case const& c : cases) {
        DrawnLayout const layout = auditFrame(c.draw);
        std::vector<LayoutFault> const faults = auditLayout(layout);
        std::string said;
        for (LayoutFault const& fault : faults) said += describe(fault) + "\n";
        EXPECT_EQ(kindsOf(faults), c.faults) << c.name << ":\n" << said;
    }
}

TEST_F(LayoutAuditRules, TextsOfDifferentWindowsAreNotCompared) {
    ImGui::GetIO().DisplaySize = ImVec2(640, 480);
    ImGui::NewFrame();
    for (char const* name : {"Back", "Front"}) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(300, 200));
        ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ImGui::GetWindowDrawList()->AddText(ImVec2(10, 10), white, name);
        ImGui::End();
    }
    ImGui::Render();
    DrawnLayout const layout = vastrel::test::readLastFrame();
    ASSERT_EQ(layout.texts.size(), 2u);
    EXPECT_TRUE(auditLayout(layout).empty());
}

// The windows and front screens that may fail the audit, by the name the
// report gives them, each with its reason. One not listed must pass; a
// listed one that passes is said, so that it can leave the list.
std::map<std::string, std::string> const kKnownFaults = {
    {"Save Game", "the name field holds the long empire name and the date; an edited field scrolls its text"},
    {"Communicate", "the message field's greeting names the long empire; an edited field scrolls its text"},
    {"setup:Mechanics", "the saved-game folder field shows the test's long user folder; an edited field scrolls"},
};

struct Sweep {
    int width;
    int height;
    bool rasterFonts;
    // The classic screen widened to the window's shape, as the program
    // shows it unless the player asks for the classic width.
    bool widened = false;
};

// The widened screen places windows between whole pixels.
std::vector<Sweep> const kSweeps = {{800, 600, true},       {1024, 768, true},       {1280, 1024, true},
                                    {1280, 900, true, true}, {800, 600, false},       {1024, 768, false},
                                    {1280, 1024, false},     {1280, 900, false, true}};

[[nodiscard]] std::string nameOf(Sweep const& sweep) {
    return std::to_string(sweep.width) + "x" + std::to_string(sweep.height) + (sweep.widened ? " widened" : "") +
           (sweep.rasterFonts ? " raster fonts" : " built-in fonts");
}

using Failing = std::map<std::string, std::vector<std::string>>;

// A window opened in the state where a player met a fault in it, by what
// the player saw.
struct Place {
    std::string name;
    ScreenId id;
    std::function<void(ScreenArgs&)> state;  // the arguments it is opened with; none: the kind's own
    // What the session is made to hold first (a battle), and the arguments
    // that follow from it; none: nothing.
    std::function<void(UiContext&, ScreenArgs&)> held = {};
    // A text the window shows only in that state, read without its spaces:
    // the audit of a window that fell back to an empty page proves nothing.
    std::string shows = {};
    // The items a player clicks first, by label.
    std::vector<std::string> clicks = {};
};

// A game whose lists are long, as one a few hundred turns on reaches: six
// empires with long names, all met, under every kind of treaty, their
// stores in six figures. The first `humans` are played by people, under
// leaders of long titles and names.
game::GameState longListsGame(std::size_t humans = 1, bool simultaneous = false) {
    game::GameSetup setup;
    setup.seed = 11;
    setup.options.systems = 12;
    setup.options.simultaneous = simultaneous;
    game::NewGameExtras extras;
    std::vector<std::string> const names = {
        "Korvane Dominion of the Seven Suns", "Thessari Concordance of Light", "Ulmari Free Trading Combine",
        "Dorran Hegemony of the Deep Reach",  "Vesk Collective Assembly",      "Ihrun Ascendancy Beyond"};
    std::vector<std::string> const leaders = {"Aldebrand Vorruk-Thessaly", "Miravelle Oshannon-Drace",
                                              "Tiberon Quellmarch"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        game::EmpireSetup empire;
        bool const human = i < humans;
        empire.kind = human ? testing::kHuman : testing::kComputer;
        empire.name = names[i];
        if (human && humans > 1) {
            empire.leaderTitle = "Most Serene High Regent";
            empire.leaderName = leaders[i % leaders.size()];
        }
        setup.empires.push_back(empire);
        std::vector<std::string> ships;
        if (human) {
            extras.designEmpires.push_back(static_cast<std::uint32_t>(i));
            ships = {"Attack Ship", "Attack Ship"};
        }
        extras.startingShips.push_back(std::move(ships));
    }
    auto made = game::newGame(*testing::sharedSampleRules(), setup, extras);
    if (!made.ok()) throw std::runtime_error(made.error());
    game::GameState state = std::move(made).value();
    std::array<game::Treaty, 6> const treaties = {game::Treaty::TradeAndResearchAlliance, game::Treaty::War,
                                                  game::Treaty::NonAggression,           game::Treaty::Protectorate,
                                                  game::Treaty::Subjugation,             game::Treaty::Partnership};
    for (std::size_t a = 0; a < state.empires.size(); ++a) {
        game::Empire& empire = state.empires[a];
        empire.stored = game::Resources{654321, 543210, 432109};
        for (std::size_t b = 0; b < empire.relations.size(); ++b) {
            if (a == b) continue;
            game::Relation& relation = empire.relations[b];
            relation.contact = 1;
            relation.treaty = static_cast<std::uint8_t>(treaties[(a + b) % treaties.size()]);
            relation.dominant = a < b ? 1 : 0;
        }
    }
    return state;
}

// Games saved under the long names of a long game, as the saved-game lists
// of the front screens and the game show them beside their dates, in the
// saves folder of the program's own user folder; removed as the program
// ends.
class LongNamedSaves : public ::testing::Environment {
public:
    static void write() {
        if (!written_.empty()) return;
        std::unique_ptr<ClassicSession> const session = testing::makeSession(longListsGame(), game::EmpireId{0});
        for (char const* name : {"Korvane Dominion of the Seven Suns, turn 120", "Thessari Concordance of Light",
                                 "A game with a name far longer than its column of the list"}) {
            std::filesystem::path const path = savedGamesFolder() / (std::string(name) + ".gam");
            auto const saved = session->saveGame(path, name);
            if (!saved.ok()) throw std::runtime_error(saved.error());
            written_.push_back(path);
        }
    }
    void TearDown() override {
        std::error_code ignored;
        for (std::filesystem::path const& path : written_) std::filesystem::remove(path, ignored);
        written_.clear();
    }

private:
    static inline std::vector<std::filesystem::path> written_;
};

::testing::Environment* const longNamedSaves = ::testing::AddGlobalTestEnvironment(new LongNamedSaves);

class LayoutAuditWindows : public ::testing::Test {
protected:
    LayoutAuditWindows() : defaults(loadUiFonts(noAssets.path())) {
        LongNamedSaves::write();
        script::setItemRecording(true);
    }
    ~LayoutAuditWindows() override { script::setItemRecording(false); }
    LayoutAuditWindows(LayoutAuditWindows const&) = delete;
    LayoutAuditWindows& operator=(LayoutAuditWindows const&) = delete;

    [[nodiscard]] ClassicFonts fontsFor(Sweep const& how) const {
        return loadClassicFonts(defaults, MediaFiles(how.rasterFonts ? std::filesystem::path(VASTREL_TEST_INSTALLATION)
                                                                     : noAssets.path()));
    }

    static ScreenPlacement place(Sweep const& how) {
        bool const small = how.width < 1024;
        setSmallScreenLayout(small);
        ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(how.width), static_cast<float>(how.height));
        return screenPlacement(how.width, how.height, classicLayout(small),
                               how.widened ? Widescreen::Extended : Widescreen::Classic, false);
    }

    // VASTREL_LAYOUT_DUMP=name prints every text of that window or front
    // screen as the audit read it, for whoever mends it; then the faults.
    static void audit(std::string const& name, DrawnLayout const& layout, Failing& failing) {
        char const* dump = std::getenv("VASTREL_LAYOUT_DUMP");
        if (dump != nullptr && name == dump) {
            for (auto const& t : layout.texts)
                std::cout << t.text << " [" << t.min.x << "," << t.min.y << " " << t.max.x << "," << t.max.y
                          << "] clip [" << t.clip.x << "," << t.clip.y << " " << t.clip.z << "," << t.clip.w
                          << "] cut " << t.cut << " space " << t.space << " list " << t.list << " order " << t.order << " " << t.window << "\n";
            for (auto const& p : layout.pictures)
                std::cout << "picture [" << p.min.x << "," << p.min.y << " " << p.max.x << "," << p.max.y << "] clip ["
                          << p.clip.x << "," << p.clip.y << " " << p.clip.z << "," << p.clip.w << "] list " << p.list
                          << " order " << p.order << "\n";
        }
        for (LayoutFault const& fault : auditLayout(layout)) failing[name].push_back(describe(fault));
    }

    // Every kind opened alone over the session's game, three frames, the
    // last one audited.
    Failing sweepWindows(Sweep const& how, ClassicSession& session) {
        ClassicFonts const fonts = fontsFor(how);
        UiContext ui;
        ui.session = &session;
        ui.opener = [](ScreenId, ScreenArgs) {};
        ui.fonts = &fonts;
        ScreenPlacement const placement = place(how);
        Failing failing;
        vastrel::test::RecordingDevice device;
        TextureCache textures(device, MediaFiles(std::filesystem::path(VASTREL_TEST_INSTALLATION)));
        PicturesInUse const inUse(textures);
        ui.textures = &textures;
        ScreenArgs args;
        args.vehicle = testing::firstVehicleOf(session.state, session.empire).value;
        args.object = testing::firstColonyOf(session.state, session.empire).value;
        for (std::uint32_t kind = 0; kind < kScreenCount; ++kind) {
            ScreenId const id = static_cast<ScreenId>(kind);
            audit(std::string(screenDisplayName(id)), drawWindow(ui, fonts, placement, id, args), failing);
        }
        setSmallScreenLayout(false);
        return failing;
    }

    // Each place in its state, as sweepWindows opens the kinds.
    Failing sweepPlaces(Sweep const& how, ClassicSession& session, std::vector<Place> const& places) {
        ClassicFonts const fonts = fontsFor(how);
        UiContext ui;
        ui.session = &session;
        ui.opener = [](ScreenId, ScreenArgs) {};
        ui.fonts = &fonts;
        ScreenPlacement const placement = place(how);
        Failing failing;
        vastrel::test::RecordingDevice device;
        TextureCache textures(device, MediaFiles(std::filesystem::path(VASTREL_TEST_INSTALLATION)));
        PicturesInUse const inUse(textures);
        ui.textures = &textures;
        for (Place const& where : places) {
            ScreenArgs args;
            args.vehicle = testing::firstVehicleOf(session.state, session.empire).value;
            args.object = testing::firstColonyOf(session.state, session.empire).value;
            if (where.state) where.state(args);
            if (where.held) where.held(ui, args);
            DrawnLayout const layout = drawWindow(ui, fonts, placement, where.id, args, where.clicks);
            session.tacticalBattle.reset();
            if (!where.shows.empty()) {
                bool const shown = std::ranges::any_of(layout.texts, [&](vastrel::test::DrawnText const& text) {
                    return text.text.find(where.shows) != std::string::npos;
                });
                EXPECT_TRUE(shown) << where.name << " at " << nameOf(how) << " shows no \"" << where.shows << "\"";
            }
            audit(where.name, layout, failing);
        }
        setSmallScreenLayout(false);
        return failing;
    }

    // One window opened alone with `args`, three frames, then each of
    // `clicks` on the item of that label as a player clicks it and three
    // frames more; the last one read.
    static DrawnLayout drawWindow(UiContext& ui, ClassicFonts const& fonts, ScreenPlacement const& placement,
                                  ScreenId id, ScreenArgs const& args, std::vector<std::string> const& clicks = {}) {
        WindowStack stack;
        stack.open(id, args, makeScreen);
        DrawnLayout layout;
        int frames = 0;
        auto const frame = [&] {
            ui.beginFrame(placement, 1, frames / 60.0, 1.0f / 60, 1);
            ++frames;
            ImGui::NewFrame();
            ImGui::PushFont(fonts.body, 13 * ui.uiScale());
            stack.draw(ui);
            ImGui::PopFont();
            ImGui::Render();
            layout = vastrel::test::readLastFrame();
            script::beginItemFrame();
        };
        for (int i = 0; i < 3; ++i) frame();
        ImGuiIO& io = ImGui::GetIO();
        for (std::string const& label : clicks) {
            auto const& items = script::recordedItems();
            auto const found = std::ranges::find_if(
                items, [&](script::UiItem const& item) { return script::itemCalled(item, label); });
            if (found == items.end()) {
                ADD_FAILURE() << screenDisplayName(id) << " shows no \"" << label << "\" to click";
                break;
            }
            io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
            frame();
            io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
            frame();
            io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
            frame();
            io.AddMousePosEvent(-1000, -1000);
            for (int i = 0; i < 3; ++i) frame();
        }
        stack.clear();
        return layout;
    }

    // Every front screen and page by the name the command line opens it
    // with, three frames each over the sample data set, the last audited.
    Failing sweepFronts(Sweep const& how) {
        ClassicFonts const fonts = fontsFor(how);
        ScreenPlacement const placement = place(how);
        vastrel::test::RecordingDevice device;
        TextureCache textures(device, MediaFiles(std::filesystem::path(VASTREL_TEST_INSTALLATION)));
        PicturesInUse const inUse(textures);
        Failing failing;
        std::vector<std::string> names = {"intro", "quickstart", "multiplayer", "pbem", "settings", "learn:tutorials",
                                          "learn:training", "learn:manual", "learn:scenarios", "credits", "mods"};
        for (char const* page : kGameSetupPageNames) names.push_back(std::string("setup:") + page);
        for (char const* page : {"General", "Environment", "Culture", "Characteristics", "Advanced Traits",
                                 "Description"}) {
            names.push_back(std::string("empiresetup:") + page);
        }
        for (std::string const& name : names) {
            std::unique_ptr<FrontScreen> screen = frontScreenByName(name);
            EXPECT_NE(screen, nullptr) << name;
            if (screen != nullptr) drawFront(name, *screen, fonts, textures, placement, failing);
        }
        std::unique_ptr<FrontScreen> const load = makeFrontScreen(FrontId::LoadGame);
        drawFront("load game", *load, fonts, textures, placement, failing);
        // The host form with a saved game to host again named in its field,
        // as the player types one of the saves folder's long names.
        MultiplayerScreen host("");
        host.page = 1;
        setFieldText(host.savedGame, "A game with a name far longer than its column of the list");
        drawFront("multiplayer: a saved game to host again", host, fonts, textures, placement, failing);
        setSmallScreenLayout(false);
        return failing;
    }

    void drawFront(std::string const& name, FrontScreen& screen, ClassicFonts const& fonts, TextureCache& textures,
                   ScreenPlacement const& placement, Failing& failing) const {
        MenuContext menu;
        menu.textures = &textures;
        menu.rules = testing::sharedSampleRules();
        menu.fonts = &fonts;
        menu.scale = placement.scale;
        menu.originX = placement.originX;
        menu.originY = placement.originY;
        menu.visibleLeft = placement.visibleLeft;
        menu.visibleRight = placement.visibleRight;
        menu.seed = 7;
        menu.hasSeed = true;
        menu.startGame = [](std::unique_ptr<ClassicSession>) {};
        menu.showFront = [](FrontId) {};
        menu.setFront = [](std::unique_ptr<FrontScreen>) {};
        menu.quit = [] {};
        menu.gameMusic = [] {};
        menu.changeMods = [](MenuContext::ModsChange) {};
        DrawnLayout layout;
        for (int frame = 0; frame < 3; ++frame) {
            menu.time = frame / 60.0;
            ImGui::NewFrame();
            ImGui::PushFont(fonts.body, 13 * placement.scale);
            screen.draw(menu);
            ImGui::PopFont();
            ImGui::Render();
            layout = vastrel::test::readLastFrame();
        }
        audit(name, layout, failing);
    }

    // Fails for each one not listed that failed, says each listed one.
    static void report(Sweep const& how, Failing const& failing, std::set<std::string>& failedSomewhere) {
        for (auto const& [name, faults] : failing) {
            failedSomewhere.insert(name);
            std::string said;
            for (std::string const& fault : faults) said += "  " + fault + "\n";
            auto const known = kKnownFaults.find(name);
            if (known == kKnownFaults.end()) {
                ADD_FAILURE() << name << " at " << nameOf(how) << ":\n" << said;
            } else {
                std::cout << name << " at " << nameOf(how) << " (" << known->second << "):\n" << said;
            }
        }
    }

    static void sayWhatPasses(std::set<std::string> const& failedSomewhere) {
        for (auto const& [name, reason] : kKnownFaults) {
            if (failedSomewhere.count(name) == 0) {
                std::cout << name << " passes now: it can leave the list (" << reason << ")\n";
            }
        }
    }

    // The installed game's pictures, as every window and screen draws them
    // whichever fonts it has, so that a text over a picture shows.
    class PicturesInUse {
    public:
        explicit PicturesInUse(TextureCache& textures) { TextureCache::setCurrent(&textures); }
        ~PicturesInUse() { TextureCache::setCurrent(nullptr); }
        PicturesInUse(PicturesInUse const&) = delete;
        PicturesInUse& operator=(PicturesInUse const&) = delete;
    };

    script::test::HeadlessImGui imgui;
    vastrel::test::TempFolder noAssets;
    FontSet defaults;
};

TEST_F(LayoutAuditWindows, EveryWindowKindPassesOrIsListedWithItsReason) {
    std::unique_ptr<ClassicSession> const session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    std::set<std::string> failedSomewhere;
    for (Sweep const& how : kSweeps) report(how, sweepWindows(how, *session), failedSomewhere);
    sayWhatPasses(failedSomewhere);
}

TEST_F(LayoutAuditWindows, EveryWindowKindPassesInAGameWithLongLists) {
    std::unique_ptr<ClassicSession> const session = testing::makeSession(longListsGame(), game::EmpireId{0});
    std::set<std::string> failedSomewhere;
    for (Sweep const& how : kSweeps) report(how, sweepWindows(how, *session), failedSomewhere);
    sayWhatPasses(failedSomewhere);
}

// The places where players found texts run together or cut, each opened
// as it was then over the game whose lists are long: another empire's race
// report and history under their long names, the figures of six digits,
// the colony's own queue.
TEST_F(LayoutAuditWindows, ThePlacesPlayersFoundFaultsInPassInTheirState) {
    std::unique_ptr<ClassicSession> const session = testing::makeSession(longListsGame(), game::EmpireId{0});
    auto empire = [](std::int32_t id) { return [id](ScreenArgs& args) { args.empire = id; }; };
    std::vector<Place> const places = {
        {"Scores: six-digit figures", ScreenId::Scores, {}},
        {"Research: the header's points and costs", ScreenId::Research, {}},
        {"Log: every entry", ScreenId::Log, {}},
        {"Treaty Grid: the legend's codes", ScreenId::TreatyGrid, {}},
        {"Strategies: movement and designs", ScreenId::Strategies, {}},
        {"Race Report: the name beside the portrait", ScreenId::RaceReport, empire(1)},
        {"Race Report: our own long name", ScreenId::RaceReport, empire(0)},
        {"History: a long empire name", ScreenId::History, empire(1)},
        {"Colonies: the points produced", ScreenId::Colonies, {}},
        {"Set Construction Queue: the colony's lists", ScreenId::SetQueue, {}},
        {"Create Design: components and size", ScreenId::CreateDesign, {}},
        {"Ships: the maintenance line", ScreenId::Ships, {}},
        {"Designs: the list and its counts", ScreenId::Designs, {}},
        {"Empires: every empire met", ScreenId::Empires, {}},
        {"Communicate: the package editor's amounts",
         ScreenId::Communicate,
         empire(2),
         {},
         "Wehave:",
         {"##type", "Propose Trade", "x10000", "Minerals"}},
    };
    std::set<std::string> failedSomewhere;
    for (Sweep const& how : kSweeps) report(how, sweepPlaces(how, *session, places), failedSomewhere);
}

// The sample battle a player asks for from the combat windows, held by the
// session as the window would find it: the player's warships against copies
// of them, strategic or tactical.
void sampleBattle(UiContext& ui, bool tactical) {
    ASSERT_TRUE(startSampleBattle(ui, tactical)) << "no sample battle";
    ASSERT_NE(ui.session->tacticalBattle, nullptr);
}

// The player's raiders of the proving ground sent against the cruisers
// that wait for them, under long names, the turn ended and the battle it
// meets fought strategically, as the player answers its question: the
// battle's record and the log's entry about it, as the turn leaves them.
game::GameState afterABattle() {
    game::GameState state = game::battletest::meetingState(*testing::sharedSampleRules());
    state.empires[0].kind = testing::kHuman;
    state.empires[0].name = "Korvane Dominion of the Seven Suns";
    state.empires[1].name = "Thessari Concordance of Light";
    std::unique_ptr<ClassicSession> const session = testing::makeSession(std::move(state), game::EmpireId{0});
    std::int32_t const turn = session->state.turn;
    session->endTurn();
    for (int step = 0; step < 100 && session->state.turn == turn; ++step) {
        if (session->battleQuestion) session->answerBattle(game::BattleAnswer{});
        session->update();
    }
    if (session->state.battles.empty()) throw std::runtime_error("the turn fought no battle");
    return session->state;
}

// The places of a battle where players found texts run together or cut:
// the strategic window's title strip over its coordinates, the tactical
// window's piece cards, the piece report of a ship of each side, and the
// Log's report of the battle fought with its forces.
TEST_F(LayoutAuditWindows, ThePlacesOfABattlePassInTheirState) {
    std::unique_ptr<ClassicSession> const session = testing::makeSession(longListsGame(), game::EmpireId{0});
    auto const battle = [](bool tactical) {
        return [tactical](UiContext& ui, ScreenArgs&) { sampleBattle(ui, tactical); };
    };
    // The first ship on the map is the player's; the enemy's is the first
    // of another owner.
    auto const reportOf = [](bool ours) {
        return [ours](UiContext& ui, ScreenArgs& args) {
            sampleBattle(ui, true);
            auto const& views = ui.session->tacticalBattle->battle->views();
            std::optional<std::int32_t> first;
            for (std::size_t i = 0; i < views.size(); ++i) {
                if (views[i].kind != 0 || views[i].design < 0) continue;
                if (!first) first = views[i].owner;
                if (ours ? views[i].owner == *first : views[i].owner != *first) {
                    args.index = static_cast<std::int32_t>(i);
                    return;
                }
            }
            ADD_FAILURE() << "no ship of that side in the battle";
        };
    };
    // Two of the player's ships made a group, as the Tactical Combat Orders
    // window's Set Group Leader and Set Group Member make one: the report of
    // its leader or of its wingman.
    auto const grouped = [](bool leader) {
        return [leader](UiContext& ui, ScreenArgs& args) {
            sampleBattle(ui, true);
            game::combat::TacticalBattle& battle = *ui.session->tacticalBattle->battle;
            std::int32_t const side = battle.sideGivingOrders();
            std::vector<std::int32_t> ours;
            auto const& views = battle.views();
            for (std::size_t i = 0; i < views.size(); ++i) {
                if (views[i].kind == 0 && views[i].design >= 0 && views[i].owner == side)
                    ours.push_back(static_cast<std::int32_t>(i));
            }
            ASSERT_GE(ours.size(), 2u) << "the player has fewer than two ships in the battle";
            game::combat::TacticalOrder lead = defaultTacticalOrder(game::combat::TacticalOrder::SetLeader, side);
            lead.piece = ours[0];
            lead.group = 1;
            lead.formation = battle.rules().formations.empty() ? -1 : 0;
            ASSERT_EQ(battle.giveOrder(lead), "");
            game::combat::TacticalOrder member = defaultTacticalOrder(game::combat::TacticalOrder::SetMember, side);
            member.piece = ours[1];
            member.group = 1;
            ASSERT_EQ(battle.giveOrder(member), "");
            args.index = leader ? ours[0] : ours[1];
        };
    };
    std::vector<Place> const places = {
        {"Strategic Combat: the title strip", ScreenId::StrategicCombat, {}, battle(false), "Coordinates"},
        {"Combat Piece Report: a group's leader", ScreenId::CombatPieceReport, {}, grouped(true), "Group1-Leader"},
        {"Combat Piece Report: a group's wingman", ScreenId::CombatPieceReport, {}, grouped(false), "Group1-"},
        {"Tactical Combat: the piece cards", ScreenId::TacticalCombat, {}, battle(true)},
        {"Combat Piece Report: our ship", ScreenId::CombatPieceReport, {}, reportOf(true)},
        {"Combat Piece Report: the enemy's ship", ScreenId::CombatPieceReport, {}, reportOf(false)},
        {"Combat Piece Report: our ship's components", ScreenId::CombatPieceReport, {}, reportOf(true), {},
         {"Comps##tab"}},
        {"Combat Piece Report: our ship's abilities", ScreenId::CombatPieceReport, {}, reportOf(true), {},
         {"Ability##tab"}},
    };
    std::set<std::string> failedSomewhere;
    for (Sweep const& how : kSweeps) report(how, sweepPlaces(how, *session, places), failedSomewhere);

    std::unique_ptr<ClassicSession> const after = testing::makeSession(afterABattle(), game::EmpireId{0});
    std::vector<Place> const logPlaces = {
        {"Log: the battle report and its forces", ScreenId::Log, [](ScreenArgs& args) { args.text = "combat"; }, {},
         "CombatForces"},
    };
    for (Sweep const& how : kSweeps) report(how, sweepPlaces(how, *after, logPlaces), failedSomewhere);
}

// A frame picture's piece as the main window's 2D draw lays it, in classic
// pixels.
struct FramePiece {
    std::string file;
    ClassicRect rect;
};

// The pieces of the frame's pictures in what the batch holds: its quads of a
// frame picture's texture inside that picture's texture rectangle.
std::vector<FramePiece> framePieces(gfx::DrawBatch const& batch, TextureCache& textures) {
    std::vector<FramePiece> pieces;
    auto const vertices = batch.vertices();
    auto const indices = batch.indices();
    for (char const* file : {"Top.bmp", "Toptitle.bmp", "Topsys.bmp", "Bottom.bmp", "Left.bmp", "Middle.bmp",
                             "Right.bmp", "RightFiller.bmp", "Topgal.bmp"}) {
        Picture const picture = screenPicture(textures, file);
        if (picture.empty()) continue;
        constexpr float kSlack = 1e-4f;
        for (gfx::DrawCommand const& command : batch.commands()) {
            if (command.texture != picture.texture) continue;
            for (std::uint32_t at = 0; at + 6 <= command.indexCount; at += 6) {
                ClassicRect rect{1e9f, 1e9f, -1e9f, -1e9f};
                bool inside = true;
                for (std::uint32_t corner = 0; corner < 6; ++corner) {
                    gfx::Vertex const& v = vertices[indices[command.firstIndex + at + corner]];
                    rect = {std::min(rect.left, v.x), std::min(rect.top, v.y), std::max(rect.right, v.x),
                            std::max(rect.bottom, v.y)};
                    inside = inside && v.u >= picture.left - kSlack && v.u <= picture.right + kSlack &&
                             v.v >= picture.top - kSlack && v.v <= picture.bottom + kSlack;
                }
                if (inside) pieces.push_back({file, rect});
            }
        }
    }
    return pieces;
}

[[nodiscard]] float areaOf(ClassicRect const& a, ClassicRect const& b) {
    float const across = std::min(a.right, b.right) - std::max(a.left, b.left);
    float const down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return across > 0 && down > 0 ? across * down : 0;
}

// What a player sees wrong in the frame's pictures: a piece over a panel,
// where the map, the report or the galaxy shows, and a band of the filler
// that stops short of the room it fills, which reads as a stray strip of
// the frame.
std::vector<std::string> frameFaults(std::vector<FramePiece> const& pieces, PanelGeometry const& geometry) {
    std::vector<std::string> faults;
    auto const said = [](ClassicRect const& r) {
        return "(" + std::to_string(static_cast<int>(r.left)) + "," + std::to_string(static_cast<int>(r.top)) +
               ")-(" + std::to_string(static_cast<int>(r.right)) + "," + std::to_string(static_cast<int>(r.bottom)) +
               ")";
    };
    std::array<std::pair<char const*, ClassicRect>, 3> const panels = {
        std::pair{"the system panel", geometry.systemRect}, std::pair{"the report", geometry.reportRect},
        std::pair{"the galaxy panel", geometry.galaxyRect}};
    for (FramePiece const& piece : pieces) {
        for (auto const& [panel, rect] : panels) {
            if (areaOf(piece.rect, rect) > 1) {
                faults.push_back(piece.file + " at " + said(piece.rect) + " over " + panel);
            }
        }
    }
    if (geometry.fillerSpanShown) {
        ClassicRect const& span = geometry.fillerSpan;
        float covered = 0;
        for (FramePiece const& piece : pieces) {
            if (piece.file == "RightFiller.bmp") covered += areaOf(piece.rect, span);
        }
        float const whole = (span.right - span.left) * (span.bottom - span.top);
        if (covered + 1 < whole) {
            faults.push_back("the filler covers " + std::to_string(static_cast<int>(covered)) + " of the " +
                             std::to_string(static_cast<int>(whole)) + " pixels of its band " + said(span) +
                             " left of the report");
        }
    }
    return faults;
}

// The main window over the long game, its homeworld selected as a game
// starts, at the sizes of every sweep, at 1280x900 classic too and widened
// at 1600x900, where players found its report out of place and a strip of
// the frame beside it: its texts, and the frame's pictures as its 2D draw
// lays them.
TEST_F(LayoutAuditWindows, TheMainWindowPassesAtEverySize) {
    std::unique_ptr<ClassicSession> const session = testing::makeSession(longListsGame(), game::EmpireId{0});
    std::vector<Sweep> sweeps = kSweeps;
    sweeps.push_back({1280, 900, true});
    sweeps.push_back({1280, 900, false});
    // Wide enough for the report and the galaxy panel side by side.
    sweeps.push_back({1600, 900, true, true});
    std::set<std::string> failedSomewhere;
    for (Sweep const& how : sweeps) {
        ClassicFonts const fonts = fontsFor(how);
        UiContext ui;
        ui.session = session.get();
        ui.opener = [](ScreenId, ScreenArgs) {};
        ui.fonts = &fonts;
        ScreenPlacement const placement = place(how);
        vastrel::test::RecordingDevice device;
        TextureCache textures(device, MediaFiles(std::filesystem::path(VASTREL_TEST_INSTALLATION)));
        PicturesInUse const inUse(textures);
        ui.textures = &textures;
        MainWindow main;
        main.startingSelection(ui);
        DrawnLayout layout;
        for (int frame = 0; frame < 3; ++frame) {
            ui.beginFrame(placement, 1, frame / 60.0, 1.0f / 60, 1);
            ImGui::NewFrame();
            ImGui::PushFont(fonts.body, 13 * ui.uiScale());
            main.applyRequests(ui);
            main.draw(ui, false);
            ImGui::PopFont();
            ImGui::Render();
            layout = vastrel::test::readLastFrame();
            script::beginItemFrame();
        }
        gfx::DrawBatch batch(device);
        batch.begin(gfx::orthographicTransform(0, 0, 1024, 768),
                    gfx::Extent{static_cast<std::uint32_t>(how.width), static_cast<std::uint32_t>(how.height)},
                    placement.scale);
        main.draw2D(batch, ui);
        std::vector<FramePiece> const pieces = framePieces(batch, textures);
        setSmallScreenLayout(false);
        EXPECT_FALSE(layout.texts.empty()) << nameOf(how);
        // The test installation's frame is its filler alone, which the small
        // screen and the side-by-side arrangement have none of.
        if (panelGeometry().fillerShown) {
            EXPECT_FALSE(pieces.empty()) << nameOf(how) << ": no piece of the frame drawn";
        }
        Failing failing;
        audit("main window", layout, failing);
        for (std::string& fault : frameFaults(pieces, panelGeometry())) {
            failing["main window"].push_back(std::move(fault));
        }
        report(how, failing, failedSomewhere);
    }
}

// Login To Game as a player meets it opening a simultaneous game of four
// players from its file, as Load Game opens one: the rows of the human
// empires under their long names and leaders, the Game Master's, one of
// them chosen, and the password field with its buttons, drawn by the
// classic mode itself over the installation's pictures.
TEST_F(LayoutAuditWindows, LoginToGamePassesWithLongNames) {
    std::filesystem::path const path = savedGamesFolder() / "Four players of long names, turn 1.gam";
    {
        std::unique_ptr<ClassicSession> const session =
            testing::makeSession(longListsGame(4, true), game::EmpireId{0});
        auto const saved = session->saveGame(path, "Four players of long names");
        ASSERT_TRUE(saved.ok()) << saved.error();
    }
    vastrel::test::RecordingDevice device;
    ClassicOptions options;
    // The data set the game was made with; the pictures are the test
    // installation's.
    options.classicDir = testing::kSampleInstall.string();
    options.seed = 7;
    options.seedGiven = true;
    std::string error;
    std::int32_t exitCode = -1;
    std::unique_ptr<Mode> const made = startClassicMode(ModeContext{}, options, error, exitCode);
    ASSERT_NE(made, nullptr) << error;
    auto& mode = static_cast<ClassicMode&>(*made);
    mode.textures =
        std::make_unique<TextureCache>(device, MediaFiles(std::filesystem::path(VASTREL_TEST_INSTALLATION)));
    PicturesInUse const inUse(*mode.textures);
    std::set<std::string> failedSomewhere;
    for (Sweep const& how : kSweeps) {
        mode.fonts = fontsFor(how);
        (void)place(how);
        OpenedGame opened = openSavedGame(mode.rules, path, nullptr);
        ASSERT_TRUE(opened.ok()) << opened.error();
        mode.startGame(std::move(opened).value());
        ASSERT_EQ(mode.signInDue(), 2) << "the game opens on another window than Login To Game";
        DrawnLayout layout;
        FrameState frame;
        frame.pixelWidth = how.width;
        frame.pixelHeight = how.height;
        frame.deltaTime = 1.0f / 60;
        for (int step = 0; step < 6; ++step) {
            // The second human's row chosen, as a click on it chooses it.
            if (step == 3) mode.loginRow = 1;
            frame.time = step / 60.0;
            ImGui::NewFrame();
            (void)mode.update(frame);
            ImGui::Render();
            layout = vastrel::test::readLastFrame();
            script::beginItemFrame();
        }
        setSmallScreenLayout(false);
        bool const shown = std::ranges::any_of(
            layout.texts, [](vastrel::test::DrawnText const& text) { return text.text == "GameMaster"; });
        EXPECT_TRUE(shown) << "Login To Game at " << nameOf(how) << " shows no Game Master row";
        Failing failing;
        audit("Login To Game", layout, failing);
        report(how, failing, failedSomewhere);
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

TEST_F(LayoutAuditWindows, EveryFrontScreenPassesOrIsListedWithItsReason) {
    std::set<std::string> failedSomewhere;
    for (Sweep const& how : kSweeps) report(how, sweepFronts(how), failedSomewhere);
    sayWhatPasses(failedSomewhere);
}

}  // namespace
}  // namespace vastrel::client::classic
