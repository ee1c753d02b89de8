#pragma once
// A frame of the virtual machine. Its words lie on the machine's word stack
// from `base`: the function (None for a module), the code, the globals, the
// locals dict (empty for functions), the builtins, then the fast locals
// (varnames, cellvars, freevars) and the value stack; a generator's frame
// also names its generator. The stack's root range
// reaches to the end of the top frame, and a frame's words are cleared when
// it starts, so nothing stale is ever taken for a live object.

#include "script/py/compiler/code.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::script::py {

namespace frame_slot {
inline constexpr std::size_t kFunction = 0;
inline constexpr std::size_t kCode = 1;
inline constexpr std::size_t kGlobals = 2;
inline constexpr std::size_t kLocals = 3;
inline constexpr std::size_t kBuiltins = 4;
inline constexpr std::size_t kGenerator = 5;  // the generator a resumed frame belongs to, or empty
inline constexpr std::size_t kHeader = 6;
}  // namespace frame_slot

struct Frame {
    Code const* code = nullptr;
    std::size_t base = 0;       // word offset of the frame's first slot
    std::size_t fast = 0;       // word offset of the fast locals
    std::size_t stackBase = 0;  // word offset of the value stack's bottom
    std::size_t end = 0;        // one past the frame's words
    std::size_t sp = 0;         // word offset of the next free stack slot (kept while not running)
    std::uint32_t ip = 0;       // the next instruction
    bool entry = false;         // returning from it leaves runFrames()
    bool counted = false;       // it holds a unit of the call depth
};

}  // namespace vastrel::script::py
