/*
 * Resizes a picture by area averaging, treating the two axes separately. The overlap of result and
 * source pixels is worked out once per column and once per row; the weight of a source pixel is
 * then the product of its two overlaps. The same path serves shrinking, where a span holds several
 * pixels, and enlarging, where it often holds one.
 */
#include "media/image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vastrel::client {

namespace {

// The source pixels one destination pixel covers along an axis, from
// `first`, each with the part of it that is covered.
struct Span {
    std::int64_t first = 0;
    std::vector<double> weights;
};

// Scaling 3 pixels to 2 gives ratio 1.5: the first span starts at 0 with weights 1 and 0.5, the
// second at 1 with weights 0.5 and 1. Both sizes must be above 0, which resampleImage checks
// beforehand.
std::vector<Span> areaWeights(std::int32_t source, std::int32_t destination) {
    double const ratio = static_cast<double>(source) / static_cast<double>(destination);
    std::vector<Span> spans(static_cast<std::size_t>(destination));
    for (std::int32_t i = 0; i < destination; ++i) {
        double const start = ratio * i;
        double const end = ratio * (i + 1);
        auto const first = static_cast<std::int64_t>(std::floor(start));
        // Rounding can push `end` slightly past the source, and ceil would then name a pixel
        // beyond the last one; the min holds it back.
        std::int64_t const last = std::min(static_cast<std::int64_t>(std::ceil(end)), std::int64_t{source}) - 1;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = first;
        for (std::int64_t j = first; j <= std::max(last, first); ++j) {
            double const covered = std::min(static_cast<double>(j + 1), end) - std::max(static_cast<double>(j), start);
            span.weights.push_back(std::max(0.0, covered));
        }
    }
    return spans;
}

// Clamped before the cast, because converting a double outside the byte's range is undefined.
std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0)); }

}  // namespace

Image resampleImage(Image const& source, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0 || source.empty()) return {};
    Image result;
    result.width = width;
    result.height = height;
    result.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    std::vector<Span> const columns = areaWeights(source.width, width);
    std::vector<Span> const rows = areaWeights(source.height, height);
    std::int64_t const lastColumn = source.width - 1;
    std::int64_t const lastRow = source.height - 1;
    std::uint8_t* out = result.pixels.data();
    for (Span const& row : rows) {
        for (Span const& column : columns) {
            double sumR = 0;
            double sumG = 0;
            double sumB = 0;
            double sumA = 0;
            double sumW = 0;
            for (std::size_t k = 0; k < row.weights.size(); ++k) {
                std::int64_t const y = std::min(row.first + static_cast<std::int64_t>(k), lastRow);
                std::uint8_t const* const line = source.pixels.data() + static_cast<std::size_t>(y * source.width) * 4;
                for (std::size_t m = 0; m < column.weights.size(); ++m) {
                    std::int64_t const x = std::min(column.first + static_cast<std::int64_t>(m), lastColumn);
                    std::uint8_t const* const pixel = line + static_cast<std::size_t>(x) * 4;
                    double const w = row.weights[k] * column.weights[m];
                    // Colour is summed times alpha and later divided by the alpha sum. Opaque red
                    // and transparent green in equal parts give pure red with alpha 127.5, rounded
                    // to 128.
                    double const v = pixel[3] * w;
                    sumA += v;
                    sumR += pixel[0] * v;
                    sumG += pixel[1] * v;
                    sumB += pixel[2] * v;
                    sumW += w;
                }
            }
            // Without any alpha there is nothing to divide by, and the pixel keeps its zero
            // colour.
            if (sumA > 0) {
                out[0] = channel(sumR / sumA);
                out[1] = channel(sumG / sumA);
                out[2] = channel(sumB / sumA);
            }
            if (sumW > 0) out[3] = channel(sumA / sumW);
            out += 4;
        }
    }
    return result;
}

}  // namespace vastrel::client
