#pragma once
// What the feedback form sends: the player's text with the details that help to answer it, one
// JSON object of strings in a fixed member order, and the rules for the text's length.

#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

struct FeedbackPayload {
  std::string theme;
  std::string level;
  std::string localization;
  std::string version;
  std::string device;
  std::string resolution;
  std::string os;
  std::string cpu;
  std::string gpu;
  std::string ram;
  std::string device_id;
  std::string advertising_id;
  std::string app;
  std::string platform;
  std::string feedback;

  // {"theme":"","level":"3",...,"feedback":"..."}, members in the order above.
  [[nodiscard]] std::string ToJson() const;

  [[nodiscard]] static std::string FormatResolution(int height, int width, int dpi);
  [[nodiscard]] static std::string FormatCpu(std::string_view type, int count);
  [[nodiscard]] static std::string FormatGpu(std::string_view version, int shaderLevel);
  [[nodiscard]] static std::string FormatRam(long long megabytes);
};

// How long a feedback text may be, in characters (not bytes), and what the counter shows.
struct FeedbackLength {
  static constexpr std::size_t kMin = 16;
  static constexpr std::size_t kMax = 600;

  std::size_t length = 0;
  // "15/16" below the minimum, else "16/600", "601/600".
  std::string counter;
  // Between the limits: the counter is black and the text can be sent; red and not otherwise.
  bool valid = false;

  [[nodiscard]] static FeedbackLength Of(std::string_view text);
};

// Characters of UTF-8 text (code points; a stray byte counts as one).
[[nodiscard]] std::size_t Utf8Length(std::string_view text);
// The text without its last character.
[[nodiscard]] std::string Utf8DropLast(std::string_view text);

}  // namespace cw
