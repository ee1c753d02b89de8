#include "support/layout_audit.h"

#include <imgui_internal.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

namespace vastrel::test {
namespace {

struct KnownGlyph {
    ImFontGlyph const* glyph = nullptr;
    ImFontBaked const* baked = nullptr;
};

using UvKey = std::pair<std::uint32_t, std::uint32_t>;

[[nodiscard]] UvKey keyOf(float u, float v) { return {std::bit_cast<std::uint32_t>(u), std::bit_cast<std::uint32_t>(v)}; }

// Every baked glyph of the atlas by the top-left corner of its picture: a
// glyph quad carries those texture coordinates unchanged (a quad clipped on
// the right or at the bottom keeps them too).
[[nodiscard]] std::map<UvKey, KnownGlyph> glyphsOf(ImFontAtlas const& atlas) {
    std::map<UvKey, KnownGlyph> glyphs;
    if (atlas.Builder == nullptr) return glyphs;
    auto const& pool = atlas.Builder->BakedPool;
    for (int i = 0; i < pool.Size; ++i) {
        ImFontBaked const& baked = pool[i];
        if (baked.WantDestroy) continue;
        for (ImFontGlyph const& glyph : baked.Glyphs) {
            if (glyph.Visible) glyphs.emplace(keyOf(glyph.U0, glyph.V0), KnownGlyph{&glyph, &baked});
        }
    }
    return glyphs;
}

[[nodiscard]] bool isAtlasTexture(ImTextureRef const& texture, ImFontAtlas const& atlas) {
    if (texture._TexData == nullptr) return false;
    return std::find(atlas.TexList.begin(), atlas.TexList.end(), texture._TexData) != atlas.TexList.end();
}

void appendUtf8(std::string& text, unsigned codepoint) {
    char buffer[5] = {};
    int const length = ImTextCharToUtf8(buffer, codepoint);
    text.append(buffer, static_cast<std::size_t>(length));
}

// A text as its glyphs arrive.
struct OpenText {
    DrawnText text;
    ImFontBaked const* baked = nullptr;
    float scale = 1;
    float lineTop = 0;
    float penEnd = 0;
    ImU32 colour = 0;
};

[[nodiscard]] bool endsWithEllipsis(std::string const& text) {
    return text.ends_with("...") || text.ends_with("\xE2\x80\xA6");
}

// Whether a glyph at `pen` carries on the open text: the same font, size,
// colour and line, starting where the last glyph's advance ended or a few
// spaces on (spaces draw nothing). Dear ImGui spaces the dots of an
// ellipsis it builds of full stops by their ink, not their advance.
[[nodiscard]] bool carriesOn(OpenText const& open, ImFontBaked const* baked, float scale, float lineTop, float pen,
                             ImU32 colour, unsigned codepoint) {
    if (open.baked != baked || open.colour != colour) return false;
    if (std::fabs(open.scale - scale) > 0.001f || std::fabs(open.lineTop - lineTop) > 0.5f) return false;
    float const gap = pen - open.penEnd;
    if (codepoint == '.' && gap > -baked->Size * scale && gap < baked->Size * scale * 0.5f) return true;
    ImFontGlyph const* space = const_cast<ImFontBaked*>(baked)->FindGlyphNoFallback(' ');
    float const spaceAdvance = space != nullptr ? space->AdvanceX * scale : 0;
    for (int spaces = 0; spaces <= 3; ++spaces) {
        if (std::fabs(gap - spaces * spaceAdvance) < 0.05f) return true;
    }
    return false;
}

void close(std::optional<OpenText>& open, DrawnLayout& layout) {
    if (!open) return;
    open->text.shortened = endsWithEllipsis(open->text.text);
    layout.texts.push_back(std::move(open->text));
    open.reset();
}

// Whether the six indices from `at` make one rectangle of four vertices in
// Dear ImGui's order (0 1 2, 0 2 3), as glyphs, images and filled
// rectangles are.
[[nodiscard]] bool isQuad(ImDrawIdx const* indices, int at, int end) {
    if (at + 6 > end) return false;
    ImDrawIdx const first = indices[at];
    return indices[at + 1] == first + 1 && indices[at + 2] == first + 2 && indices[at + 3] == first &&
           indices[at + 4] == first + 2 && indices[at + 5] == first + 3;
}

void readList(ImDrawList const& list, std::size_t listIndex, ImFontAtlas const& atlas,
              std::map<UvKey, KnownGlyph> const& glyphs, DrawnLayout& layout) {
    std::optional<OpenText> open;
    std::size_t order = 0;
    std::string const owner = list._OwnerName != nullptr ? list._OwnerName : "";
    ImVec2 const white = atlas.TexUvWhitePixel;
    for (ImDrawCmd const& command : list.CmdBuffer) {
        if (command.UserCallback != nullptr) continue;
        bool const font = isAtlasTexture(command.TexRef, atlas);
        int const begin = static_cast<int>(command.IdxOffset);
        int const end = begin + static_cast<int>(command.ElemCount);
        ImDrawIdx const* indices = list.IdxBuffer.Data;
        for (int at = begin; at < end;) {
            if (!isQuad(indices, at, end)) {
                at += 3;
                continue;
            }
            ImDrawVert const* v = list.VtxBuffer.Data + command.VtxOffset + indices[at];
            at += 6;
            ++order;
            ImVec2 const min(std::min(v[0].pos.x, v[2].pos.x), std::min(v[0].pos.y, v[2].pos.y));
            ImVec2 const max(std::max(v[0].pos.x, v[2].pos.x), std::max(v[0].pos.y, v[2].pos.y));
            if (!font) {
                close(open, layout);
                layout.pictures.push_back(DrawnPicture{min, max, command.ClipRect, listIndex, order});
                continue;
            }
            if (v[0].uv.x == white.x && v[0].uv.y == white.y) continue;  // a filled shape
            auto const found = glyphs.find(keyOf(v[0].uv.x, v[0].uv.y));
            if (found == glyphs.end()) continue;  // a line's or a custom rectangle's picture
            ImFontGlyph const& glyph = *found->second.glyph;
            ImFontBaked const* baked = found->second.baked;
            float const inkHeight = glyph.Y1 - glyph.Y0;
            float const inkWidth = glyph.X1 - glyph.X0;
            bool const clippedRight = v[2].uv.x < glyph.U1 - 1e-6f;
            bool const clippedBottom = v[2].uv.y < glyph.V1 - 1e-6f;
            float scale = 1;
            if (!clippedBottom && inkHeight > 0) {
                scale = (max.y - min.y) / inkHeight;
            } else if (!clippedRight && inkWidth > 0) {
                scale = (max.x - min.x) / inkWidth;
            }
            float const lineTop = min.y - glyph.Y0 * scale;
            float const pen = min.x - glyph.X0 * scale;
            if (!open || !carriesOn(*open, baked, scale, lineTop, pen, v[0].col, glyph.Codepoint)) {
                close(open, layout);
                open.emplace();
                open->baked = baked;
                open->scale = scale;
                open->lineTop = lineTop;
                open->colour = v[0].col;
                open->text.min = min;
                open->text.max = max;
                open->text.clip = command.ClipRect;
                open->text.window = owner;
                open->text.list = listIndex;
                open->text.order = order;
                open->text.colour = v[0].col;
                ImFontGlyph const* space = const_cast<ImFontBaked*>(baked)->FindGlyphNoFallback(' ');
                open->text.space = space != nullptr ? space->AdvanceX * scale : 0;
            }
            if (!open->text.text.empty() && open->text.space > 0) {
                long const spaces = std::lround((pen - open->penEnd) / open->text.space);
                if (spaces > 0) open->text.spaced.append(static_cast<std::size_t>(spaces), ' ');
            }
            open->penEnd = pen + glyph.AdvanceX * scale;
            appendUtf8(open->text.text, glyph.Codepoint);
            appendUtf8(open->text.spaced, glyph.Codepoint);
            DrawnText& text = open->text;
            text.min = ImVec2(std::min(text.min.x, min.x), std::min(text.min.y, min.y));
            text.max = ImVec2(std::max(text.max.x, max.x), std::max(text.max.y, max.y));
            text.glyphs.emplace_back(min.x, min.y, max.x, max.y);
            // Only a cut across loses the end of a word; a row half out at
            // the top or bottom of a scrolled list is the list's scrolling.
            constexpr float kSlack = 0.5f;
            ImVec4 const& clip = command.ClipRect;
            bool const outOfView = max.y <= clip.y || min.y >= clip.w;
            if (!outOfView && (clippedRight || min.x < clip.x - kSlack || max.x > clip.z + kSlack)) {
                text.cut = true;
            }
        }
        close(open, layout);
    }
    close(open, layout);
}

[[nodiscard]] float overlap(float aMin, float aMax, float bMin, float bMax) {
    return std::min(aMax, bMax) - std::max(aMin, bMin);
}

// The part of the text inside its clip rectangle: what a player sees.
[[nodiscard]] std::pair<ImVec2, ImVec2> visible(DrawnText const& text) {
    return {ImVec2(std::max(text.min.x, text.clip.x), std::max(text.min.y, text.clip.y)),
            ImVec2(std::min(text.max.x, text.clip.z), std::min(text.max.y, text.clip.w))};
}

// Whether any glyph, inside the text's clip rectangle, lies on the
// rectangle by more than `slack` across and more than a fifth of its
// height down (a glyph's quad holds a raster cell's blank rows and the
// room of descenders, which a picture just below may take): the text's
// box alone would take a descender's room under the word's other letters.
[[nodiscard]] bool inkMeets(DrawnText const& text, ImVec2 min, ImVec2 max, float slack) {
    for (ImVec4 const& glyph : text.glyphs) {
        float const left = std::max({glyph.x, text.clip.x, min.x});
        float const top = std::max({glyph.y, text.clip.y, min.y});
        float const right = std::min({glyph.z, text.clip.z, max.x});
        float const bottom = std::min({glyph.w, text.clip.w, max.y});
        float const down = std::max(slack, 0.2f * (glyph.w - glyph.y));
        if (right - left > slack && bottom - top > down) return true;
    }
    return false;
}

struct Area {
    ImVec2 min;
    ImVec2 max;
    std::size_t list = 0;
    std::size_t order = 0;  // of its first picture
};

// What a picture shows: its quad inside its clip rectangle.
[[nodiscard]] std::optional<Area> shownArea(DrawnPicture const& picture) {
    Area area{ImVec2(std::max(picture.min.x, picture.clip.x), std::max(picture.min.y, picture.clip.y)),
              ImVec2(std::min(picture.max.x, picture.clip.z), std::min(picture.max.y, picture.clip.w)), picture.list,
              picture.order};
    if (area.min.x >= area.max.x || area.min.y >= area.max.y) return std::nullopt;
    return area;
}

[[nodiscard]] bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Two areas of one list that make one rectangle laid edge to edge.
[[nodiscard]] bool joinable(Area const& a, Area const& b) {
    if (a.list != b.list) return false;
    bool const sideBySide = near(a.min.y, b.min.y) && near(a.max.y, b.max.y) &&
                            (near(a.max.x, b.min.x) || near(b.max.x, a.min.x));
    bool const stacked = near(a.min.x, b.min.x) && near(a.max.x, b.max.x) &&
                         (near(a.max.y, b.min.y) || near(b.max.y, a.min.y));
    return sideBySide || stacked;
}

// The pictures' areas, those laid edge to edge joined into one.
[[nodiscard]] std::vector<Area> pictureAreas(std::vector<DrawnPicture> const& pictures) {
    std::vector<Area> areas;
    for (DrawnPicture const& picture : pictures) {
        if (std::optional<Area> const area = shownArea(picture)) areas.push_back(*area);
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (!joinable(areas[i], areas[j])) continue;
                Area& a = areas[i];
                a.min = ImVec2(std::min(a.min.x, areas[j].min.x), std::min(a.min.y, areas[j].min.y));
                a.max = ImVec2(std::max(a.max.x, areas[j].max.x), std::max(a.max.y, areas[j].max.y));
                a.order = std::min(a.order, areas[j].order);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                break;
            }
        }
    }
    return areas;
}

}  // namespace

DrawnLayout readLayout(ImDrawData const& data, ImFontAtlas const& atlas) {
    DrawnLayout layout;
    std::map<UvKey, KnownGlyph> const glyphs = glyphsOf(atlas);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        readList(*data.CmdLists[i], static_cast<std::size_t>(i), atlas, glyphs, layout);
    }
    return layout;
}

DrawnLayout readLastFrame() {
    ImDrawData const* data = ImGui::GetDrawData();
    if (data == nullptr || !data->Valid) return {};
    return readLayout(*data, *ImGui::GetIO().Fonts);
}

std::string describe(LayoutFault const& fault) {
    std::ostringstream out;
    switch (fault.kind) {
        case LayoutFaultKind::Overlap: out << "texts run together"; break;
        case LayoutFaultKind::Cut: out << "text cut without an ellipsis"; break;
        case LayoutFaultKind::UnderPicture: out << "text under a picture"; break;
        case LayoutFaultKind::OverPictureEdge: out << "text over a picture's edge"; break;
    }
    out << " in " << (fault.window.empty() ? "?" : fault.window) << ": \"" << fault.first << "\"";
    if (!fault.second.empty()) out << " and \"" << fault.second << "\"";
    out << " at (" << static_cast<int>(fault.at.x) << "," << static_cast<int>(fault.at.y) << ")";
    return out.str();
}

std::vector<LayoutFault> auditLayout(DrawnLayout const& layout) {
    std::vector<LayoutFault> faults;
    auto const& texts = layout.texts;
    for (DrawnText const& text : texts) {
        if (text.cut && !text.shortened) faults.push_back({LayoutFaultKind::Cut, text.window, text.text, {}, text.min});
    }
    // Inks on one line closer than about half a space read as one word (the
    // side bearings alone leave a pixel or two). Two of one colour (a row of
    // column heads, the figures of a table row) have only the gap to tell
    // them apart: closer than a space's advance they read as one phrase
    // ("FlagEmpire Name"). Lines may meet by a descender or a raster cell's
    // blank rows, not by a quarter of a line.
    constexpr float kAlikeGap = 1.0f;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto const [aMin, aMax] = visible(texts[i]);
        if (aMin.x >= aMax.x || aMin.y >= aMax.y) continue;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[j].list != texts[i].list) continue;
            auto const [bMin, bMax] = visible(texts[j]);
            if (bMin.x >= bMax.x || bMin.y >= bMax.y) continue;
            float const across = overlap(aMin.x, aMax.x, bMin.x, bMax.x);
            float const down = overlap(aMin.y, aMax.y, bMin.y, bMax.y);
            float const shorter = std::min(aMax.y - aMin.y, bMax.y - bMin.y);
            bool const oneLine = down > shorter * 0.5f;
            float const space = std::min(texts[i].space, texts[j].space);
            bool const alike = texts[i].colour == texts[j].colour;
            float const touch = std::max(1.0f, (alike ? kAlikeGap : 0.4f) * space);
            if ((oneLine && across > -touch) || (down > shorter * 0.25f && across > 0)) {
                faults.push_back({LayoutFaultKind::Overlap, texts[i].window, texts[i].text, texts[j].text,
                                  ImVec2(std::max(aMin.x, bMin.x), std::max(aMin.y, bMin.y))});
            }
        }
    }
    for (DrawnText const& text : texts) {
        auto const [min, max] = visible(text);
        for (DrawnPicture const& picture : layout.pictures) {
            if (picture.list != text.list || picture.order < text.order) continue;
            ImVec2 const shownMin(std::max(picture.min.x, picture.clip.x), std::max(picture.min.y, picture.clip.y));
            ImVec2 const shownMax(std::min(picture.max.x, picture.clip.z), std::min(picture.max.y, picture.clip.w));
            if (overlap(min.x, max.x, shownMin.x, shownMax.x) > 0 && overlap(min.y, max.y, shownMin.y, shownMax.y) > 0 &&
                inkMeets(text, shownMin, shownMax, 0.5f)) {
                faults.push_back({LayoutFaultKind::UnderPicture, text.window, text.text, {}, text.min});
                break;
            }
        }
    }
    // A text's ink meets a picture's edge when it lies partly on it and
    // partly off it by more than a raster cell's blank border.
    constexpr float kEdgeSlack = 1.0f;
    std::vector<Area> const areas = pictureAreas(layout.pictures);
    for (DrawnText const& text : texts) {
        auto const [min, max] = visible(text);
        if (min.x >= max.x || min.y >= max.y) continue;
        for (Area const& area : areas) {
            if (area.list != text.list || area.order > text.order) continue;
            if (!inkMeets(text, area.min, area.max, kEdgeSlack)) continue;
            bool const inside = min.x >= area.min.x - kEdgeSlack && max.x <= area.max.x + kEdgeSlack &&
                                min.y >= area.min.y - kEdgeSlack && max.y <= area.max.y + kEdgeSlack;
            if (inside) continue;
            faults.push_back({LayoutFaultKind::OverPictureEdge, text.window, text.text, {}, text.min});
            break;
        }
    }
    return faults;
}

}  // namespace vastrel::test
