// The in-game Load Game window and its delete mode: the kit's saved-game
// list over the folder every saved-game list shows. A game chosen to load is
// handed to the classic mode, which opens it after the frame (and opens this
// window again with the reason when it cannot); a game chosen to delete is
// removed only after the question, and only when it is still one of the
// listed saved games.

#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/saved_game_list.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_folder.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/windows/game/game_windows.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "ruleset/ascii.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

constexpr char const* kDeleteBox = "Delete";
constexpr char const* kExtension = ".gam";

// A name of its own: the front screens' LoadGameScreen is another window.
class LoadGameScreen final : public Screen {
public:
    LoadGameScreen(bool deleteMode, std::string const& loadError)
        : deleteMode_(deleteMode),
          list_(deleteMode ? "Delete Game" : "Load Game", "Save Game Name", kExtension, savedGameListFolder(),
                savedGamesFolder()) {
        list_.check = savedGameProblem;
        if (!loadError.empty()) list_.status = core::format("Could not load the game: {}", loadError);
    }

    bool draw(UiContext& ui) override {
        char const* const window = deleteMode_ ? "Delete Game###files" : "Load Game###files";
        switch (drawSavedGameList(list_, ui.painter(), window, &ui)) {
        case 2: return false;
        case 1:
            if (!deleteMode_) {
                ui.gameToOpen = list_.chosenPath;
                return false;
            }
            pending_ = SavedGameRow{list_.chosenPath, list_.chosenName, list_.chosenTime, {}};
            askDelete_ = true;
            break;
        default: break;
        }
        if (std::exchange(askDelete_, false)) openBox(kDeleteBox);
        if (pending_) {
            std::string const question = core::format("Delete the saved game \"{}\"?", pending_->name);
            if (ui.yesNoBox(kDeleteBox, question) == true) deletePending();
        }
        return true;
    }

private:
    // Only a file the list showed in its folder, of the list's kind, goes;
    // a link goes itself, never what it points at.
    [[nodiscard]] bool stillListed(fs::path const& path) const {
        std::error_code error;
        fs::file_status const status = fs::symlink_status(path, error);
        if (error || fs::is_directory(status)) return false;
        if (ruleset::asciiLower(core::pathToUtf8(path.extension())) != kExtension) return false;
        return fs::equivalent(path.parent_path(), list_.folder, error) && !error;
    }

    void deletePending() {
        fs::path const path = std::exchange(pending_, std::nullopt)->path;
        std::error_code error;
        if (!stillListed(path)) {
            list_.status = core::format("Could not delete: {}", "the file is no longer in the list's folder");
        } else if (!fs::remove(path, error) || error) {
            std::string const why = error ? error.message() : std::string("No such file or directory");
            list_.status = core::format("Could not delete: {}", why);
        } else {
            list_.status.clear();
        }
        list_.scanned = false;
    }

    bool deleteMode_;
    SavedGameList list_;
    std::optional<SavedGameRow> pending_;
    bool askDelete_ = false;
};

}  // namespace

std::unique_ptr<Screen> makeLoadGameScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<LoadGameScreen>(args.index == 1, args.text);
}

}  // namespace vastrel::client::classic
