#pragma once
// The list of the saved files of one kind in a folder, the player picking
// one: the Load Game screens, the Delete Game window and the empire
// chooser of the game setup. The folder scan, the name check and the date
// text also serve the Save Game window. A list given a check marks the files
// that cannot be opened. Main thread only; folders, and the files a check
// reads, are read only on a rescan, never on an ordinary frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct Painter;
class UiContext;

struct SavedGameRow {
    std::filesystem::path path;
    std::string name;  // UTF-8; a byte that is no UTF-8 shown escaped
    std::filesystem::file_time_type time{};
    // Why the file cannot be opened, as the list's check found; empty when
    // it can, or when the list has no check.
    std::string problem;
};

// Why a listed file cannot be opened; empty when it can.
using FileCheck = std::function<std::string(std::filesystem::path const&)>;

enum class SortKey : std::uint8_t { Name = 0, Date = 1 };

struct ExtraFolder {
    std::filesystem::path folder;
    std::string extension;  // UTF-8, with its dot
};

inline constexpr std::size_t kMaxSortKeys = 5;

class SavedGameList {
public:
    // `folder` is the caller's and outlives the list; the chooser writes the
    // confirmed folder into it.
    SavedGameList(std::string title, std::string nameHeader, std::string extension, std::filesystem::path& folder,
                  std::filesystem::path defaultFolder);

    void addExtension(std::string extension);
    void addFolder(std::filesystem::path folder, std::string extension);
    // Reads the folders again: the main folder's files in one sorted block,
    // then one block per extra folder; each row checked, a file unchanged
    // since its last check not read again.
    void rescan();
    // Why the file could not be opened, for the player and the log: the
    // status line set to the reason with the file named by its name, the
    // reason logged with its whole path.
    void reportFailure(std::filesystem::path const& path, std::string_view reason);
    void chooseSortKey(SortKey key);

    std::string title;
    std::string nameHeader;
    std::string extension;
    std::vector<std::string> extraExtensions;
    std::vector<ExtraFolder> extraFolders;
    std::filesystem::path& folder;
    std::filesystem::path defaultFolder;
    std::vector<SavedGameRow> rows;
    std::vector<SortKey> sortKeys{SortKey::Name};  // most significant first
    bool scanned = false;
    std::filesystem::path chosenPath;
    std::string chosenName;
    std::filesystem::file_time_type chosenTime{};
    std::string status;
    FileCheck check;  // none: no row is marked

    // The folder chooser's state.
    std::string typedText;
    std::string message;
    std::filesystem::path chooserFolder;
    std::vector<std::string> folderNames;

private:
    struct Checked {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        std::string problem;
    };
    std::map<std::filesystem::path, Checked> checked_;
};

// The reason as the player reads it: the whole path it may quote becomes
// the file's name, and a reason that names no file begins with the name.
[[nodiscard]] std::string unreadableText(std::filesystem::path const& path, std::string_view reason);
// Logs at warn that the file cannot be opened, and why, by its whole path.
void logUnreadable(std::filesystem::path const& path, std::string_view reason);

// The regular files of `folder` (links followed) whose extension is
// `extension`, ASCII case ignored; newest first. Empty when the folder
// cannot be read.
[[nodiscard]] std::vector<SavedGameRow> scanFolder(std::filesystem::path const& folder, std::string_view extension);
[[nodiscard]] bool scanOrderLess(SavedGameRow const& a, SavedGameRow const& b);
void useFileNames(std::vector<SavedGameRow>& rows);
// Stable; names always A to Z, dates always newest first.
void sortRows(std::vector<SavedGameRow>& rows, std::vector<SortKey> const& sortKeys);
[[nodiscard]] bool rowOrderLess(SavedGameRow const& a, SavedGameRow const& b, std::vector<SortKey> const& sortKeys);

// Without the U+0020 spaces at both ends.
[[nodiscard]] std::string trimSpaces(std::string_view text);
// Whether a typed name may name a saved game on every system the game
// runs on.
[[nodiscard]] bool isValidSaveName(std::string_view text);
// "3/7/2024 1:05:09 PM" in the local time zone; empty when the calendar
// cannot show the time.
[[nodiscard]] std::string fileTimeText(std::filesystem::file_time_type time);

// The list window: 0 nothing happened, 1 a row was clicked (the chosen
// fields hold it), 2 the player cancelled.
int drawSavedGameList(SavedGameList& list, Painter const& painter, char const* windowName, UiContext* ui);

}  // namespace vastrel::client::classic
