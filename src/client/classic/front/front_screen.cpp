/*
 * Makes front screens from an identifier or a written name, and paints the two backgrounds they
 * can stand on. A name is split at its first colon; its head is looked up in a fixed table, and
 * the rest goes to those screens that take an argument. The entries without one share the
 * identifier switch. Both lookups give an empty pointer when nothing fits, so a caller has to test
 * the result. The backgrounds go to ImGui's background list, behind its windows, and so need a
 * running ImGui frame.
 */
#include "client/classic/front/front_screen.h"

#include "client/classic/front/credits_screen.h"
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/front/intro_screen.h"
#include "client/classic/front/learn_front_screen.h"
#include "client/classic/front/load_game_screen.h"
#include "client/classic/front/mods_screen.h"
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/pbem_screen.h"
#include "client/classic/front/quick_start_screen.h"
#include "client/classic/front/settings_front_screen.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "client/settings/settings.h"
#include "client/textures/texture_cache.h"
#include "datafile/names.h"

#include <imgui.h>

#include <array>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr char const* kIntro1024 = "Pictures/Game/Screens/1024X768/Intro.bmp";
constexpr char const* kIntro800 = "Pictures/Game/Screens/800X600/Intro.bmp";
constexpr char const* kStarmap = "Pictures/Game/Screens/1024X768/Starmap.bmp";

ImVec2 displaySize() { return ImGui::GetIO().DisplaySize; }

enum class Named : std::uint8_t { Intro, Settings, QuickStart, Setup, EmpireSetup, Multiplayer, Pbem, Learn, Credits, Mods };

struct FrontName {
    char const* head;
    // Several heads may lead to one screen, as "setup" and "newgame" do.
    Named screen;
};

// In the order they are tried; the first match decides.
constexpr std::array<FrontName, 11> kNames{{
    {"intro", Named::Intro},
    {"settings", Named::Settings},
    {"quickstart", Named::QuickStart},
    {"setup", Named::Setup},
    {"newgame", Named::Setup},
    {"empiresetup", Named::EmpireSetup},
    {"multiplayer", Named::Multiplayer},
    {"pbem", Named::Pbem},
    {"learn", Named::Learn},
    {"credits", Named::Credits},
    {"mods", Named::Mods},
}};

// Intro, Settings, QuickStart, Credits and Mods ignore the argument, so "credits:x" opens the same
// screen as "credits".
std::unique_ptr<FrontScreen> namedScreen(Named screen, std::string_view argument) {
    switch (screen) {
    case Named::Intro: return makeFrontScreen(FrontId::Intro);
    case Named::Settings: return makeFrontScreen(FrontId::Settings);
    case Named::QuickStart: return makeFrontScreen(FrontId::QuickStart);
    case Named::Setup: return makeGameSetupScreen(argument);
    // The prefix carries the wish for the empire dialog through the one text parameter:
    // "empiresetup:abc" arrives as "empire:abc". The joined string lives only until the call
    // returns, so the screen has to copy it.
    case Named::EmpireSetup: return makeGameSetupScreen("empire:" + std::string(argument));
    case Named::Multiplayer: return makeMultiplayerScreen(argument);
    case Named::Pbem: return makePbemScreen(argument);
    case Named::Learn: return makeLearnFrontScreen(argument);
    case Named::Credits: return makeFrontScreen(FrontId::Credits);
    case Named::Mods: return makeFrontScreen(FrontId::Mods);
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return nullptr;
}

}  // namespace

Painter MenuContext::painter() const { return painterOf(*this, settings().text_scale, 0); }

void MenuContext::drawBackground() const {
    ImDrawList* const list = ImGui::GetBackgroundDrawList();
    ImVec2 const size = displaySize();
    if (textures != nullptr) {
        bool const small = smallScreenLayout();
        // The picture for the layout in use is tried first and the other size stands in for it, so
        // one of the two is enough. In the small layout the order is 800X600, then 1024X768.
        for (char const* name : {small ? kIntro800 : kIntro1024, small ? kIntro1024 : kIntro800}) {
            Picture const picture = textures->picture(name, false);
            if (picture.empty()) continue;
            list->AddImage(textureRef(picture), ImVec2(0, 0), size, ImVec2(picture.left, picture.top),
                           ImVec2(picture.right, picture.bottom));
            return;
        }
    }
    // Reached without a texture cache as well as when both pictures are empty.
    list->AddRectFilled(ImVec2(0, 0), size, IM_COL32(2, 4, 12, 255));
}

void MenuContext::drawStarmapBackground() const {
    ImDrawList* const list = ImGui::GetBackgroundDrawList();
    ImVec2 const size = displaySize();
    // Painted before the early returns, so the display is black even when no tile can be drawn.
    list->AddRectFilled(ImVec2(0, 0), size, IM_COL32(0, 0, 0, 255));
    if (textures == nullptr) return;
    Picture const picture = textures->picture(kStarmap, false);
    // Turns picture pixels into window points: with scale 3 and 2 pixels per point, s is 1.5 and a
    // tile 1024 wide covers 1536 points.
    float const s = scale / pixelsPerPoint;
    float const tileWidth = picture.width * s;
    float const tileHeight = picture.height * s;
    // The loops step by these sizes; with a step of zero or less they would never reach the edge
    // of the display.
    if (picture.empty() || tileWidth <= 0 || tileHeight <= 0) return;
    for (float y = 0; y < size.y; y += tileHeight) {
        // The last tile of a row may run past the edge: on a display 1920 wide, tiles of 1024
        // start at 0 and 1024, and the second ends at 2048.
        for (float x = 0; x < size.x; x += tileWidth) {
            list->AddImage(textureRef(picture), ImVec2(x, y), ImVec2(x + tileWidth, y + tileHeight),
                           ImVec2(picture.left, picture.top), ImVec2(picture.right, picture.bottom));
        }
    }
}

std::unique_ptr<FrontScreen> makeFrontScreen(FrontId id) {
    switch (id) {
    case FrontId::Intro: return std::make_unique<IntroScreen>();
    case FrontId::QuickStart: return std::make_unique<QuickStartScreen>();
    case FrontId::NewGame: return makeGameSetupScreen("");
    case FrontId::LoadGame: return std::make_unique<LoadGameScreen>();
    case FrontId::Multiplayer: return makeMultiplayerScreen("");
    case FrontId::PlayByEmail: return makePbemScreen("");
    case FrontId::Settings: return std::make_unique<SettingsFrontScreen>();
    case FrontId::Tutorials: return makeLearnFrontScreen("tutorials");
    case FrontId::Training: return makeLearnFrontScreen("training");
    case FrontId::Manual: return makeLearnFrontScreen("manual:");
    case FrontId::Credits: return std::make_unique<CreditsScreen>();
    case FrontId::Mods: return makeModsScreen({});
    }
    return nullptr;
}

std::unique_ptr<FrontScreen> frontScreenByName(std::string_view name) {
    std::size_t const colon = name.find(':');
    std::string_view const head = colon == std::string_view::npos ? name : name.substr(0, colon);
    // Only the first colon splits, so "learn:manual:x" gives the argument "manual:x". A name that
    // ends in its colon gives an empty argument, just as one without a colon does. The view still
    // points into the caller's text.
    std::string_view const argument = colon == std::string_view::npos ? std::string_view{} : name.substr(colon + 1);
    for (FrontName const& known : kNames) {
        if (datafile::sameName(head, known.head)) return namedScreen(known.screen, argument);
    }
    return nullptr;
}

}  // namespace vastrel::client::classic
