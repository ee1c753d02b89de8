// Sealed boxes: both kinds open with the right keys and nothing else, every
// part of a box is bound, and a recipient of small order gets a box that
// nobody opens.
#include "net/sealed_box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::net {
namespace {

constexpr std::string_view kLabel = "test box label";

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// A sealed box with its parts, opened anew with whatever a case changes.
struct Box {
    // Each member has an initialiser, so keys, label and text are ready when the constructor's
    // body seals.
    bool authenticated = false;
    BoxKey sender = BoxKey::generate();
    BoxKey recipient = BoxKey::generate();
    std::string label{kLabel};
    std::vector<std::uint8_t> associated = bytesOf("header bytes");
    std::vector<std::uint8_t> plain = bytesOf("the view of one empire");
    std::vector<std::uint8_t> cipher;
    Bytes32 ephemeral{};
    FrameTag tag{};

    explicit Box(bool withSender) : authenticated(withSender) { seal(recipient.publicKey); }

    // Seals `plain` afresh, replacing cipher, ephemeral key and tag. A case that changes `plain`
    // or `sender` must call it again; one that damages a sealed part must not, or the damage would
    // be sealed over or lost.
    void seal(Bytes32 const& to) {
        // Sealing works in place, so the buffer starts as the plain text and `plain` stays for the
        // comparison in `open`.
        cipher = plain;
        if (authenticated) {
            sealFromTo(sender, to, label, associated, cipher, ephemeral, tag);
        } else {
            sealToKey(to, label, associated, cipher, ephemeral, tag);
        }
    }

    // Opens a copy in place, so `cipher` survives several attempts. `from` counts for the
    // authenticated kind only; the anonymous kind has no sender to check.
    bool open(BoxKey const& as, Bytes32 const& from, std::vector<std::uint8_t>& text) const {
        text = cipher;
        return authenticated ? openFrom(as, from, ephemeral, label, associated, text, tag)
                             : openSealed(as, ephemeral, label, associated, text, tag);
    }
    // The rightful opening: it must succeed and also give back the very text that was sealed.
    bool open() const {
        std::vector<std::uint8_t> text;
        return open(recipient, sender.publicKey, text) && text == plain;
    }
};

// The parameter is `authenticated`: each TEST_P below runs once for either kind of box.
class SealedBoxTest : public ::testing::TestWithParam<bool> {};

TEST_P(SealedBoxTest, OpensWithTheRecipientKeyOnly) {
    Box box(GetParam());
    // The ephemeral key and the tag travel apart from the cipher, so sealing adds no length.
    EXPECT_EQ(box.cipher.size(), box.plain.size());
    EXPECT_NE(box.cipher, box.plain);
    EXPECT_TRUE(box.open());
    std::vector<std::uint8_t> text;
    // The sender's key is the right one here, so the refusal rests on the recipient's key alone.
    EXPECT_FALSE(box.open(BoxKey::generate(), box.sender.publicKey, text));
}

TEST_P(SealedBoxTest, EveryPartIsBound) {
    struct Change {
        char const* what;
        void (*apply)(Box&);
    };
    // Each change flips one bit of one part after sealing.
    Change const changes[] = {
        {"label", [](Box& b) { b.label[3] ^= 1; }},
        {"associated data", [](Box& b) { b.associated[0] ^= 1; }},
        {"ciphertext", [](Box& b) { b.cipher.back() ^= 0x80; }},
        {"ephemeral key", [](Box& b) { b.ephemeral[5] ^= 1; }},
        {"tag", [](Box& b) { b.tag[15] ^= 1; }},
    };
    for (Change const& change : changes) {
        // A new box for each change, so that a refusal can't come from an earlier one.
        Box box(GetParam());
        change.apply(box);
        EXPECT_FALSE(box.open()) << change.what;
    }
}

TEST_P(SealedBoxTest, TwoBoxesOfOneTextDiffer) {
    Box first(GetParam());
    Box second(GetParam());
    // Once the keys are shared and both boxes are sealed again, only what sealing itself draws can
    // make them differ.
    second.sender = first.sender;
    second.recipient = first.recipient;
    second.seal(second.recipient.publicKey);
    first.seal(first.recipient.publicKey);
    EXPECT_NE(first.ephemeral, second.ephemeral);
    EXPECT_NE(first.cipher, second.cipher);
    EXPECT_TRUE(first.open());
    EXPECT_TRUE(second.open());
}

TEST_P(SealedBoxTest, TheEmptyTextSealsAndOpens) {
    Box box(GetParam());
    box.plain.clear();
    box.seal(box.recipient.publicKey);
    EXPECT_TRUE(box.cipher.empty());
    // Even with no text there is a tag to check, which the flipped bit below relies on.
    EXPECT_NE(box.tag, FrameTag{});
    EXPECT_TRUE(box.open());
    box.tag[0] ^= 1;
    EXPECT_FALSE(box.open());
}

TEST_P(SealedBoxTest, ABoxToTheZeroKeyOpensForNobody) {
    Box box(GetParam());
    Bytes32 const zero{};
    box.seal(zero);
    EXPECT_EQ(box.cipher.size(), box.plain.size());
    std::vector<std::uint8_t> text;
    // The three tries are the box's own recipient, the key made from an all-zero secret, and the
    // sender, who might otherwise open its own box.
    EXPECT_FALSE(box.open(box.recipient, box.sender.publicKey, text));
    EXPECT_FALSE(box.open(BoxKey::fromSecret(Bytes32{}), box.sender.publicKey, text));
    EXPECT_FALSE(box.open(box.sender, box.sender.publicKey, text));
}

// The names end the test names, as in `Kinds/SealedBoxTest.EveryPartIsBound/Anonymous`.
INSTANTIATE_TEST_SUITE_P(Kinds, SealedBoxTest, ::testing::Values(false, true),
                         [](auto const& info) { return info.param ? "Authenticated" : "Anonymous"; });

TEST(AuthenticatedBox, AnotherSenderKeyDoesNotOpen) {
    Box box(true);
    std::vector<std::uint8_t> text;
    // The recipient's key is right, so only the claimed sender can cause the refusal.
    EXPECT_FALSE(box.open(box.recipient, BoxKey::generate().publicKey, text));
    Bytes32 const zero{};
    EXPECT_FALSE(box.open(box.recipient, zero, text));
}

TEST(AuthenticatedBox, TheSenderOfSmallOrderMakesABoxNobodyOpens) {
    Box box(true);
    box.sender = BoxKey{};  // its public key is all zero, of small order
    box.seal(box.recipient.publicKey);
    std::vector<std::uint8_t> text;
    // The public key passed in matches the one sealed with, so this is no refusal for a mismatched
    // sender.
    EXPECT_FALSE(box.open(box.recipient, box.sender.publicKey, text));
}

TEST(BoxKeys, KeysDependOnEveryInputAndItsPlace) {
    Bytes32 a{};
    Bytes32 b{};
    b[0] = 1;
    Bytes32 c{};
    c[0] = 2;
    // Both sides hold the same values with the last two swapped, so a key that mixed its inputs
    // without regard to place would come out equal.
    EXPECT_NE(anonymousBoxKey("x", a, b, c), anonymousBoxKey("x", a, c, b));
    EXPECT_NE(anonymousBoxKey("x", a, b, c), anonymousBoxKey("y", a, b, c));
    EXPECT_NE(authenticatedBoxKey("x", a, b, c, a, b), authenticatedBoxKey("x", b, a, c, a, b));
    // Equal inputs must give equal keys, or sender and recipient could never agree.
    EXPECT_EQ(authenticatedBoxKey("x", a, b, c, a, b), authenticatedBoxKey("x", a, b, c, a, b));
}

}  // namespace
}  // namespace vastrel::net
