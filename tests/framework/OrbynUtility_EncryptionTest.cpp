/*
 * Checks Base64 coding, encryption with fixed key and vector pairs, and the loading of those keys.
 * Plain text goes through Encrypt and comes back through DecryptFromBytes, or through
 * DecryptFromString when it travels as Base64. Failures are expected as CipherError instead of as
 * wrong text. The key test writes a temporary JSON file and sets process-wide environment
 * variables, which it must clear again for the tests that follow.
 */
#include "framework/OrbynUtility_Encryption.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/TestSupport.h"

namespace cw {
namespace {

TEST(Base64Test, RoundTripsAndIgnoresLineBreaks) {
  // Lengths 0 to 4 cover every remainder modulo 3, so each form of padding is met.
  for (std::string text : {"", "a", "ab", "abc", "abcd", "a longer text with \xC3\xBC and \x00 bytes"}) {
    std::string encoded = Base64Encode(text);
    Bytes decoded = Base64Decode(encoded);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), text);
  }
  Bytes blob(200);
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i * 7);
  std::string lines = Base64EncodeLines(blob);
  // 76-character lines joined by CR LF, none after the last.
  EXPECT_EQ(lines.find("\r\n"), 76u);
  EXPECT_NE(lines.substr(lines.size() - 2), "\r\n");
  // Taking away the two break characters of each earlier line leaves a multiple of 76. The 200
  // bytes give 268 characters, with breaks at 76, 154 and 232; for 154 that is 154 - 2 = 152.
  for (std::size_t pos = 0; (pos = lines.find("\r\n", pos)) != std::string::npos; pos += 2)
    EXPECT_EQ((pos - pos / 78 * 2) % 76, 0u);
  EXPECT_EQ(Base64Decode(lines), blob);
}

TEST(Base64Test, RejectsDamagedText) {
  // In turn: a length that is no multiple of 4, a foreign character, padding in the middle, and
  // padding at the front.
  for (const char* bad : {"abc", "ab$=", "a=bc", "====x"}) EXPECT_THROW(Base64Decode(bad), CipherError) << bad;
}

TEST(EncryptionTest, RoundTripUsesTheConfiguredVector) {
  OrbynUtility_Encryption tool(test::BuildKeys());
  Bytes a = tool.Encrypt("Pet that purrs");
  Bytes b = tool.Encrypt("Pet that purrs");
  EXPECT_EQ(a, b);  // same key and vector every time
  EXPECT_EQ(a.size() % 16, 0u);
  EXPECT_EQ(tool.DecryptFromBytes(a), "Pet that purrs");
  EXPECT_EQ(tool.DecryptFromString(Base64Encode(a), true), "Pet that purrs");
  EXPECT_EQ(tool.DecryptFromBytes(tool.Encrypt("")), "");
}

TEST(EncryptionTest, FallbackKeyDecryptsOlderDataAndLogs) {
  OrbynUtility_Encryption older(test::OlderToolKeys());
  OrbynUtility_Encryption tool(test::BuildKeys());
  Bytes old = older.Encrypt("written by an older tool");
  test::LogCapture logs;
  EXPECT_EQ(tool.DecryptFromBytes(old, false, true), "written by an older tool");
  EXPECT_TRUE(logs.Contains("Used fallback key for decryption"));
}

TEST(EncryptionTest, WrongKeyOrDamagedInputThrows) {
  OrbynUtility_Encryption foreign(test::ForeignKeys());
  OrbynUtility_Encryption tool(test::BuildKeys());
  test::LogCapture logs;
  Bytes other = foreign.Encrypt("secret words of another build");
  EXPECT_THROW((void)tool.DecryptFromBytes(other), CipherError);
  // The 25 characters are padded to 32 bytes, so dropping one leaves 31, which is no whole number
  // of 16-byte blocks.
  Bytes truncated = tool.Encrypt("sixteen byte blk and more");
  truncated.pop_back();
  EXPECT_THROW((void)tool.DecryptFromBytes(truncated), CipherError);
  EXPECT_THROW((void)tool.DecryptFromBytes({}), CipherError);
  EXPECT_THROW((void)tool.DecryptFromString("not base64!"), CipherError);
}

TEST(CipherKeysTest, FileAndEnvironmentOverrides) {
  test::TempDir dir;
  auto path = (dir.Path() / "keys.json").string();
  {
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(path) << R"({"key":")" << Base64Encode(std::string(32, 'k')) << R"(","iv":")"
                        << Base64Encode(std::string(16, 'i')) << R"(","fallbackKey":")"
                        << Base64Encode(std::string(32, 'f')) << R"(","fallbackIv":")"
                        << Base64Encode(std::string(16, 'v')) << R"("})";
  }
  setenv("CROSSWISE_CIPHER_CONFIG", path.c_str(), 1);
  // The file holds 'i' bytes for this vector and the environment 'e' bytes, so the result shows
  // which source wins.
  setenv("CROSSWISE_CIPHER_IV", Base64Encode(std::string(16, 'e')).c_str(), 1);
  CipherKeys keys = CipherKeys::Load("/nonexistent");
  unsetenv("CROSSWISE_CIPHER_CONFIG");
  unsetenv("CROSSWISE_CIPHER_IV");
  EXPECT_EQ(keys.key, Bytes(32, 'k'));
  EXPECT_EQ(keys.iv, Bytes(16, 'e'));
  EXPECT_EQ(keys.fallbackIv, Bytes(16, 'v'));

  // Eight Base64 characters with one '=' hold 5 bytes, too few for a key.
  std::ofstream(path) << R"({"key":"c2hvcnQ=","iv":"","fallbackKey":"","fallbackIv":""})";
  try {
    (void)CipherKeys::FromFile(path);
    FAIL() << "a short key must be refused";
  } catch (const CipherError& e) {
    EXPECT_NE(std::string(e.what()).find("key must be 32 bytes"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
  }
  EXPECT_THROW((void)CipherKeys::FromFile(path + ".missing"), CipherError);
}

}  // namespace
}  // namespace cw
