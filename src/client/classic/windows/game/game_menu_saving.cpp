// What the Game Menu saves for later games: the galaxy as a map (the
// engine's own map file, or the classic game's), and the player's empire as
// an empire file with the classic export the "Save Empire" popup offers.

#include "client/classic/windows/game/game_menu_screen.h"

#include "classicfile/map_file.h"
#include "client/classic/kit/centred_popup.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/save_popups.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/new_game/classic_empire_export.h"
#include "client/classic/new_game/empire_files.h"
#include "client/classic/new_game/saved_maps.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/settings/user_paths.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/galaxy/map_files.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "net/random.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <system_error>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Writes the galaxy and the player's empire to files and draws the popups that ask for it. The map
// popup edits mapName and the export folder, and saveMap and exportMap both build a map from the
// running game under that name. For the empire, the answer to the designs question runs
// saveEmpire, which stores a snapshot in empireSetup and then opens the export popup; exportEmpire
// later works from that snapshot and takes only the rules from the session. Outcomes are left in
// message and flag members, which the popups show.
constexpr float kSaveMapWidth = 380;
constexpr float kButtonHeight = 26;
constexpr std::size_t kMapNameLength = 60;
constexpr std::size_t kFolderLength = 1024;
constexpr ImVec4 kLabelColour(125 / 255.0F, 159 / 255.0F, 255 / 255.0F, 1.0F);

// The text goes through "%s" so that a percent sign in it is not read as a format.
void label(char const* text) { ImGui::TextColored(kLabelColour, "%s", text); }

game::Empire const* playerEmpire(ClassicSession const& session) { return session.state.findEmpire(session.empire); }

}  // namespace

std::uint8_t menuPlayerNumber(game::EmpireId empire) noexcept {
    auto const id = static_cast<std::int64_t>(empire.value);
    // Clamping comes before the cut to a byte: id 0 gives 1, id 19 gives 20 and id 25 gives 20
    // too. Cut first, id 255 would become 256, wrap to 0 and end as 1.
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(id + 1, 1, 20));
}

void GameMenuScreen::startMapSave(ClassicSession const& session) {
    game::Empire const* const empire = playerEmpire(session);
    // With no empire found for the player, the name part stays empty and the date alone follows
    // the space.
    mapName = core::format("{} {}", empire != nullptr ? empire->name : std::string(), gameDate(session.state.turn));
    mapMessage.clear();
}

void GameMenuScreen::saveMap(ClassicSession const& session) {
    // Built by the same call as in drawSaveMapPopup, so the file written is the one its
    // replacement warning names. Change both together.
    fs::path const target = mapFilePath(mapsFolder(), mapName);
    auto const written = game::saveMapFile(target, *session.rules, game::mapOfGame(session.state, mapName));
    mapSaved = written.ok();
    mapMessage = written ? core::format("Saved to {}", core::pathToUtf8(target)) : written.error();
}

void GameMenuScreen::exportMap(ClassicSession const& session) {
    // The pointer object needs a name to last until the function returns; an unnamed temporary
    // would be gone before the export starts.
    BusyPointer const busy;
    fs::path const path =
        core::pathFromUtf8(classicMapFolder()) / core::pathFromUtf8(classicfile::fileNameFor(mapName, ".map"));
    classicfile::ConversionNotes notes;
    classicfile::MapWrite const written =
        classicfile::exportMapFile(*session.rules, game::mapOfGame(session.state, mapName), path, &notes,
                                   static_cast<std::uint32_t>(net::randomU64()));
    mapSaved = written.ok();
    // The notes are gathered during the export and appended only on success; on failure the error
    // text stands alone.
    mapMessage = written ? appendNotes(core::format("Saved for Farcourt Saga to {}. Copy it into the original's Maps "
                                                    "folder to load it there.",
                                                    core::pathToUtf8(path)),
                                       notes.notes)
                         : written.error();
}

void GameMenuScreen::saveEmpire(ClassicSession const& session, bool keepDesigns) {
    game::Empire const* const empire = playerEmpire(session);
    // Without a player empire the method returns before touching a member, so the earlier snapshot
    // and messages stay as they were.
    if (empire == nullptr) return;
    // What a file keeps: no password check, nobody's seat, designs only when
    // asked for.
    empireSetup = empireForFile(empireSetupFromGame(session.state, empire->id.value, keepDesigns), keepDesigns);
    // These fields are set before the file is written, so that the export popup has its snapshot,
    // name and number even when the save below fails.
    withDesigns = keepDesigns;
    playerNumber = menuPlayerNumber(empire->id);
    classicEmpireName = empire->name;
    classicEmpireMessage.clear();
    classicEmpireSaved = false;
    // Filled in only while empty, so a folder typed into the export popup earlier is kept.
    if (defaultClassicEmpiresFolder().empty()) {
        defaultClassicEmpiresFolder() = core::pathToUtf8(empiresFolder(userFolder()));
    }
    BusyPointer const busy;
    EmpireFileSave const saved = saveEmpireFile(*session.rules, empiresFolder(userFolder()), empireSetup);
    if (!saved) {
        empireMessage = core::format("The empire was not saved: {}", saved.error());
        return;
    }
    std::size_t const kept = empireSetup.designs.size();
    // The count takes its plural from the number kept: 1 gives " with 1 design", 0 gives " with 0
    // designs". Without designs the sentence leaves the phrase out.
    std::string const designs =
        keepDesigns ? core::format(" with {} design{}", kept, kept == 1 ? "" : "s") : std::string();
    empireMessage = core::format("The {} empire is saved as {}{}. New games can use it in the empire setup.",
                                 empire->name, core::pathToUtf8(saved.value()), designs);
}

void GameMenuScreen::exportEmpire(ClassicSession const& session) {
    BusyPointer const busy;
    // Uses what saveEmpire stored, so changes in the game since then do not reach the export. The
    // folder and the name may have been edited in the popup meanwhile.
    ClassicEmpireExport const written = exportClassicEmpire(*session.rules, empireSetup, defaultClassicEmpiresFolder(),
                                                            classicEmpireName, playerNumber, withDesigns);
    classicEmpireSaved = written.saved;
    classicEmpireMessage = written.message;
}

void GameMenuScreen::drawSaveMapPopup(UiContext& ui) {
    Painter const painter = ui.painter();
    if (!beginCentredPopup(painter, kSaveMapPopup, kSaveMapWidth)) return;
    float const width = ImGui::GetContentRegionAvail().x;
    label("Map name");
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(width);
    bool const entered = inputString("##mapname", mapName, kMapNameLength, ImGuiInputTextFlags_EnterReturnsTrue);
    fs::path const target = mapFilePath(mapsFolder(), mapName);
    std::error_code ignored;
    // The error_code form does not throw; a path that cannot be examined counts as not existing
    // and brings no warning. After a successful save the line appears as well, because the file is
    // then there. It speaks of the engine's own map file, not of the export.
    if (fs::exists(target, ignored)) {
        std::string const line = core::format("{} exists and will be replaced.", core::pathToUtf8(target.filename()));
        greyWrappedText(line);
        script::recordLastItem(line);
    }
    // Drawn before the buttons are handled, so the outcome of a press shows from the next frame
    // on.
    saveResultLine(mapMessage, mapSaved);
    label("Folder for FC Saga");
    ImGui::SetNextItemWidth(width);
    (void)inputString("##classicmaps", classicMapFolder(), kFolderLength);
    ImGui::Spacing();
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    // Three buttons have two gaps between them: 376 pixels with a spacing of 8 at scale 1 give
    // (376 - 16) / 3 = 120 each.
    ImVec2 const button((ImGui::GetContentRegionAvail().x - 2 * spacing) / 3 / painter.uiScale(), kButtonHeight);
    // The button is called first so that Enter in the name field cannot short-circuit its drawing.
    bool const save = classicButton(painter, "Save##map", button) || entered;
    ImGui::SameLine();
    bool const exportNow = classicButton(painter, "Save for FC Saga##map", button);
    ImGui::SameLine();
    bool const close = classicButton(painter, "Close##map", button) || ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    if (ui.session != nullptr) {
        // Saving does not close the popup; it stays to show the result until Close or Escape.
        // Without a session the presses do nothing.
        if (save) saveMap(*ui.session);
        if (exportNow) exportMap(*ui.session);
    }
    if (close) ImGui::CloseCurrentPopup();
    endCentredPopup();
}

void GameMenuScreen::drawSaveDesigns(UiContext& ui) {
    std::optional<bool> const answer = ui.yesNoBox(kSaveDesignsBox, "Save the empire's designs with it?");
    // This tests whether an answer was given, not which one: No is an answer too and saves the
    // empire without its designs.
    if (!answer || ui.session == nullptr) return;
    saveEmpire(*ui.session, *answer);
    // Opened whether or not the save worked, since the popup is where empireMessage is shown. The
    // question has ended by now, so the id belongs to the menu's own stack.
    ImGui::OpenPopup(kSaveEmpirePopup);
}

void GameMenuScreen::drawSaveEmpirePopup(UiContext& ui) {
    // Worked out anew each frame, so the file name shown follows the empire name as it is edited
    // through the view's pointer, one frame behind the typing.
    std::string const fileShown = classicEmpireFileName(classicEmpireName);
    EmpireExportView const view{empireMessage,        &defaultClassicEmpiresFolder(), &classicEmpireName,
                                fileShown,            classicEmpireMessage,           classicEmpireSaved};
    // The popup is drawn before the session is tested; with none, a press on its export button has
    // no effect.
    if (drawEmpireExportPopup(ui.painter(), kSaveEmpirePopup, view) && ui.session != nullptr) {
        exportEmpire(*ui.session);
    }
}

}  // namespace vastrel::client::classic
