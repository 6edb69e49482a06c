#pragma once
// The constructor's random numbers: a small generator of our own (xoshiro256**, seeded through
// SplitMix64) so that the same arguments give the same crosswords with every compiler and
// standard library, which std's distributions do not promise.

#include <cstdint>
#include <string_view>

namespace cw {

class GeneratorRandom {
 public:
  explicit GeneratorRandom(std::uint64_t seed) {
    for (auto& s : _state) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      s = z ^ (z >> 31);
    }
  }

  std::uint64_t Next() {
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
  }

  // Uniform in [0, bound); bound > 0. The tiny modulo bias does not matter for puzzle making.
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
  // Uniform in [low, high].
  int Between(int low, int high) { return low + Below(high - low + 1); }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t _state[4]{};
};

// FNV-1a: a stable hash for turning arguments ("classic", "2026-12-24", a seed) into seeds.
[[nodiscard]] inline std::uint64_t StableHash(std::string_view text, std::uint64_t hash = 0xCBF29CE484222325ull) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

}  // namespace cw
