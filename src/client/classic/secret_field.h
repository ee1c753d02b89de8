#pragma once
// What is left of a secret typed into a Dear ImGui field once the caller
// has wiped its own text: the copies Dear ImGui keeps of the field being
// edited until another field takes the keyboard.

namespace vastrel::client::classic {

// Wipes and frees Dear ImGui's copies of the field `fieldId` (its item id;
// 0 for a field never drawn) and lets go of the keyboard when the field
// holds it; nothing when Dear ImGui edits another field or has no context.
void wipeTextFieldCopies(unsigned fieldId) noexcept;

}  // namespace vastrel::client::classic
