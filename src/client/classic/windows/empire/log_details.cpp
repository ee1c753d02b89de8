/*
 * Draws the details of one log row: a picture with the title beside it, the date, and below them a
 * battle's forces, a diplomatic message or plain text. drawLogDetails lays out the upper part and
 * hands the rest to drawBattle, drawMessage or drawBody; a row about a developed item is given
 * over to the item report instead. The picture lives in the LogDetailsPane between frames and is
 * looked up again only when the row's position changes. Sizes are mostly kept in unscaled units
 * and multiplied by ui.uiScale() when drawn. Ids read from messages, battles and designs are range
 * checked before they index a list.
 */
#include "client/classic/windows/empire/log_details.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/message_texts.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/battle_record.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"
#include "game/names/subject_keys.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kBodyColour(0.85F, 0.88F, 0.94F, 1.0F);
constexpr ImVec4 kWaitingColour(1.0F, 0.55F, 0.35F, 1.0F);
// In unscaled units, like kTitleSize; both are multiplied by the interface scale where they are
// used.
constexpr float kRowHeight = 20;
constexpr float kTitleSize = 17;

// Tells whether index addresses an element of list. Negative ids and any index into an empty list
// fail, so callers can pass a record's raw value and treat false as "none".
template <typename List>
bool below(std::int32_t index, List const& list) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// An empire's id is its position in state.empires. The pointer leads into that vector, so it holds
// only while the vector is left unchanged.
game::Empire const* empireAt(game::GameState const& state, std::int32_t id) {
    return below(id, state.empires) ? &state.empires[static_cast<std::size_t>(id)] : nullptr;
}

// The view refers to the empire's own string and must not outlive the state. An unknown id gives
// an empty style.
std::string_view styleOf(game::GameState const& state, std::int32_t id) {
    game::Empire const* const empire = empireAt(state, id);
    return empire != nullptr ? std::string_view(empire->race.style) : std::string_view();
}

// A developed item the rules hold, as the item report takes it.
std::optional<ItemRef> developedItem(game::Rules const& rules, LogRow const& row) {
    if (row.message == nullptr) return std::nullopt;
    game::Subject const subject = game::parseSubject(row.message->subject);
    if (subject.kind != game::SubjectKind::Developed) return std::nullopt;
    struct Table {
        std::string_view word;
        ItemKind kind;
        std::size_t size;
    };
    std::array<Table, 4> const tables{{
        {"component", ItemKind::Component, rules.components.size()},
        {"facility", ItemKind::Facility, rules.facilities.size()},
        {"hull", ItemKind::Hull, rules.vehicleSizes.size()},
        {"intel", ItemKind::IntelProject, rules.intelProjects.size()},
    }};
    // The word selects the list that the id counts in. With 40 components, "component" with id 39
    // gives an item, while id 40 gives none and the row is then drawn like any other.
    for (Table const& table : tables) {
        if (subject.text != table.word) continue;
        if (subject.id < 0 || static_cast<std::size_t>(subject.id) >= table.size) return std::nullopt;
        return ItemRef{table.kind, static_cast<std::uint32_t>(subject.id), -1};
    }
    return std::nullopt;
}

// What subject.id counts depends on the kind: designs for Hull, galaxy objects for Planet,
// facilities for Facility. An index that fits no list gives an empty picture, which drawLogDetails
// takes as "keep the present one".
Picture subjectPicture(TextureCache& textures, game::Rules const& rules, game::GameState const& state,
                       game::Subject const& subject) {
    switch (subject.kind) {
    case game::SubjectKind::Text: return textures.eventPicture(subject.text);
    case game::SubjectKind::Race:
        if (empireAt(state, subject.empire) == nullptr) return {};
        return textures.racePortrait(styleOf(state, subject.empire));
    case game::SubjectKind::Hull: {
        // Two lookups in a row: the id leads to a design, and the design's hull to a vehicle size.
        // Each index is checked before use. An unknown owner is not refused here; the portrait is
        // then asked for with an empty style.
        if (!below(subject.id, state.designs)) return {};
        game::Design const& design = state.designs[static_cast<std::size_t>(subject.id)];
        if (!below(design.hull, rules.vehicleSizes)) return {};
        return textures.designPortrait(styleOf(state, design.owner.value),
                                       rules.vehicleSizes[static_cast<std::size_t>(design.hull)], design.picture);
    }
    case game::SubjectKind::Planet: {
        game::Galaxy const& galaxy = state.galaxy;
        if (!below(subject.id, galaxy.objects)) return {};
        game::Object const& object = galaxy.objects[static_cast<std::size_t>(subject.id)];
        if (!below(object.system.value, galaxy.systems)) return {};
        std::vector<game::ObjectId> const& held = galaxy.systems[static_cast<std::size_t>(object.system.value)].objects;
        // Naming a valid system is not enough: that system's own list must hold the object too, or
        // there is no picture for it.
        if (std::find(held.begin(), held.end(), object.id) == held.end()) return {};
        if (!below(object.sector_type, rules.sectTypes)) return {};
        return textures.planetPicture(rules.sectTypes[static_cast<std::size_t>(object.sector_type)].pictureNumber);
    }
    case game::SubjectKind::Facility:
        if (!below(subject.id, rules.facilities)) return {};
        return textures.facilityPicture(rules.facilities[static_cast<std::size_t>(subject.id)].picture);
    case game::SubjectKind::Group: {
        if (empireAt(state, subject.empire) == nullptr) return {};
        // Any text other than "fighter" or "mine" ends up with the satellite portrait.
        std::string_view const file = subject.text == "fighter" ? "Portrait_FighterGroup.bmp"
                                      : subject.text == "mine"  ? "Portrait_MineGroup.bmp"
                                                                : "Portrait_SatelliteGroup.bmp";
        return textures.shipSetPicture(styleOf(state, subject.empire), file, false);
    }
    case game::SubjectKind::Fleet:
        if (empireAt(state, subject.empire) == nullptr) return {};
        return textures.shipSetPicture(styleOf(state, subject.empire), "Portrait_Fleet.bmp", true);
    default: return {};
    }
}

// Falls back to ImGui's current font when the client's fonts or their body face are absent, so the
// result can be pushed or measured without a further check.
ImFont* paneFont(UiContext const& ui) {
    return ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
}

std::string empireName(game::GameState const& state, game::EmpireId id) {
    game::Empire const* const empire = empireAt(state, id.value);
    return empire != nullptr ? empire->name : std::string("Unknown");
}

// On the line, at x (window coordinates) or, when the text before reaches
// past it, just after that text: the client's font is wider than the
// classic one.
void sameLineFrom(float x) {
    ImGui::SameLine();
    // SameLine has already put the cursor behind the last text, so the larger value wins: for x =
    // 56, a text ending at 40 moves on to 56, while one ending at 70 stays at 70.
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), x));
}

void drawBattle(UiContext& ui, game::BattleRecord const& battle, ImVec2 content) {
    game::GameState const& state = ui.session->state;
    float const s = ui.uiScale();
    ImGui::SetCursorScreenPos(content);
    // The cursor must be set to content first, because x is read back from it in window
    // coordinates. content lies 4 units right of the pane's left edge; x is that edge, and the
    // heading columns count from it.
    float const x = ImGui::GetCursorPosX() - 4 * s;
    game::SystemId const system = battle.location.system;
    std::string const where =
        below(system.value, state.galaxy.systems) ? state.galaxy.systems[static_cast<std::size_t>(system.value)].name
                                                  : std::string("?");
    // The system's name may fill the pane: the coordinates have a line of
    // their own under it.
    std::string const heading = core::format("Combat in {}", where);
    // Drawn unformatted, so a percent sign in a system's name stays plain text.
    if (ImGui::CalcTextSize(heading.c_str()).x <= ImGui::GetContentRegionAvail().x) {
        ImGui::TextUnformatted(heading.c_str());
    } else {
        fittedText(heading, ImGui::GetContentRegionAvail().x);
    }
    ImGui::SetCursorPosX(x + 4 * s);
    ImGui::TextColored(kEmpireLabelColour, "Coord:");
    sameLineFrom(x + 56 * s);
    std::string const sector = core::format("({},{})", battle.location.sector.x, battle.location.sector.y);
    ImGui::TextUnformatted(sector.c_str());
    ImGui::Spacing();
    ImGui::SetCursorPosX(x + 4 * s);
    ImGui::TextColored(kEmpireLabelColour, "Combat Forces");
    // The same 200 units place the status in the rows below; the heading and the rows have to
    // change together.
    sameLineFrom(x + 200 * s);
    ImGui::TextColored(kEmpireLabelColour, "Damage");

    ImGui::BeginChild("##forces");
    // Fetched after BeginChild, since it is the child window's list: rows added to the parent's
    // list would not be clipped to the child.
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImFont* const font = ImGui::GetFont();
    float const size = ImGui::GetFontSize();
    float const row = kRowHeight * s;
    for (ForcesRow const& each : combatForcesRows(*ui.session->rules, state, battle)) {
        ImVec2 const q = ImGui::GetCursorScreenPos();
        // Centres the text in the row: with a row of 20 and a font of 14 pixels it starts 3 pixels
        // down.
        float const lineY = q.y + (row - size) / 2;
        if (each.isEmpire) {
            if (empireAt(state, each.empire) != nullptr && ui.textures != nullptr) {
                Picture const emblem = ui.textures->raceEmblem(styleOf(state, each.empire), true);
                if (!emblem.empty()) {
                    list->AddImage(textureRef(emblem), ImVec2(q.x + 4 * s, q.y + s), ImVec2(q.x + 30 * s, q.y + 19 * s),
                                   ImVec2(emblem.left, emblem.top), ImVec2(emblem.right, emblem.bottom));
                }
            }
            // Converted back to unscaled units, because drawEllipsized is given the scale
            // separately. At scale 2 with 468 pixels available, (468 - 68) / 2 leaves 200 units.
            float const room = (ImGui::GetContentRegionAvail().x - 34 * s) / s;
            drawEllipsized(list, s, font, size, ImVec2(q.x + 34 * s, lineY), room, IM_COL32_WHITE, each.name);
        } else {
            // The name ends a space before the status, so that the two never
            // read as one ("Light III 0001Dead").
            float const gap = ImGui::CalcTextSize(" ").x / s;
            // The name starts at 12 and the status at 200. With a space 4 units wide, the name may
            // take 184 units before it is shortened.
            drawEllipsized(list, s, font, size, ImVec2(q.x + 12 * s, lineY), 200 - 12 - gap, IM_COL32_WHITE,
                           each.name);
            list->AddText(font, size, ImVec2(q.x + 200 * s, lineY), IM_COL32_WHITE, each.status.c_str());
        }
        // Drawing on the list does not move the cursor. This reserves the row, so that the next
        // one lands below it and the child knows how far it can scroll.
        ImGui::Dummy(ImVec2(260 * s, row));
    }
    ImGui::EndChild();
}

// An empty list draws nothing, not even its heading, so a message that only offers shows no
// request part.
void packageLines(UiContext& ui, char const* heading, std::vector<game::PackageItem> const& items) {
    if (items.empty()) return;
    ImGui::Spacing();
    ImGui::TextColored(kEmpireLabelColour, "%s", heading);
    for (game::PackageItem const& item : items) {
        ImGui::Bullet();
        wrappedText(packageItemText(*ui.session->rules, ui.session->state, item), kBodyColour);
    }
}

// The values of a message's lines stand right of the widest label, at
// their classic place when it fits there (the client's font is wider than
// the classic one). The column counts from the window's edge, the labels
// from the cursor.
float messageValueColumn(UiContext const& ui) {
    // These are the labels drawMessage uses. A longer one added there has to be added here as
    // well, or its value could run into it.
    constexpr std::array<char const*, 5> kLabels{"From", "Tone", "Treaty", "About", "Planet"};
    float widest = 0;
    for (char const* const label : kLabels) widest = std::max(widest, ImGui::CalcTextSize(label).x);
    // The result is in unscaled units and at least 60. At scale 1, with the cursor at 8 and a
    // spacing of 8, a widest label of 40 gives 56 and so 60, while one of 50 gives 66.
    return std::max(60.0F, (ImGui::GetCursorPosX() + widest + ImGui::GetStyle().ItemSpacing.x) / ui.uiScale());
}

void drawMessage(UiContext& ui, game::Message const& message, ImVec2 content) {
    game::GameState const& state = ui.session->state;
    ImGui::SetCursorScreenPos(content);
    // Measured after the cursor is placed and before the body font is pushed, as the width depends
    // on the cursor and on the font the labels are drawn in.
    float const column = messageValueColumn(ui);
    ui.labelValue("From", empireName(state, message.from_empire), column);
    ui.labelValue("Tone", toneName(message.tone), column);
    // A type 2 message shows its treaty even when messageFields lists none for it.
    if (messageFields(message.type).treaty || message.type == 2) {
        ui.labelValue("Treaty", game::treatyName(static_cast<game::Treaty>(message.treaty)), column);
    }
    // Unlike the sender, who appears as "Unknown" when not found, a third empire that is not found
    // leaves its line out. The planet below is treated the same way.
    if (empireAt(state, message.third_empire.value) != nullptr) {
        ui.labelValue("About", empireName(state, message.third_empire), column);
    }
    if (below(message.planet, state.galaxy.objects)) {
        ui.labelValue("Planet", state.galaxy.objects[static_cast<std::size_t>(message.planet)].name, column);
    }
    ImGui::Spacing();
    pushClassicFont(ui.painter(), paneFont(ui), 13);
    // Another player's words: drawn as they are, never as a format.
    wrappedText(message.text.empty() ? std::string_view("(no text)") : std::string_view(message.text), kBodyColour);
    ImGui::PopFont();
    PackageHeads const heads = packageHeads(message, ui.session->empire);
    packageLines(ui, heads.offer, message.offer);
    packageLines(ui, heads.request, message.request);
    ImGui::Spacing();
    // Delivery marks a message that wants no answer as answered, so that
    // nothing waits on it; only a message that could be answered reads so.
    if (!awaitsAnswer(message.type)) return;
    if (message.answered != 0) {
        ImGui::TextColored(kEmpireMutedColour, "Answered.");
    } else {
        ImGui::TextColored(kWaitingColour, "Awaiting our answer: use Send Reply.");
    }
}

void drawBody(UiContext& ui, LogRow const& row, ImVec2 content, float width) {
    float const s = ui.uiScale();
    // A message's text goes before the order text, even when it is empty: the order text is read
    // only for a row without a message.
    std::string const* const text = row.message != nullptr ? &row.message->text : row.orderText;
    if (text == nullptr || text->empty()) return;
    ImGui::SetCursorScreenPos(content);
    // Read after the cursor has moved, so it is the space left below content. At scale 2, 500
    // pixels give 250 units, while 800 would give 400 and are held to 300.
    float const height = std::min(ImGui::GetContentRegionAvail().y / s, 300.0F);
    // The 8 units are a margin of 4 on each side, the left one being already part of content.
    ImGui::BeginChild("##body", ImVec2((width - 8) * s, height * s), 0, ImGuiWindowFlags_NoBackground);
    pushClassicFont(ui.painter(), paneFont(ui), 13);
    wrappedText(*text, kBodyColour);
    ImGui::PopFont();
    ImGui::EndChild();
}

}  // namespace

// Gives one row for each participant, followed by the pieces it owned in the order of the record.
// Participants without listed pieces still get their own row.
std::vector<ForcesRow> combatForcesRows(game::Rules const& rules, game::GameState const& state,
                                        game::BattleRecord const& battle) {
    using Kind = game::BattleRecord::PieceKind;
    std::vector<ForcesRow> rows;
    // Matches pieces by name rather than by index, so the survivor may be noted on another entry
    // of the same name. A survivor of -1 means that nobody holds the piece; any other value is the
    // holding empire.
    auto const survivorNamed = [&](std::string const& name, auto const& test) {
        return std::any_of(battle.pieces.begin(), battle.pieces.end(), [&](game::BattleRecord::Piece const& other) {
            return other.survivor.value != -1 && other.name == name && test(other.survivor.value);
        });
    };
    for (game::EmpireId const participant : battle.participants) {
        std::int32_t const empire = participant.value;
        // An empire's row has 0 where a piece's row has its index in battle.pieces, so isEmpire
        // must be looked at before that index is used.
        rows.push_back(ForcesRow{empire, true, 0, empireName(state, participant), {}});
        for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
            game::BattleRecord::Piece const& piece = battle.pieces[i];
            // Pieces with negative damage get no row, and neither do seekers and obstacles. They
            // are skipped only as rows: survivorNamed still searches the whole record.
            if (piece.owner.value != empire || piece.damage < 0) continue;
            if (piece.kind == Kind::Seeker || piece.kind == Kind::Obstacle) continue;
            ForcesRow made{empire, false, i, piece.name, {}};
            if (piece.kind == Kind::Vehicle && below(piece.design, state.designs)) {
                std::int32_t const hull = state.designs[static_cast<std::size_t>(piece.design)].hull;
                if (below(hull, rules.vehicleSizes) && !rules.vehicleSizes[static_cast<std::size_t>(hull)].code.empty()) {
                    // The code is added to the row's name only. The lookups below use piece.name,
                    // which would match nothing with the suffix on it.
                    made.name += core::format(" ({})", rules.vehicleSizes[static_cast<std::size_t>(hull)].code);
                }
            }
            // The owner is tried first, so a name that survives on both sides counts as kept. For
            // a piece of empire 1 with damage 35, a survivor of 1 gives "35%", a survivor of 2
            // "Taken" and no survivor "Dead".
            if (survivorNamed(piece.name, [&](std::int32_t owner) { return owner == empire; })) {
                made.status = core::format("{}%", piece.damage);
            } else if (survivorNamed(piece.name, [&](std::int32_t owner) { return owner != empire; })) {
                made.status = "Taken";
            } else {
                made.status = "Dead";
            }
            rows.push_back(std::move(made));
        }
    }
    return rows;
}

// Chooses by priority: an unfinished order's fixed event picture, then the sender's portrait for a
// diplomatic row whose log message has no subject, then the picture of the subject. Checks its own
// pointers, as it can be called apart from drawLogDetails.
Picture logPicture(UiContext& ui, LogRow const& row) {
    if (ui.textures == nullptr || ui.session == nullptr || ui.session->rules == nullptr) return {};
    TextureCache& textures = *ui.textures;
    game::GameState const& state = ui.session->state;
    if (row.orderText != nullptr) return textures.eventPicture("OrdersNotCompleted");
    bool const noSubject = row.message == nullptr || row.message->subject.empty();
    if (noSubject && row.diplomaticMessage != nullptr) {
        std::int32_t const sender = row.diplomaticMessage->from_empire.value;
        return empireAt(state, sender) != nullptr ? textures.racePortrait(styleOf(state, sender)) : Picture{};
    }
    if (row.message == nullptr) return {};
    return subjectPicture(textures, *ui.session->rules, state, game::parseSubject(row.message->subject));
}

void drawLogDetails(UiContext& ui, LogDetailsPane& pane, LogRow const& row) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    if (pane.pictureRow != row.position) {
        // Stored before the lookup, so a row without a picture is not looked up again in each
        // frame. For such a row the pane keeps the picture it had.
        pane.pictureRow = row.position;
        Picture const picture = logPicture(ui, row);
        if (!picture.empty()) pane.picture = picture;
    }
    // Comes after the picture update, so the pane's record of the row stays current even when the
    // item report takes over the whole area.
    if (std::optional<ItemRef> const item = developedItem(*ui.session->rules, row)) {
        ItemReport::drawBody(ui, *item, ItemReportMode::Help);
        return;
    }

    float const s = ui.uiScale();
    ImVec2 const p = ImGui::GetCursorScreenPos();
    float const width = ImGui::GetContentRegionAvail().x / s;
    ImFont* const font = paneFont(ui);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    float x = 10;
    float h = 0;
    if (!pane.picture.empty()) {
        list->AddImage(textureRef(pane.picture), p,
                       ImVec2(p.x + pane.picture.width * s, p.y + pane.picture.height * s),
                       ImVec2(pane.picture.left, pane.picture.top), ImVec2(pane.picture.right, pane.picture.bottom));
        // The title stands 10 units right of the picture. With a pane 300 wide and a picture of
        // 128, x is 138 and the title may wrap at 160.
        x = pane.picture.width + 10;
        h = pane.picture.height;
    }
    float const titleWidth = std::max(width - x - 2, 20.0F);
    // The title is cut off at the picture's lower edge, so a long one cannot run into the date
    // below. Without a picture the limit is 51 units.
    float const clipHeight = pane.picture.empty() ? 51 : pane.picture.height;
    float const titleSize = kTitleSize * s;
    char const* const begin = row.text.data();
    char const* const end = begin + row.text.size();
    // The text starts at the whole pixel left of its place, where Dear ImGui
    // puts a text's first glyph: the clip starts there too, or at a window
    // place between pixels it would shave the first letter's left edge.
    list->PushClipRect(ImVec2(std::floor(p.x + x * s), p.y), ImVec2(p.x + (x + titleWidth) * s, p.y + clipHeight * s),
                       true);
    list->AddText(font, titleSize, ImVec2(p.x + x * s, p.y), IM_COL32_WHITE, begin, end, titleWidth * s);
    list->PopClipRect();
    // Without a picture the date follows the title's wrapped height, so this must measure with the
    // same font, size and wrap width as the drawing above. Dividing by s brings it back to
    // unscaled units.
    if (pane.picture.empty()) h = font->CalcTextSizeA(titleSize, FLT_MAX, titleWidth * s, begin, end).y / s;

    ImVec2 const dateAt(p.x + 4 * s, p.y + (10 + h) * s);
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), dateAt, kLabelColor, "Date:");
    std::string const date = gameDate(static_cast<std::int32_t>(row.turn));
    // The date keeps its place at 40 units unless the label is too wide, and then follows 4 units
    // behind it.
    float const dateX = std::max(p.x + 40 * s, dateAt.x + ImGui::CalcTextSize("Date:").x + 4 * s);
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(dateX, dateAt.y), IM_COL32_WHITE, date.c_str());

    // Starts 20 units below the date's line: with h = 128 the date is at 138 and the content at
    // 158.
    ImVec2 const content(p.x + 4 * s, p.y + (h + 30) * s);
    game::GameState const& state = ui.session->state;
    std::int32_t const battle = row.message != nullptr ? battleOfLogMessage(state, *row.message) : -1;
    // A battle goes before a diplomatic message, and plain text comes last. The -1 of a row
    // without a log message fails the range check and falls through to the other two.
    if (below(battle, state.battles)) {
        drawBattle(ui, state.battles[static_cast<std::size_t>(battle)], content);
    } else if (row.diplomaticMessage != nullptr) {
        drawMessage(ui, *row.diplomaticMessage, content);
    } else {
        drawBody(ui, row, content, width);
    }
}

}  // namespace vastrel::client::classic
