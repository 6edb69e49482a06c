#pragma once
// The device clock: UTC now and the local offset, now and at other instants (the zone's rules, so
// daylight saving is known ahead). `FixedClock` stands in for the device clock when the game runs
// with --now (tests, screenshots): it starts at the given local reading and moves only when told
// to, by the frame loop's game time.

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
  // Local time minus UTC, in seconds, at the instant `utcMicros`. A clock with one fixed offset
  // (no zone rules) answers that offset.
  [[nodiscard]] virtual std::int64_t LocalOffsetSecondsAt(std::int64_t utcMicros) const {
    (void)utcMicros;
    return LocalOffsetSeconds();
  }
  [[nodiscard]] std::int64_t LocalMicros() const { return UtcMicros() + LocalOffsetSeconds() * 1'000'000; }
};

// The UTC instant of a local reading (microseconds, the reading counted as if it were UTC), by the
// clock's zone rules. A reading that the clocks pass twice (the hour repeated in autumn) is its
// first occurrence; one they skip (the hour lost in spring) is taken as if the clocks had not
// moved yet, which lands just as far past the jump.
[[nodiscard]] std::int64_t UtcMicrosOfLocalReading(const IDeviceClock& clock, std::int64_t localMicros);

class SystemClock final : public IDeviceClock {
 public:
  [[nodiscard]] std::int64_t UtcMicros() const override;
  [[nodiscard]] std::int64_t LocalOffsetSeconds() const override;
  [[nodiscard]] std::int64_t LocalOffsetSecondsAt(std::int64_t utcMicros) const override;
  // The device's zone (TZ, else the system's) at an instant.
  [[nodiscard]] static std::int64_t ZoneOffsetSecondsAt(std::int64_t utcMicros);
};

class FixedClock final : public IDeviceClock {
 public:
  FixedClock(std::int64_t localMicros, std::int64_t localOffsetSeconds = 0)
      : _utcMicros(localMicros - localOffsetSeconds * 1'000'000), _offset(localOffsetSeconds) {}
  // A fixed clock at the UTC instant `utcMicros` whose offsets follow the device's zone rules, as
  // the device clock's do (for checks of what happens on the nights the clocks change).
  [[nodiscard]] static FixedClock InDeviceZone(std::int64_t utcMicros);
  // Reads "YYYY-MM-DDTHH:MM" (or with ":SS") as a local reading; none when malformed.
  static std::optional<FixedClock> Parse(std::string_view text, std::int64_t localOffsetSeconds = 0);

  [[nodiscard]] std::int64_t UtcMicros() const override { return _utcMicros; }
  [[nodiscard]] std::int64_t LocalOffsetSeconds() const override { return LocalOffsetSecondsAt(_utcMicros); }
  [[nodiscard]] std::int64_t LocalOffsetSecondsAt(std::int64_t utcMicros) const override {
    return _deviceZone ? SystemClock::ZoneOffsetSecondsAt(utcMicros) : _offset;
  }
  void Advance(double seconds) { _utcMicros += static_cast<std::int64_t>(seconds * 1e6); }

 private:
  std::int64_t _utcMicros;
  std::int64_t _offset;
  bool _deviceZone = false;
};

}  // namespace cw
