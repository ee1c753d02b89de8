/*
 * Compares the mods recorded for a saved game with those in force on the first frame, then either
 * opens the game at once or draws a dialog of the differences. The comparison is kept in
 * gameMods_, which both the texts and the buttons read, so that the wording and the load button
 * agree. The data set is not read again here: the screen fills in a ModsChange for the context,
 * and a failure comes back as text for error_. The path and the return factory go along whenever
 * another screen takes over, so that the way back is kept.
 */
#include "client/classic/front/saved_game_mods_screen.h"

#include "client/classic/front/mods_screen.h"
#include "client/classic/front/open_saved_from_front.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/session/mod_lists.h"
#include "client/classic/session/session_mods.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "mods/mod_comparison.h"
#include "mods_screen_lines.h"

#include <imgui.h>

#include <optional>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
// Wider than a dialog's usual column: "Load with Its Mods" in the classic
// button font needs it.
constexpr float kColumn = 216;

class SavedGameModsScreen final : public FrontScreen {
public:
    SavedGameModsScreen(std::filesystem::path path, FrontScreenFactory back)
        : path_(std::move(path)), back_(std::move(back)) {}

    void draw(MenuContext& menu) override {
        menu.drawBackground();
        // The flag is set before the work, so that later frames neither compare again nor try to
        // open the game a second time. Without rules no comparison is made, and the game is opened
        // directly as well.
        if (!started_) {
            started_ = true;
            if (menu.rules) gameMods_ = savedGameMods(path_, *menu.rules, sessionMods());
            if (!gameMods_) {
                // The mods match, or the header says nothing: the opening
                // tells which, and a failure stays here in red.
                if (std::optional<std::string> failed = openSavedGameFromFront(menu, path_, back_)) {
                    error_ = std::move(*failed);
                }
                // The frame ends here whether the opening worked or not. After a failure gameMods_
                // stays empty, so the next frame draws the dialog with error_, no differences and
                // a disabled load button.
                return;
            }
        }
        Painter const painter = menu.painter();
        Dialog dialog(painter, "Other Mods", DialogSize::Standard, kColumn);
        if (!dialog.visible) return;
        ImVec2 const windowMin = ImGui::GetWindowPos();
        ImVec2 const windowSize = ImGui::GetWindowSize();
        script::recordItem("window:savedgamemods", windowMin,
                           ImVec2(windowMin.x + windowSize.x, windowMin.y + windowSize.y));
        dialog.content();
        ImFont* const font =
            painter.fonts != nullptr && painter.fonts->body != nullptr ? painter.fonts->body : ImGui::GetFont();
        pushClassicFont(painter, font, 13);
        texts(painter);
        ImGui::PopFont();
        dialog.buttons();
        buttons(dialog, menu);
    }

private:
    // True only when a comparison exists and found no problems, so gameMods_ can be dereferenced
    // wherever this holds.
    [[nodiscard]] bool loadable() const { return gameMods_ && gameMods_->problems.empty(); }

    void texts(Painter const& painter) const {
        painter.heading(core::pathToUtf8(path_.stem()));
        modsLine("This game was played with other mods than the ones in use, and plays only with the same ones "
                 "(pictures and sounds aside):",
                 kWhite);
        if (gameMods_) {
            for (std::string const& difference : gameMods_->differences) {
                bulleted(difference, kModsRed);
                script::recordItem(difference, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            }
        }
        spacingLine();
        // Three cases: the game's mods can be had (an empty id list means that it was played
        // without any), some are lacking, or there is no comparison, which adds no advice.
        if (loadable()) {
            if (gameMods_->ids.empty()) {
                modsLine("Load Without Mods reads the game's data again without mods, then loads the game.",
                         kModsGreen);
            } else {
                modsLine("Your mods have them: Load with Its Mods reads the game's data again with " +
                             mods::modListText(gameMods_->recordedMods) + ", then loads the game.",
                         kModsGreen);
            }
        } else if (gameMods_) {
            modsLine("Your mods do not include them all:", kModsGrey);
            for (std::string const& problem : gameMods_->problems) bulleted(problem, kModsGrey);
            modsLine("Get those mods from whoever you played with, put them in the mods folder, and try again.",
                     kModsGrey);
        }
        if (!error_.empty()) modsLine(error_, kModsRed);
    }

    static void bulleted(std::string const& text, ImU32 colour) {
        ImGui::Bullet();
        ImGui::SameLine();
        modsLine(text, colour);
    }

    void buttons(Dialog& dialog, MenuContext& menu) {
        bool const withoutMods = loadable() && gameMods_->ids.empty();
        // The button call stands first because it also draws the button; a missing changeMods
        // callback only leaves the click without effect.
        if (dialog.button(withoutMods ? "Load Without Mods" : "Load with Its Mods", loadable()) && menu.changeMods) {
            MenuContext::ModsChange change;
            change.mods = gameMods_->ids;
            change.nextScreen = back_;
            change.savedGame = core::pathToUtf8(path_);
            // The handler writes into this screen through `this`, so it may be called only while
            // the screen exists.
            change.onError = [this](std::string message) { error_ = std::move(message); };
            menu.changeMods(std::move(change));
        }
        if (dialog.button("Mods") && menu.setFront) {
            // The factory holds copies of the path and the return factory instead of `this`, so it
            // does not depend on how long this screen lives.
            menu.setFront(makeModsScreen([path = path_, back = back_] { return makeSavedGameModsScreen(path, back); }));
        }
        // The click is kept until the button has been recorded, because recordLastItem goes by the
        // item drawn last.
        bool const cancel = dialog.bottomButton(true, "Cancel");
        script::recordLastItem("savedgamemods:close");
        if (cancel) leave(menu);
    }

    // With only showFront available, the return factory is not used and the title screen appears.
    // With neither callback, the screen stays.
    void leave(MenuContext& menu) const {
        if (menu.setFront) {
            menu.setFront(back_ ? back_() : makeFrontScreen(FrontId::Intro));
        } else if (menu.showFront) {
            menu.showFront(FrontId::Intro);
        }
    }

    std::filesystem::path path_;
    FrontScreenFactory back_;
    bool started_ = false;
    std::optional<SavedGameModNeeds> gameMods_;
    std::string error_;
};

}  // namespace

std::unique_ptr<FrontScreen> makeSavedGameModsScreen(std::filesystem::path path, FrontScreenFactory returnScreen) {
    return std::make_unique<SavedGameModsScreen>(std::move(path), std::move(returnScreen));
}

}  // namespace vastrel::client::classic
