#pragma once
// What the fuzz targets share: quiet logs (a fuzz run reads millions of bad inputs) and the
// build's cipher keys, found as the game finds them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/AbstractLogger.h"
#include "framework/OrbynUtility_Encryption.h"
#include "platform/files/DataRoot.h"

namespace cw::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline OrbynUtility_Encryption& Cipher() {
  static OrbynUtility_Encryption cipher{[] {
    AbstractLogger::SetStderrEnabled(false);
    return CipherKeys::Load(DataRoot::Assets().string());
  }()};
  return cipher;
}

}  // namespace cw::fuzz
