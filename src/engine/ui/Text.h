#pragma once
// A text label: the string shown in its node's rectangle, with its font face and size, colour,
// alignment, wrapping, line spacing, shrink-to-fit (auto size down to a minimum font size) and
// inline sprite tags (<sprite name="coins">) drawn as icons at the height of the line.
//
// The text is laid out again only when its string, style or rectangle changes (or the fonts are
// rasterised at another scale), and its glyphs are composed once into a texture in its colour
// that is then copied each frame: on the software renderer that is several times cheaper than
// drawing tinted glyphs. Setting a different string raises onTextChanged. Texts are not raycast
// targets unless asked to be. Owned by its node.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Graphic.h"
#include "engine/ui/LayoutElementSource.h"

namespace cw {

class Text : public Graphic, public ILayoutElementSource {
 public:
  Text();
  explicit Text(std::string text);
  Text(std::string text, TextStyle style, Color color = Color::Black());

  Event<const std::string&> onTextChanged;

  [[nodiscard]] const std::string& GetText() const { return _text; }
  void SetText(std::string text);

  [[nodiscard]] const TextStyle& Style() const { return _style; }
  void SetStyle(TextStyle style);
  void SetFontSize(int size);
  void SetFace(std::string face);
  void SetAlignment(TextAlign align, TextVerticalAlign verticalAlign);
  void SetWrap(bool wrap);
  // Shrinks the text, down to `minFontSize`, when it does not fit; 0 switches it off.
  void SetAutoSize(int minFontSize);

  // The layout for the current rectangle, made on demand; null before the scene has a text
  // layout (no SceneRenderer has drawn it yet) and when the font is missing.
  [[nodiscard]] const LaidOutText* Layout();
  // The font size the text is shown at (smaller than the style's when it shrank to fit).
  [[nodiscard]] int ShownFontSize();
  // The size the text takes unwrapped (width) or wrapped at the node's width (height).
  [[nodiscard]] LayoutSizes GetLayoutSizes(Axis axis) override;

  void Draw(const DrawContext& context) override;

 private:
  void Changed();
  [[nodiscard]] bool EnsureLayout(TextLayout& layout, std::uint64_t generation, SizeF size);
  // Composes the glyphs into the cached texture; false when the back end cannot.
  bool Compose(SceneRenderer& scene, Renderer& renderer, std::uint64_t key);

  std::string _text;
  TextStyle _style;
  std::uint64_t _version = 1;
  // What the current layout was made for.
  LaidOutText _laidOut;
  bool _hasLayout = false;
  TextLayout* _layoutTool = nullptr;
  std::uint64_t _layoutGeneration = 0;
  std::uint64_t _layoutVersion = 0;
  SizeF _layoutSize;
};

}  // namespace cw
