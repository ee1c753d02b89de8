/*
 * Turns a 64-bit frame counter into a nonce and hands it, with the key and the header, to
 * libsodium's detached XChaCha20-Poly1305 calls. No counter is kept here: Connection holds one per
 * direction and raises it after each frame sealed or opened, so both ends must count alike. One
 * key must not seal two texts under the same counter, since that would repeat a nonce.
 */
#include "net/frame.h"

#include "net/sodium_setup.h"

#include <sodium.h>

namespace vastrel::net {

namespace {

// libsodium declares the text pointers non-null even for empty texts.
std::uint8_t emptyText[1];

std::uint8_t* textPointer(MutableBytes text) { return text.empty() ? emptyText : text.data(); }

}  // namespace

detail::Nonce24 detail::frameNonce(std::uint64_t counter) {
    Nonce24 nonce{};
    // Lowest byte first: counter 258 gives the bytes 2, 1 and then zeros.
    for (std::size_t i = 0; i < 8; ++i) nonce[i] = static_cast<std::uint8_t>(counter >> (8 * i));
    return nonce;
}

void detail::sealXChaCha20Poly1305(Bytes32 const& key, Nonce24 const& nonce, ByteView associatedData,
                                   MutableBytes text, FrameTag& tag) {
    ensureSodium();
    std::uint8_t* const bytes = textPointer(text);
    // Input and output are the same pointer, which works because the ciphertext is exactly as long
    // as the text.
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(bytes, tag.data(), nullptr, bytes, text.size(),
                                                        associatedData.data(), associatedData.size(), nullptr,
                                                        nonce.data(), key.data());
}

bool detail::openXChaCha20Poly1305(Bytes32 const& key, Nonce24 const& nonce, ByteView associatedData,
                                   MutableBytes text, FrameTag const& tag) {
    ensureSodium();
    // The tag is checked before anything is decrypted; a refused text is
    // zeroed by libsodium.
    std::uint8_t* const bytes = textPointer(text);
    // libsodium returns 0 only when the tag verifies.
    return crypto_aead_xchacha20poly1305_ietf_decrypt_detached(bytes, nullptr, bytes, text.size(),
                                                               tag.data(), associatedData.data(),
                                                               associatedData.size(), nonce.data(), key.data()) == 0;
}

void sealFrame(Bytes32 const& key, std::uint64_t counter, ByteView associatedData, MutableBytes text, FrameTag& tag) {
    detail::sealXChaCha20Poly1305(key, detail::frameNonce(counter), associatedData, text, tag);
}

bool openFrame(Bytes32 const& key, std::uint64_t counter, ByteView associatedData, MutableBytes text,
               FrameTag const& tag) {
    return detail::openXChaCha20Poly1305(key, detail::frameNonce(counter), associatedData, text, tag);
}

}  // namespace vastrel::net
