#pragma once
// The Save Game window: the running game written as a saved game of the
// engine into the saves folder or a folder the player picks, under a typed
// name or one taken from the saved games listed there; and, for a local or
// hotseat game, the same game written as a saved game of the classic game
// (the "Save for Farcourt Saga" popup).
//
// The typed name is one file name: it is checked with isValidSaveName and
// only ever joined to the chosen folder. A typed folder must exist already;
// nothing here creates it. Only the drawing touches Dear ImGui; what a
// button does is done by the operations below, so that it can be tried
// without a window.

#include "client/classic/kit/saved_game_list.h"
#include "client/classic/kit/screen.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class ClassicSession;
class Dialog;
class UiContext;

// The window's popups, by their Dear ImGui ids.
inline constexpr char const* kOverwriteBox = "Overwrite";
inline constexpr char const* kInvalidNameBox = "Error";
inline constexpr char const* kChangeFolderPopup = "Change Directory";
inline constexpr char const* kClassicSavePopup = "Save for Farcourt Saga";

inline constexpr char const* kInvalidFileName = "Invalid File Name.";
inline constexpr char const* kNoSuchFolder = "There is no such folder.";

// The classic game's file name (without ".gam") for a typed name: only ASCII
// letters, digits, space, '(', ')', '-', '.' and '_' kept, in their case,
// then trailing spaces and dots and leading spaces cut. May be empty.
[[nodiscard]] std::string classicSaveName(std::string_view typed);

// Where classic saves go for the rest of the run: "Farcourt Saga" in the
// saves folder, following that folder when the settings change it, until a
// classic save went elsewhere. Main thread only.
[[nodiscard]] std::filesystem::path& classicSavesFolder();

// Whether the installed game can show the design picture of a key, as the
// classic export asks: the generic race's picture, or that of the race of
// one of the game's empires.
[[nodiscard]] std::function<bool(std::string const&)> installedPictureCheck(UiContext const& ui);

class SaveGameScreen final : public Screen {
public:
    explicit SaveGameScreen(std::string typedName);

    bool draw(UiContext& ui) override;

    // What "Save" (or Enter) leads to.
    enum class Asked : std::uint8_t { Nothing, Overwrite, InvalidName };
    // The typed name checked: refused, asked about because a file stands at
    // its target, or written at once.
    Asked startSave(ClassicSession& session);
    // The typed name's file in `folder`: an existing file spelled otherwise
    // in letter case is used instead.
    [[nodiscard]] std::filesystem::path targetOf(std::string_view saveName) const;
    // The game written to `target`; on success the history files copied
    // beside it (local and hotseat games), `savedAs` set and the list read
    // again, else `error` set.
    void save(ClassicSession& session, std::filesystem::path const& target, std::string const& saveName);
    // "OK" of "Change Directory": true when `folderEdit` names a folder,
    // which becomes `folder`; else `folderError` says why.
    bool chooseFolder();
    // "Save for FC Saga" in the button column: the popup's fields filled.
    void startClassicSave();
    // "Save" of the classic popup.
    void saveClassic(ClassicSession const& session, std::function<bool(std::string const&)> pictureExists);
    // The classic popup's target.
    [[nodiscard]] std::filesystem::path classicTarget() const;
    // Whether "Save for FC Saga" may be pressed now.
    [[nodiscard]] bool classicSaveAllowed(ClassicSession const* session) const;

    std::filesystem::path folder;
    std::string folderEdit;  // at most 1024 characters
    std::string folderError;
    std::string classicName;    // at most 80 characters
    std::string classicFolder;  // at most 1024 characters
    std::string classicMessage;
    std::vector<std::string> classicNotes;
    bool classicSaved = false;
    std::string name;  // at most 80 characters
    std::string error;
    std::string savedAs;
    std::vector<SavedGameRow> files;
    bool listed = false;

private:
    void drawContent(UiContext& ui);
    void drawButtons(UiContext& ui, Dialog& dialog);
    void drawPopups(UiContext& ui);
    void drawFolderPopup(UiContext& ui);
    void drawClassicPopup(UiContext& ui);
    void pressSave(UiContext& ui);
    void listFolder();

    bool firstFrame_ = true;
    bool refilled_ = false;
    bool refocus_ = false;
    char const* toOpen_ = nullptr;  // opened after the button column, in the dialog's own id stack
    bool toOpenIsBox_ = false;
};

}  // namespace vastrel::client::classic
