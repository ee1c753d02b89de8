#pragma once
// The number an empire keeps of the scenario page it saw last: the page's
// place in the file from 1, held in a signed 16-bit option, so a page past
// 32767 is kept as 32767 rather than wrapped to a negative one.

#include <cstddef>
#include <cstdint>

namespace vastrel::client::classic {

[[nodiscard]] constexpr std::int16_t storedScenarioPage(std::size_t pageIndex) noexcept {
    return pageIndex >= 32766 ? std::int16_t{32767} : static_cast<std::int16_t>(pageIndex + 1);
}

}  // namespace vastrel::client::classic
