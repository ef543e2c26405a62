/*
 * Holds one key and IV pair shared by the whole program and passes it to the engine's cipher on
 * each call. A change of pair therefore affects every later Encrypt and Decrypt.
 */
#include "game/save/EncryptionUtility.h"

#include "engine/services/Crypto.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

engine::Result<void> CheckSetting(std::string_view name, std::string_view value, std::size_t length) {
    if (value.size() != length)
        return engine::Fail(
            fmt::format("the cipher {} must be {} characters, not {}", name, length, value.size()));
    // Accepts 0x20 to 0x7e. Bytes of 0x80 and up fail whether char is signed or not: as negatives
    // they miss the lower bound, otherwise the upper.
    if (!std::ranges::all_of(value, [](char c) { return c >= 0x20 && c < 0x7f; }))
        return engine::Fail(fmt::format("the cipher {} must be printable ASCII", name));
    return {};
}

} // namespace

engine::Result<void> EncryptionUtility::SetKeys(std::string_view key, std::string_view iv) {
    if (auto checked = CheckSetting("key", key, engine::aesKeyLength); !checked) return checked;
    // Both values are checked before either is stored, so a bad IV can't leave a new key beside
    // the old IV.
    if (auto checked = CheckSetting("IV", iv, engine::aesIvLength); !checked) return checked;
    key_ = key;
    iv_ = iv;
    return {};
}

void EncryptionUtility::ResetKeys() {
    key_ = kDefaultKey;
    iv_ = kDefaultIv;
}

engine::Result<std::string> EncryptionUtility::Encrypt(std::string_view plainText) {
    return engine::EncryptToBase64(plainText, engine::BytesOf(key_), engine::BytesOf(iv_));
}

engine::Result<std::string> EncryptionUtility::Decrypt(std::string_view cipherText) {
    return engine::DecryptFromBase64(cipherText, engine::BytesOf(key_), engine::BytesOf(iv_));
}

} // namespace game
