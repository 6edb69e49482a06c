#pragma once
// The device clock: UTC now and the local offset. `FixedClock` stands in for the device clock when
// the game runs with --now (tests, screenshots): it starts at the given local reading and moves only
// when told to, by the frame loop's game time.

#include <cstdint>
#include <optional>
#include <string_view>

namespace cw {

class IDeviceClock {
 public:
  virtual ~IDeviceClock() = default;
  // Microseconds since 1970-01-01 00:00 UTC.
  [[nodiscard]] virtual std::int64_t UtcMicros() const = 0;
  // Local time minus UTC, in seconds, at the current moment.
  [[nodiscard]] virtual std::int64_t LocalOffsetSeconds() const = 0;
  [[nodiscard]] std::int64_t LocalMicros() const { return UtcMicros() + LocalOffsetSeconds() * 1'000'000; }
};

class SystemClock final : public IDeviceClock {
 public:
  [[nodiscard]] std::int64_t UtcMicros() const override;
  [[nodiscard]] std::int64_t LocalOffsetSeconds() const override;
};

class FixedClock final : public IDeviceClock {
 public:
  FixedClock(std::int64_t localMicros, std::int64_t localOffsetSeconds = 0)
      : _utcMicros(localMicros - localOffsetSeconds * 1'000'000), _offset(localOffsetSeconds) {}
  // Reads "YYYY-MM-DDTHH:MM" (or with ":SS") as a local reading; none when malformed.
  static std::optional<FixedClock> Parse(std::string_view text, std::int64_t localOffsetSeconds = 0);

  [[nodiscard]] std::int64_t UtcMicros() const override { return _utcMicros; }
  [[nodiscard]] std::int64_t LocalOffsetSeconds() const override { return _offset; }
  void Advance(double seconds) { _utcMicros += static_cast<std::int64_t>(seconds * 1e6); }

 private:
  std::int64_t _utcMicros;
  std::int64_t _offset;
};

}  // namespace cw
