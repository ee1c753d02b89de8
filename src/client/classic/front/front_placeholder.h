#pragma once
// The front screen of a kind whose own screen is not built yet: its name as
// the title, a line saying so and a Back button to the title screen. It
// keeps the argument it was made with, and tags itself as its own screen
// would, so that lessons and input scripts can open and leave it.

#include "client/classic/front/front_screen.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

class FrontPlaceholder final : public FrontScreen {
public:
    FrontPlaceholder(std::string_view title, std::string_view slug, std::string_view argument);
    // With a message of its own in place of the line, and Back to the screen
    // the factory makes (empty: the title screen).
    FrontPlaceholder(std::string_view title, std::string_view slug, std::string_view argument, std::string message,
                     FrontScreenFactory back);
    void draw(MenuContext& menu) override;

    [[nodiscard]] std::string const& title() const noexcept { return title_; }
    [[nodiscard]] std::string const& slug() const noexcept { return slug_; }
    [[nodiscard]] std::string const& argument() const noexcept { return argument_; }
    [[nodiscard]] std::string const& message() const noexcept { return message_; }

private:
    std::string title_;
    std::string slug_;
    std::string argument_;
    std::string message_;
    FrontScreenFactory back_;
};

[[nodiscard]] std::unique_ptr<FrontScreen> makeFrontPlaceholder(std::string_view title, std::string_view slug,
                                                                std::string_view argument = {});

}  // namespace vastrel::client::classic
