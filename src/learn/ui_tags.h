#pragma once
// The tags by which the client marks the screen areas that lessons may point
// at ("panel:report", "designs:create", "order:move-to"), the families of
// tags that name one choice in a list or box, and the tests of tags and key
// chords that lesson files give. Every comparison is exact and case-sensitive.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vastrel::learn {

inline constexpr std::size_t kKnownUiTagCount = 213;

// The fixed tags, then the window tabs, then "order:" and each order
// button's slug.
[[nodiscard]] std::span<std::string_view const> knownUiTags();

struct OrderButton {
    std::string_view shortCode;
    std::string_view slug;
};

// Rows 0 to 38 are the main window's order buttons in the order of their
// kinds; row 39 is the button of the mods' orders.
[[nodiscard]] std::span<OrderButton const> orderButtons() noexcept;
// Empty when no row has that short code.
[[nodiscard]] std::string_view orderButtonSlug(std::string_view shortCode) noexcept;

// Tags "<prefix>:<name>", each naming one choice.
struct UiTagFamily {
    std::string_view prefix;
    std::vector<std::string_view> names;
    // The choices sit in a box or list that opens, which itself carries the
    // bare prefix as its tag.
    bool inChooser = false;
    std::string_view description;
    // In a lenient lookup any single name after the prefix belongs here.
    bool open = false;
};

[[nodiscard]] std::span<UiTagFamily const> uiTagFamilies();
// The first family the text names a choice of ("*" names any), or null.
// A strict lookup takes only the listed names.
[[nodiscard]] UiTagFamily const* findUiTag(std::string_view text, bool lenient);

// Whether the client may show a tag with that text.
[[nodiscard]] bool isKnownUiTag(std::string_view text);

}  // namespace vastrel::learn
