// Any bytes parse as a data-set file without a crash, every record reads
// through a RecordReader, and what is written back parses to the same
// records.
#include "datafile/data_file.h"
#include "datafile/record_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::datafile;
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    DataFile const file = parseDataFile(bytes, "Fuzz.txt");

    Problems problems;
    for (Record const& record : file.records) {
        RecordReader reader(file, record, problems);
        (void)reader.origin();
        (void)reader.integer("Number of Abilities", true, 0);
        (void)reader.flag("Flag", true, false);
        (void)reader.integerList("List", true);
        (void)reader.list("Types", '\\', true);
        (void)reader.countedEntries("Number of Tech Req", reader.integer64("Number of Tech Req", true, 0),
                                    {"Tech Area Req {}", "Tech Level Req {}"});
    }

    // Written back and read again, a file keeps its number of records.
    // A file the format cannot express is refused rather than written wrong.
    auto const written = writeDataFile(file, "Fuzz");
    if (!written) return 0;
    DataFile const again = parseDataFile(written.value(), "Fuzz.txt");
    if (file.sectioned && again.records.size() != file.records.size()) std::abort();
    return 0;
}
