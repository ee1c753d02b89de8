/*
 * Turns the last rendered Dear ImGui frame into lines of text and holds them against a stored
 * file. drawnTexts reads the frame, drops what is clipped away, groups the rest under window
 * titles and applies the live masks. expectStoredTexts takes the noted texts if there are some,
 * otherwise the current frame's, writes them out and then compares them or replaces the stored
 * file. The list of masks and the noted texts are static state shared by the whole process,
 * without a lock.
 */
#include "stored_texts.h"

#include "support/layout_audit.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::gfx::test {
namespace {

// A text whose ink lies wholly outside its clip rectangle is not seen.
bool seen(vastrel::test::DrawnText const& text) {
    // The clip's x and y are its left and top, z and w its right and bottom. With a clip from 0 to
    // 320, ink from 400 to 440 gives 400 < 320 and is dropped; ink that merely touches the edge is
    // dropped too.
    return std::max(text.min.x, text.clip.x) < std::min(text.max.x, text.clip.z) &&
           std::max(text.min.y, text.clip.y) < std::min(text.max.y, text.clip.w);
}

// A final newline adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string> linesOf(std::string const& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::optional<std::string> readWhole(std::filesystem::path const& path) {
    // Binary, as the files are written, so line ends are compared as they are stored on every
    // platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pointers to masks owned elsewhere; each one enters itself when constructed and leaves when
// destroyed. Being a local static, the list exists as soon as the first mask asks for it.
std::vector<TextsMask const*>& masks() {
    static std::vector<TextsMask const*> live;
    return live;
}

std::string masked(std::string text) {
    // Masks run in the order they were constructed, so a later one sees what an earlier one put
    // in.
    for (TextsMask const* mask : masks()) text = mask->apply(text);
    return text;
}

// A window's title: its name up to Dear ImGui's "##" (what follows is an
// identifier, often an address, never drawn). A window without one (the
// screen's background and foreground lists, "##Background") is named by
// its identifier, addresses left out.
std::string titleOf(std::string const& window) {
    // Without a "##", find returns npos and substr keeps the whole name. "Notes###notes0x5581"
    // gives "Notes", "##Background" an empty title.
    std::string title = window.substr(0, window.find("##"));
    if (!title.empty()) return title;
    // "##Background" becomes "#Background", and "##tip0x55a1" would become "#tip", the same in
    // each run. A name that is empty or all "#" gives "?".
    std::size_t const named = window.find_first_not_of('#');
    if (named == std::string::npos) return "?";
    static std::regex const address("0x[0-9a-fA-F]+");
    return "#" + std::regex_replace(window.substr(named), address, "");
}

// What noteCapturedTexts kept, until a compare takes it.
std::optional<std::string>& notedTexts() {
    static std::optional<std::string> noted;
    return noted;
}

}  // namespace

std::optional<std::string> drawnTexts() {
    if (ImGui::GetCurrentContext() == nullptr) return std::nullopt;
    ImDrawData const* data = ImGui::GetDrawData();
    if (data == nullptr || !data->Valid) return std::nullopt;
    vastrel::test::DrawnLayout const layout = vastrel::test::readLastFrame();
    std::string out;
    // Empty at first, so the first visible text opens a heading. A list with nothing visible gets
    // none, and two lists with the same title get one each.
    std::optional<std::size_t> list;
    for (vastrel::test::DrawnText const& text : layout.texts) {
        if (!seen(text)) continue;
        if (list != text.list) {
            list = text.list;
            out += "[" + titleOf(text.window) + "]\n";
        }
        // floor and not a bare cast, which would round towards zero: ink at -0.5 belongs to pixel
        // -1, not 0.
        out += std::to_string(static_cast<long>(std::floor(text.min.x))) + "," +
               std::to_string(static_cast<long>(std::floor(text.min.y))) + " " + text.spaced + "\n";
    }
    return masked(std::move(out));
}

TextsMask::TextsMask(std::string const& pattern, std::string with) : pattern_(pattern), with_(std::move(with)) {
    // The list keeps this object's address, which is why a mask cannot be copied. A malformed
    // pattern throws in the initializer list, before anything is entered.
    masks().push_back(this);
}

TextsMask::~TextsMask() { std::erase(masks(), this); }

// `with_` is a regex_replace format, so "$1" in it stands for the first group and a plain dollar
// sign is written "$$".
std::string TextsMask::apply(std::string const& text) const { return std::regex_replace(text, pattern_, with_); }

std::filesystem::path textsBeside(std::filesystem::path const& png) {
    std::filesystem::path texts = png;
    texts.replace_extension(".texts");
    return texts;
}

// The masks alive now are the ones applied, not those alive at the compare. With no frame to read
// this clears an earlier note.
void noteCapturedTexts() { notedTexts() = drawnTexts(); }

void expectStoredTexts(std::filesystem::path const& written, std::string const& storedName) {
    // Moving the string out leaves the optional engaged, so the reset below is what makes a note
    // count once. It comes before the returns, so a failed compare uses the note up as well.
    std::optional<std::string> const drawn = notedTexts() ? std::move(notedTexts()) : drawnTexts();
    notedTexts().reset();
    if (!drawn) return;
    std::filesystem::path const writtenTexts = textsBeside(written);
    {
        std::ofstream out(writtenTexts, std::ios::binary | std::ios::trunc);
        out << *drawn;
        ASSERT_TRUE(out.good()) << writtenTexts;
    }
    std::filesystem::path const stored = textsBeside(std::filesystem::path(VASTREL_TEST_DATA) / storedName);
    // Only the first character is looked at: "1" stores, while "0" or an empty value compares.
    if (char const* const store = std::getenv("VASTREL_STORE_TEXTS"); store != nullptr && *store == '1') {
        std::ofstream out(stored, std::ios::binary | std::ios::trunc);
        out << *drawn;
        ASSERT_TRUE(out.good()) << stored;
        return;
    }
    std::optional<std::string> const expected = readWhole(stored);
    ASSERT_TRUE(expected) << stored << " cannot be read; this run's texts are in " << writtenTexts;
    if (*expected == *drawn) return;
    // The first line that differs, to read without a diff at hand.
    std::vector<std::string> const want = linesOf(*expected);
    std::vector<std::string> const got = linesOf(*drawn);
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    std::string_view const none = "(no line)";
    ADD_FAILURE() << "the texts drawn differ from the stored ones at line " << at + 1 << ":\n  stored: "
                  << (at < want.size() ? std::string_view(want[at]) : none)
                  << "\n  drawn:  " << (at < got.size() ? std::string_view(got[at]) : none) << "\n(compare "
                  << writtenTexts.string() << " with " << stored.string() << ")";
}

}  // namespace vastrel::gfx::test
