#pragma once
// How a record of a binary payload is described once and then written, read
// and hashed from that one description.
//
// A record's layout is a function template
//
//     template <class Io>
//     void describe(Io& io, Record& record);
//
// that names each field in wire order with its wire type, and tests the
// format version before a field that a later format added. The same function
// runs with a WriteIo (appends the fields to a ByteWriter, or to any other
// ByteOutput such as a digest), and with a ReadIo (fills the record in place
// from a ByteReader). Nothing else knows the layout, so writer and reader
// cannot drift apart.
//
// Worked example, a record with a field added in format 10:
//
//     struct Relation { std::uint8_t contact = 0; std::uint8_t treaty = 2;
//                       std::int32_t anger = 50; std::vector<SystemId> claims;
//                       std::int32_t memory = -1; };
//
//     template <class Io>
//     void describe(Io& io, Relation& r) {
//         io.boolean(r.contact);           // 1 byte, 0 or 1, else "invalid boolean"
//         io.enumeration(r.treaty, 9);     // 1 byte, above 9 "enum value out of range"
//         io.u32(r.anger);                 // 4 bytes; any 4-byte integer or Id in memory
//         io.list(r.claims, [](Io& io, SystemId& id) { io.u32(id); });
//         if (io.since(10)) io.i32(r.memory);  // older payloads leave -1
//     }
//
//     writeRecord(writer, relation);   // relation is const here
//     readRecord(reader, relation);    // fills a default-constructed Relation
//
// Rules every description keeps:
// - Reading fills records in place, so a field an older format lacks keeps
//   the value the record had when it was made (its default), and a field
//   whose read fails keeps it too. Texts, blocks and lists are emptied.
// - A nested record is `io.record(r.inner)`, which calls its describe; a
//   list of records is `io.list(r.items)`; an element that is not a record
//   gets a lambda `[](Io& io, T& e) { ... }`, and a third argument gives the
//   element a reader appends before reading it (an id list appends none).
// - The width in memory must equal the width on the wire; a field kept
//   wider or converted on the way (years on the wire, turns in memory) goes
//   through `converted<Wire>(io, value, toWire, fromWire)`.
// - Derived values that only a reader computes go under
//   `if constexpr (Io::reading)`, and only there.
// - Descriptions never test io.ok() to skip fields: after the first error
//   every read is a no-op, and the decode fails as a whole in finish().
// - Consecutive fields of fixed width without checks of their own
//   (integers, ids, resources and records of them; no booleans or
//   enumerations) may be described as one run,
//   `fixedRun<Bytes>(io, [&](auto& run) { run.u32(r.id); ... })`, with
//   `Bytes` their total width. A reader then tests the bounds once for the
//   run rather than once a field, and a writer hands the run to its output
//   at once; the bytes and the errors stay the same.
// - A record whose whole description is one such run names the run's width
//   in kWholeRunBytes, and its description uses that constant for its run.
//   A list of such records (or `listOfRuns<Bytes>` for a list whose element
//   lambda describes one run) is then read after one bounds test for all
//   its elements.
// - Consecutive fixed-width fields that hold booleans or enumerations as
//   well may be described as `checkedRun<Bytes>(io, ...)`: a reader tests
//   the bounds and the run's checks first and then reads it at once, and
//   reads a run that would fail a check field by field, as if described
//   one field at a time. A writer writes it as a fixed run.
// - Consecutive texts may be described as `texts(io, r.a, r.b, ...)`: a
//   reader then reads them in one call rather than one call a text; the
//   bytes and the errors stay the same.

#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/model/ids.h"
#include "game/model/resources.h"
#include "game/model/shared_list.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::game {

struct VehicleScreen;  // see validation.h

// The width of a record whose whole description is one fixed run (see the
// rules above); 0 for every other record.
template <class T>
inline constexpr std::size_t kWholeRunBytes = 0;

namespace record_io_detail {

// An integer or an enumeration held in exactly `Bytes` bytes.
template <class T, std::size_t Bytes>
concept Held = (std::is_integral_v<T> || std::is_enum_v<T>) && !std::is_same_v<std::remove_cv_t<T>, bool> &&
               sizeof(T) == Bytes;

template <class T>
concept Flag = std::is_same_v<std::remove_cv_t<T>, bool> || Held<T, 1>;

template <class W, class T>
W toWireBits(T value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<W>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<W>(value);
    }
}

template <class T, class W>
T fromWireBits(W value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<T>(value);
    }
}

}  // namespace record_io_detail

// Writes each field to a ByteOutput (a ByteWriter, or a hashing sink). It
// never changes the record it is given, although descriptions take records
// by non-const reference so that one function serves both directions. With
// `Runs`, runs of fixed-width fields reach the output a run at a time;
// without, every field on its own (the reference the runs must equal).
template <class Out, bool Runs = true>
class BasicWriteIo {
public:
    static constexpr bool reading = false;

    explicit BasicWriteIo(Out& out) noexcept : out_(&out) {}

    [[nodiscard]] std::uint32_t version() const noexcept { return out_->version(); }
    // Whether the payload carries the fields that format `format` added.
    [[nodiscard]] bool since(std::uint32_t format) const noexcept { return version() >= format; }
    [[nodiscard]] bool ok() const noexcept { return true; }
    [[nodiscard]] Out& output() noexcept { return *out_; }

    template <record_io_detail::Flag T>
    [[gnu::always_inline]] void boolean(T& value) {
        out_->writeBool(value != T{});
    }
    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void enumeration(T& value, std::uint8_t /*largest*/) {
        out_->writeEnum(record_io_detail::toWireBits<std::uint8_t>(value));
    }
    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void u8(T& value) {
        out_->writeU8(record_io_detail::toWireBits<std::uint8_t>(value));
    }
    template <record_io_detail::Held<2> T>
    [[gnu::always_inline]] void u16(T& value) {
        out_->writeU16(record_io_detail::toWireBits<std::uint16_t>(value));
    }
    template <record_io_detail::Held<2> T>
    [[gnu::always_inline]] void i16(T& value) {
        out_->writeI16(record_io_detail::toWireBits<std::int16_t>(value));
    }
    template <record_io_detail::Held<4> T>
    [[gnu::always_inline]] void u32(T& value) {
        out_->writeU32(record_io_detail::toWireBits<std::uint32_t>(value));
    }
    template <record_io_detail::Held<4> T>
    [[gnu::always_inline]] void i32(T& value) {
        out_->writeI32(record_io_detail::toWireBits<std::int32_t>(value));
    }
    template <record_io_detail::Held<8> T>
    [[gnu::always_inline]] void u64(T& value) {
        out_->writeU64(record_io_detail::toWireBits<std::uint64_t>(value));
    }
    template <record_io_detail::Held<8> T>
    [[gnu::always_inline]] void i64(T& value) {
        out_->writeI64(record_io_detail::toWireBits<std::int64_t>(value));
    }
    [[gnu::always_inline]] void f64(double& value) { out_->writeF64(value); }

    // An id: four bytes, FF FF FF FF for none.
    template <class Tag>
    [[gnu::always_inline]] void u32(Id<Tag>& id) {
        out_->writeId(id);
    }
    template <class Tag>
    [[gnu::always_inline]] void i32(Id<Tag>& id) {
        out_->writeId(id);
    }

    [[gnu::always_inline]] void text(std::string& value) { out_->writeString(value); }
    void bytes(std::vector<std::uint8_t>& value) { out_->writeBytes(value); }
    [[gnu::always_inline]] void resources(Resources& value) { out_->writeResources(value); }

    template <class T>
    void record(T& value) {
        describe(*this, value);
    }

    template <RecordList List, class Element>
    void list(List& values, Element&& element, typename List::value_type const& /*fresh*/ = {}) {
        out_->writeCount(values.size());
        for (auto& value : values) element(*this, value);
    }
    template <RecordList List>
    void list(List& values) {
        list(values, [](BasicWriteIo& io, typename List::value_type& value) { describe(io, value); });
    }
    // Written from the shared storage as it stands: writing only reads the
    // elements, so a shared list is never copied for it.
    template <class T>
    void list(SharedList<T>& values) {
        list(const_cast<std::vector<T>&>(values.list()));
    }
    // A list whose reader refuses more than `most` elements.
    template <RecordList List, class Element>
    void listAtMost(List& values, std::size_t /*most*/, std::string_view /*tooMany*/, Element&& element) {
        list(values, element);
    }
    // Lists of elements that are each one run: written as any list.
    template <std::size_t Bytes, RecordList List, class Element>
    void listOfRuns(List& values, Element&& element) {
        list(values, element);
    }
    template <std::size_t Bytes, RecordList List, class Element>
    void listOfCheckedRuns(List& values, Element&& element) {
        list(values, element);
    }

    template <class T, class Element>
    void optional(std::optional<T>& value, Element&& element) {
        out_->writeBool(value.has_value());
        if (value) element(*this, *value);
    }
    template <class T>
    void optional(std::optional<T>& value) {
        optional(value, [](BasicWriteIo& io, T& inner) { describe(io, inner); });
    }

    // The alternative's index as one byte, then its description.
    template <class... Ts>
    void variant(std::variant<Ts...>& value) {
        static_assert(sizeof...(Ts) <= 256, "a variant's index is one byte");
        out_->writeU8(static_cast<std::uint8_t>(value.index()));
        std::visit([this](auto& alternative) { describe(*this, alternative); }, value);
    }

    // A run of fields `Bytes` wide, put together in a buffer of its own and
    // handed to the output at once: the fields' stores then go to memory
    // that nothing else may alias, and the output takes one step a run
    // rather than one a field.
    template <std::size_t Bytes, class Fields>
    [[gnu::always_inline]] void run(Fields&& fields) {
        if constexpr (Runs) {
            writeRun<Bytes>(*out_, fields);
        } else {
            fields(*this);
        }
    }

private:
    template <std::size_t Bytes, class Fields>
    [[gnu::flatten]] static void writeRun(Out& out, Fields& fields);

    Out* out_;
};

template <class Out>
using WriteIo = BasicWriteIo<Out, true>;
template <class Out>
using FieldByFieldWriteIo = BasicWriteIo<Out, false>;

// Puts a run of fixed-width fields together in wire form (see WriteIo::run).
template <std::size_t Bytes>
class FixedWriteIo {
public:
    static constexpr bool reading = false;

    explicit FixedWriteIo(std::uint32_t version) noexcept : into_(bytes_), version_(version) {}
    // Straight into `Bytes` bytes of the output's own, where it can lend
    // them: the run's stores are then never read back narrower than wide.
    FixedWriteIo(std::uint32_t version, std::uint8_t* into) noexcept : into_(into), version_(version) {}
    FixedWriteIo(FixedWriteIo const&) = delete;
    FixedWriteIo& operator=(FixedWriteIo const&) = delete;

    [[nodiscard]] std::uint32_t version() const noexcept { return version_; }
    [[nodiscard]] bool since(std::uint32_t format) const noexcept { return version_ >= format; }
    [[nodiscard]] bool ok() const noexcept { return true; }
    [[nodiscard]] std::size_t taken() const noexcept { return taken_; }
    [[nodiscard]] std::uint8_t const (&bytes() const noexcept)[Bytes] { return bytes_; }

    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void u8(T& value) {
        put(record_io_detail::toWireBits<std::uint8_t>(value));
    }
    template <record_io_detail::Held<2> T>
    [[gnu::always_inline]] void u16(T& value) {
        put(record_io_detail::toWireBits<std::uint16_t>(value));
    }
    template <record_io_detail::Held<2> T>
    [[gnu::always_inline]] void i16(T& value) {
        put(static_cast<std::uint16_t>(record_io_detail::toWireBits<std::int16_t>(value)));
    }
    template <record_io_detail::Held<4> T>
    [[gnu::always_inline]] void u32(T& value) {
        put(record_io_detail::toWireBits<std::uint32_t>(value));
    }
    template <record_io_detail::Held<4> T>
    [[gnu::always_inline]] void i32(T& value) {
        put(static_cast<std::uint32_t>(record_io_detail::toWireBits<std::int32_t>(value)));
    }
    template <record_io_detail::Held<8> T>
    [[gnu::always_inline]] void u64(T& value) {
        put(record_io_detail::toWireBits<std::uint64_t>(value));
    }
    template <record_io_detail::Held<8> T>
    [[gnu::always_inline]] void i64(T& value) {
        put(static_cast<std::uint64_t>(record_io_detail::toWireBits<std::int64_t>(value)));
    }
    [[gnu::always_inline]] void f64(double& value) { put(std::bit_cast<std::uint64_t>(value)); }
    // For checked runs (see checkedRun): written as WriteIo writes them.
    template <record_io_detail::Flag T>
    [[gnu::always_inline]] void boolean(T& value) {
        put(static_cast<std::uint8_t>(value != T{} ? 1 : 0));
    }
    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void enumeration(T& value, std::uint8_t /*largest*/) {
        put(record_io_detail::toWireBits<std::uint8_t>(value));
    }

    template <class Tag>
    [[gnu::always_inline]] void u32(Id<Tag>& id) {
        put(static_cast<std::uint32_t>(id.value));
    }
    template <class Tag>
    [[gnu::always_inline]] void i32(Id<Tag>& id) {
        u32(id);
    }

    [[gnu::always_inline]] void resources(Resources& value) {
        i64(value.minerals);
        i64(value.organics);
        i64(value.radioactives);
    }

    template <class T>
    [[gnu::always_inline]] void record(T& value) {
        describe(*this, value);
    }

private:
    template <class U>
    [[gnu::always_inline]] void put(U value) noexcept {
        static_assert(std::is_unsigned_v<U>);
        // A description wider than its run is a fault of this program; the
        // widths are constants, so the test folds away.
        if (taken_ + sizeof(U) > Bytes) std::abort();
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(into_ + taken_, &value, sizeof(U));
        } else {
            for (std::size_t i = 0; i < sizeof(U); ++i) into_[taken_ + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        taken_ += sizeof(U);
    }

    std::uint8_t bytes_[Bytes];
    std::uint8_t* into_;
    std::size_t taken_ = 0;
    std::uint32_t version_;
};

template <class Out, bool Runs>
template <std::size_t Bytes, class Fields>
void BasicWriteIo<Out, Runs>::writeRun(Out& out, Fields& fields) {
    // An output that lends room for the run (the digest's hasher) takes it
    // in place: put together apart, a run of narrow stores read back as a
    // few wide loads stalls on every run.
    if constexpr (requires { out.template runRoom<Bytes>(); }) {
        if (std::uint8_t* const room = out.template runRoom<Bytes>()) [[likely]] {
            FixedWriteIo<Bytes> inPlace(out.version(), room);
            fields(inPlace);
            if (inPlace.taken() != Bytes) std::abort();
            return;
        }
    }
    FixedWriteIo<Bytes> fixed(out.version());
    fields(fixed);
    if (fixed.taken() != Bytes) std::abort();
    out.writeRun(fixed.bytes());
}

// Reads a run of fixed-width fields from input whose bounds were tested for
// the whole run (see BasicReadIo::run). Its cursor is a local of the run, so
// it stays in a register: a field is a load and a store, with no bounds test
// and no update of the reader, which a record's stores may alias, so that
// the compiler would store and load it again at every field.
class FixedReadIo {
public:
    static constexpr bool reading = true;

    FixedReadIo(std::uint8_t const* at, std::uint32_t version) noexcept : at_(at), version_(version) {}

    [[nodiscard]] std::uint32_t version() const noexcept { return version_; }
    [[nodiscard]] bool since(std::uint32_t format) const noexcept { return version_ >= format; }
    [[nodiscard]] bool ok() const noexcept { return true; }
    // The bytes taken so far.
    [[nodiscard]] std::size_t taken() const noexcept { return taken_; }

    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void u8(T& value) {
        value = record_io_detail::fromWireBits<T>(take<std::uint8_t>());
    }
    template <record_io_detail::Held<2> T>
    [[gnu::always_inline]] void u16(T& value) {
        value = record_io_detail::fromWireBits<T>(take<std::uint16_t>());
    }
    template <record_io_detail::Held<2> T>
    [[gnu::always_inline]] void i16(T& value) {
        value = record_io_detail::fromWireBits<T>(static_cast<std::int16_t>(take<std::uint16_t>()));
    }
    template <record_io_detail::Held<4> T>
    [[gnu::always_inline]] void u32(T& value) {
        value = record_io_detail::fromWireBits<T>(take<std::uint32_t>());
    }
    template <record_io_detail::Held<4> T>
    [[gnu::always_inline]] void i32(T& value) {
        value = record_io_detail::fromWireBits<T>(static_cast<std::int32_t>(take<std::uint32_t>()));
    }
    template <record_io_detail::Held<8> T>
    [[gnu::always_inline]] void u64(T& value) {
        value = record_io_detail::fromWireBits<T>(take<std::uint64_t>());
    }
    template <record_io_detail::Held<8> T>
    [[gnu::always_inline]] void i64(T& value) {
        value = record_io_detail::fromWireBits<T>(static_cast<std::int64_t>(take<std::uint64_t>()));
    }
    [[gnu::always_inline]] void f64(double& value) { value = std::bit_cast<double>(take<std::uint64_t>()); }

    template <class Tag>
    [[gnu::always_inline]] void u32(Id<Tag>& id) {
        id = Id<Tag>(static_cast<std::int32_t>(take<std::uint32_t>()));
    }
    template <class Tag>
    [[gnu::always_inline]] void i32(Id<Tag>& id) {
        u32(id);
    }

    [[gnu::always_inline]] void resources(Resources& value) {
        i64(value.minerals);
        i64(value.organics);
        i64(value.radioactives);
    }

    template <class T>
    [[gnu::always_inline]] void record(T& value) {
        describe(*this, value);
    }

private:
    template <class U>
    [[gnu::always_inline]] U take() noexcept {
        U const value = loadLittleEndian<U>(at_ + taken_);
        taken_ += sizeof(U);
        return value;
    }

    std::uint8_t const* at_;
    std::size_t taken_ = 0;
    std::uint32_t version_;
};

// Reads an element of a list, one run that may hold enumerations, from
// input whose bounds were tested for the whole list (see
// BasicReadIo::listOfCheckedRuns). A failed check is only noted, and the
// value keeps what it had: the list is then read again with the reader's
// own checks.
class CheckedRunsReadIo : public FixedReadIo {
public:
    using FixedReadIo::FixedReadIo;

    [[nodiscard]] bool failedCheck() const noexcept { return failedCheck_; }

    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void enumeration(T& value, std::uint8_t largest) {
        std::uint8_t index = 0;
        u8(index);
        if (index > largest) {
            failedCheck_ = true;
            return;
        }
        value = record_io_detail::fromWireBits<T>(index);
    }

    template <record_io_detail::Flag T>
    [[gnu::always_inline]] void boolean(T& value) {
        std::uint8_t byte = 0;
        u8(byte);
        if (byte > 1) {
            failedCheck_ = true;
            return;
        }
        value = static_cast<T>(byte);
    }

    template <class T>
    [[gnu::always_inline]] void record(T& value) {
        describe(*this, value);
    }

private:
    bool failedCheck_ = false;
};

// Walks a run that may hold booleans and enumerations, from input whose
// bounds were tested for the whole run (see BasicReadIo::checkedRun), and
// only tells whether every check would pass: it stores nothing, so a run
// that would fail is read field by field as if it had never been looked
// at. The loads of fields without checks fold away.
class RunCheckIo {
public:
    static constexpr bool reading = true;

    RunCheckIo(std::uint8_t const* at, std::uint32_t version) noexcept : at_(at), version_(version) {}

    [[nodiscard]] std::uint32_t version() const noexcept { return version_; }
    [[nodiscard]] bool since(std::uint32_t format) const noexcept { return version_ >= format; }
    [[nodiscard]] bool ok() const noexcept { return true; }
    [[nodiscard]] std::size_t taken() const noexcept { return taken_; }
    [[nodiscard]] bool passed() const noexcept { return passed_; }

    template <record_io_detail::Flag T>
    [[gnu::always_inline]] void boolean(T& /*value*/) {
        passed_ &= at_[taken_] <= 1;
        taken_ += 1;
    }
    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void enumeration(T& /*value*/, std::uint8_t largest) {
        passed_ &= at_[taken_] <= largest;
        taken_ += 1;
    }
    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void u8(T& /*value*/) {
        taken_ += 1;
    }
    template <class T>
    [[gnu::always_inline]] void u16(T& /*value*/) {
        taken_ += 2;
    }
    template <class T>
    [[gnu::always_inline]] void i16(T& /*value*/) {
        taken_ += 2;
    }
    template <class T>
    [[gnu::always_inline]] void u32(T& /*value*/) {
        taken_ += 4;
    }
    template <class T>
    [[gnu::always_inline]] void i32(T& /*value*/) {
        taken_ += 4;
    }
    template <class T>
    [[gnu::always_inline]] void u64(T& /*value*/) {
        taken_ += 8;
    }
    template <class T>
    [[gnu::always_inline]] void i64(T& /*value*/) {
        taken_ += 8;
    }
    [[gnu::always_inline]] void f64(double& /*value*/) { taken_ += 8; }
    [[gnu::always_inline]] void resources(Resources& /*value*/) { taken_ += 24; }

    template <class T>
    [[gnu::always_inline]] void record(T& value) {
        describe(*this, value);
    }

private:
    std::uint8_t const* at_;
    std::size_t taken_ = 0;
    std::uint32_t version_;
    bool passed_ = true;
};

// Fills each field in place from a ByteReader, with its checks. With
// `Runs`, runs of fixed-width fields are read after one bounds test each;
// without, every field on its own (the reference the runs must equal).
template <bool Runs>
class BasicReadIo {
public:
    static constexpr bool reading = true;

    explicit BasicReadIo(ByteReader& reader) noexcept : in_(&reader) {}

    [[nodiscard]] std::uint32_t version() const noexcept { return in_->version(); }
    [[nodiscard]] bool since(std::uint32_t format) const noexcept { return version() >= format; }
    [[nodiscard]] bool ok() const noexcept { return in_->ok(); }
    [[nodiscard]] ByteReader& reader() noexcept { return *in_; }

    // A decode that checks its state afterwards may have each vehicle looked
    // at as soon as it is read (see VehicleScreen); none by default.
    void screenVehiclesWith(VehicleScreen* screen) noexcept { screen_ = screen; }
    [[nodiscard]] VehicleScreen* vehicleScreen() const noexcept { return screen_; }

    // Each field is read with one bounds test that also covers a failed
    // reader, and stored only when it was read: a field whose read fails
    // keeps the value it had.
    template <record_io_detail::Flag T>
    [[gnu::always_inline]] void boolean(T& value) {
        std::uint8_t byte = 0;
        if (!in_->readInto(byte)) return;
        if (byte > 1) {
            in_->fail(read_error::kInvalidBoolean);
            return;
        }
        value = static_cast<T>(byte);
    }
    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void enumeration(T& value, std::uint8_t largest) {
        std::uint8_t index = 0;
        if (!in_->readInto(index)) return;
        if (index > largest) {
            in_->fail(read_error::kEnumOutOfRange);
            return;
        }
        value = record_io_detail::fromWireBits<T>(index);
    }
    template <record_io_detail::Held<1> T>
    [[gnu::always_inline]] void u8(T& value) {
        store<std::uint8_t, std::uint8_t>(value);
    }
    template <record_io_detail::Held<2> T>
    [[gnu::always_inline]] void u16(T& value) {
        store<std::uint16_t, std::uint16_t>(value);
    }
    template <record_io_detail::Held<2> T>
    [[gnu::always_inline]] void i16(T& value) {
        store<std::uint16_t, std::int16_t>(value);
    }
    template <record_io_detail::Held<4> T>
    [[gnu::always_inline]] void u32(T& value) {
        store<std::uint32_t, std::uint32_t>(value);
    }
    template <record_io_detail::Held<4> T>
    [[gnu::always_inline]] void i32(T& value) {
        store<std::uint32_t, std::int32_t>(value);
    }
    template <record_io_detail::Held<8> T>
    [[gnu::always_inline]] void u64(T& value) {
        store<std::uint64_t, std::uint64_t>(value);
    }
    template <record_io_detail::Held<8> T>
    [[gnu::always_inline]] void i64(T& value) {
        store<std::uint64_t, std::int64_t>(value);
    }
    [[gnu::always_inline]] void f64(double& value) {
        std::uint64_t bits = 0;
        if (in_->readInto(bits)) value = std::bit_cast<double>(bits);
    }

    template <class Tag>
    [[gnu::always_inline]] void u32(Id<Tag>& id) {
        std::uint32_t wire = 0;
        if (in_->readInto(wire)) id = Id<Tag>(static_cast<std::int32_t>(wire));
    }
    template <class Tag>
    [[gnu::always_inline]] void i32(Id<Tag>& id) {
        u32(id);
    }

    [[gnu::always_inline]] void text(std::string& value) { in_->readString(value); }
    // Consecutive texts (see texts() below).
    template <class... Texts>
    [[gnu::always_inline]] void texts(Texts&... values) {
        if constexpr (Runs) {
            in_->readStrings(values...);
        } else {
            (in_->readString(values), ...);
        }
    }
    void bytes(std::vector<std::uint8_t>& value) { in_->readBytes(value); }
    void resources(Resources& value) {
        Resources read;
        in_->readResources(read);
        if (in_->ok()) value = read;
    }

    // A nested record is read where its owner is read: the small ones a
    // vehicle holds (its cargo, its queue) are described to be inlined
    // there, and a call to this step would undo it once the owner grows.
    template <class T>
    [[gnu::always_inline]] void record(T& value) {
        describe(*this, value);
    }

    // Count checked against the bytes left, at most kMaxListReserve
    // reserved, then a default element (or a copy of `fresh`) appended and
    // read per element.
    template <RecordList List, class Element>
    void list(List& values, Element&& element) {
        in_->readList(values, [this, &element](typename List::value_type& value) { element(*this, value); });
    }
    template <RecordList List, class Element>
    void list(List& values, Element&& element, typename List::value_type const& fresh) {
        in_->readList(
            values, [this, &element](typename List::value_type& value) { element(*this, value); }, fresh);
    }
    // An empty list of records, as most of a vehicle's are, is read where
    // its owner is read, without a call, and so is a list of records that
    // are each one run; any other by the list's reader.
    template <RecordList List>
    [[gnu::always_inline]] void list(List& values) {
        if (Runs && in_->readEmptyList(values)) return;
        if constexpr (Runs && kWholeRunBytes<typename List::value_type> > 0) {
            auto const element = [](auto& io, typename List::value_type& value) { describe(io, value); };
            if (readInPlace<kWholeRunBytes<typename List::value_type>>(values, element)) return;
        }
        readRecordList(values);
    }
    // A shared list takes storage of its own only when it holds something:
    // an empty one keeps the storage every empty list shares, where a list
    // of its own would cost an allocation for nothing.
    template <class T>
    void list(SharedList<T>& values) {
        if (readEmptyShared(values)) return;
        list(values.edit());
    }
    // The count of an empty list read into `values`, which becomes empty
    // without storage of its own; false, having done nothing, for any
    // other count and when the count's bytes are not there.
    template <class T>
    [[gnu::always_inline]] bool readEmptyShared(SharedList<T>& values) {
        std::vector<T> none;
        if (!Runs || !in_->readEmptyList(none)) return false;
        values.clear();
        return true;
    }
    // A list of elements that are each one run of `Bytes`, which `element`
    // describes for any Io. When the room for the whole list is reserved
    // and the bytes left hold every element, all are read in one pass after
    // one bounds test; otherwise the list is read element by element, which
    // stops where and as reading always does.
    template <std::size_t Bytes, RecordList List, class Element>
    [[gnu::always_inline]] void listOfRuns(List& values, Element&& element) {
        listOfRunsWith<FixedReadIo, Bytes>(values, element);
    }
    // The same for elements whose runs hold enumerations too:
    // a check that fails in the pass has the list read again element by
    // element, which fails where and as it always does.
    template <std::size_t Bytes, RecordList List, class Element>
    [[gnu::always_inline]] void listOfCheckedRuns(List& values, Element&& element) {
        listOfRunsWith<CheckedRunsReadIo, Bytes>(values, element);
    }
    // A list of (text, text) pairs, read pair by pair as any list, or made
    // straight from the bytes when every text is short (see
    // ByteReader::readShortTextPairs).
    //
    // A list just made, with the bytes there for its pairs' counts at
    // least, is read where its record is read, with the room and the
    // charge of the list reader's, rather than through readTextPairs.
    [[gnu::always_inline]] void listOfTextPairs(std::vector<std::pair<std::string, std::string>>& values) {
        if (Runs && in_->readEmptyList(values)) return;
        if constexpr (Runs) {
            using Pair = std::pair<std::string, std::string>;
            std::size_t const count =
                in_->template takeFreshListCount<Pair>(kMaxListReserve, 2 * sizeof(std::uint32_t), heapRoom(values));
            if (count != 0) {
                values.clear();
                values.reserve(count);
                if (!in_->readShortTextPairs(values, static_cast<std::uint32_t>(count))) [[unlikely]] {
                    auto const each = [this](Pair& pair) {
                        in_->readString(pair.first);
                        in_->readString(pair.second);
                    };
                    in_->readElements(values, count, each, static_cast<Pair const*>(nullptr));
                }
                return;
            }
        }
        readTextPairs(values);
    }
    // A count above `most` fails with `tooMany` before anything is reserved.
    template <RecordList List, class Element>
    void listAtMost(List& values, std::size_t most, std::string_view tooMany, Element&& element) {
        in_->readListAtMost(values, most, tooMany,
                            [this, &element](typename List::value_type& value) { element(*this, value); });
    }

    template <class T, class Element>
    void optional(std::optional<T>& value, Element&& element) {
        in_->readOptional(value, [this, &element](T& inner) { element(*this, inner); });
    }
    template <class T>
    void optional(std::optional<T>& value) {
        optional(value, [](BasicReadIo& io, T& inner) { describe(io, inner); });
    }

    // "unknown variant alternative" for an index past the last alternative.
    template <class... Ts>
    void variant(std::variant<Ts...>& value) {
        in_->readVariant(value, [this](auto& alternative) { describe(*this, alternative); });
    }

    // A run of fields `Bytes` wide, after one bounds test. A run that does
    // not fit (or a failed reader) is read field by field instead, which
    // stops where and as reading always does.
    template <std::size_t Bytes, class Fields>
    [[gnu::always_inline]] void run(Fields&& fields) {
        if (!Runs || !in_->canTake(Bytes)) [[unlikely]] {
            fields(*this);
            return;
        }
        readRun<Bytes>(*in_, fields);
    }

    // The same for a run that holds booleans or enumerations as well: the
    // run's checks are made first, without storing anything, and a run
    // that would fail one is read field by field, which fails where and as
    // it always does.
    template <std::size_t Bytes, class Fields>
    [[gnu::always_inline]] void checkedRun(Fields&& fields) {
        if (!Runs || !in_->canTake(Bytes) || !readCheckedRun<Bytes>(*in_, fields)) [[unlikely]] {
            fields(*this);
        }
    }

private:
    // Any list of records, the empty one too.
    template <RecordList List, class T = typename List::value_type>
    void readRecordList(List& values) {
        auto const element = [](auto& io, T& value) { describe(io, value); };
        if constexpr (kWholeRunBytes<T> > 0) {
            readListOfRuns<FixedReadIo, kWholeRunBytes<T>>(values, element);
        } else {
            list(values, element);
        }
    }

    // Any list of text pairs, the empty one too.
    void readTextPairs(std::vector<std::pair<std::string, std::string>>& values) {
        auto const each = [this](std::pair<std::string, std::string>& pair) {
            in_->readString(pair.first);
            in_->readString(pair.second);
        };
        if constexpr (Runs) {
            in_->readListFrom(values, std::numeric_limits<std::uint32_t>::max(), std::string_view{}, each,
                              static_cast<std::pair<std::string, std::string> const*>(nullptr),
                              [this](std::vector<std::pair<std::string, std::string>>& list, std::uint32_t count) {
                                  return in_->readShortTextPairs(list, count);
                              });
        } else {
            in_->readList(values, each);
        }
    }

    template <std::size_t Bytes, class Fields>
    [[gnu::flatten]] static bool readCheckedRun(ByteReader& in, Fields& fields) {
        RunCheckIo check(in.at(), in.version());
        fields(check);
        if (check.taken() != Bytes) std::abort();
        if (!check.passed()) return false;
        CheckedRunsReadIo fixed(in.at(), in.version());
        fields(fixed);
        if (fixed.taken() != Bytes) std::abort();
        in.stepOver(Bytes);
        return true;
    }

    // Everything a run calls is inlined, nested records too, so that the
    // run's cursor never leaves a register.
    template <std::size_t Bytes, class Fields>
    [[gnu::flatten]] static void readRun(ByteReader& in, Fields& fields) {
        FixedReadIo fixed(in.at(), in.version());
        fields(fixed);
        // A description whose run is not `Bytes` wide is a fault of this
        // program; the widths are constants, so the test folds away.
        if (fixed.taken() != Bytes) std::abort();
        in.stepOver(Bytes);
    }

    // An empty list is read in place; any other by the list's own reader.
    template <class RunIo, std::size_t Bytes, RecordList List, class Element>
    [[gnu::always_inline]] void listOfRunsWith(List& values, Element& element) {
        if (Runs && in_->readEmptyList(values)) return;
        if constexpr (Runs && std::is_same_v<RunIo, FixedReadIo>) {
            if (readInPlace<Bytes>(values, element)) return;
        }
        if constexpr (Runs && std::is_same_v<RunIo, CheckedRunsReadIo>) {
            if (readCheckedInPlace<Bytes>(values, element)) return;
        }
        readListOfRuns<RunIo, Bytes>(values, element);
    }
    // The same for a list of checked runs (a vehicle's orders): what
    // readListOfRuns does for such a list, where its record is read. A
    // check that fails has the list read element by element, as there.
    template <std::size_t Bytes, RecordList List, class Element, class T = typename List::value_type>
    [[gnu::always_inline]] bool readCheckedInPlace(List& values, Element& element) {
        std::size_t const count = in_->template takeFreshListCount<T>(kMaxListReserve, Bytes, heapRoom(values));
        if (count == 0) return false;
        values.clear();
        values.reserve(count);
        if (!readRunsInto<CheckedRunsReadIo, Bytes>(*in_, values, static_cast<std::uint32_t>(count), element))
            [[unlikely]] {
            values.clear();
            auto const each = [this, &element](T& value) { element(*this, value); };
            in_->readElements(values, count, each, static_cast<T const*>(nullptr));
        }
        return true;
    }
    // A list of runs without checks into a list without a block of its own
    // (a vector just made, an inline list keeping its elements inside), all
    // its bytes there, read where its record is read: the elements made and
    // read as readRuns makes and reads them, in room of the same size,
    // without the calls into the list's reader, which cost more than the
    // few elements most such lists hold.
    template <std::size_t Bytes, RecordList List, class Element, class T = typename List::value_type>
    [[gnu::always_inline]] bool readInPlace(List& values, Element& element) {
        std::size_t const count = in_->template takeFreshListCount<T>(kMaxListReserve, Bytes, heapRoom(values));
        if (count == 0) return false;
        values.clear();
        std::uint8_t const* const at = in_->at();
        std::uint32_t const version = in_->version();
        if constexpr (kIsInlineList<List>) {
            values.resize(count);
            T* const elements = values.data();
            for (std::size_t i = 0; i < count; ++i) {
                FixedReadIo one(at + i * Bytes, version);
                element(one, elements[i]);
                // An element whose description is not `Bytes` wide is a
                // fault of this program.
                if (one.taken() != Bytes) std::abort();
            }
        } else {
            values.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                FixedReadIo one(at + i * Bytes, version);
                element(one, values.emplace_back());
                if (one.taken() != Bytes) std::abort();
            }
        }
        in_->stepOver(count * Bytes);
        return true;
    }
    template <class RunIo, std::size_t Bytes, RecordList List, class Element, class T = typename List::value_type>
    void readListOfRuns(List& values, Element& element) {
        auto const each = [this, &element](T& value) { element(*this, value); };
        if constexpr (Runs) {
            in_->readListFrom(values, std::numeric_limits<std::uint32_t>::max(), std::string_view{}, each,
                              static_cast<T const*>(nullptr),
                              [this, &element](List& list, std::uint32_t count) {
                                  return readRuns<RunIo, Bytes>(list, count, element);
                              });
        } else {
            in_->readList(values, each);
        }
    }

    // Appends `count` elements of `Bytes` each to an empty list with room
    // for them, when the bytes left hold them all and every check passes;
    // otherwise leaves the list empty and the reader as it was.
    template <class RunIo, std::size_t Bytes, RecordList List, class Element>
    bool readRuns(List& list, std::uint32_t count, Element& element) {
        if (!in_->canTake(std::size_t{count} * Bytes)) return false;
        if (readRunsInto<RunIo, Bytes>(*in_, list, count, element)) return true;
        list.clear();
        return false;
    }
    // Each element gets a cursor of its own, so that its width is a
    // constant the test below folds away, as a run's is.
    template <class RunIo, std::size_t Bytes, RecordList List, class Element>
    [[gnu::flatten]] static bool readRunsInto(ByteReader& in, List& list, std::uint32_t count,
                                              Element& element) {
        std::uint8_t const* at = in.at();
        std::uint32_t const version = in.version();
        bool passed = true;
        for (std::uint32_t i = 0; i < count; ++i) {
            RunIo one(at, version);
            element(one, list.emplace_back());
            // An element whose description is not `Bytes` wide is a fault
            // of this program.
            if (one.taken() != Bytes) std::abort();
            if constexpr (requires { one.failedCheck(); }) passed = passed && !one.failedCheck();
            at += Bytes;
        }
        if (!passed) return false;
        in.stepOver(std::size_t{count} * Bytes);
        return true;
    }

    // The wire's bits as `Signed` (the read's type), then as T.
    template <class Wire, class Signed, class T>
    [[gnu::always_inline]] void store(T& value) {
        Wire wire = 0;
        if (in_->readInto(wire)) value = record_io_detail::fromWireBits<T>(static_cast<Signed>(wire));
    }

    ByteReader* in_;
    VehicleScreen* screen_ = nullptr;
};

using ReadIo = BasicReadIo<true>;
using FieldByFieldReadIo = BasicReadIo<false>;

// One field through the wire type `Wire` (an integer type, double or bool),
// converted on the way: toWire(value) is written, fromWire(wire) is stored
// after a successful read. For values kept in another width or unit in
// memory than on the wire.
template <class Wire, class Io, class T, class ToWire, class FromWire>
void converted(Io& io, T& value, ToWire&& toWire, FromWire&& fromWire) {
    Wire wire{};
    if constexpr (!Io::reading) wire = static_cast<Wire>(toWire(value));
    if constexpr (std::is_same_v<Wire, bool>) {
        io.boolean(wire);
    } else if constexpr (std::is_same_v<Wire, double>) {
        io.f64(wire);
    } else if constexpr (std::is_same_v<Wire, std::uint8_t>) {
        io.u8(wire);
    } else if constexpr (std::is_same_v<Wire, std::uint16_t>) {
        io.u16(wire);
    } else if constexpr (std::is_same_v<Wire, std::int16_t>) {
        io.i16(wire);
    } else if constexpr (std::is_same_v<Wire, std::uint32_t>) {
        io.u32(wire);
    } else if constexpr (std::is_same_v<Wire, std::int32_t>) {
        io.i32(wire);
    } else if constexpr (std::is_same_v<Wire, std::uint64_t>) {
        io.u64(wire);
    } else {
        static_assert(std::is_same_v<Wire, std::int64_t>, "not a wire type");
        io.i64(wire);
    }
    if constexpr (Io::reading) {
        if (io.ok()) value = static_cast<T>(fromWire(wire));
    }
}

// Consecutive fixed-width fields, `Bytes` in all, described as one run
// (see the rules at the top).
// An Io without runs of its own takes the fields one by one.
template <std::size_t Bytes, class Io, class Fields>
[[gnu::always_inline]] inline void fixedRun(Io& io, Fields&& fields) {
    if constexpr (requires { io.template run<Bytes>(fields); }) {
        io.template run<Bytes>(fields);
    } else {
        fields(io);
    }
}

// Consecutive fixed-width fields, booleans and enumerations among them,
// `Bytes` in all, read as one run after their checks (see
// BasicReadIo::checkedRun). A writer hands them to its output as one run,
// as it does a fixed run; every other Io takes the fields one by one.
template <std::size_t Bytes, class Io, class Fields>
[[gnu::always_inline]] inline void checkedRun(Io& io, Fields&& fields) {
    if constexpr (requires { io.template checkedRun<Bytes>(fields); }) {
        io.template checkedRun<Bytes>(fields);
    } else if constexpr (!Io::reading && requires { io.template run<Bytes>(fields); }) {
        io.template run<Bytes>(fields);
    } else {
        fields(io);
    }
}

// A list of elements that are each one run of `Bytes` (see the rules at
// the top); `element` takes any Io. An Io without such lists of its own
// reads it as any list.
template <std::size_t Bytes, class Io, RecordList List, class Element>
[[gnu::always_inline]] inline void listOfRuns(Io& io, List& values, Element&& element) {
    if constexpr (requires { io.template listOfRuns<Bytes>(values, element); }) {
        io.template listOfRuns<Bytes>(values, element);
    } else {
        io.list(values, element);
    }
}

// The same for elements whose runs hold enumerations as well.
template <std::size_t Bytes, class Io, RecordList List, class Element>
[[gnu::always_inline]] inline void listOfCheckedRuns(Io& io, List& values, Element&& element) {
    if constexpr (requires { io.template listOfCheckedRuns<Bytes>(values, element); }) {
        io.template listOfCheckedRuns<Bytes>(values, element);
    } else {
        io.list(values, element);
    }
}

// Consecutive texts, each as io.text() takes it. A reader that has a way of
// its own for them (see ByteReader::readStrings) takes them at once.
template <class Io, class... Texts>
[[gnu::always_inline]] inline void texts(Io& io, Texts&... values) {
    if constexpr (requires { io.texts(values...); }) {
        io.texts(values...);
    } else {
        (io.text(values), ...);
    }
}

// The same value in another integer width, converted both ways with a cast.
template <class Wire, class Io, class T>
void widened(Io& io, T& value) {
    converted<Wire>(
        io, value, [](T const& v) { return static_cast<Wire>(v); }, [](Wire w) { return static_cast<T>(w); });
}

// Writes a record described by describe() at the writer's version.
template <class Out, class T>
void writeRecord(ByteOutput<Out>& out, T const& value) {
    WriteIo<Out> io(static_cast<Out&>(out));
    // The writing Io only reads the record; descriptions take it non-const so
    // that the reader can use the same function.
    describe(io, const_cast<T&>(value));
}

// Reads a record in place at the reader's version.
template <class T>
void readRecord(ByteReader& in, T& value) {
    ReadIo io(in);
    describe(io, value);
}

// The same for a layout that is a function rather than a record type (a
// list helper such as textList): describeValue(io, value).
template <class Out, class T, class Describe>
void writeWith(ByteOutput<Out>& out, T const& value, Describe&& describeValue) {
    WriteIo<Out> io(static_cast<Out&>(out));
    describeValue(io, const_cast<T&>(value));
}

template <class T, class Describe>
void readWith(ByteReader& in, T& value, Describe&& describeValue) {
    ReadIo io(in);
    describeValue(io, value);
}

}  // namespace vastrel::game
