// Whether standard output reaches a person at a terminal.
#pragma once

namespace vastrel::server {

[[nodiscard]] bool standardOutputIsTerminal() noexcept;

}  // namespace vastrel::server
