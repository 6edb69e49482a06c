#include "board/UI_ScreenPalette.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/variables/ScalarVariables.h"

namespace cw {

namespace {

bool IsFill(const Image& image) { return image.Shape() != ImageShape::Sprite && image.Sprite().empty(); }

}  // namespace

void UI_ScreenPalette::OnEnable() {
  _palette.Subscribe(this, &UI_ScreenPalette::PaletteChanged);
  PaletteChanged();
}

void UI_ScreenPalette::OnDisable() { _palette.Unsubscribe(this, &UI_ScreenPalette::PaletteChanged); }

void UI_ScreenPalette::PaletteChanged() { GetNode().MarkDirty(); }

bool UI_ScreenPalette::UpdateLayout() {
  const PaletteId wanted = PaletteFromName(_palette.Value());
  const GamePalette& palette = PaletteFor(wanted);
  const bool repaints = !palette.screenFills.empty() || !palette.screenInks.empty() || !palette.screenSprites.empty();
  // The normal look with nothing of ours left to undo: nothing to walk.
  if (!repaints && _painted.empty() && _swapped.empty()) {
    _shown = wanted;
    return false;
  }
  std::unordered_map<const Graphic*, Painted> painted;
  // The colour the screen meant for a graphic: its own, unless it still shows what we painted.
  auto normalOf = [&](const Graphic& graphic) {
    const auto it = _painted.find(&graphic);
    return it != _painted.end() && it->second.shown == graphic.GetColor() ? it->second.normal : graphic.GetColor();
  };
  auto paint = [&](Graphic& graphic, Color normal, Color shown) {
    if (graphic.GetColor() != shown) graphic.SetColor(shown);
    if (repaints) painted[&graphic] = {normal, shown};
  };

  std::unordered_map<const Image*, Swapped> swapped;
  std::unordered_map<const Node*, Image*> fills;
  std::vector<Graphic*> inks;
  for (Image* image : GetNode().GetComponentsInChildren<Image>(true)) {
    if (!IsFill(*image)) {
      inks.push_back(image);
      continue;
    }
    const Color normal = normalOf(*image);
    paint(*image, normal, ScreenFill(palette, normal));
    fills[&image->GetNode()] = image;
  }
  for (Text* text : GetNode().GetComponentsInChildren<Text>(true)) inks.push_back(text);

  for (Graphic* ink : inks) {
    const Color normal = normalOf(*ink);
    // What the ink stands on: the nearest opaque fill on its node or above it. An ink on a fill
    // the palette keeps (a green button, a pack's colour) keeps its colour too.
    bool onChangedFill = true;
    for (const Node* node = &ink->GetNode(); node; node = node == &GetNode() ? nullptr : node->Parent()) {
      const auto it = fills.find(node);
      if (it == fills.end() || it->second == ink) continue;
      const Color fill = painted.count(it->second) ? painted[it->second].normal : it->second->GetColor();
      if (fill.a != 255) continue;
      onChangedFill = ScreenFill(palette, fill) != fill;
      break;
    }
    paint(*ink, normal, onChangedFill ? ScreenInk(palette, normal) : normal);
    if (auto* image = dynamic_cast<Image*>(ink); image && !IsFill(*image)) {
      const auto it = _swapped.find(image);
      const std::string sprite = it != _swapped.end() && it->second.shown == image->Sprite() ? it->second.normal : image->Sprite();
      std::string shown = sprite;
      if (onChangedFill)
        for (const auto& [from, to] : palette.screenSprites)
          if (from == sprite) shown = to;
      if (image->Sprite() != shown) image->SetSprite(shown);
      if (shown != sprite) swapped[image] = {sprite, shown};
    }
  }
  _painted = std::move(painted);
  _swapped = std::move(swapped);
  _shown = wanted;
  return false;
}

}  // namespace cw
