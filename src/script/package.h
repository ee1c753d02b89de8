#pragma once
// The vastrel package as the programs carry it: its table
// (vastrel::sdk::packageSources), the adding of its files to an interpreter
// as module files, the names of the engine's native modules that a mod's
// file must not take, and a digest of every text built into the program.

#include "script/interpreter.h"
#include "script/standard_library.h"
#include "script/texts/embedded.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vastrel::script {

// The origin named in errors about the package's own files.
inline constexpr std::string_view kPackageOrigin = "the vastrel package";

// Adds each file as a module file, in order; the first refusal stops and
// comes back with the origin before its message ("{origin}: {message}").
[[nodiscard]] core::Result<Interpreter::Nothing, Error> addModuleFiles(Interpreter& interpreter,
                                                                       std::span<SourceFile const> files,
                                                                       std::string_view origin);

// Adds the package table (or the files given in its place) as the package.
[[nodiscard]] core::Result<Interpreter::Nothing, Error> addPackage(Interpreter& interpreter);
[[nodiscard]] core::Result<Interpreter::Nothing, Error> addPackage(Interpreter& interpreter,
                                                                   std::span<SourceFile const> files);

// The native modules the engine registers with addFunction: for the
// computer players, the rules mods, the interface values and the modding
// tool's test command.
inline constexpr std::array<std::string_view, 4> kNativeModuleNames{"_vastrel", "_vastrel_rules", "_vastrel_ui",
                                                                    "_vastrel_testing"};

// Whether a module file's path ("_vastrel.py", "_vastrel_ui/x.py") takes a
// native module's name at the top level. Such a file would make the later
// registration of that native fail, and with it the whole script runtime,
// so the adders of mods' files leave it out (with a warning naming the mod
// and the file) instead of adding it.
[[nodiscard]] bool isNativeModulePath(std::string_view path) noexcept;

// FNV-1a 64 of the package and standard-library tables as built in (each
// path and text with its length), the same in every program that links them.
[[nodiscard]] std::uint64_t embeddedTextsDigest() noexcept;

}  // namespace vastrel::script
