#pragma once
// The writer of one classic file: the growing bytes, the keyed streams set
// up from the key header, the version being written, the path of context
// labels that failure messages name, and the first failure. Record writers
// append through the value operations and record failures with fail(); the
// file writer discards the bytes when anything failed.

#include "classicfile/classic_real.h"
#include "classicfile/key_header.h"
#include "classicfile/key_streams.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::classicfile {

class ClassicWriter {
public:
    ClassicWriter(ClassicKeyHeader const& header, std::string version);

    // The six header values, unkeyed, each in the fewest bytes that hold it.
    void writeKeyHeader();

    void writeByte(std::uint8_t value);
    // A wider value keeps its low 16 bits.
    void writeWord(std::uint32_t value);
    void writeInteger(std::int32_t value);
    void writeBoolean(bool flag);
    // UTF-8 in, the classic single bytes out (classicBytes); never fails.
    void writeText(std::string_view text);
    void writeReal(ClassicReal const& real);

    void pushContext(std::string label);
    void popContext();

    // Keeps the first failure only, with ", in " and the context labels
    // joined by " > " when there are any.
    void fail(std::string_view message);
    [[nodiscard]] bool failed() const noexcept { return !failure_.empty(); }
    [[nodiscard]] std::string const& failure() const noexcept { return failure_; }

    [[nodiscard]] bool versionAtLeast(std::string_view gate) const noexcept;
    [[nodiscard]] std::string const& version() const noexcept { return version_; }

    [[nodiscard]] std::vector<std::uint8_t> const& bytes() const noexcept { return bytes_; }
    [[nodiscard]] std::vector<std::uint8_t> takeBytes() noexcept { return std::move(bytes_); }

private:
    void appendText(std::string_view singleBytes);

    ClassicKeyHeader header_;
    KeyStreams streams_;
    std::string version_;
    std::vector<std::string> context_;
    std::string failure_;
    std::vector<std::uint8_t> bytes_;
};

// Pushes a context label for the length of a scope.
class ContextScope {
public:
    ContextScope(ClassicWriter& writer, std::string label) : writer_(writer) { writer_.pushContext(std::move(label)); }
    ~ContextScope() { writer_.popContext(); }
    ContextScope(ContextScope const&) = delete;
    ContextScope& operator=(ContextScope const&) = delete;

private:
    ClassicWriter& writer_;
};

}  // namespace vastrel::classicfile
