// A classic saved game from anywhere is either refused with a message or
// read into a record that the writer writes again and that then reads back
// the same.
//
// Input: the first byte is the data set's racial-trait count (0 to 255),
// the rest the file. The seeds in fuzz/corpus/classic_save/ are files of our
// writer behind their trait count; fuzz/corpus/classic_save.seeds names the
// plain files of tests/data/classic-files/ as well.

#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    using namespace vastrel::classicfile;
    if (size == 0) return 0;
    std::uint64_t const traits = data[0];
    std::span<std::uint8_t const> const file(data + 1, size - 1);
    auto const first = readSave(file, traits);
    if (!first.ok()) return 0;
    auto const written = writeSave(first.value());
    // Only a version the writer does not write stops the write.
    if (!written.ok()) return 0;
    auto const second = readSave(written.value(), traits);
    if (!second.ok() || !(second.value() == first.value())) std::abort();
    return 0;
}
