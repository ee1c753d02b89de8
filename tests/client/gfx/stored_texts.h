#pragma once
// The texts a stored picture shows, held beside it: a picture compare lets
// a changed glyph or two through (antialiasing differs between drivers, so
// it has to), but a changed word changes these lines. They are read back
// from the draw data of the current Dear ImGui context's last rendered
// frame by the layout audit's glyph reader, so every text the kit and
// Dear ImGui drew is there, without help from the code that drew it.
//
// The file beside "name.png" is "name.texts": one line a window, the
// title of its draw list's owner (what comes before a "##") in brackets,
// and under it one line a visible text, its ink's left and top in whole
// pixels and the text with its spaces:
//     [Research]
//     40,12 Research Points Available
// A list without a title is named by its identifier, "[#Background]".

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

namespace vastrel::gfx::test {

// The texts of the current context's last rendered frame in that form;
// nothing when there is no context or it has rendered no frame.
[[nodiscard]] std::optional<std::string> drawnTexts();

// Keeps the texts of the current context's last rendered frame for the
// next expectStoredTexts, which takes them in place of the frame it would
// read then: for helpers whose callers end the context (or draw on) before
// they hold the captured picture.
void noteCapturedTexts();

// While it lives, every match of `pattern` in the texts drawn is replaced
// by `with` before they are written or held: for the parts of a text a run
// draws differently each time (a port the system chose for the test).
class TextsMask {
public:
    TextsMask(std::string const& pattern, std::string with);
    ~TextsMask();
    TextsMask(TextsMask const&) = delete;
    TextsMask& operator=(TextsMask const&) = delete;

    [[nodiscard]] std::string apply(std::string const& text) const;

private:
    std::regex pattern_;
    std::string with_;
};

// The file of the texts of picture `png`: its name with ".texts" for ".png".
[[nodiscard]] std::filesystem::path textsBeside(std::filesystem::path const& png);

// When the current context rendered the frame just captured: its texts
// written beside `written` (an absolute path in the working folder) and
// held against those stored beside `stored` (relative to tests/data);
// a missing stored file fails. With VASTREL_STORE_TEXTS=1 in the
// environment the stored file is written instead (see tests/support's
// README).
void expectStoredTexts(std::filesystem::path const& written, std::string const& stored);

}  // namespace vastrel::gfx::test
