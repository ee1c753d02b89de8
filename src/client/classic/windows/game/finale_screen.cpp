// The Finale window: the ways the game has ended for this empire, one after
// another, each with a picture of the data set chosen at random, what
// happened and what follows, and the Scores. No human left closes to the
// title screen; the galaxy conquered asks whether to play on.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/question.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/game_end_kinds.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr float kPictureWidth = 400;

std::string_view headingOf(GameEndKind kind) {
    switch (kind) {
    case GameEndKind::Victory: return "The Game Is Over";
    case GameEndKind::Lose: return "Your Empire Has Fallen";
    case GameEndKind::HumanDead: return "No Human Player Is Left";
    case GameEndKind::Conquered: return "The Galaxy Is Yours";
    }
    return {};
}

std::string victoryText(game::GameState const& state) {
    std::string text;
    // The order of the tests matters: a game already over says so even if it is a simultaneous
    // one, and only a game that is neither gets the last-turn text.
    if (state.game_over != 0) {
        text = "A victory condition has been met, so this game has ended. The Scores window shows how every empire "
               "finished.";
    } else if (state.options.simultaneous) {
        text = "A victory condition has been met: the game is complete. The Scores window shows how every empire "
               "stands. More turns may still be played, but no empire produces, researches or builds any more, and "
               "the computer players do nothing.";
    } else {
        text = "A victory condition has been met. This is the last turn of the game: your ships move with the "
               "movement they have left, nothing is produced or researched any more, and when every player has "
               "played it the game is over. The Scores window shows how every empire stands.";
    }
    if (game::Empire const* const best = state.findEmpire(state.winner)) {
        text += core::format(" The best score belongs to the {}.", best->name);
    }
    return text;
}

// Needs the session only for the victory and conquest texts; without it they come back empty and
// draw leaves the paragraph out.
std::string textOf(GameEndKind kind, ClassicSession const* session) {
    switch (kind) {
    case GameEndKind::Victory: return session != nullptr ? victoryText(session->state) : std::string();
    case GameEndKind::Lose:
        return "Your empire has no colony and no ship left. This is your last turn: when it ends, your empire is out "
               "of the game.";
    case GameEndKind::HumanDead:
        return "Every empire left is played by the computer: no human player remains. The game ends here and no "
               "further turn is played; closing this returns to the title screen.";
    case GameEndKind::Conquered: {
        game::Empire const* const own = session != nullptr ? session->state.findEmpire(session->empire) : nullptr;
        if (own == nullptr) return {};
        return core::format("Every other empire has been destroyed. The {} under {} {} stands alone in the quadrant.",
                            own->name, own->leader_title, own->leader_name);
    }
    }
    return {};
}

// Only the letters count, in lower case: "human-dead" and "Human Dead" are
// one kind.
std::vector<GameEndKind> kindsOf(ScreenArgs const& args) {
    std::vector<GameEndKind> kinds;
    std::string_view rest = args.text;
    // The loop ends at the break after the last piece, not through its condition, which only keeps
    // out an empty text. "lose, Human Dead" gives Lose and then HumanDead; the empty piece after a
    // trailing comma has no letters and is passed over.
    while (!args.text.empty()) {
        std::size_t const comma = rest.find(',');
        std::string letters;
        for (char const c : rest.substr(0, comma)) {
            if (c >= 'A' && c <= 'Z') letters += static_cast<char>(c - 'A' + 'a');
            if (c >= 'a' && c <= 'z') letters += c;
        }
        if (!letters.empty()) {
            // A word that is none of the three counts as Victory, "victory" itself included.
            kinds.push_back(letters == "lose"        ? GameEndKind::Lose
                            : letters == "humandead" ? GameEndKind::HumanDead
                            : letters == "conquered" ? GameEndKind::Conquered
                                                     : GameEndKind::Victory);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // The index is used only when the text named nothing. Values 0 to 3 are cast straight to the
    // enum, so they depend on its order; others, such as -1, become Victory. The list thus has at
    // least one entry, which FinaleScreen needs.
    if (kinds.empty()) {
        kinds.push_back(args.index >= 0 && args.index <= 3 ? static_cast<GameEndKind>(args.index)
                                                           : GameEndKind::Victory);
    }
    return kinds;
}

// Walks through its ends one by one. For each, draw shows the dialog until it is closed, then
// leaves for the main menu, asks a question or calls moveOn; while asking is set, the question
// replaces the dialog.
class FinaleScreen final : public Screen {
public:
    explicit FinaleScreen(std::vector<GameEndKind> ends) : kinds(std::move(ends)) {}

    bool draw(UiContext& ui) override {
        if (asking) {
            std::optional<bool> const answer = question.answer(ui);
            if (!answer) return true;
            asking = false;
            // No leaves for the main menu and drops the ends still waiting; Yes goes on to the
            // next one, or closes the window if this was the last.
            if (!*answer) {
                ui.leaveToMainMenu = true;
                return false;
            }
            return moveOn();
        }
        GameEndKind const kind = kinds[current];
        // Chosen once per end, as a new random pick in each frame would make the picture flicker.
        if (!pictureChosen) choosePicture(ui, kind);
        bool closed = false;
        {
            // The dialog lives in a block of its own, so it is destroyed before the code below
            // acts on the closing; only closed is carried out.
            Dialog dialog(ui, "Finale###finale", ImVec2(640, 480), kColumnWidth);
            if (!dialog.visible) return dialog.keepOpen;
            dialog.content();
            ui.heading(headingOf(kind));
            script::recordTag(headingOf(kind), ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            drawPicture(ui);
            ImGui::Dummy(ImVec2(0, ImGui::GetTextLineHeight()));
            std::string const text = textOf(kind, ui.session);
            if (!text.empty()) greyWrappedText(text);
            dialog.buttons();
            if (dialog.button("Scores")) ui.openScreen(ScreenId::Scores, ScreenArgs{});
            (void)dialog.closeButton();
            closed = !dialog.keepOpen;
        }
        if (!closed) return true;
        if (kind == GameEndKind::HumanDead) {
            ui.leaveToMainMenu = true;
            return false;
        }
        if (kind == GameEndKind::Conquered) {
            asking = true;
            question.ask("Do you want to continue playing?", "All Players Eliminated");
            return true;
        }
        return moveOn();
    }

    std::vector<GameEndKind> kinds;
    // Index into kinds, below its size whenever an end is drawn: moveOn returns false, and so
    // closes the window, as it steps past the last one.
    std::size_t current = 0;
    bool pictureChosen = false;
    bool asking = false;
    std::string picture;
    Question question;

private:
    void choosePicture(UiContext const& ui, GameEndKind kind) {
        // Set before the checks, so an end for which no picture can be found is not tried again in
        // each frame.
        pictureChosen = true;
        if (ui.session == nullptr || !ui.session->rules) return;
        std::vector<std::string> const pictures = finalePictures(ui.session->rules->settings, kind);
        if (pictures.empty()) return;
        std::random_device device;
        // The bounds are inclusive, hence size - 1; the empty list has to be turned away first,
        // because 0 - 1 would wrap to the largest size_t.
        std::uniform_int_distribution<std::size_t> pick(0, pictures.size() - 1);
        picture = pictures[pick(device)];
    }

    void drawPicture(UiContext& ui) const {
        if (picture.empty() || ui.textures == nullptr) return;
        Picture const shown = ui.textures->picture(picture, false);
        if (shown.empty()) return;
        // Wide pictures are shrunk to 400 units and narrow ones are not enlarged: 800 wide gives
        // 0.5, while 300 wide gives 1.33 and is capped at 1. The inner max avoids a division by
        // zero.
        float const g = std::min(kPictureWidth / std::max(shown.width, 1.0F), 1.0F);
        float const u = ui.painter().uiScale();
        ImGui::Image(textureRef(shown), ImVec2(shown.width * g * u, shown.height * g * u),
                     ImVec2(shown.left, shown.top), ImVec2(shown.right, shown.bottom));
        script::recordLastItem("finale-picture:" + picture);
    }

    // The next end, with a picture of its own; past the last the window closes.
    bool moveOn() {
        ++current;
        if (current >= kinds.size()) return false;
        // Resetting both makes the next draw choose a picture for the new end, and keeps the old
        // one from staying when none is found.
        pictureChosen = false;
        picture.clear();
        return true;
    }
};

}  // namespace

std::unique_ptr<Screen> makeFinaleScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<FinaleScreen>(kindsOf(args));
}

}  // namespace vastrel::client::classic
