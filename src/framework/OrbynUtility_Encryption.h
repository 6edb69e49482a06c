#pragma once
// The cipher utility: AES-256-CBC with PKCS#7 padding, a primary key and vector for both ways and
// a fallback key and vector used only to decrypt data written under an older key.
// The key values are a setting, never literals in code: CipherKeys::Load reads them from the build
// configuration (assets/config/cipher.json), which the environment can override.
// One shared instance lives in src/app; it keeps its OpenSSL contexts between calls.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

using Bytes = std::vector<std::uint8_t>;

struct CipherKeys {
  Bytes key;          // 32 bytes
  Bytes iv;           // 16 bytes
  Bytes fallbackKey;  // 32 bytes
  Bytes fallbackIv;   // 16 bytes

  // Reads a JSON file {"key", "iv", "fallbackKey", "fallbackIv"}, each value Base64.
  // Throws CipherError naming the file and the entry when something is missing or the wrong size.
  static CipherKeys FromFile(const std::string& path);
  // The keys the build uses: $CROSSWISE_CIPHER_CONFIG when set, else <assets>/config/cipher.json;
  // then each of $CROSSWISE_CIPHER_KEY, _IV, _FALLBACK_KEY, _FALLBACK_IV (Base64) replaces its entry.
  static CipherKeys Load(const std::string& assetsDir);
};

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base64 (standard alphabet, padded). Decoding ignores white space (line breaks) and throws
// CipherError on any other character that is not Base64, or a bad length.
std::string Base64Encode(const Bytes& bytes);
std::string Base64Encode(std::string_view bytes);
Bytes Base64Decode(std::string_view text);
// Base64 broken into lines of `lineLength` characters joined by CR LF, no break after the last.
std::string Base64EncodeLines(const Bytes& bytes, std::size_t lineLength = 76);

class OrbynUtility_Encryption {
 public:
  explicit OrbynUtility_Encryption(CipherKeys keys);
  ~OrbynUtility_Encryption();
  OrbynUtility_Encryption(const OrbynUtility_Encryption&) = delete;
  OrbynUtility_Encryption& operator=(const OrbynUtility_Encryption&) = delete;

  // Builds the cipher contexts. Called by the storage system at load; the decrypting operations
  // call it themselves when it has not run yet or when `reinit` is true.
  void Initialize();
  [[nodiscard]] bool IsInitialized() const;
  // Another instance with the same keys: an instance keeps its contexts between calls, so it
  // serves one thread at a time, and work spread over threads gives each thread its own.
  [[nodiscard]] std::unique_ptr<OrbynUtility_Encryption> Clone() const;

  // UTF-8 text -> cipher bytes, under the primary key.
  [[nodiscard]] Bytes Encrypt(std::string_view text);
  // Throws CipherError on a wrong key or damaged input. With `fallback`, uses the fallback key and
  // vector and logs the warning "Used fallback key for decryption".
  [[nodiscard]] std::string DecryptFromBytes(const Bytes& bytes, bool reinit = false, bool fallback = false);
  [[nodiscard]] std::string DecryptFromString(std::string_view base64, bool reinit = false, bool fallback = false);

 private:
  struct Impl;
  CipherKeys _keys;
  std::unique_ptr<Impl> _impl;
};

}  // namespace cw
