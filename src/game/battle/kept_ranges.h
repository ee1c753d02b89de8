#pragma once
// The optimal range search keeps, on each thread, the last few fire maps it
// laid with the rings they were laid from, and with each the answer of the
// last search over it: what it read and the draws it made. A search whose
// rings, target square, danger and grid cells are those kept plays the
// draws again instead of laying and scanning (weapon_range.cpp). Off, every
// search lays and scans afresh; the tests compare the two.

namespace vastrel::game::combat {

// On by default; for this thread.
void keepRangeSearches(bool keep) noexcept;

}  // namespace vastrel::game::combat
