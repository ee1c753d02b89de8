/*
 * Lends a string's own storage to a Dear ImGui multi-line field, the callback resizing the string
 * when the field asks.
 */
#include "client/classic/kit/string_fields.h"

#include <cstddef>

namespace vastrel::client::classic {

int resizeStringCallback(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag != ImGuiInputTextFlags_CallbackResize) return 0;
    auto* const text = static_cast<std::string*>(data->UserData);
    text->resize(static_cast<std::size_t>(data->BufTextLen));
    // The resize may have moved the storage, so the field is given the new pointer.
    data->Buf = text->data();
    return 0;
}

bool inputMultiline(char const* label, std::string& text, ImVec2 size) {
    // The extra byte is the terminating zero: a capacity of 15 offers 16 bytes.
    return ImGui::InputTextMultiline(label, text.data(), text.capacity() + 1, size, ImGuiInputTextFlags_CallbackResize,
                                     resizeStringCallback, &text);
}

}  // namespace vastrel::client::classic
