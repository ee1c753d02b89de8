#pragma once
// The codec's names for the one FNV-1a 64 of the engine (core/fnv1a.h).
// Payload checksums and state digests take it in blocks side by side
// (core/fnv1a_blocks.h); nothing folds fields in one at a time any more.

#include "core/fnv1a.h"

namespace vastrel::game {

using core::fnv1a64;
using core::Fnv1a64;
using core::kFnv1a64OffsetBasis;
using core::kFnv1a64Prime;

}  // namespace vastrel::game
