#include "client/app/bitmap_fonts.h"

#include "media/cp1252.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

// The loader and the atlas calls it makes are those of Dear ImGui 1.92.
static_assert(IMGUI_VERSION_NUM / 100 == 192, "the bitmap font loader needs Dear ImGui 1.92");

namespace {

// The atlas copies the font data it is given (into memory of its own, by
// bytes), so what it gets is this plain record naming the stored face,
// never the face itself.
struct FaceRef {
    RasterFont const* face;
};

struct StoredFace {
    RasterFont face;
    FaceRef ref;
};

// Only grows, so every address stays good until the program exits.
std::deque<StoredFace>& faceStore() {
    static std::deque<StoredFace> store;
    return store;
}

RasterFont const& faceOf(ImFontConfig const* src) { return *static_cast<FaceRef const*>(src->FontData)->face; }

// Face pixels per Dear ImGui pixel at size 1: the face's own size is its
// height without the internal leading.
float faceSize(RasterFont const& face) { return static_cast<float>(std::max(1, face.height - face.internalLeading)); }

// The face's glyph of a code point, or none: by its Windows-1252 byte, and
// only inside the face's range.
RasterGlyph const* glyphFor(RasterFont const& face, ImWchar codepoint) {
    std::uint8_t const byte = toCp1252(static_cast<char32_t>(codepoint));
    if (byte == 0 && codepoint != 0) return nullptr;
    if (byte < face.firstChar || byte > face.lastChar) return nullptr;
    std::size_t const index = byte - face.firstChar;
    if (index >= face.glyphs.size()) return nullptr;
    RasterGlyph const& glyph = face.glyphs[index];
    std::size_t const needed = static_cast<std::size_t>(std::max(glyph.width, 0)) * std::max(face.height, 0);
    return glyph.pixels.size() >= needed ? &glyph : nullptr;
}

bool containsGlyph(ImFontAtlas*, ImFontConfig* src, ImWchar codepoint) {
    return glyphFor(faceOf(src), codepoint) != nullptr;
}

bool bakedInit(ImFontAtlas*, ImFontConfig* src, ImFontBaked* baked, void*) {
    if (src->MergeMode) return true;
    RasterFont const& face = faceOf(src);
    float const x = baked->Size / faceSize(face);
    baked->Ascent = std::ceil(static_cast<float>(face.ascent - face.internalLeading) * x);
    baked->Descent = -std::ceil(static_cast<float>(face.height - face.ascent) * x);
    return true;
}

bool loadGlyph(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked, void*, ImWchar codepoint,
               ImFontGlyph* outGlyph, float* outAdvance) {
    RasterFont const& face = faceOf(src);
    RasterGlyph const* glyph = glyphFor(face, codepoint);
    if (glyph == nullptr) return false;

    float const density = src->RasterizerDensity * baked->RasterizerDensity;
    float const f = baked->Size / faceSize(face) * density;  // device pixels per face pixel
    int const w = glyph->width;
    int const h = face.height;
    int const outWidth = std::max(static_cast<int>(std::lround(static_cast<float>(w) * f)), w > 0 ? 1 : 0);
    int const outHeight = std::max(static_cast<int>(std::lround(static_cast<float>(h) * f)), 1);
    float const advance = static_cast<float>(outWidth) / density;
    if (outAdvance != nullptr) {
        *outAdvance = advance;
        return true;
    }

    outGlyph->Codepoint = codepoint;
    outGlyph->AdvanceX = advance;
    if (w <= 0 || h <= 0) return true;  // nothing to draw, as for a space

    ImFontAtlasRectId const pack = ImFontAtlasPackAddRect(atlas, outWidth, outHeight);
    if (pack == ImFontAtlasRectId_Invalid) return false;  // the atlas is full
    ImTextureRect* rect = ImFontAtlasPackGetRect(atlas, pack);

    std::vector<unsigned char> pixels(static_cast<std::size_t>(outWidth) * outHeight);
    bool ink = false;
    for (int i = 0; i < outHeight; ++i) {
        int const row = std::min(h - 1, static_cast<int>(static_cast<float>(h) / outHeight * (i + 0.5f)));
        for (int j = 0; j < outWidth; ++j) {
            int const column = std::min(w - 1, static_cast<int>((j + 0.5f) * static_cast<float>(w) / outWidth));
            if (glyph->pixels[static_cast<std::size_t>(row) * w + column] != 0) {
                pixels[static_cast<std::size_t>(i) * outWidth + j] = 255;
                ink = true;
            }
        }
    }

    // The cell's top rows are the internal leading: they lie above the
    // line, as the baked ascent leaves them out.
    float const leading = std::round(f * static_cast<float>(face.internalLeading));
    outGlyph->X0 = 0;
    outGlyph->X1 = advance;
    outGlyph->Y0 = -leading / density;
    outGlyph->Y1 = static_cast<float>(outHeight) / density - leading / density;
    outGlyph->Visible = ink;
    outGlyph->PackId = pack;
    ImFontAtlasBakedSetFontGlyphBitmap(atlas, baked, src, outGlyph, rect, pixels.data(), ImTextureFormat_Alpha8,
                                       outWidth);
    return true;
}

ImFontLoader makeLoader() {
    ImFontLoader loader;
    loader.Name = "bitmap font";
    loader.FontSrcContainsGlyph = containsGlyph;
    loader.FontBakedInit = bakedInit;
    loader.FontBakedLoadGlyph = loadGlyph;
    return loader;
}

}  // namespace

ImFontLoader const& bitmapFontLoader() {
    static ImFontLoader const loader = makeLoader();
    return loader;
}

ImFont* addBitmapFont(ImFontAtlas& atlas, RasterFont face) {
    std::deque<StoredFace>& store = faceStore();
    StoredFace& stored = store.emplace_back(StoredFace{std::move(face), FaceRef{nullptr}});
    stored.ref.face = &stored.face;

    ImFontConfig config;
    config.FontData = &stored.ref;
    config.FontDataSize = static_cast<int>(sizeof(FaceRef));
    config.FontDataOwnedByAtlas = false;
    config.PixelSnapH = true;
    config.SizePixels = faceSize(stored.face);
    std::snprintf(config.Name, sizeof(config.Name), "%s", stored.face.name.c_str());
    config.FontLoader = &bitmapFontLoader();
    return atlas.AddFont(&config);
}

}  // namespace vastrel::client::classic
