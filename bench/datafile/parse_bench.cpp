// Parsing a whole data-set file, the cost every load pays once per file.
// The input is a synthetic table of about 2 MB in the shape of the classic
// component tables: a name, plain numbers, numbered ability fields, remarks
// and blank lines, CR LF line ends, and a few ISO 8859-1 letters.
#include "datafile/data_file.h"
#include "datafile/names.h"
#include "datafile/record_reader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string syntheticDataSet(std::size_t targetBytes) {
    std::string text = "Synthetic widget table\r\n*BEGIN*\r\n";
    for (int record = 0; text.size() < targetBytes; ++record) {
        std::string const n = std::to_string(record);
        text += "\r\nName                  := Widget Mk " + n + "\r\n";
        text += "Description           := A sturdy widget of the " + n + "th series, made in Caf\xE9 yards.\r\n";
        text += "Picture Number        := " + std::to_string(record % 97) + "\r\n";
        text += "Tonnage Space Taken   := " + std::to_string(10 + record % 40) + "\r\n";
        text += "Cost Minerals         := " + std::to_string(record * 7 % 1000) + "\r\n";
        text += "Vehicle Type          := Ship\\Base\\Sat\r\n";
        text += "Number of Tech Req    := 1\r\n";
        text += "Tech Area Req 1       := Armor\r\n";
        text += "Tech Level Req 1      := " + std::to_string(1 + record % 10) + "\r\n";
        text += "Number of Abilities   := 2\r\n";
        for (int a = 1; a <= 2; ++a) {
            std::string const i = std::to_string(a);
            text += "Ability " + i + " Type        := Cargo Storage\r\n";
            text += "Ability " + i + " Descr       := Holds " + n + " kT of cargo.\r\n";
            text += "Ability " + i + " Val 1       := " + n + "\r\n";
            text += "Ability " + i + " Val 2       := 0\r\n";
        }
        if (record % 10 == 0) text += "; a remark line without a field\r\n";
    }
    text += "\r\n*END*\r\n";
    return text;
}

std::string const& dataSet() {
    static std::string const text = syntheticDataSet(2 << 20);
    return text;
}

void BM_ParseDataFile(benchmark::State& state) {
    std::string const& text = dataSet();
    for (auto _ : state) {
        auto file = vastrel::datafile::parseDataFile(text, "Widgets.txt");
        benchmark::DoNotOptimize(file.records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseDataFile)->Unit(benchmark::kMillisecond);

// Reading every record by name, as a table step does after parsing.
void BM_ReadRecords(benchmark::State& state) {
    std::string const& text = dataSet();
    auto const file = vastrel::datafile::parseDataFile(text, "Widgets.txt");
    for (auto _ : state) {
        vastrel::datafile::Problems problems;
        std::int64_t sum = 0;
        for (auto const& record : file.records) {
            vastrel::datafile::RecordReader reader(file, record, problems);
            sum += reader.integer("Cost Minerals", false, 0);
            sum += reader.integer("Tonnage Space Taken", false, 0);
            sum += static_cast<std::int64_t>(reader.text("Name", false).size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

// One record whose count and single numbered field lie in the billions,
// among many other fields: the entries read, and so the cost, must grow
// with the record, not with its numbers nor its size squared.
void BM_ReadFarNumberedEntries(benchmark::State& state) {
    std::string text = "*BEGIN*\nName := Far Works\nNumber of Tech Req := 2000000000\n"
                       "Tech Area Req 1999999999 := Nowhere\n";
    for (std::int64_t i = 0; i < state.range(0); ++i) text += "Filler " + std::to_string(i) + " := x\n";
    auto const file = vastrel::datafile::parseDataFile(text, "Facility.txt");
    for (auto _ : state) {
        vastrel::datafile::Problems problems;
        vastrel::datafile::RecordReader reader(file, file.records.front(), problems);
        std::size_t found = 0;
        for (std::int64_t n : reader.numberedEntries("Number of Tech Req", 2000000000,
                                                     {"Tech Area Req {}", "Tech Level Req {}"})) {
            found += reader.text(vastrel::datafile::numberedFieldName("Tech Area Req {}", n), false).size();
            found += reader.text(vastrel::datafile::numberedFieldName("Tech Level Req {}", n), false).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadFarNumberedEntries)->Arg(20'000)->Arg(40'000)->Arg(80'000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
