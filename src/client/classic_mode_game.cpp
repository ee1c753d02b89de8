// Starting a game in the classic mode and what the command line asks of it
// once it runs: whole turns played by the computer, a window by name.
#include "client/classic_mode_object.h"

#include "client/classic/pbem_session.h"
#include "core/format.h"
#include "core/text_encoding.h"

#include <cstdio>
#include <utility>

namespace vastrel::client {

void ClassicMode::startGame(std::unique_ptr<classic::ClassicSession> started) {
    closeWindows();
    fronts_.reset();
    quitAsked_ = false;
    // The context points at the session: the old one goes first.
    ui_.reset();
    session_ = std::move(started);
    ui_ = std::make_unique<classic::UiContext>();
    ui_->session = session_.get();
    ui_->textures = textures.get();
    ui_->fonts = &fonts;
    ui_->app = context_.app;
    // Kept until no window draws, so that a window opened by another never
    // replaces it under its own draw.
    ui_->opener = [this](classic::ScreenId id, classic::ScreenArgs args) {
        pendingOpens_.emplace_back(id, std::move(args));
    };
    mainWindow_ = classic::MainWindow{};
    mainWindow_.startingSelection(*ui_);
}

std::optional<std::string> ClassicMode::startPbemTurn(classic::OpenedTurnFile& file, classic::PbemTurn const& turn) {
    startGame(classic::openPbemTurn(rules, file, turn, core::pathToUtf8(classic::draftsFolder())));
    if (options.pbemEndTurn) {
        session_->endTurn();
        if (!session_->pbemError.empty()) return session_->pbemError;
        std::printf("Orders saved to %s\n", session_->ordersPath.c_str());
        std::fflush(stdout);
        if (options.quitAfterEndTurn) quitNow_ = true;
    }
    if (!options.open.empty() && !classic::frontScreenByName(options.open)) {
        std::optional<classic::ScreenId> const id = classic::screenIdByName(options.open);
        if (!id) return core::format("Unknown window '{}'", options.open);
        ui_->openScreen(*id, classic::ScreenArgs{});
    }
    return std::nullopt;
}

std::optional<std::string> ClassicMode::select(std::string const& text) {
    if (text.empty()) return std::nullopt;
    return std::string(kNoSelectText);
}

std::optional<std::string> ClassicMode::openWindowByName(std::string const& name) {
    if (name.empty() || !ui_) return std::nullopt;
    std::optional<classic::ScreenId> const id = classic::screenIdByName(name);
    if (!id) return core::format("Unknown window '{}'", name);
    ui_->openScreen(*id, classic::ScreenArgs{});
    return std::nullopt;
}

void ClassicMode::playTurns(std::int32_t turns) {
    if (session_ && turns > 0) session_->playTurns(turns);
}

}  // namespace vastrel::client
