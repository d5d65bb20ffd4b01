/*
 * Tests the rc4encry RC4 routines against published vectors and against OpenSSL. It also checks
 * that a zero-length key falls back to the 20-byte fixed key and that each Crypt call starts a
 * fresh keystream. KeySetup followed by Stream calls must continue one keystream across calls. Key
 * bytes past 256 and zero-length data must change nothing. The OpenSSL checks skip or stop early
 * when the legacy RC4 provider is unavailable.
 */
#include "link/openssl_rc4.h"
#include "link/rc4encry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Takes two hex digits per byte and drops a trailing odd digit, so "ABC" gives the single byte
// 0xAB.
std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> out;
    for (size_t n = 0; n + 1 < text.size(); n += 2)
        out.push_back(std::stoi(text.substr(n, 2), nullptr, 16));
    return out;
}

std::vector<std::uint8_t> TextBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Keeps the low 8 bits of each generator output, and the fixed seed below makes every run draw the
// same keys and data.
std::vector<std::uint8_t> RandomBytes(std::mt19937& rng, size_t count) {
    std::vector<std::uint8_t> out(count);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(rng());
    return out;
}

TEST(Rc4Encry, PublishedVectors) {
    struct Case {
        std::vector<std::uint8_t> Key, Plain, Cipher;
    };
    const Case cases[] = {
        {TextBytes("Key"), TextBytes("Plaintext"), Hex("BBF316E8D940AF0AD3")},
        {TextBytes("Wiki"), TextBytes("pedia"), Hex("1021BF0420")},
        {TextBytes("Secret"), TextBytes("Attack at dawn"), Hex("459448701A190F4FA514250A38D4")},
        // 40-bit key 01 02 03 04 05, keystream at offset 0 (plaintext of zero bytes)
        {Hex("0102030405"), std::vector<std::uint8_t>(16, 0), Hex("B2396305F03DC027CCC3524A0A1118A8")},
    };
    for (const auto& c : cases) {
        auto data = c.Plain;
        rc4encry::Crypt(c.Key.data(), static_cast<int>(c.Key.size()), data.data(),
                        static_cast<int>(data.size()));
        EXPECT_EQ(data, c.Cipher);
    }
}

TEST(Rc4Encry, MatchesOpenSslForManyKeysAndLengths) {
    COpenSslRc4 reference;
    if (!reference.Available()) GTEST_SKIP() << "OpenSSL legacy provider (RC4) not available";
    std::mt19937 rng(1234);
    // Seven key lengths times five data lengths give 35 cases, and the key lengths 256 and 300
    // reach the end of the 256-byte state and go past it.
    for (int keyLength : {1, 5, 16, 20, 255, 256, 300}) {
        for (int length : {1, 17, 101, 1006, 65518}) {
            const auto key = RandomBytes(rng, static_cast<size_t>(keyLength));
            const auto plain = RandomBytes(rng, static_cast<size_t>(length));
            auto ours = plain, theirs = plain;
            rc4encry::Crypt(key.data(), keyLength, ours.data(), length);
            // The assertion stops at the first case OpenSSL refuses and reports that case's key
            // length.
            ASSERT_TRUE(reference.Crypt(key.data(), keyLength, theirs.data(), length)) << keyLength;
            EXPECT_EQ(ours, theirs) << "key " << keyLength << " data " << length;
        }
    }
}

TEST(Rc4Encry, EmptyKeyUsesTheFixedKey) {
    const std::string fixed(rc4encry::FixedKey);
    ASSERT_EQ(fixed.size(), 20u);
    const auto plain = TextBytes("90 5b Pqv bridge peer vouched");
    auto viaEmptyPassword = plain, viaZeroLength = plain, viaFixed = plain;
    rc4encry::Crypt(std::string_view(), viaEmptyPassword.data(), viaEmptyPassword.size());
    rc4encry::Crypt(nullptr, 0, viaZeroLength.data(), static_cast<int>(viaZeroLength.size()));
    rc4encry::Crypt(reinterpret_cast<const std::uint8_t*>(fixed.data()), 20, viaFixed.data(),
                    static_cast<int>(viaFixed.size()));
    // This check proves the cipher changed the data, so the equality checks below cannot pass on
    // untouched buffers.
    EXPECT_NE(viaFixed, plain);
    EXPECT_EQ(viaEmptyPassword, viaFixed);
    EXPECT_EQ(viaZeroLength, viaFixed);

    COpenSslRc4 reference;
    // Without OpenSSL the test ends as passed after its local checks instead of being skipped.
    if (!reference.Available()) return;
    auto theirs = plain;
    ASSERT_TRUE(reference.Crypt(reinterpret_cast<const std::uint8_t*>(fixed.data()), 20, theirs.data(),
                                static_cast<int>(theirs.size())));
    EXPECT_EQ(viaEmptyPassword, theirs);
}

TEST(Rc4Encry, FreshStatePerCallSoTwiceRestoresAndEqualPayloadsMatch) {
    const auto plain = TextBytes("same payload, same key");
    auto once = plain, again = plain;
    rc4encry::Crypt("pylon", once.data(), once.size());
    rc4encry::Crypt("pylon", again.data(), again.size());
    EXPECT_EQ(once, again); // no state carries over between packets
    // RC4 XORs the data with a keystream that depends only on the key, so a third call with the
    // same key restores the plaintext.
    rc4encry::Crypt("pylon", once.data(), once.size());
    EXPECT_EQ(once, plain);
}

TEST(Rc4Encry, StreamContinuesFromStoredIndexes) {
    const auto plain = TextBytes("a payload split over two calls of the stream step");
    auto whole = plain, split = plain;
    rc4encry::Crypt("pylon", whole.data(), whole.size());
    rc4encry::TState state;
    rc4encry::KeySetup(reinterpret_cast<const std::uint8_t*>("pylon"), 5, state);
    // The state keeps the stream indexes, so the second Stream call picks up at byte 7 and the
    // result matches a single Crypt over the whole buffer.
    rc4encry::Stream(split.data(), 7, state);
    rc4encry::Stream(split.data() + 7, static_cast<int>(split.size()) - 7, state);
    EXPECT_EQ(split, whole);
}

TEST(Rc4Encry, KeyBytesPast256DoNotMatterAndEmptyDataIsUntouched) {
    std::string longKey(300, 'k');
    for (size_t n = 0; n < longKey.size(); ++n)
        longKey[n] = static_cast<char>('a' + n % 26);
    auto a = TextBytes("payload"), b = a;
    rc4encry::Crypt(longKey, a.data(), a.size());
    // The key schedule cycles through key bytes only while filling 256 state positions, so bytes
    // 256 to 299 are never read.
    rc4encry::Crypt(std::string_view(longKey).substr(0, 256), b.data(), b.size());
    EXPECT_EQ(a, b);

    std::uint8_t untouched = 0x5A;
    // A zero length must leave the buffer untouched, both with a real key and with a null key.
    rc4encry::Crypt("pylon", &untouched, 0);
    rc4encry::Crypt(nullptr, 0, &untouched, 0);
    EXPECT_EQ(untouched, 0x5A);
}

} // namespace
