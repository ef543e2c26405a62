/*
 * Checks AES-256 in CBC mode, Base64 and GUID making against published vectors, round trips and
 * refused input. The raw cipher is compared with known blocks first, and the text helpers built
 * around a key, an IV and padding are then tried with a fixed key pair shared by the tests.
 * Failures are expected as a Result with an error text, of which the tests look for a telling
 * part. The constants at the top are built before any test runs and are not changed; a test that
 * needs another key alters a copy.
 */
#include "engine/services/Crypto.h"

#include <set>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Reads two digits at a time, so "6bc1" gives 0x6b and 0xc1. An odd digit at the end is dropped
// without notice, and std::stoi throws on a pair that does not start with a number, so the input
// must be plain hex.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// NIST SP 800-38A, F.2.5 and F.2.6 (CBC-AES256): four blocks, no padding.
const Bytes nistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes nistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes nistPlain = FromHex("6bc1bee22e409f96e93d7e117393172a"
                                "ae2d8a571e03ac9c9eb76fac45af8e51"
                                "30c81c46a35ce411e5fbc1191a0a52ef"
                                "f69f2445df4f9b17ad2b417be66c3710");
const Bytes nistCipher = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                 "9cfc4e967edb808d679f777bc6702c7d"
                                 "39f23369a9d9bacfa530e26304231461"
                                 "b2eb05e2c39be9fcda6c19078c6a9d1b");

// 32 characters, ten digits and the letters a to v, for the 32 bytes of an AES-256 key; the IV
// below has the 16 bytes of one block.
const Bytes gameKey = BytesOf("0123456789abcdefghijklmnopqrstuv");
const Bytes gameIv = BytesOf("ABCDEFGHIJKLMNOP");

TEST(Aes256Cbc, MatchesTheNistVectors) {
    // The last argument turns padding off, which works here because the text is exactly 64 bytes,
    // four whole blocks.
    const Result<Bytes> encrypted = RunAes256Cbc(CipherDirection::Encrypt, nistPlain, nistKey, nistIv, false);
    ASSERT_TRUE(encrypted.Ok()) << encrypted.error;
    EXPECT_EQ(*encrypted, nistCipher);

    const Result<Bytes> decrypted =
        RunAes256Cbc(CipherDirection::Decrypt, nistCipher, nistKey, nistIv, false);
    ASSERT_TRUE(decrypted.Ok()) << decrypted.error;
    EXPECT_EQ(*decrypted, nistPlain);

    // With padding the same four blocks come first, then one whole block of padding.
    const Result<Bytes> padded = RunAes256Cbc(CipherDirection::Encrypt, nistPlain, nistKey, nistIv, true);
    ASSERT_TRUE(padded.Ok());
    ASSERT_EQ(padded->size(), nistCipher.size() + 16);
    // In CBC a block depends only on the blocks before it, so padding added at the end cannot
    // change the first four.
    EXPECT_TRUE(std::equal(nistCipher.begin(), nistCipher.end(), padded->begin()));
}

TEST(Aes256Cbc, TextRoundTripsWithPadding) {
    // Lengths of 0, 5, 16 and 19 bytes: nothing, part of a block, exactly one block, and two-,
    // three- and four-byte UTF-8 characters running into a second block.
    for (const std::string text :
         {"", "Sword", "exactly sixteen!", "Schwert \xc3\xa4 \xe2\x82\xac \xf0\x9d\x84\x9e"}) {
        SCOPED_TRACE(text);
        const Result<Bytes> cipher = EncryptAes256Cbc(text, gameKey, gameIv);
        ASSERT_TRUE(cipher.Ok()) << cipher.error;
        // Padding adds at least one byte, so a full block grows by another: 0 and 5 bytes give 16,
        // while 16 and 19 give 32.
        EXPECT_EQ(cipher->size(), (text.size() / 16 + 1) * 16);
        const Result<std::string> plain = DecryptAes256Cbc(*cipher, gameKey, gameIv);
        ASSERT_TRUE(plain.Ok()) << plain.error;
        EXPECT_EQ(*plain, text);

        const Result<std::string> base64 = EncryptToBase64(text, gameKey, gameIv);
        ASSERT_TRUE(base64.Ok());
        // The same text, key and IV give the same cipher, so the two helpers can be compared byte
        // for byte.
        EXPECT_EQ(*base64, Base64Encode(*cipher));
        EXPECT_EQ(*DecryptFromBase64(*base64, gameKey, gameIv), text);
    }
}

TEST(Aes256Cbc, WrongKeyIsAnErrorNotGarbage) {
    const std::string save = R"({"hero": {"hp": 17, "gold": 250, "level": 3}})";
    const Bytes cipher = *EncryptAes256Cbc(save, gameKey, gameIv);
    // Changes one byte of the key in each round. flip is never 0, so the XOR always alters the
    // byte, and 32 wraps to index 0, so each of the 32 places is tried once.
    for (std::uint8_t flip = 1; flip <= 32; ++flip) {
        Bytes wrongKey = gameKey;
        wrongKey[flip % 32] ^= flip;
        const Result<std::string> plain = DecryptAes256Cbc(cipher, wrongKey, gameIv);
        // The message is built only when the expectation fails, which is when there is a value for
        // *plain to read.
        EXPECT_FALSE(plain.Ok()) << "key change " << int(flip) << " gave " << *plain;
        EXPECT_NE(plain.error.find("wrong key"), std::string::npos) << plain.error;
    }
}

TEST(Aes256Cbc, RefusesBadInput) {
    struct Case {
        const char* name;
        Result<std::string> outcome;
        const char* error;
    };
    // Six letters pad to one block of 16 bytes, so cutting off the last byte below leaves 15.
    const Bytes cipher = *EncryptAes256Cbc("Shield", gameKey, gameIv);
    const Bytes shortKey(31, 0);
    const Bytes longIv(17, 0);
    // Valid padding around bytes that are not UTF-8: still refused.
    const Bytes notText =
        *RunAes256Cbc(CipherDirection::Encrypt, Bytes{0xff, 0xfe, 0x41}, gameKey, gameIv, true);
    // The outcomes are computed as the table is built. An empty cipher has a length divisible by
    // 16, yet even empty text encrypts to one block, hence the expected "wrong key". "\xc3(" opens
    // a two-byte character that never gets its second byte.
    const Case cases[] = {
        {"short key", DecryptAes256Cbc(cipher, shortKey, gameIv), "key must be 32 bytes, got 31"},
        {"long IV", DecryptAes256Cbc(cipher, gameKey, longIv), "IV must be 16 bytes, got 17"},
        {"cut cipher", DecryptAes256Cbc(Bytes(cipher.begin(), cipher.end() - 1), gameKey, gameIv),
         "16-byte blocks"},
        {"empty cipher", DecryptAes256Cbc(Bytes{}, gameKey, gameIv), "wrong key"},
        {"not UTF-8 inside", DecryptAes256Cbc(notText, gameKey, gameIv), "not UTF-8"},
        {"bad Base64", DecryptFromBase64("Zm9v!A==", gameKey, gameIv), "invalid Base64"},
        {"encrypt not UTF-8", EncryptToBase64("\xc3(", gameKey, gameIv), "not valid UTF-8"},
        {"encrypt short key", EncryptToBase64("Shield", shortKey, gameIv), "key must be 32 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.outcome.Ok());
        EXPECT_NE(c.outcome.error.find(c.error), std::string::npos) << c.outcome.error;
    }
}

TEST(Base64, MatchesTheRfc4648Vectors) {
    // Lengths 0 to 6 go twice through the three endings: one byte over gives "==", two give "=",
    // and a multiple of three gives none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(BytesOf(plain)), encoded);
        const Result<Bytes> decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        EXPECT_EQ(*decoded, BytesOf(plain));
    }
}

TEST(Base64, RoundTripsEveryByteAndLength) {
    Bytes bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    // The bound is inclusive: the last round takes all 256 bytes and so covers each byte value,
    // and the first takes none.
    for (std::size_t length = 0; length <= bytes.size(); length += 1) {
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(*Base64Decode(Base64Encode(part)), part);
    }
}

TEST(Base64, RefusesMalformedText) {
    // Among these are wrong lengths, padding in the middle, text after padding, white space and
    // the URL alphabet's "-" and "_". The \x80 bytes make up a full group of four, so the length
    // cannot give them away; they are negative where char is signed, which a table lookup must
    // allow for.
    for (const char* bad : {"Zg=", "Zg", "Z", "Zg=a", "Zm=v", "====", "A===", "Zm9v\n", " Zm9v", "Zm-v",
                            "Zm_v", "Zg==Zg==", "Zm9v\x80\x80\x80\x80"}) {
        SCOPED_TRACE(bad);
        const Result<Bytes> decoded = Base64Decode(bad);
        EXPECT_FALSE(decoded.Ok());
        EXPECT_NE(decoded.error.find("invalid Base64"), std::string::npos) << decoded.error;
    }
}

// The shape [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}, checked by hand
// (std::regex trips a false warning in g++ 12 under the sanitizers).
bool IsVersionFourGuid(std::string_view guid) {
    if (guid.size() != 36) return false;
    for (std::size_t i = 0; i < guid.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = guid[i];
        // Works both ways: a missing hyphen at its place and a hyphen anywhere else are both
        // refused.
        if (hyphenPlace != (c == '-')) return false;
        if (!hyphenPlace && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Index 14 opens the third group and holds the version; index 19 opens the fourth and holds
    // the variant. The size check above makes both reads valid.
    return guid[14] == '4' && std::string_view("89ab").find(guid[19]) != std::string_view::npos;
}

TEST(Guid, IsVersionFourInGroupsAndUnique) {
    EXPECT_FALSE(IsVersionFourGuid("3f2b8c1e-9d4a-3f6b-8e2a-1c5d7f9b0a3e")); // the checker itself
    // Here the version is right and the variant digit 7 is not; the line above has version 3, and
    // the next one fails on capitals alone.
    EXPECT_FALSE(IsVersionFourGuid("3f2b8c1e-9d4a-4f6b-7e2a-1c5d7f9b0a3e"));
    EXPECT_FALSE(IsVersionFourGuid("3F2B8C1E-9D4A-4F6B-8E2A-1C5D7F9B0A3E"));
    EXPECT_TRUE(IsVersionFourGuid("3f2b8c1e-9d4a-4f6b-8e2a-1c5d7f9b0a3e"));
    std::set<std::string> seen; // more than the 256 GUIDs drawn at a time, so a refill is crossed
    // With 256 at a time, 600 draws pass the end of a batch at least twice.
    for (int i = 0; i < 600; ++i) {
        const std::string guid = NewGuid();
        EXPECT_TRUE(IsVersionFourGuid(guid)) << guid;
        seen.insert(guid);
    }
    // A set drops duplicates, so a single repeated GUID would leave fewer than 600.
    EXPECT_EQ(seen.size(), 600u);
}

} // namespace
} // namespace engine
