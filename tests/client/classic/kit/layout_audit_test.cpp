// The layout audit over every window kind of the registry, opened alone
// over a small game of the sample data set, at the three window sizes and
// with both the test installation's raster fonts and the program's own; and
// the audit itself over a window built to break each of its rules.

#include "support/layout_audit.h"

#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/session/classic_session.h"
#include "media/media_index.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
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
// shortened properly, and one a picture drawn later covers.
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

// The kinds that may fail the audit, each with the reason a person agreed
// to; none today. A kind not listed must pass; a listed one that passes is
// said, so that it can leave the list.
std::map<ScreenId, std::string> const kKnownFaults = {};

struct Sweep {
    int width;
    int height;
    bool rasterFonts;
};

[[nodiscard]] std::string nameOf(Sweep const& sweep) {
    return std::to_string(sweep.width) + "x" + std::to_string(sweep.height) +
           (sweep.rasterFonts ? " raster fonts" : " built-in fonts");
}

class LayoutAuditWindows : public ::testing::Test {
protected:
    LayoutAuditWindows() : defaults(loadUiFonts(noAssets.path())) {
        ui.session = session.get();
        ui.opener = [](ScreenId, ScreenArgs) {};
    }

    // Every kind opened alone, three frames, the last one audited.
    std::map<ScreenId, std::vector<std::string>> sweep(Sweep const& how) {
        ClassicFonts const fonts =
            loadClassicFonts(defaults, MediaFiles(how.rasterFonts ? std::filesystem::path(VASTREL_TEST_INSTALLATION)
                                                                  : noAssets.path()));
        ui.fonts = &fonts;
        bool const small = how.width < 1024;
        setSmallScreenLayout(small);
        ScreenPlacement const placement =
            screenPlacement(how.width, how.height, classicLayout(small), Widescreen::Classic, false);
        ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(how.width), static_cast<float>(how.height));
        std::map<ScreenId, std::vector<std::string>> failing;
        ScreenArgs args;
        args.vehicle = testing::firstVehicleOf(session->state, session->empire).value;
        args.object = testing::firstColonyOf(session->state, session->empire).value;
        for (std::uint32_t kind = 0; kind < kScreenCount; ++kind) {
            ScreenId const id = static_cast<ScreenId>(kind);
            WindowStack stack;
            stack.open(id, args, makeScreen);
            DrawnLayout layout;
            for (int frame = 0; frame < 3; ++frame) {
                ui.beginFrame(placement, 1, frame / 60.0, 1.0f / 60, 1);
                ImGui::NewFrame();
                ImGui::PushFont(fonts.body, 13 * ui.uiScale());
                stack.draw(ui);
                ImGui::PopFont();
                ImGui::Render();
                layout = vastrel::test::readLastFrame();
            }
            stack.clear();
            // VASTREL_LAYOUT_DUMP=slug prints every text of that kind as the
            // audit read it, for whoever mends the window.
            char const* dump = std::getenv("VASTREL_LAYOUT_DUMP");
            if (dump != nullptr && screenSlug(id) == dump) {
                for (auto const& t : layout.texts)
                    std::cout << t.text << " [" << t.min.x << "," << t.min.y << " " << t.max.x << ","
                              << t.max.y << "] clip [" << t.clip.x << "," << t.clip.y << " " << t.clip.z << ","
                              << t.clip.w << "] cut " << t.cut << " space " << t.space << " " << t.window << "\n";
            }
            for (LayoutFault const& fault : auditLayout(layout)) failing[id].push_back(describe(fault));
        }
        ui.fonts = nullptr;
        setSmallScreenLayout(false);
        return failing;
    }

    script::test::HeadlessImGui imgui;
    vastrel::test::TempFolder noAssets;
    FontSet defaults;
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    UiContext ui;
};

TEST_F(LayoutAuditWindows, EveryWindowKindPassesOrIsListedWithItsReason) {
    std::vector<Sweep> const sweeps = {{800, 600, true},    {1024, 768, true},  {1280, 1024, true},
                                       {800, 600, false},   {1024, 768, false}, {1280, 1024, false}};
    std::set<ScreenId> failedSomewhere;
    for (Sweep const& how : sweeps) {
        for (auto const& [id, faults] : sweep(how)) {
            failedSomewhere.insert(id);
            std::string said;
            for (std::string const& fault : faults) said += "  " + fault + "\n";
            auto const known = kKnownFaults.find(id);
            if (known == kKnownFaults.end()) {
                ADD_FAILURE() << screenDisplayName(id) << " at " << nameOf(how) << ":\n" << said;
            } else {
                std::cout << screenDisplayName(id) << " at " << nameOf(how) << " (" << known->second << "):\n"
                          << said;
            }
        }
    }
    for (auto const& [id, reason] : kKnownFaults) {
        if (failedSomewhere.count(id) == 0) {
            std::cout << screenDisplayName(id) << " passes now: it can leave the list (" << reason << ")\n";
        }
    }
}

}  // namespace
}  // namespace vastrel::client::classic
