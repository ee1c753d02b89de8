// The history folder, the saves folder, and the history files written turn
// by turn: each new content built whole from the old file and the turn's
// lines, then published in one rename.

#include "client/classic/session/history_files.h"

#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "core/files.h"
#include "core/format.h"
#include "core/last_error.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kLineEnd = "\r\n";

// A history file grown past the limit goes aside whole, so its content is
// kept without being read.
bool setAside(fs::path const& path) {
    fs::path aside = path;
    aside += ".old";
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) return false;
    core::logWarn("{} is larger than {} bytes: it is kept as {} and a new one begun", core::pathToUtf8(path),
                  kHistoryFileLimit, core::pathToUtf8(aside));
    return true;
}

// What the turn's lines are added to: the file as it is, nothing when it is
// missing or was set aside; none when it stands but cannot be read, so that
// it is not replaced by the turn's lines alone.
std::optional<Bytes> contentToKeep(fs::path const& path) {
    std::error_code error;
    fs::file_status const status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return Bytes{};
    if (error) return std::nullopt;
    if (fs::is_regular_file(status)) {
        std::uintmax_t const size = fs::file_size(path, error);
        if (!error && size > kHistoryFileLimit) {
            if (!setAside(path)) return std::nullopt;
            return Bytes{};
        }
    }
    auto read = core::readFileBytes(path, kHistoryFileLimit);
    if (!read.ok()) return std::nullopt;
    return std::move(read).value();
}

void appendLines(Bytes& content, std::span<std::string const> lines) {
    for (std::string const& line : lines) {
        content.insert(content.end(), line.begin(), line.end());
        content.insert(content.end(), kLineEnd.begin(), kLineEnd.end());
    }
}

void removeQuietly(fs::path const& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

fs::path historyFolder() { return userFolder() / "History"; }

fs::path savedGamesFolder() {
    fs::path folder = savesFolder(userFolder(), settings().saves_folder);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

std::string historyFileName(game::EmpireId empire, std::string_view kind) {
    return core::format("plr_{}_{}", std::int64_t{empire.value} + 1, kind);
}

bool writeLines(fs::path const& path, std::span<std::string const> lines, bool replace) {
    if (lines.empty()) {
        if (replace) removeQuietly(path);
        return true;
    }
    Bytes content;
    if (!replace) {
        std::optional<Bytes> kept = contentToKeep(path);
        if (!kept) {
            core::logWarn("Cannot write {}", core::pathToUtf8(path));
            return false;
        }
        content = std::move(*kept);
    }
    appendLines(content, lines);
    if (!core::writeFileAtomically(path, content).ok()) {
        core::logWarn("Cannot write {}", core::pathToUtf8(path));
        return false;
    }
    return true;
}

void writeHistoryFiles(fs::path const& folder, std::span<game::PlayerLogFiles const> reports) {
    if (reports.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        core::logWarn("Cannot create {}: {}", core::pathToUtf8(folder),
                      core::sentenceFragment(error.message(), error.value()));
        return;
    }
    for (game::PlayerLogFiles const& report : reports) {
        bool const first = report.turn == 0;
        writeLines(folder / historyFileName(report.empire, "stats.txt"), report.score_lines, first);
        writeLines(folder / historyFileName(report.empire, "events.txt"), report.event_lines, first);
        // The log holds the latest turn only.
        fs::path const log = folder / historyFileName(report.empire, "log.txt");
        if (!report.log_lines.empty()) {
            writeLines(log, report.log_lines, true);
        } else if (first) {
            removeQuietly(log);
        }
    }
}

}  // namespace vastrel::client::classic
