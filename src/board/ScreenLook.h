#pragma once
// The screens' shared look (home, game, popups, the tool scene): the palette, margins and small
// builders for placed nodes.

#include <string>

#include "engine/render/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaFitter.h"

namespace cw::look {

inline constexpr float kCanvasWidth = 540.0f;
inline constexpr float kCanvasHeight = 960.0f;
inline constexpr float kMargin = 36.0f;

inline const Color kBackground = Color::Rgb(0x123A7A);
inline const Color kSoftWhite = Color::Rgba(0xFFFFFFC0);
inline const Color kInk = Color::Rgb(0x1B2440);
// Dark enough for 4.5:1 on the light rows as well as on white.
inline const Color kMutedInk = Color::Rgb(0x5E6682);
inline const Color kAccent = Color::Rgb(0x2F6FE4);
// Dark enough for white button texts at 4.5:1.
inline const Color kGreen = Color::Rgb(0x128054);
inline const Color kPurple = Color::Rgb(0x7B4FD8);
inline const Color kRowFill = Color::Rgb(0xF1F4FA);
inline const Color kCardShadow = Color::Rgba(0x0A224A80);
inline const Color kBarTrack = Color::Rgba(0xFFFFFF33);

// A child of `parent` at `rect` from the parent's top-left corner.
inline Node& Place(Node& parent, const std::string& name, RectF rect) {
  Node& node = parent.CreateChild(name);
  node.SetPivot({0.0f, 0.0f});
  node.SetRect(rect);
  return node;
}

inline TextStyle Style(const char* face, int size, TextAlign align) {
  TextStyle style;
  style.face = face;
  style.fontSize = size;
  style.align = align;
  style.verticalAlign = TextVerticalAlign::Middle;
  style.wrap = false;
  return style;
}

// Sets `node` in a column of `width` down the middle of its parent: what is built for the phone's
// canvas keeps its place on a wider one.
inline void CentreColumn(Node& node, float width = kCanvasWidth) {
  node.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  node.SetPivot({0.5f, 0.5f});
  node.SetSizeDelta({width, 0.0f});
  node.SetAnchoredPosition({0.0f, 0.0f});
}

// Makes `node` cover the whole canvas, whatever column its parent is in.
inline void CoverCanvas(Node& node) { node.AddComponent<SafeAreaFitter>(SafeEdges{false, false, false, false}); }

// A popup's dimmed backdrop over the whole canvas, taking every tap below it.
inline Node& Backdrop(Node& content) {
  Node& backdrop = content.CreateChild("Backdrop");
  backdrop.Stretch();
  CoverCanvas(backdrop);
  backdrop.AddComponent<Image>(Color::Rgba(0x07142CB0));
  backdrop.AddComponent<HitArea>();
  return backdrop;
}

// A popup's white card with its shadow, at `rect`.
inline Node& PopupCard(Node& content, RectF rect) {
  Node& card = Place(content, "Card", rect);
  card.AddComponent<Image>(Color::White(), ImageShape::RoundedRectangle, 28.0f).SetDropEdge(6.0f, kCardShadow);
  return card;
}

}  // namespace cw::look
