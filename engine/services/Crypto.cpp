/*
 * Encrypts and decrypts text with AES-256-CBC, converts bytes to Base64 and back, and makes random
 * GUIDs. Both cipher directions meet in RunAes256Cbc, which checks the sizes and then takes one
 * OpenSSL context through init, update and final; the text functions around it add UTF-8 checks,
 * and the Base64 pair chains the two encodings. Bad input and cipher errors come back as a failed
 * Result with a message. Cipher calls share nothing but OpenSSL's error queue, while NewGuid keeps
 * a pool of random bytes per thread.
 */
#include "engine/services/Crypto.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <memory>
#include <random>
#include <string_view>

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/Log.h"
#include "engine/services/Utf8.h"

namespace engine {
namespace {

constexpr std::string_view base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int notBase64 = -1;

// Inverts the alphabet at compile time, so decoding a character is one lookup. The fill comes
// first because 0 is a real value ('A'), so an unset entry could not be told from it.
constexpr std::array<int, 256> Base64Values() {
    std::array<int, 256> values{};
    values.fill(notBase64);
    for (std::size_t i = 0; i < base64Alphabet.size(); ++i)
        values[static_cast<unsigned char>(base64Alphabet[i])] = static_cast<int>(i);
    return values;
}
constexpr std::array<int, 256> base64Values = Base64Values();

// Lets a unique_ptr own the context, so the early returns in RunAes256Cbc free it too.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Takes the earliest queued error and drops the rest, so that a later failure does not report this
// one's leftovers.
std::string OpenSslErrorText() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "no detail from OpenSSL";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

Result<void> CheckKeyAndIv(ByteView key, ByteView iv) {
    if (key.size() != aesKeyLength)
        return Fail(fmt::format("the AES-256 key must be {} bytes, got {}", aesKeyLength, key.size()));
    if (iv.size() != aesIvLength)
        return Fail(fmt::format("the AES IV must be {} bytes, got {}", aesIvLength, iv.size()));
    return {};
}

// Borrows the text without copying: the view is valid only while the text lives and is unchanged.
ByteView ViewOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

Bytes BytesOf(std::string_view text) {
    const ByteView view = ViewOf(text);
    return {view.begin(), view.end()};
}

Result<Bytes> RunAes256Cbc(CipherDirection direction, ByteView input, ByteView key, ByteView iv,
                           bool pkcs7Padding) {
    if (Result<void> checked = CheckKeyAndIv(key, iv); !checked) return Fail(checked.error);
    // OpenSSL takes and returns lengths as int. Staying two blocks under INT_MAX keeps the cast of
    // the input size and the sum written + finalWritten in range, as padding adds at most one
    // block.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 2 * aesIvLength)
        return Fail(fmt::format("{} bytes are too many to encrypt in one piece", input.size()));
    if (!pkcs7Padding && input.size() % aesIvLength != 0)
        return Fail(
            fmt::format("without padding the data must be whole 16-byte blocks, got {} bytes", input.size()));
    // Unpadded data was checked just above, so this catches padded decryption. Padded encryption
    // takes any length.
    if (direction == CipherDirection::Decrypt && input.size() % aesIvLength != 0)
        return Fail(fmt::format("encrypted data must be whole 16-byte blocks, got {} bytes", input.size()));

    // An error left by earlier OpenSSL use on this thread would otherwise be reported as the cause
    // of a failure here.
    ERR_clear_error();
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    const int encrypt = direction == CipherDirection::Encrypt ? 1 : 0;
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1)
        return Fail(fmt::format("cannot start AES-256-CBC: {}", OpenSslErrorText()));
    EVP_CIPHER_CTX_set_padding(context.get(), pkcs7Padding ? 1 : 0);

    // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32. One extra
    // block is therefore enough room.
    Bytes output(input.size() + aesIvLength);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        return Fail(fmt::format("AES-256-CBC failed: {}", OpenSslErrorText()));
    int finalWritten = 0;
    // With padding on, decryption holds back the last block until this call, which checks and
    // strips its padding, so a wrong key usually shows here. The message is fixed, so the queued
    // detail is just cleared.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        ERR_clear_error();
        return Fail(encrypt ? "AES-256-CBC could not finish encrypting"
                            : "cannot decrypt: wrong key or IV, or damaged data (the padding is not valid)");
    }
    // Cuts the buffer to what was produced: a 16-byte message holding 5 bytes gives 0 from the
    // update and 5 from the final step.
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

Result<Bytes> EncryptAes256Cbc(std::string_view plainUtf8, ByteView key, ByteView iv) {
    if (!IsValidUtf8(plainUtf8)) return Fail("cannot encrypt: the text is not valid UTF-8");
    return RunAes256Cbc(CipherDirection::Encrypt, ViewOf(plainUtf8), key, iv, true);
}

Result<std::string> DecryptAes256Cbc(ByteView cipher, ByteView key, ByteView iv) {
    Result<Bytes> plain = RunAes256Cbc(CipherDirection::Decrypt, cipher, key, iv, true);
    if (!plain) return Fail(plain.error);
    std::string text(plain->begin(), plain->end());
    // Random bytes end in valid padding about once in 256 times, so a wrong key can get this far;
    // the UTF-8 check is the second net.
    if (!IsValidUtf8(text))
        return Fail("cannot decrypt: wrong key or IV, or damaged data (the result is not UTF-8 text)");
    return text;
}

std::string Base64Encode(ByteView bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    // Packs up to three bytes into 24 bits and writes them as four 6-bit characters. The two bytes
    // 4D 61 make the group 4D6100, whose values 19, 22 and 4 give "TWE", and "=" stands for the
    // missing third byte.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (count > 2) group |= bytes[i + 2];
        text += base64Alphabet[(group >> 18) & 63];
        text += base64Alphabet[(group >> 12) & 63];
        text += count > 1 ? base64Alphabet[(group >> 6) & 63] : '=';
        text += count > 2 ? base64Alphabet[group & 63] : '=';
    }
    return text;
}

Result<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return Fail(fmt::format("invalid Base64: the length {} is not a multiple of 4", text.size()));
    std::size_t padding = 0;
    // A text that is not empty has at least 4 characters here, so looking at the last but one
    // stays in bounds.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    const std::size_t dataLength = text.size() - padding;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Padding counts as zero bits, but only in the last one or two places. An "=" further
        // forward is looked up like other characters and refused, so "A===" fails at position 1.
        const int value = i < dataLength ? base64Values[static_cast<unsigned char>(text[i])] : 0;
        if (value == notBase64) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const std::string shown =
                std::isprint(byte) ? fmt::format("'{}'", text[i]) : fmt::format("byte 0x{:02x}", byte);
            return Fail(fmt::format("invalid Base64: unexpected {} at position {}", shown, i));
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    // Drops the bytes that came from padding: "TWE=" decodes to 4D 61 00 and loses the last one.
    // Padding implies a full group, so the size cannot go below zero.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

Result<std::string> EncryptToBase64(std::string_view plainUtf8, ByteView key, ByteView iv) {
    Result<Bytes> cipher = EncryptAes256Cbc(plainUtf8, key, iv);
    if (!cipher) return Fail(cipher.error);
    return Base64Encode(*cipher);
}

Result<std::string> DecryptFromBase64(std::string_view base64, ByteView key, ByteView iv) {
    Result<Bytes> cipher = Base64Decode(base64);
    if (!cipher) return Fail(cipher.error);
    return DecryptAes256Cbc(*cipher, key, iv);
}

std::string NewGuid() {
    // Random bytes are drawn 256 GUIDs at a time: a continue makes thousands of GUIDs, and each
    // draw of its own cost more than the rest of making the object.
    constexpr std::size_t kGuidBytes = 16, kBatch = 256 * kGuidBytes;
    // One pool per thread needs no lock. Starting with `used` at the end makes a thread's first
    // call fill it.
    thread_local std::array<std::uint8_t, kBatch> pool{};
    thread_local std::size_t used = kBatch;
    if (used == kBatch) {
        if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1) {
            Log::Errorf("OpenSSL gave no random bytes for a GUID ({}); using the system's random device",
                        OpenSslErrorText());
            std::random_device device;
            for (std::uint8_t& byte : pool)
                byte = static_cast<std::uint8_t>(device());
        }
        used = 0;
    }
    std::array<std::uint8_t, kGuidBytes> bytes{};
    std::copy_n(pool.begin() + static_cast<std::ptrdiff_t>(used), kGuidBytes, bytes.begin());
    std::fill_n(pool.begin() + static_cast<std::ptrdiff_t>(used), kGuidBytes, std::uint8_t{0}); // used once
    used += kGuidBytes;
    // Overwrites just the version and variant bits: AB in byte 6 becomes 4B, and FF in byte 8
    // becomes BF. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 1 (RFC 4122)
    // Written digit by digit: a continue makes thousands of these.
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace engine
