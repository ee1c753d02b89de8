/*
 * Sorts command-line elements into positional arguments and named values, and reads those values
 * back as text, lists, switches or whole numbers. The two parsers walk the list left to right and
 * give up at the first bad option, with a message a command can hand to fail(). The readers work
 * on the finished map alone, so an absent option shows as a missing key, and where one value is
 * wanted the last one given wins.
 */
#include "tools/sdk/options.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vastrel::sdktool {
namespace {

// An exact match, case included: --ou does not stand for --out.
bool listed(std::vector<std::string_view> const& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string unknownOption(std::string_view name) { return fmt::format("unknown option --{} (see --help)", name); }
std::string needsValue(std::string_view name) { return fmt::format("--{} needs a value", name); }

// Null for an option that was not given. The pointer leads into the map, so it must not outlive
// it.
std::vector<std::string> const* valuesOf(OptionValues const& values, std::string_view name) {
    auto const found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

// `--out=a --out=b` gives b; `--out=` gives the empty text and not the fallback, since the option
// is present.
std::string lastOr(OptionValues const& values, std::string_view name, std::string_view fallback) {
    std::vector<std::string> const* list = valuesOf(values, name);
    if (list == nullptr || list->empty()) return std::string(fallback);
    return list->back();
}

}  // namespace

int fail(std::string_view message, int code) {
    // A view need not end in a zero byte, so the precision bounds what is read.
    std::fprintf(stderr, "vastrel-sdk: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    return code;
}

OptionsResult parseOptions(std::vector<std::string> const& arguments, std::vector<std::string_view> const& names) {
    Options options;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        std::string const& element = arguments[i];
        // One dash does not make an option: `-` and `-x` are positional.
        if (element.size() < 2 || !element.starts_with("--")) {
            options.positional.push_back(element);
            continue;
        }
        std::string_view const body = std::string_view(element).substr(2);
        std::size_t const equals = body.find('=');
        // Without '=' the position is npos and the name is the whole body. Otherwise only the
        // first '=' splits: `--out=a=b` has the value a=b.
        std::string_view const name = body.substr(0, equals);
        if (!listed(names, name)) return OptionsResult::failure(unknownOption(name));
        std::string value;
        if (equals != std::string_view::npos) {
            value = std::string(body.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next element is taken whatever it looks like: `--out --help` sets out to --help.
            // The increment keeps the loop from reading it a second time.
            value = arguments[++i];
        } else {
            return OptionsResult::failure(needsValue(name));
        }
        options.values[std::string(name)].push_back(std::move(value));
    }
    return OptionsResult::success(std::move(options));
}

std::string optionValue(Options const& options, std::string_view name, std::string_view fallback) {
    return lastOr(options.values, name, fallback);
}

// Switches are looked up before valued options, so a name in both lists acts as a switch.
ArgumentsResult parseArguments(std::vector<std::string> const& arguments, std::size_t first,
                               std::vector<std::string_view> const& valued,
                               std::vector<std::string_view> const& switches) {
    Arguments parsed;
    for (std::size_t i = first; i < arguments.size(); ++i) {
        std::string const& element = arguments[i];
        // Ends the options only when the loop itself meets it. Right after a valued option without
        // '=' it is that option's value instead: `--out --` sets out to `--` and passes nothing
        // through.
        if (element == "--") {
            parsed.passThrough.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
            break;
        }
        if (element.size() < 2 || !element.starts_with("--")) {
            parsed.positional.push_back(element);
            continue;
        }
        std::string_view const body = std::string_view(element).substr(2);
        std::size_t const equals = body.find('=');
        std::string_view const name = body.substr(0, equals);
        if (listed(switches, name)) {
            if (equals != std::string_view::npos)
                return ArgumentsResult::failure(fmt::format("--{} takes no value", name));
            parsed.values[std::string(name)].push_back("1");
            continue;
        }
        if (!listed(valued, name)) return ArgumentsResult::failure(unknownOption(name));
        std::string value;
        if (equals != std::string_view::npos) {
            value = std::string(body.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return ArgumentsResult::failure(needsValue(name));
        }
        parsed.values[std::string(name)].push_back(std::move(value));
    }
    return ArgumentsResult::success(std::move(parsed));
}

// --help wins over a wrong count, so asking for help with arguments missing still ends with 0. A
// command must list `help` among its switches, or parseArguments refuses it before this is
// reached.
std::optional<int> helpStatus(Arguments const& arguments, std::string_view help, std::size_t positional) {
    bool const asked = hasSwitch(arguments, "help");
    if (!asked && arguments.positional.size() == positional) return std::nullopt;
    std::fwrite(help.data(), 1, help.size(), stdout);
    std::fflush(stdout);
    return asked ? 0 : 2;
}

std::string argumentValue(Arguments const& arguments, std::string_view name, std::string_view fallback) {
    return lastOr(arguments.values, name, fallback);
}

std::vector<std::string> argumentValues(Arguments const& arguments, std::string_view name) {
    std::vector<std::string> const* list = valuesOf(arguments.values, name);
    return list == nullptr ? std::vector<std::string>{} : *list;
}

bool hasSwitch(Arguments const& arguments, std::string_view name) {
    return arguments.values.find(name) != arguments.values.end();
}

NumberResult wholeNumberArgument(Arguments const& arguments, std::string_view name, std::int64_t fallback,
                                 std::int64_t minimum, std::int64_t maximum) {
    std::vector<std::string> const* list = valuesOf(arguments.values, name);
    if (list == nullptr) return NumberResult::success(fallback);
    auto const refused = [&] {
        return NumberResult::failure(fmt::format("--{} must be a whole number from {} to {}", name, minimum, maximum));
    };
    if (list->empty()) return refused();
    std::string_view const text = list->back();
    // The digit check skips one leading '-', while from_chars below reads the whole text with its
    // sign. So `+5`, `5x`, a lone `-` and an empty value are refused here, and -5 goes on to the
    // range test.
    std::string_view const digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return refused();
    std::int64_t value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits for 64 bits pass the check above and are caught here as a conversion error.
    if (error != std::errc{} || end != text.data() + text.size()) return refused();
    if (value < minimum || value > maximum) return refused();
    return NumberResult::success(value);
}

// Presence decides, not the value: with `--data= --classic-dir=X` the result is empty and X is
// ignored.
std::string dataFolderArgument(Arguments const& arguments) {
    if (arguments.values.find("data") != arguments.values.end()) return argumentValue(arguments, "data", "");
    return argumentValue(arguments, "classic-dir", "");
}

}  // namespace vastrel::sdktool
