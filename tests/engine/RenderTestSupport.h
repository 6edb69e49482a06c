/*
 * Measures rendered frames for the drawing tests. A test draws on a headless renderer, reads the
 * pixels back and passes the image to a probe, which compares pixels with the background through
 * one shared channel-by-channel test. The results are plain boxes and counts, so a failed
 * expectation shows where the drawing went wrong.
 */
#pragma once
// Pixel probes shared by the drawing tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RectF.h"
#include "engine/render/Renderer.h"

namespace cw {

// Lives in Color's own namespace so that argument-dependent lookup finds it from GoogleTest's
// printer. The casts print channels as numbers.
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace test {

// Whether every channel is within `tolerance`.
inline bool Near(Color a, Color b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

// The smallest box holding every pixel that differs from `background`; empty when none does.
inline RectF InkBox(const PixelImage& image, Color background, int tolerance = 8) {
  // The bounds start inverted, so an image without ink ends with right at -1, below left.
  int left = image.Width();
  int top = image.Height();
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (Near(image.At(x, y), background, tolerance)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return {};
  // Both ends are inclusive, hence the +1: columns 50 to 89 are 40 wide.
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
          static_cast<float>(bottom - top + 1)};
}

// The right and bottom edges are exclusive, and the area is not cut to the image, so callers must
// keep it inside.
inline int CountDiffering(const PixelImage& image, Color background, const RectF& area, int tolerance = 8) {
  int count = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Bottom()); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Right()); ++x)
      if (!Near(image.At(x, y), background, tolerance)) ++count;
  return count;
}

inline std::unique_ptr<Renderer> MakeHeadless(int width, int height) {
  std::string error;
  auto renderer = Renderer::CreateHeadless(width, height, &error);
  EXPECT_NE(renderer, nullptr) << error;
  return renderer;
}

}  // namespace test
}  // namespace cw
