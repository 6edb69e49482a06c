#pragma once
// An image: the flat shapes and sprites the game's art is made of — a solid rectangle, a rounded
// rectangle (tiles, buttons, panels) with an optional outline and drop edge, a circle or
// ellipse filling the rectangle, or a sprite by name (an SVG or PNG of the sprite library),
// optionally keeping its aspect. A fill amount shows only part of it, from one side (the
// loading bar) or round the centre clockwise from the top (a timer ring).
//
// Owned by its node; draws through the SceneRenderer, which caches finished pictures of shapes.

#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphic.h"

namespace cw {

enum class ImageShape { Rectangle, RoundedRectangle, Ellipse, Sprite };

enum class FillMethod {
  None,
  Horizontal,  // from the left (or the right, when reversed)
  Vertical,    // from the top (or the bottom, when reversed)
  Radial,      // clockwise from 12 o'clock (counter-clockwise, when reversed)
};

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(Color color, ImageShape shape = ImageShape::Rectangle, float cornerRadius = 0.0f);
  // A sprite image, drawn untinted.
  explicit Image(std::string spriteName, bool preserveAspect = true);

  [[nodiscard]] ImageShape Shape() const { return _shape; }
  void SetShape(ImageShape shape);
  [[nodiscard]] float CornerRadius() const { return _radius; }
  void SetCornerRadius(float radius);
  // An outline drawn inside the edge; thickness 0 for none.
  void SetOutline(float thickness, Color color);
  [[nodiscard]] float OutlineThickness() const { return _outline; }
  // The shape again, `offset` lower and in `color`, under the shape: a flat tile's depth edge.
  // It draws below the rectangle and does not catch the pointer.
  void SetDropEdge(float offset, Color color);

  [[nodiscard]] const std::string& Sprite() const { return _sprite; }
  // Also makes the image a sprite image.
  void SetSprite(std::string name);
  [[nodiscard]] bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve);

  [[nodiscard]] FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method, bool reversed = false);
  // 0 shows nothing, 1 everything; clamped.
  [[nodiscard]] float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  void Draw(const DrawContext& context) override;

 protected:
  void OnDestroy() override;

 private:
  friend TweenRef TweenFillAmount(TweenManager& tweens, Image& image, float to, double seconds);

  void DrawShape(const DrawContext& context, Color color);
  void DrawSprite(const DrawContext& context, Color color);
  // The filled part of `rect` for side fills (the whole rect otherwise).
  [[nodiscard]] RectF FilledPart(const RectF& rect) const;
  void DrawRadial(const DrawContext& context, const Texture& texture, const RectF& ownRect, Color tint);

  ImageShape _shape = ImageShape::Rectangle;
  float _radius = 0.0f;
  float _outline = 0.0f;
  Color _outlineColor = Color::Transparent();
  float _dropOffset = 0.0f;
  Color _dropColor = Color::Transparent();
  std::string _sprite;
  bool _preserveAspect = true;
  FillMethod _fillMethod = FillMethod::None;
  bool _fillReversed = false;
  float _fillAmount = 1.0f;
  std::vector<TexturedVertex> _fan;
  std::vector<int> _fanIndices;
  TweenHandle _fillTween = 0;
};

// Animates the fill amount (the loading bar); the tween is owned by the image's node.
TweenRef TweenFillAmount(TweenManager& tweens, Image& image, float to, double seconds);

}  // namespace cw
