#pragma once
// Enciphers save text: AES-256-CBC with PKCS#7 padding under a cipher key (32 printable ASCII
// characters) and an IV (16), written as one line of Base64. The key and IV are settings: the
// defaults below, replaced by SetKeys (the SaveLoadSystem's scene fields do so). A file
// enciphered under one pair reads only under the same pair.

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace game {

class EncryptionUtility {
public:
    static constexpr std::string_view kDefaultKey = "Draskmere-save-cipher-key-32byte";
    static constexpr std::string_view kDefaultIv = "Draskmere-iv-16b";

    static_assert(kDefaultKey.size() == 32 && kDefaultIv.size() == 16);

    static const std::string& key() { return key_; }
    static const std::string& iv() { return iv_; }
    // Takes a new pair, or keeps the old one and says why (wrong length, not printable ASCII).
    static engine::Result<void> SetKeys(std::string_view key, std::string_view iv);
    static void ResetKeys();

    static engine::Result<std::string> Encrypt(std::string_view plainText);
    static engine::Result<std::string> Decrypt(std::string_view cipherText);

private:
    static inline std::string key_{kDefaultKey};
    static inline std::string iv_{kDefaultIv};
};

} // namespace game
