#pragma once
// The small widgets classic windows fill their content with beyond the
// buttons: pictures straight into a draw list (also rotated, or stretched
// along a line), text fields over strings, and grey and bullet lines. The
// check-box rows, texts at dialog points and the combat status strip are
// UiContext's own (ui_context.h).

#include "client/textures/picture.h"

#include <imgui.h>

#include <string>
#include <string_view>

namespace vastrel::client::classic {

// The picture between two screen points, tinted; a missing picture draws
// nothing.
void addPicture(ImDrawList* drawList, Picture const& picture, ImVec2 min, ImVec2 max, ImU32 tint);
// The picture `width` by `height` points, turned by `angle` radians about
// `centre`.
void addPictureRotated(ImDrawList* drawList, Picture const& picture, ImVec2 centre, float width, float height,
                       float angle, ImU32 tint);
// The picture stretched from `from` (its top edge) to `to` (its bottom
// edge), `width` points across; nothing for a segment of no length.
void addPictureAlong(ImDrawList* drawList, Picture const& picture, ImVec2 from, ImVec2 to, float width, ImU32 tint);

// A single-line text field over the string; `maxLength` is the room the
// field offers, but a longer string is kept whole. True as Dear ImGui's
// input is.
bool inputString(char const* label, std::string& value, std::size_t maxLength, ImGuiInputTextFlags flags = 0);
// Dear ImGui's single-line field over `size` bytes of `text`, but while it
// is not being edited a text too long for its box (a saved game's long name,
// a folder's path) ends in an ellipsis, whole in a tooltip, where Dear ImGui
// would cut it at the box's edge; once clicked it scrolls as any field does.
// The box is the next item width wide. True as Dear ImGui's input is.
bool inputTextFitted(char const* label, char* text, std::size_t size, ImGuiInputTextFlags flags = 0);
// Dear ImGui's own copies of the text field `id` (kept while it is edited
// and until another field takes the keyboard) wiped and let go, the field
// no longer active. For fields that hold secrets.
void forgetTextField(ImGuiID id) noexcept;
// The multi-line form, `size` points.
bool inputStringMultiline(char const* label, std::string& value, ImVec2 size, std::size_t maxLength);

// One line in the classic grey; the wrapped form wraps at the window's
// edge.
void greyText(std::string_view text);
void greyWrappedText(std::string_view text);
// A bullet and the text wrapped beside it, in `colour` when not 0.
void bulletText(std::string_view text, ImU32 colour = 0);

}  // namespace vastrel::client::classic
