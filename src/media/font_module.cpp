// Font files: a bare FNT resource, or the font resources of a 16-bit
// Windows module found through its resource table.
#include "media/raster_font.h"

#include "media/byte_fields.h"
#include "media/reader_errors.h"

namespace vastrel::client {

namespace {

constexpr std::uint32_t kFontResource = 0x8008;
constexpr int kMaxTypes = 64;
constexpr std::uint64_t kTypeInfoBytes = 8;
constexpr std::uint64_t kEntryBytes = 12;
constexpr std::uint32_t kMaxAlignmentShift = 16;

std::vector<RasterFont> fail(std::string* error, std::string_view text) {
    keepFirstError(error, text);
    return {};
}

// A field of the module's headers; 0 when the data does not hold it whole.
std::uint32_t field16(ByteFields const& module, std::uint64_t at) {
    return module.holds(at, 2) ? module.u16(at) : 0;
}

std::vector<RasterFont> readModuleFonts(ByteFields const& module, std::string* error) {
    std::uint64_t const header = module.size() >= 64 ? module.u32(60) : 0;
    if (!module.holds(header, 2) || module.u16(header) != ('N' | 'E' << 8)) {
        return fail(error, "not a 16-bit Windows font module");
    }
    std::uint64_t const table = header + field16(module, header + 36);
    std::uint32_t const shift = field16(module, table);
    if (shift > kMaxAlignmentShift) return fail(error, "bad resource alignment");

    std::vector<RasterFont> fonts;
    FontBudget budget;
    std::uint64_t at = table + 2;
    bool ended = false;
    for (int type = 0; type < kMaxTypes && !ended && module.holds(at, 2); ++type) {
        std::uint32_t const id = module.u16(at);
        if (id == 0) break;
        std::uint32_t const count = field16(module, at + 2);
        at += kTypeInfoBytes;
        for (std::uint32_t i = 0; i < count; ++i, at += kEntryBytes) {
            // An entry cut off by the end of the data ends the table, as a
            // type record would: nothing after it can be read either.
            if (!module.holds(at, kEntryBytes)) {
                ended = true;
                break;
            }
            if (id != kFontResource) continue;
            std::uint64_t const start = std::uint64_t{module.u16(at)} << shift;
            if (start >= module.size()) continue;
            std::uint64_t const length = std::uint64_t{module.u16(at + 2)} << shift;
            std::optional<RasterFont> font = readFontResource(module.from(start, length), error, budget);
            if (font) fonts.push_back(std::move(*font));
            if (budget.spent) return fonts;
        }
    }
    if (fonts.empty()) keepFirstError(error, "no raster fonts in the file");
    return fonts;
}

}  // namespace

std::vector<RasterFont> loadFontFile(std::filesystem::path const& path, std::string* error) {
    std::optional<std::vector<std::uint8_t>> const bytes = readCursorOrFontFile(path, error);
    if (!bytes) return {};
    return readFontModule(*bytes, error);
}

std::vector<RasterFont> readFontModule(std::span<std::uint8_t const> bytes, std::string* error) {
    ByteFields const module(bytes);
    if (bytes.size() < 2) return fail(error, "not a font file");
    std::uint32_t const magic = module.u16(0);
    if (magic == 0x0200 || magic == 0x0300) {
        std::vector<RasterFont> fonts;
        if (std::optional<RasterFont> font = readFontResource(bytes, error)) fonts.push_back(std::move(*font));
        return fonts;
    }
    if (magic == ('M' | 'Z' << 8)) return readModuleFonts(module, error);
    return fail(error, "not a font file");
}

}  // namespace vastrel::client
