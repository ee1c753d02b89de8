#pragma once
// The Sound, Modding and Files pages of the client's settings, drawn into
// the current child window of a settings screen (the Settings front screen
// and the in-game Settings window alike) with every size in classic pixels
// times `scale`. Sound and Modding edit the classic preferences, Files the
// user folder's portability and the client settings' saves folder; each
// change is written at once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

void drawSoundSettingsPage(float scale);
// `rules` may be null: no data set is loaded.
void drawModdingSettingsPage(float scale, game::Rules const* rules);
void drawFilesSettingsPage(float scale, game::Rules const* rules);

// The music volume slider's step (0 to 4) for a stored percentage: 100,
// 80, 60 and 40 give 4 to 1, anything else 0.
[[nodiscard]] std::int32_t musicVolumeStep(std::int32_t percent) noexcept;

// The languages the Modding page offers: "en", then those the rules'
// enabled mods bring texts in, then the stored one, each once.
[[nodiscard]] std::vector<std::string> modLanguageChoices(game::Rules const* rules, std::string_view stored);

// The classic game's own folder the rules belong to; empty when unknown.
[[nodiscard]] std::filesystem::path classicInstallFolder(game::Rules const* rules);

// What the Files page keeps for the run of the program, so that its status
// line and its saves-folder field outlive the window that draws it.
struct FilesPageState {
    bool fieldTaken = false;  // the field was filled from the settings once
    bool pendingPortable = false;
    std::filesystem::path previousFolder;
    std::filesystem::path targetFolder;
    std::string cannotUseMessage;
    std::string savesFolderEdit;
    std::string statusText;
    bool statusIsError = false;
    std::string statusDrawn;  // the status line as last brought into sight
};

inline constexpr std::size_t kSavesFolderLength = 1024;

// The process-wide one, made at the first call.
[[nodiscard]] FilesPageState& filesPageState();

// "Use": the field's folder becomes the saves folder once it exists and can
// be written, unless it lies in the classic game's own folder (`gameFolder`,
// empty when unknown); the status line says which.
void useSavesFolder(FilesPageState& state, std::filesystem::path const& gameFolder);
// "Default": the saves folder back to "saves" in the user folder.
void useDefaultSavesFolder(FilesPageState& state);
// The portable check box clicked to `portable`, for the program in
// `programFolder` (empty when unknown): true when the move dialog is to
// open, false when that folder cannot hold the files and the "cannot be
// used" box is to open with cannotUseMessage.
[[nodiscard]] bool choosePortable(FilesPageState& state, std::filesystem::path const& programFolder, bool portable);
// Carries out the switch the move dialog confirmed for the running
// program, copying the files across first with `copyFiles`; the second
// form for any program folder.
void applyUserFolderSwitch(bool copyFiles);
void applyUserFolderSwitch(FilesPageState& state, std::filesystem::path const& programFolder, bool copyFiles);

}  // namespace vastrel::client::classic
