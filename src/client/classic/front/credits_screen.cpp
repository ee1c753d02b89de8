/*
 * Draws the credits window and prepares the third-party notices shown in it. The first draw reads
 * the notices file once into notices_, as lines ready to show or as the reason there are none, and
 * later frames reuse that text. Each frame then lays out the frame, a scrolling column of sections
 * with the notices in a box of their own, and a Back button that returns to the intro.
 */
#include "client/classic/front/credits_screen.h"

#include "client/classic/front/third_party_names.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/script/ui_items.h"
#include "core/control_characters.h"
#include "core/files.h"
#include "core/program_folder.h"
#include "core/version.h"

#include <imgui.h>

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImGuiWindowFlags kWindowFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
// In layout units. The window is centred on the 1024 by 768 screen: (1024 - 600) / 2 = 212 and
// (768 - 568) / 2 = 100.
constexpr float kLeft = 212;
constexpr float kTop = 100;
constexpr float kWidth = 600;
constexpr float kHeight = 568;
constexpr float kNoticesHeight = 160;

constexpr char const* kDescription = "An open-source engine for Farcourt Saga Gold.";
constexpr char const* kLicence =
    "Vastrel is open-source software, given as it is, without warranty of any kind. The terms of its licence come "
    "with its source code.";
constexpr char const* kAuthors = "The Vastrel developers.";
constexpr char const* kFonts =
    "Noto Sans, under the SIL Open Font License. In a game, the bitmap fonts are read from your installed copy.";
constexpr char const* kGameFiles =
    "The rules data, pictures, sounds, music and fonts you see and hear come from your own installed copy of "
    "Farcourt Saga Gold, read where they are. None of them is part of Vastrel.";
constexpr char const* kTrademark =
    "The name Farcourt Saga Gold belongs to its owner. Vastrel is an independent project.";

// The classic grey text.
constexpr ImVec4 kGrey(160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1.0f);

void section(Painter const& painter, char const* title, char const* text) {
    ImGui::Spacing();
    painter.heading(title);
    ImGui::TextUnformatted(text);
}

// Adds one line of the file in the form shown, so "a", a tab, "b" and a carriage return become "a
// b". Tabs turn into four spaces before the escaping, which would otherwise meet them as control
// characters, and the line feed is added after it for the same reason.
void appendShownLine(std::string& out, std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string spaced;
    for (char const c : line) {
        if (c == '\t') {
            spaced += "    ";
        } else {
            spaced += c;
        }
    }
    core::appendEscapingControlCharacters(out, spaced);
    out += '\n';
}

}  // namespace

// Three names read "A, B and C", two read "A and B", and one stands without a separator.
std::string builtWithLine(std::span<std::string_view const> names) {
    std::string line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) line += i + 1 == names.size() ? " and " : ", ";
        line += names[i];
    }
    return line + ", each under its own licence (see " + kNoticesFileName + " beside the program, shown below).";
}

std::string builtWithLine() { return builtWithLine(kThirdPartyNames); }

// Returns text to show in every case: a missing or unreadable file gives its reason in place of
// the notices, so the caller has no error to handle.
std::string readThirdPartyNotices(std::filesystem::path const& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::string(kNoticesFileName) + " is missing";
    // One byte more than the limit is asked for, which tells a file of exactly the limit from a
    // longer one.
    auto read = core::readFileHead(file, kMaxNoticesBytes + 1);
    if (!read.ok()) return read.error();
    std::vector<std::uint8_t> const& bytes = read.value();
    std::string_view text(reinterpret_cast<char const*>(bytes.data()), bytes.size());
    bool const cut = bytes.size() > kMaxNoticesBytes;
    if (cut) {
        text = text.substr(0, kMaxNoticesBytes);
        // Goes back to the last whole line, so that neither a line nor a character of several
        // bytes is shown in part. Without any line feed nothing is left but the closing remark.
        std::size_t const lastLine = text.rfind('\n');
        text = text.substr(0, lastLine == std::string_view::npos ? 0 : lastLine + 1);
    }
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        appendShownLine(shown, text.substr(0, end));
        // The last line may lack a line feed. The test is needed then: npos + 1 wraps to 0, which
        // would keep the whole text and loop for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    if (cut) shown += "(The rest is not shown: the file is longer than 1 MiB.)\n";
    return shown;
}

// A screen 768 high gives the full 568; one 600 high gives 500, so the window ends at the screen's
// lower edge.
float creditsWindowHeight(float screenHeight) noexcept { return std::min(kHeight, screenHeight - kTop); }

CreditsScreen::CreditsScreen(std::filesystem::path folder) : folder_(std::move(folder)) {}

void CreditsScreen::draw(MenuContext& menu) {
    // Kept even when the reading failed, so a file put in place later shows only in a new screen
    // object. An empty folder_ stands for the program's own folder.
    if (!notices_) {
        notices_ = readThirdPartyNotices((folder_.empty() ? core::programFolder() : folder_) / kNoticesFileName);
    }
    menu.drawBackground();
    Painter const painter = menu.painter();
    float const u = painter.uiScale();
    float const height = creditsWindowHeight(classicLayout(smallScreenLayout()).height);

    ImGui::SetNextWindowPos(painter.toScreen(kLeft, kTop));
    ImGui::SetNextWindowSize(ImVec2(kWidth * u, height * u));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16 * u, 38 * u));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    bool const shown = ImGui::Begin("##credits", nullptr, kWindowFlags);
    // Begin has taken both values by now; popping them here keeps them from the windows nested
    // inside.
    ImGui::PopStyleVar(2);
    if (shown) {
        script::recordItem("window:credits", painter.toScreen(kLeft, kTop),
                           painter.toScreen(kLeft + kWidth, kTop + height));
        painter.drawFrame(ImGui::GetWindowDrawList(), ClassicRect{kLeft, kTop, kLeft + kWidth, kTop + height},
                          "Credits", 0, true);
        // The negative height leaves 42 units below the text for the Back button, which is 28
        // high. EndChild is due even when BeginChild returns false.
        if (ImGui::BeginChild("##text", ImVec2(0, -42 * u))) {
            ImGui::PushTextWrapPos(0);
            painter.heading(core::kVersionText);
            ImGui::TextColored(kGrey, "%s", kDescription);
            section(painter, "Licence", kLicence);
            section(painter, "Made by", kAuthors);
            section(painter, "Built with", builtWithLine().c_str());
            // Long lines scroll sideways rather than wrap, so that the
            // notices keep their own layout and a long file stays quick.
            ImGui::PushTextWrapPos(-1.0f);
            if (ImGui::BeginChild("##notices", ImVec2(0, kNoticesHeight * u), ImGuiChildFlags_Borders,
                                  ImGuiWindowFlags_HorizontalScrollbar)) {
                ImGui::TextUnformatted(notices_->data(), notices_->data() + notices_->size());
            }
            ImGui::EndChild();
            ImGui::PopTextWrapPos();
            section(painter, "Fonts", kFonts);
            section(painter, "The game's own files", kGameFiles);
            ImGui::Spacing();
            ImGui::TextColored(kGrey, "%s", kTrademark);
            ImGui::PopTextWrapPos();
        }
        ImGui::EndChild();
        // Centres the button: (600 - 140) / 2 = 230 units from the left edge.
        ImGui::SetCursorPosX((kWidth - 140) / 2 * u);
        bool const back = classicButton(painter, "Back", ImVec2(140, 28));
        script::recordLastItem("credits:close");
        // Without key repeat, so holding Escape down counts once.
        if (back || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) menu.showFront(FrontId::Intro);
    }
    // ImGui wants End for each Begin, also when Begin returned false and nothing was drawn.
    ImGui::End();
}

}  // namespace vastrel::client::classic
