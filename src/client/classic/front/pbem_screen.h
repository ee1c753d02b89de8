#pragma once
// The Play by E-mail screen: the player opens the turn file the host sent,
// sees the game and the key that signed it, chooses the empire, gives the
// password and plays the turn. Every check is the client's turn-file code's;
// this screen only keeps what the player typed and decided, and asks twice
// before a changed host key is trusted or the old password's form is shown.
//
// The password buffers are wiped (not only emptied) after every Play Turn
// and when the screen goes; they are never logged.

#include "client/classic/front/front_screen.h"
#include "client/classic/session/pbem_files.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// What a text field of the screen edits: 1,023 bytes and the terminator.
inline constexpr std::size_t kPbemFieldBytes = 1024;
using PbemField = std::array<char, kPbemFieldBytes>;

class PbemScreen final : public FrontScreen {
public:
    explicit PbemScreen(std::string_view path);
    ~PbemScreen() override;
    void draw(MenuContext& menu) override;
    // Opens the file of the turn-file field, dropping the last one's choice
    // and decisions; the typed passwords stay.
    void openFile(MenuContext& menu);

    PbemField pathText{};
    bool openOnFirstDraw = false;
    bool initialised = false;
    std::filesystem::path folderText;
    std::vector<std::filesystem::path> turnFiles;
    std::optional<OpenedTurnFile> opened;
    std::vector<EmpireChoice> choices;
    std::int32_t chosenEmpire = -1;
    PbemField password{};
    PbemField newPassword{};
    HostKeyTrust trust;
    TurnOpenOptions options;
    // 0 none, 1 trusting a changed host key, 2 showing the old password's form.
    std::int32_t confirming = 0;
    PbemField ordersFolderText{};
    std::string error;

private:
    void playTurn(MenuContext& menu);
    void wipePasswords() noexcept;
};

[[nodiscard]] std::unique_ptr<FrontScreen> makePbemScreen(std::string_view path);

// The text a field's buffer holds (up to its first zero byte).
[[nodiscard]] std::string_view fieldText(std::span<char const> field) noexcept;
// Puts `text` into the buffer, cut to what it holds with its terminator.
void setFieldText(std::span<char> field, std::string_view text) noexcept;

}  // namespace vastrel::client::classic
