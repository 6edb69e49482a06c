#pragma once
// Small device services: a uniform random generator and the connectivity status.

#include <cstdint>
#include <random>
#include <string>

namespace cw {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // Uniform in [0, 1).
  virtual double Value() = 0;
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
};

class StdRandom final : public IRandom {
 public:
  explicit StdRandom(std::uint64_t seed) : _engine(seed) {}
  double Value() override { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }
  int Range(int minInclusive, int maxExclusive) override {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
  }

 private:
  std::mt19937_64 _engine;
};

class IConnectivity {
 public:
  virtual ~IConnectivity() = default;
  [[nodiscard]] virtual bool HasInternet() const = 0;
};

// Answers from the kernel's routing table: online when some interface other than loopback
// carries a default route. Reads the table at every call (cheap, and it changes at run time).
class SystemConnectivity final : public IConnectivity {
 public:
  explicit SystemConnectivity(std::string routeTable = "/proc/net/route") : _routeTable(std::move(routeTable)) {}
  [[nodiscard]] bool HasInternet() const override;

 private:
  std::string _routeTable;
};

}  // namespace cw
