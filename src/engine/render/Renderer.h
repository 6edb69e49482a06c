#pragma once
// The drawing surface of the game: an SDL window, or a headless software surface for tests,
// screenshots and the --headless mode. Both draw through the same calls, in logical canvas
// units (540 x 960 by default); the window scales the canvas to its size, letterboxed with the
// aspect kept, so game code never sees the real pixel size.
//
// Owned by the game instance (src/app) and alive for the whole run; every Texture, Font and
// library made for it must be destroyed before it. Main thread only.
//
// Curved edges are anti-aliased the same on every back end: rounded corners and ellipses come
// from coverage masks rasterised once per size (ShapeTextureCache), and lines (and shapes too
// big for a mask) are triangle meshes with a one-pixel alpha ramp along their edges. Rounded
// rectangles and ellipses snap to whole output pixels so that their pieces meet without seams;
// axis-aligned rectangles are pixel-exact.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RectF.h"
#include "engine/render/SdlHandles.h"

struct SDL_FRect;

namespace cw {

class ShapeTextureCache;
class Texture;

// How a draw combines with what is already on the canvas.
enum class BlendMode {
  None,      // overwrite, alpha included
  Blend,     // ordinary "over" compositing (the default)
  Add,       // additive glow: dst + src * srcAlpha
  Modulate,  // dst * src (colour only)
  Multiply,  // dst * src, weighted by src alpha
};

// Options of a textured quad. The defaults draw the whole texture into the destination, as is.
struct TextureDraw {
  // The part of the texture to draw, in texture pixels; the whole texture when none.
  std::optional<RectF> source;
  // Multiplies the texture's colour; white keeps it.
  Color tint = Color::White();
  // Multiplies the tint's alpha.
  float alpha = 1.0f;
  // Clockwise, in degrees, about the pivot.
  float rotation = 0.0f;
  // The canvas point that rotation and scale turn about; the centre of the destination when none.
  std::optional<PointF> pivot;
  // Scale about the pivot. A horizontal scale going from 1 to -1 is the tile flip about the
  // vertical axis: at 0 the quad is edge-on, below 0 it shows mirrored.
  float scaleX = 1.0f;
  float scaleY = 1.0f;
};

// A corner of a textured triangle: where it goes on the canvas, and where it samples the texture
// (0..1 across the texture's width and height).
struct TexturedVertex {
  PointF position;
  PointF uv;
};

class Renderer {
 public:
  static constexpr int kDefaultLogicalWidth = 540;
  static constexpr int kDefaultLogicalHeight = 960;

  // A resizable, hi-dpi aware window showing a logical canvas of the given size, with vsync.
  // Falls back to the software renderer when no accelerated one is available, and takes it when
  // the accelerated one is OpenGL on a software rasteriser (no GPU), unless SDL_RENDER_DRIVER
  // names one. None, with
  // `error` set, when there is no display or SDL refuses.
  // Whether an OpenGL renderer's GL_RENDERER names a software rasteriser (llvmpipe, softpipe ...).
  [[nodiscard]] static bool IsSoftwareRasteriserName(std::string_view glRenderer);
  [[nodiscard]] static std::unique_ptr<Renderer> CreateWindowed(const std::string& title,
                                                                int logicalWidth = kDefaultLogicalWidth,
                                                                int logicalHeight = kDefaultLogicalHeight,
                                                                std::string* error = nullptr);
  // The same, opening at `windowWidth` x `windowHeight` screen units; a side of 0 means as large
  // as fits comfortably on the screen, never larger than the canvas.
  [[nodiscard]] static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int logicalWidth,
                                                                int logicalHeight, int windowWidth, int windowHeight,
                                                                std::string* error = nullptr);
  // A software surface of the given size, one pixel per canvas unit; needs no display and no
  // video driver.
  [[nodiscard]] static std::unique_ptr<Renderer> CreateHeadless(int width = kDefaultLogicalWidth,
                                                                int height = kDefaultLogicalHeight,
                                                                std::string* error = nullptr);
  // A software surface of `windowWidth` x `windowHeight` pixels that shows the logical canvas as a
  // window of that size would: scaled to fit, letterboxed, at that output scale. Pictures of a
  // wide or big window without a display.
  [[nodiscard]] static std::unique_ptr<Renderer> CreateHeadless(int logicalWidth, int logicalHeight, int windowWidth,
                                                                int windowHeight, std::string* error = nullptr);

  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  [[nodiscard]] bool IsHeadless() const { return !_window; }
  [[nodiscard]] SizeF LogicalSize() const {
    return {static_cast<float>(_logicalWidth), static_cast<float>(_logicalHeight)};
  }
  // Another canvas for the same output (a window turned landscape): scaled to fit as before,
  // letterboxed where the shapes differ. False, with nothing changed, for a side out of range.
  bool SetLogicalSize(int width, int height);
  // Real pixels per logical unit: 1 headless, more on a big or hi-dpi window. Fonts and SVG
  // sprites are rasterised at this scale to stay sharp.
  [[nodiscard]] float OutputScale() const;
  [[nodiscard]] SDL_Renderer* Native() const { return _renderer.get(); }
  // The window, or null when headless.
  [[nodiscard]] SDL_Window* Window() const { return _window.get(); }
  // A point on a headless surface, in its pixels, as a point on the canvas (the identity when
  // the surface is the canvas). Windows need none: SDL maps their pointer events itself.
  [[nodiscard]] PointF SurfaceToCanvas(PointF pixel) const;
  // The whole output in pixels: the window's drawable, or the headless surface.
  [[nodiscard]] SizeF OutputSize() const;

  // Fills the whole target, letterbox bars included, ignoring the clip.
  void Clear(Color color);
  void FillRect(const RectF& rect, Color color);
  // An outline drawn inside the rectangle.
  void DrawRect(const RectF& rect, float thickness, Color color);
  // The radius is clamped to half the shorter side.
  void FillRoundedRect(const RectF& rect, float radius, Color color);
  // An outline of the given thickness drawn inside the rounded rectangle.
  void DrawRoundedRect(const RectF& rect, float radius, float thickness, Color color);
  void FillEllipse(PointF center, float radiusX, float radiusY, Color color);
  void FillCircle(PointF center, float radius, Color color) { FillEllipse(center, radius, radius, color); }
  // A ring of the given thickness inside the ellipse.
  void DrawEllipse(PointF center, float radiusX, float radiusY, float thickness, Color color);
  void DrawLine(PointF from, PointF to, float thickness, Color color);
  void DrawTexture(const Texture& texture, const RectF& destination, const TextureDraw& options = {});
  // The lean path for glyphs and sprites in text: no rotation, no scale.
  void DrawTextureRegion(const Texture& texture, const RectF& source, const RectF& destination, Color tint);
  // Triangles (three indices each) of a texture, or of the plain tint when `texture` is null: the
  // radial fill of a sprite or a shape is a fan of these.
  void DrawTriangles(const Texture* texture, const std::vector<TexturedVertex>& vertices,
                     const std::vector<int>& indices, Color tint);

  // Draws go into `target` (made with Texture::CreateTarget) until EndTarget(), with canvas
  // units mapped to target pixels at `scale`, so the usual calls compose the texture. The target
  // starts as `clear`. The clip stack of the canvas is set aside meanwhile. Targets do not nest.
  // Returns false, drawing on the canvas as before, when the back end cannot draw into textures.
  bool BeginTarget(Texture& target, float scale, Color clear);
  void EndTarget();

  // Clip rectangles nest: each push intersects with the one before. Pops must match pushes.
  void PushClip(const RectF& rect);
  void PopClip();
  // The clip in force, or none when nothing is clipped.
  [[nodiscard]] std::optional<RectF> CurrentClip() const;

  // Applies to every draw that follows, shapes and textures alike.
  void SetBlendMode(BlendMode mode);
  [[nodiscard]] BlendMode GetBlendMode() const { return _blendMode; }

  // Shows the frame (a window) or finishes it (headless).
  void Present();
  // The frame drawn so far, at output resolution (the whole window on a window). Read before
  // Present(): after it the contents of a window's back buffer are undefined.
  [[nodiscard]] PixelImage ReadPixels();
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr);

 private:
  struct Mesh;
  // A rectangle in whole output pixels.
  struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
  };

  Renderer();
  bool FinishSetup(std::string* error);
  // Headless with one surface pixel per canvas unit: the drawing fast paths rely on it.
  [[nodiscard]] bool PixelExact() const { return IsHeadless() && !_letterboxed && !_inTarget; }
  [[nodiscard]] bool ClippedAway() const { return !_clips.empty() && _clips.back().IsEmpty(); }
  // Whether an opaque axis-aligned fill may skip blending (see FillRect).
  [[nodiscard]] bool FastOpaqueFill(Color color) const;
  void FillPixelRect(int x, int y, int w, int h);
  // Makes a canvas rectangle land on the output pixels other back ends would cover; false when
  // it has no area.
  bool ToBackEnd(SDL_FRect& rect) const;
  [[nodiscard]] bool Feathered() const;
  void ApplyClip();
  // Mesh building (Renderer.cpp): a convex outline with outward normals, filled with a feathered
  // edge; or the band between two outlines of the same point count.
  void BuildRoundedOutline(const RectF& rect, float radius, std::vector<PointF>& points,
                           std::vector<PointF>& normals) const;
  void BuildEllipseOutline(PointF center, float radiusX, float radiusY, std::vector<PointF>& points,
                           std::vector<PointF>& normals) const;
  void FillConvex(Color color);
  void FillBand(Color color);
  void DrawRoundedRectMesh(const RectF& rect, float radius, float thickness, Color color);
  // Pieces placed in output pixels.
  [[nodiscard]] PixelBox Snap(const RectF& rect) const;
  void FillPixels(int x, int y, int w, int h, Color color);
  void CopyPixels(const Texture& texture, int sx, int sy, int x, int y, int w, int h, Color color);
  void DrawCorners(const Texture& corners, int cell, const PixelBox& box, Color color, int& cornerW, int& cornerH);
  void DrawEllipseTexture(const Texture& texture, PointF center, Color color);

  // The guards come first so that SDL outlives everything made with it.
  std::unique_ptr<VideoGuard> _video;
  WindowHandle _window;
  SurfaceHandle _surface;
  RendererHandle _renderer;
  int _logicalWidth = 0;
  int _logicalHeight = 0;
  static bool OnSoftwareRasteriser(SDL_Renderer* renderer);
  bool _software = false;     // SDL's software back end (headless, or a window without acceleration)
  bool _letterboxed = false;  // a headless surface of another size than the canvas
  BlendMode _blendMode = BlendMode::Blend;
  bool _inTarget = false;
  float _targetScale = 1.0f;
  std::vector<RectF> _clips;
  std::vector<RectF> _canvasClips;  // set aside while drawing into a target
  std::unique_ptr<Mesh> _mesh;
  std::unique_ptr<ShapeTextureCache> _shapes;  // holds textures: declared last, destroyed first
};

}  // namespace cw
