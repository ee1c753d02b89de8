#pragma once
// What the options line of an input script may set. Scripts and recordings
// are shared, so the line takes only options that change what is played and
// shown: never a bot port, address or token, a screenshot, recording or
// output path, the paths of assets, mods, learning content or orders, or a
// password.

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::script {

// Empty when an options line may hold the argument; otherwise what the
// refusal names: the option's name, or the whole argument where only its
// value is refused ("--ai=external:1"). Nothing of a refused option's value
// is named, so a password given there is not repeated.
[[nodiscard]] std::string refusedScriptOption(std::string_view argument);

// The arguments an options line may hold, in their order.
[[nodiscard]] std::vector<std::string> scriptOptions(std::vector<std::string> const& arguments);

}  // namespace vastrel::client::script
