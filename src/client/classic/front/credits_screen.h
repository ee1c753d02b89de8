#pragma once
// The Credits screen: what the program is, who made it, what it is built
// with, with the third-party notices that lie beside the program, and where
// the game's own files come from.

#include "client/classic/front/front_screen.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

inline constexpr char const* kNoticesFileName = "THIRD_PARTY_NOTICES.txt";
// More than the notices of every library together; a file beyond it is
// shown up to it.
inline constexpr std::uint64_t kMaxNoticesBytes = std::uint64_t{1} << 20;

class CreditsScreen final : public FrontScreen {
public:
    // The notices are read from `folder` at the first frame (the program's
    // folder when empty).
    explicit CreditsScreen(std::filesystem::path folder = {});
    void draw(MenuContext& menu) override;

private:
    std::filesystem::path folder_;
    std::optional<std::string> notices_;
};

// The window stands at (212, 100) of the classic screen, 568 high where the
// screen has room, and as high as it has on the 800x600 screen, so that
// Back stays on it.
[[nodiscard]] float creditsWindowHeight(float screenHeight) noexcept;

// "A, B and C, each under its own licence (...)."
[[nodiscard]] std::string builtWithLine(std::span<std::string_view const> names);
// The line of the libraries this build is made with.
[[nodiscard]] std::string builtWithLine();

// The notices file's text as the screen shows it: lines without CR, tabs as
// spaces, control characters escaped, cut at the last whole line within
// kMaxNoticesBytes with a line saying so; "THIRD_PARTY_NOTICES.txt is
// missing" when there is no such file, and the reader's message when it
// cannot be read.
[[nodiscard]] std::string readThirdPartyNotices(std::filesystem::path const& file);

}  // namespace vastrel::client::classic
