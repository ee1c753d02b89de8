#pragma once
// An outcome that is either a result or the error that prevented it, for the
// operations that report errors as values (loaders, parsers, file readers). The two sides may be the same
// type (a text or an error text), so they are made by name.

#include <utility>
#include <variant>

namespace vastrel::core {

template <typename T, typename E>
class Result {
public:
    [[nodiscard]] static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    [[nodiscard]] static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    [[nodiscard]] bool ok() const noexcept { return content_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // Asking a failure for its value (or a success for its error) throws
    // std::bad_variant_access.
    [[nodiscard]] T const& value() const& { return std::get<0>(content_); }
    [[nodiscard]] T& value() & { return std::get<0>(content_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(content_)); }
    [[nodiscard]] E const& error() const& { return std::get<1>(content_); }

private:
    template <std::size_t I, typename U>
    Result(std::in_place_index_t<I> which, U&& content) : content_(which, std::forward<U>(content)) {}

    std::variant<T, E> content_;
};

}  // namespace vastrel::core
