/*
 * Adds pictures to a draw list upright, turned about a centre, or stretched between two points.
 * The last two work out four corners and share addQuad, which ties them to the picture's texture
 * corners. A null draw list or an empty picture draws nothing.
 */
#include "client/classic/kit/small_widgets.h"

#include "client/classic/kit/ui_context.h"

#include <cmath>

namespace vastrel::client::classic {

void addPicture(ImDrawList* drawList, Picture const& picture, ImVec2 min, ImVec2 max, ImU32 tint) {
    if (drawList == nullptr || picture.empty()) return;
    drawList->AddImage(textureRef(picture), min, max, ImVec2(picture.left, picture.top),
                       ImVec2(picture.right, picture.bottom), tint);
}

namespace {

// The four corners take the picture's corners clockwise from its top left.
void addQuad(ImDrawList* drawList, Picture const& picture, ImVec2 const (&corners)[4], ImU32 tint) {
    // The texture corners are listed in the same order as the screen corners; changing one order
    // alone would twist or mirror the picture.
    drawList->AddImageQuad(textureRef(picture), corners[0], corners[1], corners[2], corners[3],
                           ImVec2(picture.left, picture.top), ImVec2(picture.right, picture.top),
                           ImVec2(picture.right, picture.bottom), ImVec2(picture.left, picture.bottom), tint);
}

}  // namespace

void addPictureRotated(ImDrawList* drawList, Picture const& picture, ImVec2 centre, float width, float height,
                       float angle, ImU32 tint) {
    if (drawList == nullptr || picture.empty()) return;
    float const c = std::cos(angle);
    float const s = std::sin(angle);
    // Angles are in radians, and as y grows downwards a positive one turns clockwise: at a quarter
    // turn the offset (1, 0) becomes (0, 1), below the centre.
    auto const turned = [&](float x, float y) { return ImVec2(centre.x + x * c - y * s, centre.y + x * s + y * c); };
    float const w = width / 2;
    float const h = height / 2;
    ImVec2 const corners[4] = {turned(-w, -h), turned(w, -h), turned(w, h), turned(-w, h)};
    addQuad(drawList, picture, corners, tint);
}

void addPictureAlong(ImDrawList* drawList, Picture const& picture, ImVec2 from, ImVec2 to, float width, ImU32 tint) {
    if (drawList == nullptr || picture.empty()) return;
    float const dx = to.x - from.x;
    float const dy = to.y - from.y;
    float const length = std::sqrt(dx * dx + dy * dy);
    // Points this close give no usable direction, and a length of zero would be divided by below.
    if (length < 0.001f) return;
    // Dividing by the length here makes n half the width long, at right angles to the line. From
    // (0, 0) to (10, 0) with width 4, half is 0.2 and n is (0, 2).
    float const half = width / 2 / length;
    ImVec2 const n(-dy * half, dx * half);
    // The picture's top edge lies across from and its bottom edge across to, so its height is
    // stretched along the line.
    ImVec2 const corners[4] = {ImVec2(from.x + n.x, from.y + n.y), ImVec2(from.x - n.x, from.y - n.y),
                               ImVec2(to.x - n.x, to.y - n.y), ImVec2(to.x + n.x, to.y + n.y)};
    addQuad(drawList, picture, corners, tint);
}

}  // namespace vastrel::client::classic
