#pragma once
// A data patch as one tree of values that remember their lines, whether it
// came from a TOML file under a mod's data/ folder or from a data
// generator's script value; and where a patch came from, for the label that
// opens every problem about it and marks every record and field it writes.

#include "script/value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::mods {

// A patch file is read up to this size: toml++ makes a node of every value,
// and the worst shapes of 4 MiB (lists of empty inline tables) stay under
// 256 MiB. A bigger table is a data file, not a patch.
inline constexpr std::uint64_t kMaxPatchFileBytes = std::uint64_t{4} << 20;

struct PatchSource {
    std::string modId;
    std::string file;  // the patch file in the mod, or the generator's name
    bool generated = false;

    friend bool operator==(PatchSource const&, PatchSource const&) = default;
};

enum class PatchValueKind : std::uint8_t {
    Nothing = 0,
    Bool = 1,
    Integer = 2,
    Text = 3,
    List = 4,
    Table = 5,
    Unsupported = 6,  // what no data-set file can hold; `text` says what
};

struct PatchValue {
    PatchValueKind kind = PatchValueKind::Nothing;
    bool boolean = false;
    std::int64_t integer = 0;
    std::string text;
    std::vector<PatchValue> items;
    std::vector<std::pair<std::string, PatchValue>> entries;  // in line order
    std::int32_t line = 0;                                    // 0 for none (generated patches)

    friend bool operator==(PatchValue const&, PatchValue const&) = default;
};

inline constexpr std::string_view kFractionText =
    "a number with a fraction (data files hold whole numbers; write text in quotes if you mean it)";
inline constexpr std::string_view kDateText = "a date or time";

// "mod {}, {}:{}", without the line for 0 or less, "(generated)" for a
// generator's patch.
[[nodiscard]] std::string sourceLabel(PatchSource const& source, std::int32_t line);

// Appends "label: message" to the problems of the load.
void reportPatchProblem(PatchSource const& source, std::vector<std::string>& problems, std::int32_t line,
                        std::string_view message);

// One patch file's text as a Table; a text over kMaxPatchFileBytes or one
// that does not parse is one problem and gives nothing.
[[nodiscard]] std::optional<PatchValue> readPatchText(std::string_view text, PatchSource const& source,
                                                      std::vector<std::string>& problems);

// The file read (at most kMaxPatchFileBytes) and then its text.
[[nodiscard]] std::optional<PatchValue> readPatchFile(std::filesystem::path const& path, PatchSource const& source,
                                                      std::vector<std::string>& problems);

// A generator's value; every line 0, maps in their own order.
[[nodiscard]] PatchValue fromScriptValue(script::Value const& value);

// What messages call a value of this kind ("a whole number" ...); an
// Unsupported value is named by its own text.
[[nodiscard]] std::string kindName(PatchValue const& value);
[[nodiscard]] std::string_view kindName(PatchValueKind kind) noexcept;

}  // namespace vastrel::mods
