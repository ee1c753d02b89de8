#include "client/classic/session/sign_in_saved_game.h"

#include "classicfile/data_checksums.h"
#include "classicfile/file_readers.h"
#include "client/classic/session/header_checks.h"
#include "client/classic/session/password_check.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/session/session_passwords.h"
#include "core/files.h"
#include "core/format.h"
#include "game/codec/classic_key_header.h"
#include "game/codec/saved_game.h"
#include "game/rules/rules.h"
#include "game/turn/turn_queries.h"
#include "net/secrets.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// The first classic version whose saves carry the data files' checksums.
constexpr std::string_view kFirstCheckedVersion = "1.42";

SignInResult refusal(SignInStatus status, std::string message) {
    SignInResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

bool blankOnly(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The 0-based index of a player number above 0 within `count`; -1 beyond.
std::int64_t empireIndex(std::int32_t player, std::size_t count) noexcept {
    std::int64_t const index = std::int64_t{player} - 1;
    return static_cast<std::uint64_t>(index) < count ? index : -1;
}

// The classic game's own checks of the save: its empire, the password as
// it stores it and, from the version that records them, the data files.
std::optional<SignInResult> checkClassicSave(game::Rules const& rules, std::span<std::uint8_t const> bytes,
                                             std::int32_t player, std::string_view password) {
    auto const save = classicfile::readSave(bytes, rules.racialTraits.size());
    if (!save.ok()) {
        if (!classicfile::racialTraitCountsThatRead(bytes).empty()) {
            return refusal(SignInStatus::DataMismatch,
                           "The game was saved with other data files (another number of racial traits).");
        }
        return refusal(SignInStatus::ReadFailed, save.error());
    }
    classicfile::ClassicSave const& read = save.value();
    std::int64_t const index = empireIndex(player, read.empires.size());
    if (index < 0) return refusal(SignInStatus::Refused, core::format("The game has no empire {}.", player));
    if (!sameClassicPassword(read.empires[static_cast<std::size_t>(index)].password, password)) {
        return refusal(SignInStatus::Refused, core::format("Wrong password for empire {}.", player));
    }
    if (kFirstCheckedVersion <= std::string_view(read.version)) {
        auto const sums = classicfile::dataChecksums(rules);
        if (!sums.ok()) {
            return refusal(SignInStatus::DataMismatch,
                           core::format("The data files could not be checked: {}.", sums.error()));
        }
        if (!std::equal(sums.value().sums.begin(), sums.value().sums.end(), read.options.data_checksums.begin(),
                        read.options.data_checksums.end())) {
            return refusal(SignInStatus::DataMismatch, "The game was saved with other data files than the ones loaded.");
        }
    }
    return std::nullopt;
}

// The engine's checks of the saved game before it is opened: the empire,
// its password (the form that matched kept in `matched`), the mods and the
// data set.
std::optional<SignInResult> checkEngineSave(game::Rules const& rules, game::SavedGame const& saved,
                                            std::int32_t player, std::string_view password, std::string& matched) {
    std::vector<game::Empire> const& empires = saved.state.empires;
    std::int64_t const index = empireIndex(player, empires.size());
    if (index < 0) return refusal(SignInStatus::Refused, core::format("The game has no empire {}.", player));
    game::Empire const& empire = empires[static_cast<std::size_t>(index)];
    std::string const wrong = core::format("Wrong password for {}.", empire.name);
    if (empire.password_check.empty()) {
        if (!blankOnly(password)) return refusal(SignInStatus::Refused, wrong);
    } else {
        std::uint64_t const gameId = saved.header.gameId;
        PasswordCheck const check =
            matchesStoredPassword(empire.password_check, password, true, gameId != 0, gameId, matched);
        if (check.outcome == PasswordCheck::Outcome::Failed) return refusal(SignInStatus::Failed, check.error);
        if (!check.matched()) return refusal(SignInStatus::Refused, wrong);
    }
    std::vector<std::string> const differences = rules.modDifferences(saved.header.mods, "the game");
    if (!differences.empty()) return refusal(SignInStatus::DataMismatch, signInModsMismatchText(differences));
    if (saved.header.dataSet.find('#') != std::string::npos && !headerMatchesRules(saved.header, rules)) {
        return refusal(SignInStatus::DataMismatch, signInDataSetMismatchText(saved.header, rules));
    }
    return std::nullopt;
}

SignInResult opened(OpenedGame game, SignInStatus failure) {
    if (!game.ok()) return refusal(failure, game.error());
    SignInResult result;
    result.status = SignInStatus::Ok;
    result.session = std::move(game).value();
    return result;
}

// Which kind of file it is and its checks: none when they pass. Whatever
// was read is let go before the game is opened.
std::optional<SignInResult> checkFile(game::Rules const& rules, fs::path const& path, std::int32_t player,
                                      std::string_view password, std::string& matched, bool& classic) {
    {
        auto const bytes = core::readFileBytes(path, core::kLargeFileLimit);
        if (!bytes.ok()) return refusal(SignInStatus::ReadFailed, bytes.error());
        if (player < 1) return refusal(SignInStatus::Failed, "No player number was given.");
        classic = classicfile::hasKeyHeader(bytes.value()) && !game::readSavedGameHeader(path).ok();
        if (classic) return checkClassicSave(rules, bytes.value(), player, password);
    }
    auto const saved = game::loadSavedGame(path, rules.dataSetSizes());
    if (!saved.ok()) return refusal(SignInStatus::ReadFailed, saved.error());
    return checkEngineSave(rules, saved.value(), player, password, matched);
}

// The session of either kind of file, opened once its checks passed.
SignInResult openChecked(std::shared_ptr<game::Rules const> const& rules, fs::path const& path, std::int32_t player,
                         std::string_view password, std::string& matched) {
    bool classic = false;
    if (auto refused = checkFile(*rules, path, player, password, matched, classic)) return std::move(*refused);
    // A classic game that does not convert belongs to other data files.
    return opened(openSavedGame(rules, path, nullptr), classic ? SignInStatus::DataMismatch : SignInStatus::ReadFailed);
}

}  // namespace

SignInResult signInToSavedGame(std::shared_ptr<game::Rules const> rules, fs::path const& path, std::int32_t player,
                               std::string& password) {
    WipedText const wipedPassword(password);
    std::string matched;
    WipedText const wipedMatch(matched);
    SignInResult result = openChecked(rules, path, player, password, matched);
    if (result.status != SignInStatus::Ok) return result;
    ClassicSession& session = *result.session;

    // Signed in as the chosen empire: nobody is asked who plays.
    session.openedAs = 0;
    game::EmpireId const empire{player - 1};
    std::vector<game::Empire> const& empires = session.state.empires;
    // A converted game keeps the classic file's empires; should it not, the
    // empire asked for is not in the game.
    if (static_cast<std::size_t>(empire.value) >= empires.size()) {
        return refusal(SignInStatus::Refused, core::format("The game has no empire {}.", player));
    }
    if (!session.state.options.simultaneous) {
        game::EmpireId const whose = game::playerTurnEmpire(session.state);
        if (whose != empire) {
            return refusal(SignInStatus::Failed, core::format("It is {}'s turn, not {}'s.", empireLabel(empires, whose),
                                                              empires[static_cast<std::size_t>(empire.value)].name));
        }
    }
    // An older check that matched leaves the game as a verifier of the form
    // that matched (which this wipes).
    if (isOldPasswordForm(empires[static_cast<std::size_t>(empire.value)].password_check)) {
        (void)checkSignInPassword(session, empire, matched);
    }
    session.setCurrentEmpire(empire);
    return result;
}

bool sameClassicPassword(std::string_view stored, std::string_view typed) {
    // The lenient candidates begin with the trimmed, lowered text.
    CandidateList const storedForms(stored, true);
    CandidateList const typedForms(typed, true);
    return net::sameTextConstantTime(storedForms.texts().front(), typedForms.texts().front());
}

std::string empireLabel(std::span<game::Empire const> empires, game::EmpireId index) {
    if (index.value >= 0 && static_cast<std::size_t>(index.value) < empires.size()) {
        return empires[static_cast<std::size_t>(index.value)].name;
    }
    return core::format("empire {}", std::int64_t{index.value} + 1);
}

std::string empireLabel(std::span<std::string const> names, std::uint32_t index) {
    if (index < names.size()) return names[index];
    return core::format("empire {}", static_cast<std::uint32_t>(index + 1u));
}

std::string signInDataSetMismatchText(game::SavedGameHeader const& header, game::Rules const& rules) {
    return core::format("The game was made with the data set {}, but this data set is {}.", header.dataSet,
                        comparedDataSetIdentity(header, rules));
}

std::string signInModsMismatchText(std::span<std::string const> differences) {
    std::string text = "The game was played with other mods than the ones in use:";
    for (std::string const& difference : differences) text += "\n  " + difference;
    return text;
}

}  // namespace vastrel::client::classic
