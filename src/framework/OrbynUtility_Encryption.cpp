/*
 * Turns text into AES-256-CBC bytes and back, and supplies the Base64 and key loading this needs.
 * Keys are decoded and measured as they are read, then measured again by the constructor, so the
 * cipher calls can rely on their sizes. Encryption and both kinds of decryption each have an
 * OpenSSL context, built on first use, kept between calls and re-armed before each message.
 * Failures detected here are thrown as CipherError.
 */
#include "framework/OrbynUtility_Encryption.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/AbstractLogger.h"

namespace cw {

// ---- Base64 -------------------------------------------------------------------------------

std::string Base64Encode(std::string_view bytes) {
  // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 = 2 groups, so 8
  // characters.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  // EVP_EncodeBlock also writes a NUL after its output, which lands on the string's own
  // terminator; the returned length does not count it.
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string Base64Encode(const Bytes& bytes) {
  return Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Base64EncodeLines(const Bytes& bytes, std::size_t lineLength) {
  std::string flat = Base64Encode(bytes);
  // A zero line length has to leave here, since the loop below would never advance.
  if (lineLength == 0 || flat.size() <= lineLength) return flat;
  std::string out;
  // Room for the breaks: 268 characters in lines of 76 need 268 / 76 = 3 of them, so 274 in all.
  out.reserve(flat.size() + 2 * (flat.size() / lineLength));
  for (std::size_t i = 0; i < flat.size(); i += lineLength) {
    if (i != 0) out += "\r\n";
    out.append(flat, i, lineLength);
  }
  return out;
}

Bytes Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\v') continue;
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (!ok) throw CipherError("Base64: invalid character in input");
    clean.push_back(c);
  }
  if (clean.size() % 4 != 0) throw CipherError("Base64: input length is not a multiple of 4");
  if (clean.empty()) return {};
  // EVP_DecodeBlock returns whole groups of three and counts padding as zero bytes, so the padding
  // is counted here and cut off at the end: "TQ==" decodes to 3 bytes, less 2, leaving 1.
  std::size_t pad = 0;
  if (clean.back() == '=') ++pad;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;
  // Only the last two places may hold '='. "ab=c" counts one pad, but its '=' at index 2 comes
  // before 4 - 1 = 3, so it is refused.
  if (clean.find('=') < clean.size() - pad) throw CipherError("Base64: padding inside the input");
  Bytes out(clean.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) throw CipherError("Base64: input does not decode");
  out.resize(static_cast<std::size_t>(n) - pad);
  return out;
}

// ---- Keys ----------------------------------------------------------------------------------

namespace {

// Decodes one key or vector and insists on its exact size. Errors name the source and the entry
// but leave out the value itself.
Bytes DecodeKeyPart(const std::string& value, std::size_t size, const std::string& what, const std::string& source) {
  Bytes bytes;
  try {
    bytes = Base64Decode(value);
  } catch (const CipherError& e) {
    throw CipherError(source + ": " + what + " is not Base64 (" + e.what() + ")");
  }
  if (bytes.size() != size)
    throw CipherError(source + ": " + what + " must be " + std::to_string(size) + " bytes, found " +
                      std::to_string(bytes.size()));
  return bytes;
}

}  // namespace

CipherKeys CipherKeys::FromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw CipherError("cipher keys: cannot open " + path);
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    throw CipherError("cipher keys: " + path + " is not JSON (" + e.what() + ")");
  }
  auto part = [&](const char* name, std::size_t size) {
    // Checking the shape before doc[name] is read makes a wrong document end in CipherError rather
    // than in an exception of the JSON library.
    if (!doc.is_object() || !doc.contains(name) || !doc[name].is_string())
      throw CipherError("cipher keys: " + path + " has no text entry \"" + name + "\"");
    return DecodeKeyPart(doc[name].get<std::string>(), size, name, path);
  };
  CipherKeys keys;
  keys.key = part("key", 32);
  keys.iv = part("iv", 16);
  keys.fallbackKey = part("fallbackKey", 32);
  keys.fallbackIv = part("fallbackIv", 16);
  return keys;
}

CipherKeys CipherKeys::Load(const std::string& assetsDir) {
  const char* file = std::getenv("CROSSWISE_CIPHER_CONFIG");
  // The file is read first, so it must be present and complete even when the environment replaces
  // all four entries. A variable set to empty text counts as unset, here and below.
  CipherKeys keys = FromFile(file && *file ? std::string(file) : assetsDir + "/config/cipher.json");
  auto overrideWith = [](const char* variable, Bytes& target, std::size_t size) {
    const char* value = std::getenv(variable);
    if (value && *value) target = DecodeKeyPart(value, size, variable, "environment");
  };
  overrideWith("CROSSWISE_CIPHER_KEY", keys.key, 32);
  overrideWith("CROSSWISE_CIPHER_IV", keys.iv, 16);
  overrideWith("CROSSWISE_CIPHER_FALLBACK_KEY", keys.fallbackKey, 32);
  overrideWith("CROSSWISE_CIPHER_FALLBACK_IV", keys.fallbackIv, 16);
  return keys;
}

// ---- Cipher --------------------------------------------------------------------------------

struct OrbynUtility_Encryption::Impl {
  EVP_CIPHER_CTX* encrypt = nullptr;
  EVP_CIPHER_CTX* decrypt = nullptr;
  EVP_CIPHER_CTX* decryptFallback = nullptr;

  // EVP_CIPHER_CTX_free accepts null, so an Impl whose contexts were only partly created is
  // released correctly too.
  ~Impl() {
    EVP_CIPHER_CTX_free(encrypt);
    EVP_CIPHER_CTX_free(decrypt);
    EVP_CIPHER_CTX_free(decryptFallback);
  }
};

OrbynUtility_Encryption::OrbynUtility_Encryption(CipherKeys keys) : _keys(std::move(keys)) {
  // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so shorter vectors must not
  // get past this point. The members are tested because the parameter has been moved from.
  if (_keys.key.size() != 32 || _keys.fallbackKey.size() != 32 || _keys.iv.size() != 16 || _keys.fallbackIv.size() != 16)
    throw CipherError("cipher keys must be 32 bytes and vectors 16 bytes");
}

// Defined here because destroying the unique_ptr needs the complete Impl.
OrbynUtility_Encryption::~OrbynUtility_Encryption() = default;

void OrbynUtility_Encryption::Initialize() {
  // The contexts are built in a local object and stored last, so a throw on the way leaves the
  // earlier ones in place.
  auto impl = std::make_unique<Impl>();
  impl->encrypt = EVP_CIPHER_CTX_new();
  impl->decrypt = EVP_CIPHER_CTX_new();
  impl->decryptFallback = EVP_CIPHER_CTX_new();
  if (!impl->encrypt || !impl->decrypt || !impl->decryptFallback) throw CipherError("cannot create cipher contexts");
  if (EVP_EncryptInit_ex(impl->encrypt, EVP_aes_256_cbc(), nullptr, _keys.key.data(), _keys.iv.data()) != 1 ||
      EVP_DecryptInit_ex(impl->decrypt, EVP_aes_256_cbc(), nullptr, _keys.key.data(), _keys.iv.data()) != 1 ||
      EVP_DecryptInit_ex(impl->decryptFallback, EVP_aes_256_cbc(), nullptr, _keys.fallbackKey.data(),
                         _keys.fallbackIv.data()) != 1)
    throw CipherError("cannot initialise AES-256-CBC");
  _impl = std::move(impl);
}

bool OrbynUtility_Encryption::IsInitialized() const { return _impl != nullptr; }

std::unique_ptr<OrbynUtility_Encryption> OrbynUtility_Encryption::Clone() const {
  // Only the keys are passed on; the new instance builds its contexts when first used.
  return std::make_unique<OrbynUtility_Encryption>(_keys);
}

Bytes OrbynUtility_Encryption::Encrypt(std::string_view text) {
  if (!_impl) Initialize();
  EVP_CIPHER_CTX* ctx = _impl->encrypt;
  // Re-arm with the same key and vector: every message starts from the configured vector.
  if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr) != 1) throw CipherError("cannot reset the cipher");
  // Padding adds 1 to 16 bytes, so this is enough: 20 bytes of text give 16 from the update and 16
  // from the final call, 32 in all, and 16 bytes of text also give 32.
  Bytes out(text.size() + 16);
  int len = 0;
  int total = 0;
  if (EVP_EncryptUpdate(ctx, out.data(), &len, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) != 1)
    throw CipherError("encryption failed");
  total = len;
  if (EVP_EncryptFinal_ex(ctx, out.data() + total, &len) != 1) throw CipherError("encryption failed");
  total += len;
  out.resize(static_cast<std::size_t>(total));
  return out;
}

std::string OrbynUtility_Encryption::DecryptFromBytes(const Bytes& bytes, bool reinit, bool fallback) {
  if (!_impl || reinit) Initialize();
  if (fallback) FrameworkLogger::Log([] { return std::string("Used fallback key for decryption"); }, LogSeverity::Warning);
  EVP_CIPHER_CTX* ctx = fallback ? _impl->decryptFallback : _impl->decrypt;
  // Null arguments keep the cipher, key and vector, and clear what an earlier message, perhaps a
  // failed one, left in the context.
  if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr) != 1) throw CipherError("cannot reset the cipher");
  // Padding makes even empty text 16 bytes long, so cipher text is a nonzero multiple of 16.
  if (bytes.empty() || bytes.size() % 16 != 0) throw CipherError("cipher text has a bad length");
  std::string out(bytes.size() + 16, '\0');
  int len = 0;
  int total = 0;
  if (EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len, bytes.data(),
                        static_cast<int>(bytes.size())) != 1)
    throw CipherError("decryption failed");
  total = len;
  // The update holds back the last block until its padding can be checked and removed here: 32
  // bytes give 16 from the update and 0 to 15 from this call.
  if (EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
    throw CipherError("decryption failed: wrong key or damaged data");
  total += len;
  out.resize(static_cast<std::size_t>(total));
  return out;
}

std::string OrbynUtility_Encryption::DecryptFromString(std::string_view base64, bool reinit, bool fallback) {
  // Bad Base64 throws before the contexts are touched or rebuilt.
  return DecryptFromBytes(Base64Decode(base64), reinit, fallback);
}

}  // namespace cw
