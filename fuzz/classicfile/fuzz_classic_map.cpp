// A classic map file from anywhere is either refused with a message or read
// into a record that the writer writes again and that then reads back the
// same.
//
// Input: the file. The seeds are the files of our writer in
// tests/data/classic-files/ (fuzz/corpus/classic_map.seeds).

#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    using namespace vastrel::classicfile;
    std::span<std::uint8_t const> const file(data, size);
    auto const first = readMap(file);
    if (!first.ok()) return 0;
    auto const written = writeMap(first.value());
    if (!written.ok()) return 0;
    auto const second = readMap(written.value());
    if (!second.ok() || !(second.value() == first.value())) std::abort();
    return 0;
}
