/*
 * Converts between lesson kinds, references and file names; parsing tests against the very names
 * lessonKindName() returns, so the two cannot drift apart.
 */
#include "learn/lesson.h"

namespace vastrel::learn {

std::string_view lessonKindName(LessonKind kind) noexcept {
    return kind == LessonKind::Tutorial ? "tutorial" : "training";
}

std::optional<LessonRef> parseLessonRef(std::string_view text) {
    for (LessonKind const kind : {LessonKind::Tutorial, LessonKind::Training}) {
        std::string_view const name = lessonKindName(kind);
        // The length test keeps the index in range and refuses an empty id: "training:" has 9
        // bytes, which is not more than 8 + 1.
        if (text.size() > name.size() + 1 && text.starts_with(name) && text[name.size()] == ':') {
            return LessonRef{kind, std::string(text.substr(name.size() + 1))};
        }
    }
    return std::nullopt;
}

std::string fileSlug(std::string_view fileName) {
    std::size_t const separator = fileName.find_last_of("/\\");
    if (separator != std::string_view::npos) fileName.remove_prefix(separator + 1);
    std::size_t const dot = fileName.rfind('.');
    // A leading dot is no extension, so ".toml" stays whole.
    if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
    std::size_t digits = 0;
    while (digits < fileName.size() && fileName[digits] >= '0' && fileName[digits] <= '9') ++digits;
    // Something must follow the hyphen, so "01-" is kept.
    if (digits > 0 && digits + 1 < fileName.size() && fileName[digits] == '-') fileName.remove_prefix(digits + 1);
    return std::string(fileName);
}

}  // namespace vastrel::learn
