// The classic mode's data set installed, and the mods changed between games.
#include "client/classic/mode/classic_mode_object.h"

#include "client/audiomix/mixer.h"
#include "client/classic/session/session_mods.h"
#include "client/classic/settings/classic_settings.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "mods/mod_comparison.h"
#include "mods/mod_identity.h"

#include <array>

namespace vastrel::client {
namespace {

// The classic fonts' files as the media index finds them now; a missing one
// is an empty text.
std::vector<std::string> classicFontFiles(MediaFiles const& media) {
    std::vector<std::string> files;
    // A file that isn't found still takes its place in the list, so the result has three entries
    // in a fixed order and two lists can be compared position by position.
    for (char const* name : {"Fonts/FutMed.fon", "Fonts/FutSml.fon", "Fonts/FCSTXBTN.FON"}) {
        std::optional<std::filesystem::path> const found = media.find(name);
        files.push_back(found ? core::pathToUtf8(*found) : std::string());
    }
    return files;
}

}  // namespace

mods::EnableRequest ClassicMode::modRequest(std::vector<std::string> mods) const {
    return classicModRequest(options, std::move(mods));
}

// Takes the loaded set apart by moving its members out, so a caller that still needs something
// from it must read that first, as changeMods does with the packages for its log line.
void ClassicMode::applyData(ClassicData data) {
    dataErrors = dataErrorReports(core::pathFromUtf8(classicFolder), data.errors);
    rules = std::move(data.rules);

    // The old pictures never show with the new data set.
    TextureCache::setCurrent(nullptr);
    // The mixer holds a pointer into the old texture cache's media, so it must let go before the
    // cache is replaced or reset below.
    audiomix::mixer().setMediaFiles(nullptr);
    if (context_.device != nullptr) {
        // The media index now belongs to the cache; from here on it is read through
        // textures->media().
        textures = std::make_unique<TextureCache>(*context_.device, std::move(data.media));
        TextureCache::setCurrent(textures.get());
    } else {
        textures.reset();
    }
    core::logInfo("Classic data set: {} ({} components, {} race presets)", core::pathToUtf8(rules->installFolder),
                  rules->components.size(), rules->racePresets.size());
    if (textures) audiomix::mixer().setMediaFiles(&textures->media());

    if (textures) {
        std::vector<std::string> files = classicFontFiles(textures->media());
        // Fonts load again only when one of the three paths differs or no body font is loaded yet.
        // fontFiles changes only along with a load, so a load skipped for want of a font atlas or
        // ImGui context is tried again at the next data set.
        bool const same = files == fontFiles && fonts.body != nullptr;
        if (!same && context_.fonts != nullptr && ImGui::GetCurrentContext() != nullptr) {
            fonts = classic::loadClassicFonts(*context_.fonts, textures->media());
            fontFiles = std::move(files);
        }
        musicList = audiomix::classicPlaylist(rules->settings);
        audiomix::reportPlaylist(rules->settings, musicList, textures->media());
    } else {
        musicList = audiomix::classicPlaylist(rules->settings);
    }

    classic::sessionMods().replacePackages(std::move(data.packages));
}

// Gives nothing on success, otherwise the text to show. Loading comes before any change, so a
// failed load leaves the current rules, textures and settings as they were.
std::optional<std::string> ClassicMode::changeMods(std::vector<std::string> mods) {
    if (session_) return std::string("The mods cannot change during a game.");
    core::Result<ClassicData, std::string> loaded =
        loadClassicData(core::pathFromUtf8(classicFolder), modRequest(mods), classicModFolder);
    if (!loaded) return loaded.error();
    ClassicData data = std::move(loaded).value();
    core::logInfo("Mods changed to: {}",
                  mods.empty() ? std::string("none") : mods::modListText(mods::modRefs(data.packages)));
    applyData(std::move(data));
    classic::ClassicSettings& settings = classic::classicSettings();
    settings.enabled_mods = std::move(mods);
    // A failed save is only logged: the new mods stay in effect for this run.
    if (!classic::saveClassicSettings()) core::logWarn("The classic settings could not be saved");
    classic::SessionMods& record = classic::sessionMods();
    record.modsGiven = false;
    record.problems.clear();
    options.modsGiven = false;
    frontNotice.clear();
    if (fronts_) fronts_->notice.clear();
    return std::nullopt;
}

}  // namespace vastrel::client
