#pragma once
// AES-256-CBC with PKCS#7 padding over UTF-8 text, Base64 (standard alphabet, "=" padded,
// strict), and random version-4 GUIDs, on OpenSSL's libcrypto. Keys are 32 bytes and IVs 16;
// any other length is refused. CBC has no authentication: a wrong key is caught by the
// padding and UTF-8 checks nearly always, but a tampered message is not guaranteed to be.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

constexpr std::size_t aesKeyLength = 32;
constexpr std::size_t aesIvLength = 16;

// The bytes of a text, for keys and IVs written as text.
Bytes BytesOf(std::string_view text);

// Refuses text that is not valid UTF-8, as it could not be decrypted again.
Result<Bytes> EncryptAes256Cbc(std::string_view plainUtf8, ByteView key, ByteView iv);
// Fails on a wrong key, bad padding or a result that is not valid UTF-8.
Result<std::string> DecryptAes256Cbc(ByteView cipher, ByteView key, ByteView iv);

std::string Base64Encode(ByteView bytes);
// Refuses any character outside the alphabet (whitespace too) and any length not a multiple of 4.
Result<Bytes> Base64Decode(std::string_view text);

Result<std::string> EncryptToBase64(std::string_view plainUtf8, ByteView key, ByteView iv);
Result<std::string> DecryptFromBase64(std::string_view base64, ByteView key, ByteView iv);

// Like "3f2b8c1e-9d4a-4f6b-8e2a-1c5d7f9b0a3e": 32 lower-case hex digits in 8-4-4-4-12 groups.
std::string NewGuid();

// The raw cipher on bytes; padding off means whole 16-byte blocks in and out.
enum class CipherDirection { Encrypt, Decrypt };
Result<Bytes> RunAes256Cbc(CipherDirection direction, ByteView input, ByteView key, ByteView iv,
                           bool pkcs7Padding);

} // namespace engine
