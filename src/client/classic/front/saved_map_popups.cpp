// The Load Map and Save Map popups of the Quadrant page.
#include "client/classic/front/saved_map_popups.h"

#include "classicfile/map_file.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/new_game/empire_files.h"
#include "client/classic/new_game/new_game_form.h"
#include "client/classic/new_game/saved_maps.h"
#include "client/classic/session/classic_scenario.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/galaxy/map_files.h"
#include "net/random.h"

#include <imgui.h>

#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

constexpr ImVec4 kPathColour(158 / 255.0f, 168 / 255.0f, 194 / 255.0f, 1.0f);
constexpr ImVec4 kLabelColour(125 / 255.0f, 159 / 255.0f, 255 / 255.0f, 1.0f);
constexpr ImVec4 kWarningColour(255 / 255.0f, 115 / 255.0f, 102 / 255.0f, 1.0f);

// Positions inside the open popup, in classic units from its top-left.
struct PopupPlace {
    MenuContext const& context;
    // ImGui points per classic unit; both popups set it to scale / pixelsPerPoint.
    float s = 1;

    // Relative to the window being drawn, so it holds only between a successful beginModalBox and
    // EndPopup. With s at 1.5 and the popup at (100, 50), at(10, 36) gives (115, 104).
    [[nodiscard]] ImVec2 at(float x, float y) const {
        ImVec2 const top = ImGui::GetWindowPos();
        return ImVec2(top.x + x * s, top.y + y * s);
    }
    void text(float x, float y, ImVec4 colour, std::string_view line) const {
        ImGui::SetCursorScreenPos(at(x, y));
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
        ImGui::PushTextWrapPos(ImGui::GetWindowPos().x + ImGui::GetWindowSize().x - 10 * s);
        // Begin and end are both passed because a string_view need not end in a zero byte.
        ImGui::TextUnformatted(line.data(), line.data() + line.size());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    // The size is handed on unscaled, unlike the position and the font height. Without a classic
    // button font, ImGui's current font is pushed instead, so that the PopFont has its match in
    // either case.
    [[nodiscard]] bool button(float x, float y, ImVec2 size, std::string_view label) const {
        ImGui::SetCursorScreenPos(at(x, y));
        ImFont* const font =
            context.fonts != nullptr && context.fonts->button != nullptr ? context.fonts->button : ImGui::GetFont();
        ImGui::PushFont(font, 17 * s);
        bool const clicked = classicButton(context.painter(), label, size);
        ImGui::PopFont();
        return clicked;
    }
};

void closeNow() { ImGui::CloseCurrentPopup(); }

std::optional<SetupNotice> drawLoadMap(MenuContext const& context, game::Rules const& rules, NewGameForm& form,
                                       QuadrantPageState& state) {
    ImVec2 origin;
    ImVec2 const size(520, 420);
    // EndPopup may only follow a begin that returned true, hence the return before anything is
    // drawn or pushed.
    if (!context.beginModalBox(kLoadMapPopup, size, kLoadMapPopup, origin)) return std::nullopt;
    PopupPlace const place{context, context.scale / context.pixelsPerPoint};
    float const s = place.s;
    place.text(10, 36, kPathColour, core::format("Map files in {}", core::pathToUtf8(mapsFolder())));
    ImGui::SetCursorScreenPos(place.at(10, 56));
    Painter const painter = context.painter();
    // The list is 420 - 56 - 48 = 316 units high and ends at 372, which leaves 10 units above the
    // Cancel button at 382.
    beginRows(painter, "##maps", ImVec2(500 * s, (size.y - 56 - 48) * s), 18);
    // The loop only notes the row; the map is loaded after endRows, when the list has been closed
    // and every pushed ID popped.
    std::optional<std::size_t> chosen;
    if (state.mapList.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kPathColour);
        ImGui::TextWrapped("%s", kNoSavedMaps);
        ImGui::PopStyleColor();
        script::recordLastItem(kNoSavedMaps);
    }
    for (std::size_t i = 0; i < state.mapList.size(); ++i) {
        // Two maps with the same name and counts give the same row text, and without the index
        // they would share one ImGui ID.
        ImGui::PushID(static_cast<int>(i));
        std::string const text = mapEntryText(state.mapList[i]);
        if (ImGui::Selectable(text.c_str(), false, 0, ImVec2(0, 18 * s))) chosen = i;
        script::recordLastItem(text);
        ImGui::PopID();
    }
    endRows(painter);
    bool const cancel = place.button(390, size.y - 38, ImVec2(120, 28), "Cancel##loadmap");
    std::optional<SetupNotice> notice;
    // A refused file closes the popup as well; the reason travels in the notice, which the page
    // gets after the popup is gone.
    if (chosen) notice = loadChosenMap(rules, state.mapList[*chosen].path, form, state);
    bool const escaped = escapeWithNoActiveItem();
    // Spending the key keeps the same press from also acting on the page behind the popup.
    if (escaped) spendEscape();
    if (chosen || cancel || escaped) closeNow();
    ImGui::EndPopup();
    return notice;
}

std::optional<SetupNotice> drawSaveMap(MenuContext const& context, game::Rules const& rules, NewGameForm const& form,
                                       QuadrantPageState& state) {
    ImVec2 origin;
    ImVec2 const size(460, 200);
    if (!context.beginModalBox(kSaveMapPopup, size, kSaveMapPopup, origin)) return std::nullopt;
    PopupPlace const place{context, context.scale / context.pixelsPerPoint};
    float const s = place.s;
    place.text(10, 36, kLabelColour, "Map name");
    ImGui::SetCursorScreenPos(place.at(10, 54));
    // Asked for in the first frame only, as doing so in every frame would pull the keyboard back
    // from the folder field. It must stand directly before the name field, since it applies to the
    // next widget.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    bool const entered = menuTextField("##mapname", state.mapName, 440 * s, ImGuiInputTextFlags_EnterReturnsTrue);
    // Worked out anew in each frame, so that the warning below follows the name as it is typed,
    // and Save writes to the very path that was checked.
    fs::path const path = mapFilePath(mapsFolder(), state.mapName);
    std::error_code failed;
    // The error_code form does not throw for a file system error; it returns false then, and only
    // the warning is left out.
    if (fs::exists(path, failed)) {
        place.text(10, 78, kWarningColour,
                   core::format("{} exists and will be replaced.", core::pathToUtf8(path.filename())));
    }
    place.text(10, 100, kLabelColour, "Folder for FC Saga");
    ImGui::SetCursorScreenPos(place.at(10, 118));
    menuTextField("##classicmaps", classicMapFolder(), 440 * s);
    // The button call comes before `|| entered` because it also draws: the other way round, the
    // short circuit would skip it in the frame Enter is pressed.
    bool const save = place.button(10, 156, ImVec2(120, 28), "Save") || entered;
    bool const classic = place.button(136, 156, ImVec2(150, 28), "Save for FC Saga");
    bool const cancel = place.button(292, 156, ImVec2(120, 28), "Cancel##savemap");
    std::optional<SetupNotice> notice;
    if (save) {
        notice = saveShownMap(rules, form, state, path);
    } else if (classic) {
        // The random number is drawn only on a click and passed in, so that exportShownMap gives a
        // caller control over the seed.
        notice = exportShownMap(rules, form, state, core::pathFromUtf8(classicMapFolder()), net::randomU64());
    }
    // The name field has the keyboard from the start: Escape closes the
    // popup at once, and only the popup.
    bool const escaped = escapePressed();
    if (escaped) spendEscape();
    if (save || classic || cancel || escaped) closeNow();
    ImGui::EndPopup();
    return notice;
}

}  // namespace

void openLoadMap(game::Rules const& rules, QuadrantPageState& state) {
    // The folders are read once, at opening, and not in each frame; the popup draws from this
    // stored list.
    state.mapList = listMaps(rules, mapsFolder(), classicFolder(rules, "Maps"));
    state.popupToOpen = kLoadMapPopup;
}

void openSaveMap(NewGameForm const& form, QuadrantPageState& state) {
    if (state.mapName.empty()) {
        state.mapName = form.map && !form.map->name.empty() ? form.map->name : core::format("Quadrant {}", form.seed);
    }
    state.popupToOpen = kSaveMapPopup;
}

SetupNotice loadChosenMap(game::Rules const& rules, fs::path const& path, NewGameForm& form, QuadrantPageState& state) {
    game::MapReadResult opened = openMapFile(rules, path);
    // Nothing in the form or the state is changed before this check, which is how a refusal leaves
    // both as they were.
    if (!opened.ok()) return SetupNotice{opened.error(), true};
    game::LoadedMap loaded = std::move(opened).value();
    // The text and the error flag are made before the warnings and the map are moved out of
    // `loaded`. A map named Rim with the warning "One system dropped." gives "Map Rim loaded. One
    // system dropped.", flagged as an error although the map is in the setup.
    std::string text = core::format("Map {} loaded.", loaded.map.name);
    for (std::string const& note : loaded.warnings) text += " " + note;
    bool const error = !loaded.warnings.empty();
    state.mapNotes = std::move(loaded.warnings);
    setSetupMap(form, std::move(loaded.map));
    // The setup has a new map now, while state.preview has not been touched here, so the flag must
    // not go on vouching for it.
    state.previewIsMap = false;
    return SetupNotice{std::move(text), error};
}

std::optional<SetupNotice> saveShownMap(game::Rules const& rules, NewGameForm const& form,
                                        QuadrantPageState const& state, fs::path const& path) {
    // No notice means that nothing was tried, as opposed to a failed write, which returns an error
    // notice.
    if (!state.preview) return std::nullopt;
    auto const saved = game::saveMapFile(path, rules, mapToSave(form, state.preview->galaxy, state.mapName));
    if (!saved.ok()) return SetupNotice{saved.error(), true};
    return SetupNotice{core::format("Map saved to {}", core::pathToUtf8(path)), false};
}

std::optional<SetupNotice> exportShownMap(game::Rules const& rules, NewGameForm const& form,
                                          QuadrantPageState const& state, fs::path const& folder,
                                          std::uint64_t keySeed) {
    if (!state.preview) return std::nullopt;
    fs::path const path = folder / classicfile::fileNameFor(state.mapName, ".map");
    classicfile::ConversionNotes notes;
    // Only the low 32 bits of the seed are used: 0x100000005 and 5 give the same one.
    auto const written = classicfile::exportMapFile(rules, mapToSave(form, state.preview->galaxy, state.mapName),
                                                    path, &notes, keySeed & 0xFFFFFFFFULL);
    if (!written.ok()) return SetupNotice{written.error(), true};
    std::string const message = core::format(
        "Map saved for Farcourt Saga to {}. Copy it into the original's Maps folder to load it there.",
        core::pathToUtf8(path));
    // Conversion notes are appended to the message but do not make it an error, unlike the
    // warnings in loadChosenMap.
    return SetupNotice{appendNotes(message, notes.notes), false};
}

std::string mapEntryText(MapEntry const& entry) {
    return core::format("{}  ({} systems, {} starting points){}", entry.name, entry.systems, entry.startingPoints,
                        entry.classic ? ", Farcourt Saga map" : "");
}

std::optional<SetupNotice> drawMapPopups(MenuWindow const& window, game::Rules const& rules, NewGameForm& form,
                                         QuadrantPageState& state) {
    // The page's buttons only leave the popup's name, because ImGui derives a popup's ID from the
    // ID stack, and OpenPopup must run at the same level as the begin that follows. Clearing the
    // name makes this happen once; otherwise a closed popup would open again in the next frame.
    if (state.popupToOpen != nullptr) {
        ImGui::OpenPopup(state.popupToOpen);
        state.popupToOpen = nullptr;
    }
    // Six and four classic units turned into points, the same factor as PopupPlace::s. It is
    // pushed around both popups and popped before the return.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                        ImVec2(6 * window.context.scale / window.context.pixelsPerPoint,
                               4 * window.context.scale / window.context.pixelsPerPoint));
    std::optional<SetupNotice> notice = drawLoadMap(window.context, rules, form, state);
    // Save Map is passed over in a frame in which Load Map has already given a notice, so no
    // notice is overwritten.
    if (!notice) notice = drawSaveMap(window.context, rules, form, state);
    ImGui::PopStyleVar();
    return notice;
}

}  // namespace vastrel::client::classic
