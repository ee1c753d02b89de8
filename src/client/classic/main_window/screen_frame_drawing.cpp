// The classic frame pictures round the main screen's panels: each at its
// place on the classic screen, or, widened, the bands stretched over the
// visible width and the right edge's pictures moved with it.
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/starmap_drawing.h"
#include "client/textures/texture_cache.h"

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr gfx::Colour kWhite{1, 1, 1, 1};
constexpr std::uint32_t kFillerEdge = 0x4F65A2;

// The picture's texture columns from..to and rows top..bottom, as
// texture coordinates.
gfx::Rect cut(Picture const& picture, float from, float to, float top, float bottom) {
    // The picture may be just part of its texture, so columns are scaled and counted from its own
    // left edge. With left 0.25, right 0.75 and a width of 100, one column is 0.005 and column 20
    // lies at 0.35. Callers ask drawable first, since a zero size would divide by zero here.
    float const du = (picture.right - picture.left) / picture.width;
    float const dv = (picture.bottom - picture.top) / picture.height;
    return {picture.left + from * du, picture.top + top * dv, picture.left + to * du, picture.top + bottom * dv};
}

void ownSize(gfx::DrawBatch& batch, Picture const& picture, float x, float y) {
    batch.image(picture.texture, {x, y, x + picture.width, y + picture.height},
                {picture.left, picture.top, picture.right, picture.bottom}, kWhite);
}

// The size limits matter beyond cut: the filler's loops step by width and height, and a zero would
// keep them from ending.
bool drawable(Picture const& picture) noexcept { return !picture.empty() && picture.width > 1 && picture.height > 0; }

}  // namespace

Picture screenPicture(TextureCache& cache, std::string_view file) {
    std::string_view const folder = classicLayout(smallScreenLayout()).screensFolder;
    // The frame asks for these every time it draws: the name is put
    // together where it costs no allocation.
    std::array<char, 128> name{};
    // A joined name of exactly 128 characters still fits, as the view below carries its length and
    // needs no closing null.
    if (folder.size() + file.size() > name.size()) return cache.picture(std::string(folder).append(file), true);
    std::copy(folder.begin(), folder.end(), name.begin());
    std::copy(file.begin(), file.end(), name.begin() + static_cast<std::ptrdiff_t>(folder.size()));
    return cache.picture(std::string_view(name.data(), folder.size() + file.size()), true);
}

// Widens a band without distorting its ends: the columns either side of split keep their size and
// the single column at split is stretched between them. A picture 1024 wide with split 512, drawn
// from -100 to 1124, has its tail start at 613, so that one column covers 412 to 613. The split
// must be less than the picture's width.
void drawStretched(gfx::DrawBatch& batch, Picture const& picture, float y, float left, float right, float split) {
    if (!drawable(picture)) return;
    float const w = picture.width;
    float const h = picture.height;
    // With half a pixel or less to gain there is nothing to stretch, and in a narrower space the
    // end pieces would overlap.
    if (w + 0.5f >= right - left) {
        ownSize(batch, picture, left, y);
        return;
    }
    float const tail = right - (w - split - 1);
    batch.image(picture.texture, {left, y, left + split, y + h}, cut(picture, 0, split, 0, h), kWhite);
    batch.image(picture.texture, {left + split, y, tail, y + h}, cut(picture, split, split + 1, 0, h), kWhite);
    batch.image(picture.texture, {tail, y, right, y + h}, cut(picture, split + 1, w, 0, h), kWhite);
}

void drawScreenFrame(gfx::DrawBatch& batch, UiContext const& ui) {
    if (ui.textures == nullptr) return;
    TextureCache& cache = *ui.textures;
    PanelGeometry const& geometry = panelGeometry();
    ClassicLayout const& layout = geometry.layout != nullptr ? *geometry.layout : classicLayout(smallScreenLayout());
    if (!geometry.wide) {
        for (FramePicture const& entry : layout.framePictures) {
            Picture const picture = screenPicture(cache, entry.file);
            if (drawable(picture)) ownSize(batch, picture, entry.at.x, entry.at.y);
        }
        return;
    }
    float const L = geometry.visibleLeft;
    float const R = geometry.visibleRight;
    drawStretched(batch, screenPicture(cache, "Top.bmp"), 0, L, R, 512);
    drawStretched(batch, screenPicture(cache, "Toptitle.bmp"), 29, L, R, 512);
    drawStretched(batch, screenPicture(cache, "Topsys.bmp"), 106, L, R, 700);
    drawStretched(batch, screenPicture(cache, "Bottom.bmp"), 760, L, R, 512);
    if (Picture const left = screenPicture(cache, "Left.bmp"); drawable(left)) ownSize(batch, left, L, 0);
    if (Picture const middle = screenPicture(cache, "Middle.bmp"); drawable(middle)) {
        ownSize(batch, middle, geometry.middleX, 106);
        if (geometry.secondMiddleX != 0) ownSize(batch, middle, geometry.secondMiddleX, 106);
    }
    if (Picture const right = screenPicture(cache, "Right.bmp"); drawable(right)) {
        // Side by side, the top 107 rows show 67 columns, but below them just the picture's last
        // 15 are drawn, leaving R - 67 to R - 15 uncovered there.
        if (geometry.sideBySide) {
            batch.image(right.texture, {R - 67, 0, R, 107}, cut(right, 0, 67, 0, 107), kWhite);
            batch.image(right.texture, {R - 15, 107, R, 768}, cut(right, right.width - 15, right.width, 107, 768),
                        kWhite);
        } else {
            ownSize(batch, right, R - 67, 0);
        }
    }
    if (geometry.fillerShown) {
        Picture const filler = screenPicture(cache, "RightFiller.bmp");
        if (drawable(filler)) {
            ownSize(batch, filler, geometry.fillerRect.left, geometry.fillerRect.top);
            if (geometry.fillerSpanShown) {
                ClassicRect const& span = geometry.fillerSpan;
                // Rows from the top down to the band's foot: a filler shorter
                // than the band (a mod's, another installation's) would leave
                // a strip of it standing alone beside the report.
                for (float top = span.top; top < span.bottom; top += filler.height) {
                    // The last row is cropped at the foot: a span 500 high with a filler 200 high
                    // gets rows of 200, 200 and 100.
                    float const tall = std::min(span.bottom - top, filler.height);
                    // Tiles run leftwards from the right edge, so a cropped one falls at the left
                    // and shows its rightmost columns. For a span from 100 to 350 and a filler 100
                    // wide, the last tile covers 100 to 150 with columns 50 to 100.
                    for (float r = span.right; r > span.left; r -= filler.width) {
                        float const from = std::max(r - filler.width, span.left);
                        float const shown = r - from;
                        batch.image(filler.texture, {from, top, r, top + tall},
                                    cut(filler, filler.width - shown, filler.width, 0, tall), kWhite);
                    }
                }
                batch.line({span.right + 1, span.top}, {span.right + 1, span.bottom}, 1, rgbColour(kFillerEdge));
            }
        }
    }
    if (!geometry.sideBySide) {
        Picture const topgal = screenPicture(cache, "Topgal.bmp");
        // An empty picture needs no check here, since drawStretched turns it away.
        drawStretched(batch, topgal, 470, geometry.galaxyRect.left - 9, R, topgal.width / 2);
    }
}

}  // namespace vastrel::client::classic
