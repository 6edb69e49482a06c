#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/render/ShapeTextureCache.h"
#include "engine/render/Texture.h"

namespace cw {

namespace {

// Checked before a surface or window is made. At 4 bytes a pixel, a full 16384 x 16384 surface
// already takes 1 GiB.
constexpr int kMaxSurfaceSide = 16384;

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    case BlendMode::Blend: return SDL_BLENDMODE_BLEND;
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Modulate: return SDL_BLENDMODE_MOD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
  }
  // Reached only by a value outside the enum, which then draws as ordinary blending.
  return SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdl(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// A zero vector comes back as zero instead of dividing by zero; DrawLine relies on this to spot a
// line without length.
PointF Normalized(PointF v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.0f ? PointF{v.x / length, v.y / length} : PointF{0.0f, 0.0f};
}

// Segments per quarter circle: about one every three output pixels of arc.
int QuarterSegments(float radiusPixels) {
  // A radius of 20 pixels has a quarter arc of 31.4, so 11 segments; a radius of 1 is raised to 2,
  // and one of 60 is held at 24 instead of 32.
  const int n = static_cast<int>(std::ceil(radiusPixels * std::numbers::pi_v<float> * 0.5f / 3.0f));
  return std::clamp(n, 2, 24);
}

}  // namespace

// Scratch buffers for meshes, kept between draws so that drawing a frame does not allocate.
struct Renderer::Mesh {
  // Points and normals pair up by index, and FillBand also needs `inner` to match `outer` point
  // for point.
  std::vector<PointF> outer;
  std::vector<PointF> outerNormals;
  std::vector<PointF> inner;
  std::vector<PointF> innerNormals;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  // Leaves the outlines alone: FillConvex and FillBand call this first and read the outlines
  // afterwards. Clearing a vector keeps its capacity, which is what saves the allocations.
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Returns the new vertex's index for use in Triangle and Strip. Texture coordinates are zero
  // because these shapes are drawn without a texture.
  int Add(PointF p, SDL_Color color) {
    vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{0.0f, 0.0f}});
    return static_cast<int>(vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // Joins two closed rings of `count` vertices each, starting at `first` and `second`.
  void Strip(int first, int second, int count) {
    // The modulo closes the ring: with 4 vertices, the last step joins vertex 3 back to vertex 0.
    for (int i = 0; i < count; ++i) {
      const int j = (i + 1) % count;
      Triangle(first + i, second + i, second + j);
      Triangle(first + i, second + j, first + j);
    }
  }
};

Renderer::Renderer() : _mesh(std::make_unique<Mesh>()) {}

// Defined in this file because Mesh is a complete type only here, and destroying the pointer that
// owns it needs the full type.
Renderer::~Renderer() {
  // Members go in reverse order: shape textures, renderer, surface, window, then the video guard.
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height, std::string* error) {
  return CreateHeadless(width, height, width, height, error);
}

// Needs no video guard or window, since SDL's software renderer draws straight into the surface.
// The canvas and the surface are checked apart so that the message names the one at fault.
std::unique_ptr<Renderer> Renderer::CreateHeadless(int logicalWidth, int logicalHeight, int width, int height,
                                                   std::string* error) {
  auto fits = [](int side) { return side > 0 && side <= kMaxSurfaceSide; };
  if (!fits(logicalWidth) || !fits(logicalHeight)) {
    SetError(error, "cannot create a headless renderer for a " + std::to_string(logicalWidth) + "x" +
                        std::to_string(logicalHeight) + " canvas: each side must be 1.." +
                        std::to_string(kMaxSurfaceSide));
    return nullptr;
  }
  if (!fits(width) || !fits(height)) {
    SetError(error, "cannot create a headless renderer of " + std::to_string(width) + "x" +
                        std::to_string(height) + ": each side must be 1.." + std::to_string(kMaxSurfaceSide));
    return nullptr;
  }
  std::unique_ptr<Renderer> renderer(new Renderer());
  renderer->_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!renderer->_surface) {
    SetError(error, "cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                        " drawing surface: " + SdlError());
    return nullptr;
  }
  renderer->_renderer.reset(SDL_CreateSoftwareRenderer(renderer->_surface.get()));
  if (!renderer->_renderer) {
    SetError(error, "cannot create the software renderer: " + SdlError());
    return nullptr;
  }
  // With equal sizes no logical size is set: one canvas unit is one pixel, OutputScale answers 1
  // and ReadPixels can read the surface directly.
  if (width != logicalWidth || height != logicalHeight) {
    // SDL's letterboxing, the same as a window's, so the picture is what a window would show.
    if (SDL_RenderSetLogicalSize(renderer->_renderer.get(), logicalWidth, logicalHeight) != 0) {
      SetError(error, "cannot set the canvas size: " + SdlError());
      return nullptr;
    }
    renderer->_letterboxed = true;
  }
  renderer->_logicalWidth = logicalWidth;
  renderer->_logicalHeight = logicalHeight;
  if (!renderer->FinishSetup(error)) return nullptr;
  return renderer;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int logicalWidth, int logicalHeight,
                                                   std::string* error) {
  return CreateWindowed(title, logicalWidth, logicalHeight, 0, 0, error);
}

bool Renderer::OnSoftwareRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (SDL_strncasecmp(info.name, "opengl", 6) != 0) return false;  // opengl, opengles2, opengles
  // The renderer's context is current right after it is made.
  using GetString = const unsigned char* (*)(unsigned int);
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(glGetString(kGlRenderer));
  return name && IsSoftwareRasteriserName(name);
}

bool Renderer::IsSoftwareRasteriserName(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
    if (lower.find(rasteriser) != std::string::npos) return true;
  return false;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int logicalWidth, int logicalHeight,
                                                   int requestedWidth, int requestedHeight, std::string* error) {
  if (logicalWidth <= 0 || logicalHeight <= 0 || logicalWidth > kMaxSurfaceSide || logicalHeight > kMaxSurfaceSide) {
    SetError(error, "cannot open a window for a " + std::to_string(logicalWidth) + "x" +
                        std::to_string(logicalHeight) + " canvas");
    return nullptr;
  }
  std::unique_ptr<Renderer> renderer(new Renderer());
  renderer->_video = std::make_unique<VideoGuard>();
  if (!renderer->_video->Ok()) {
    SetError(error, "cannot open a window: " + renderer->_video->Error());
    return nullptr;
  }
  // Without a display SDL falls back to a driver that draws nowhere, and the game would run with
  // no window to see or close. Only a driver asked for by name (SDL_VIDEODRIVER) may be one.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment variable, too
  const bool drawsNowhere = driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
  if (drawsNowhere && !(requested && *requested)) {
    SetError(error, "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none that answers); run with "
                    "--headless to play without a window");
    return nullptr;
  }

  // Start as large as fits comfortably on the screen, never larger than the canvas.
  int windowWidth = logicalWidth;
  int windowHeight = logicalHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const double fit = std::min({1.0, 0.9 * usable.w / logicalWidth, 0.9 * usable.h / logicalHeight});
    windowWidth = std::max(1, static_cast<int>(logicalWidth * fit));
    windowHeight = std::max(1, static_cast<int>(logicalHeight * fit));
  }
  if (requestedWidth > 0 && requestedHeight > 0) {
    windowWidth = std::min(requestedWidth, kMaxSurfaceSide);
    windowHeight = std::min(requestedHeight, kMaxSurfaceSide);
  }
  renderer->_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           windowWidth, windowHeight,
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!renderer->_window) {
    SetError(error, "cannot open a window: " + SdlError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(renderer->_window.get(), std::max(1, logicalWidth / 4), std::max(1, logicalHeight / 4));
  renderer->_renderer.reset(SDL_CreateRenderer(renderer->_window.get(), -1,
                                               SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  // An OpenGL renderer on a software rasteriser (no GPU: llvmpipe, softpipe) costs several times
  // what SDL's own software renderer does for the same frame, and wakes a pool of rasteriser
  // threads for every one; the software renderer draws the same picture (it is the headless one).
  // A renderer asked for by name (SDL_RENDER_DRIVER) is kept.
  const char* requestedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (renderer->_renderer && !(requestedRenderer && *requestedRenderer) && OnSoftwareRasteriser(renderer->_renderer.get())) {
    renderer->_renderer.reset();
    renderer->_renderer.reset(SDL_CreateRenderer(renderer->_window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer->_renderer) {
    renderer->_renderer.reset(SDL_CreateRenderer(renderer->_window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer->_renderer) {
    SetError(error, "cannot create a renderer for the window: " + SdlError());
    return nullptr;
  }
  if (SDL_RenderSetLogicalSize(renderer->_renderer.get(), logicalWidth, logicalHeight) != 0) {
    SetError(error, "cannot set the canvas size: " + SdlError());
    return nullptr;
  }
  renderer->_logicalWidth = logicalWidth;
  renderer->_logicalHeight = logicalHeight;
  if (!renderer->FinishSetup(error)) return nullptr;
  return renderer;
}

bool Renderer::SetLogicalSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return false;
  if (width == _logicalWidth && height == _logicalHeight) return true;
  if (IsHeadless() && _surface && width == _surface->w && height == _surface->h) {
    SDL_RenderSetLogicalSize(_renderer.get(), 0, 0);
    SDL_RenderSetViewport(_renderer.get(), nullptr);
    SDL_RenderSetScale(_renderer.get(), 1.0f, 1.0f);
    _letterboxed = false;
  } else {
    if (SDL_RenderSetLogicalSize(_renderer.get(), width, height) != 0) return false;
    if (IsHeadless()) _letterboxed = true;
  }
  _logicalWidth = width;
  _logicalHeight = height;
  ApplyClip();
  return true;
}

bool Renderer::FinishSetup(std::string* error) {
  SDL_RendererInfo info{};
  // Asks SDL which back end it really made, since either window attempt or the headless path may
  // have led here. ToBackEnd depends on the answer; a failed query counts as not software.
  _software = SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  _shapes = std::make_unique<ShapeTextureCache>(*this);
  if (SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND) != 0) {
    SetError(error, "cannot set up blending: " + SdlError());
    return false;
  }
  return true;
}

// Output pixels per canvas unit. An active target comes first, because its scale replaces the
// canvas's. The horizontal scale stands for both axes, as SDL's logical size scales them alike,
// and the fallback to 1 protects the callers that divide by the result.
float Renderer::OutputScale() const {
  if (_inTarget) return _targetScale;
  if (IsHeadless() && !_letterboxed) return 1.0f;
  float sx = 1.0f;
  float sy = 1.0f;
  SDL_RenderGetScale(_renderer.get(), &sx, &sy);
  return sx > 0.0f ? sx : 1.0f;
}

// False for None and Modulate: the first overwrites whatever the alpha, the second multiplies by
// colour alone, so a rim with alpha 0 would show at full strength.
bool Renderer::Feathered() const {
  // The alpha ramp only composes where alpha weighs the source.
  return _blendMode == BlendMode::Blend || _blendMode == BlendMode::Add || _blendMode == BlendMode::Multiply;
}

// This sets SDL's mode for fills and untextured geometry only. SDL keeps a separate mode on each
// texture, so the texture draws apply _blendMode themselves.
void Renderer::SetBlendMode(BlendMode mode) {
  _blendMode = mode;
  SDL_SetRenderDrawBlendMode(_renderer.get(), ToSdl(mode));
}

// Take a 540 x 960 canvas on a 1200 x 1920 surface: the scale is 2 and the side bars are 60
// pixels, or 30 units, wide. Pixel x = 160 becomes 160 / 2 - 30 = 50. Points on the bars come out
// outside the canvas, for instance with a negative x.
PointF Renderer::SurfaceToCanvas(PointF pixel) const {
  if (!IsHeadless() || !_letterboxed) return pixel;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(_renderer.get(), &viewport);  // in canvas units, from the bar's edge
  const float scale = OutputScale();
  return {pixel.x / scale - static_cast<float>(viewport.x), pixel.y / scale - static_cast<float>(viewport.y)};
}

SizeF Renderer::OutputSize() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void Renderer::Clear(Color color) {
  SDL_SetRenderDrawColor(_renderer.get(), color.r, color.g, color.b, color.a);
  if (PixelExact()) {
    // The software clear is a fill of the whole surface; FillPixelRect keeps it on SDL's fast path.
    std::vector<RectF> clips = std::move(_clips);
    // FillPixelRect reads _clips as well as SDL's clip, so both must be lifted for the fill to
    // reach the whole surface. The explicit clear is needed because a moved-from vector has no
    // promised content.
    _clips.clear();
    ApplyClip();
    // A clear replaces what is there. Under blending, a clear to a transparent colour would leave
    // the old picture standing.
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
    FillPixelRect(0, 0, _surface->w, _surface->h);
    SDL_SetRenderDrawBlendMode(_renderer.get(), ToSdl(_blendMode));
    _clips = std::move(clips);
    ApplyClip();
    return;
  }
  // SDL's own clear ignores the clip rectangle, so no clip has to be lifted on this path.
  SDL_RenderClear(_renderer.get());
}

// Only an overwrite may use FillPixelRect, whose two pieces can overlap. With Add or Multiply, or
// a translucent colour, the shared pixels would be changed twice.
bool Renderer::FastOpaqueFill(Color color) const {
  return PixelExact() && color.a == 255 &&
         (_blendMode == BlendMode::Blend || _blendMode == BlendMode::None);
}

// Tricky: SDL 2.26's software fill writes rows of 64 bytes and more with streaming stores in
// 64-byte chunks from the first 16-byte aligned pixel, then the rest of the row with plain
// stores, and a row whose rest is not empty costs ten times more (the plain stores wait for the
// streamed cache lines). An opaque fill is an overwrite and may overlap itself, so a row is
// drawn as a piece that ends on a whole chunk plus, when something is left, a piece of 16
// pixels (64 bytes: one chunk, or plain stores only) at its right end. Headless only: there the
// surface's rows start 16-byte aligned and one pixel is one canvas unit.
void Renderer::FillPixelRect(int x, int y, int w, int h) {
  int left = std::max(x, 0);
  int right = std::min(x + w, _surface->w);
  int top = std::max(y, 0);
  int bottom = std::min(y + h, _surface->h);
  // SDL would clip too, but the split below has to be worked out from the pixels really written.
  // The edges round outward exactly as in ApplyClip, so the two clips agree.
  if (!_clips.empty()) {
    const RectF& c = _clips.back();
    left = std::max(left, static_cast<int>(std::floor(c.x)));
    top = std::max(top, static_cast<int>(std::floor(c.y)));
    right = std::min(right, static_cast<int>(std::ceil(c.Right())));
    bottom = std::min(bottom, static_cast<int>(std::ceil(c.Bottom())));
  }
  if (right <= left || bottom <= top) return;
  const int width = right - left;
  // Pixels are 4 bytes, so 16-byte alignment falls on multiples of 4. For a row from 5 to 50, the
  // first aligned pixel is 8 and two whole chunks end at 40: the main piece is 5..40 and the tail
  // 34..50, overlapping by 6 pixels.
  const int firstAligned = (left + 3) & ~3;
  const int chunkEnd = firstAligned + (right - firstAligned) / 16 * 16;
  // The width test keeps the 16-pixel tail from starting left of the row. A row that already ends
  // on a chunk is drawn in one piece.
  if (width > 16 && _surface->pitch % 16 == 0 && chunkEnd != right && chunkEnd > left) {
    const SDL_Rect main{left, top, chunkEnd - left, bottom - top};
    const SDL_Rect tail{right - 16, top, 16, bottom - top};
    SDL_RenderFillRect(_renderer.get(), &main);
    SDL_RenderFillRect(_renderer.get(), &tail);
    return;
  }
  const SDL_Rect r{left, top, width, bottom - top};
  SDL_RenderFillRect(_renderer.get(), &r);
}

// Tricky: SDL's software back end turns a scaled rectangle into pixels by truncating position
// times scale and size times scale apart, so a rectangle meant to cover whole output pixels, whose
// products land a hair below the integer, comes out a pixel narrower and further left: glyphs
// squeezed and blurred, seams between the pieces of a rounded rectangle. There the rectangle is
// rounded to output pixels as other back ends rasterise it (pixel centres inside) and aimed a
// quarter pixel into them, which truncation then finds exactly.
bool Renderer::ToBackEnd(SDL_FRect& rect) const {
  const float s = OutputScale();
  // Nothing to correct here: the rectangle passes through unchanged.
  if (!_software || s == 1.0f) return true;
  // Edges are rounded, not sizes, so neighbours that share an edge still meet. At scale 1.5, the
  // spans 0..1 and 1..2 become pixels 0..2 and 2..3, with no gap. False means there is nothing to
  // draw.
  const float left = std::round(rect.x * s);
  const float top = std::round(rect.y * s);
  // Must come before the one-pixel minimum below, which would otherwise turn an empty rectangle
  // into a visible line.
  if (rect.w <= 0.0f || rect.h <= 0.0f) return false;
  // A hairline thinner than a pixel keeps one pixel rather than vanishing.
  const float width = std::max(1.0f, std::round((rect.x + rect.w) * s) - left);
  const float height = std::max(1.0f, std::round((rect.y + rect.h) * s) - top);
  // Truncation goes towards zero (the viewport's offset is added after it): left of the canvas's
  // origin, aim the other way.
  auto aim = [s](float pixel) { return (pixel + (pixel < 0.0f ? -0.25f : 0.25f)) / s; };
  // At scale 1.5, pixel 3 is sent as 3.25 / 1.5; SDL multiplies back to about 3.25 and truncates
  // to 3. Sizes get the same quarter pixel.
  rect = {aim(left), aim(top), (width + 0.25f) / s, (height + 0.25f) / s};
  return true;
}

void Renderer::FillRect(const RectF& rect, Color color) {
  if (rect.IsEmpty() || ClippedAway()) return;
  SDL_SetRenderDrawColor(_renderer.get(), color.r, color.g, color.b, color.a);
  if (FastOpaqueFill(color)) {
    // The same whole pixels SDL's software renderer would fill from the float rectangle.
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
    FillPixelRect(static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                  std::max(static_cast<int>(rect.h), 1));
    // Later draws count on the mode chosen through SetBlendMode, so the temporary overwrite mode
    // must not stay.
    SDL_SetRenderDrawBlendMode(_renderer.get(), ToSdl(_blendMode));
    return;
  }
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  if (!ToBackEnd(r)) return;
  SDL_RenderFillRectF(_renderer.get(), &r);
}

void Renderer::DrawRect(const RectF& rect, float thickness, Color color) {
  if (rect.IsEmpty() || thickness <= 0.0f) return;
  // Capped at half the shorter side so that opposite bars meet at most. A 10 x 6 rectangle with
  // thickness 4 gets bars 3 high at top and bottom, and side bars of height 0 that FillRect skips.
  const float t = std::min({thickness, rect.w * 0.5f, rect.h * 0.5f});
  FillRect({rect.x, rect.y, rect.w, t}, color);
  FillRect({rect.x, rect.Bottom() - t, rect.w, t}, color);
  // The side bars start below the top bar and stop above the bottom one; overlapping corners would
  // blend a translucent colour twice.
  FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
  FillRect({rect.Right() - t, rect.y + t, t, rect.h - 2 * t}, color);
}

// Gives all four corners the same number of points, which DrawRoundedRectMesh relies on to tell
// which corner a point belongs to. The straight sides need no points of their own: they are the
// gaps between one corner's last point and the next one's first.
void Renderer::BuildRoundedOutline(const RectF& rect, float radius, std::vector<PointF>& points,
                                   std::vector<PointF>& normals) const {
  points.clear();
  normals.clear();
  const float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
  // Corners clockwise from the top left; angles in screen space (y down), so 180..270 runs from
  // the left edge up to the top edge.
  const PointF centers[4] = {{rect.x + r, rect.y + r},
                             {rect.Right() - r, rect.y + r},
                             {rect.Right() - r, rect.Bottom() - r},
                             {rect.x + r, rect.Bottom() - r}};
  const PointF miters[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // A radius under half an output pixel is treated as a square corner with a single point.
  const int segments = r * OutputScale() >= 0.5f ? QuarterSegments(r * OutputScale()) : 0;
  for (int corner = 0; corner < 4; ++corner) {
    if (segments == 0) {
      // A square corner: the miter normal moves both edges by the same offset.
      points.push_back(centers[corner]);
      normals.push_back(miters[corner]);
      continue;
    }
    const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
    // Both ends of the arc are included, so 11 segments give 12 points a corner and 48 in all.
    for (int i = 0; i <= segments; ++i) {
      const float step = static_cast<float>(i) / static_cast<float>(segments);
      const float angle = start + std::numbers::pi_v<float> * 0.5f * step;
      const PointF n{std::cos(angle), std::sin(angle)};
      points.push_back(centers[corner] + n * r);
      normals.push_back(n);
    }
  }
}

void Renderer::BuildEllipseOutline(PointF center, float radiusX, float radiusY, std::vector<PointF>& points,
                                   std::vector<PointF>& normals) const {
  points.clear();
  normals.clear();
  // The larger radius sets the count, so a long flat ellipse stays smooth: 20 pixels gives 4 * 11
  // = 44 points. Tiny ellipses still get 12.
  const int count = std::clamp(4 * QuarterSegments(std::max(radiusX, radiusY) * OutputScale()), 12, 96);
  for (int i = 0; i < count; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    points.push_back({center.x + radiusX * c, center.y + radiusY * s});
    // The ellipse's gradient, so the edge ramp has the same width all round.
    normals.push_back(Normalized({radiusX > 0 ? c / radiusX : c, radiusY > 0 ? s / radiusY : s}));
  }
}

// Fills the outline in _mesh->outer as a fan around its centroid, which covers the shape properly
// only when the outline is convex. The caller must have filled both `outer` and `outerNormals`.
// When feathering, the fan stops half a pixel inside the outline and a strip fades to nothing half
// a pixel outside it.
void Renderer::FillConvex(Color color) {
  Mesh& m = *_mesh;
  m.Clear();
  const int count = static_cast<int>(m.outer.size());
  if (count < 3) return;
  const SDL_Color solid = ToSdl(color);
  // The faded rim keeps the fill's red, green and blue and drops only the alpha, so the ramp does
  // not darken towards black.
  SDL_Color clear = solid;
  clear.a = 0;
  const bool feather = Feathered();
  // Half an output pixel in canvas units, 0.25 at scale 2, which makes the whole ramp one pixel
  // wide at any scale.
  const float half = feather ? 0.5f / OutputScale() : 0.0f;

  PointF centroid{};
  for (const PointF& p : m.outer) centroid = centroid + p;
  centroid = centroid * (1.0f / static_cast<float>(count));
  const int center = m.Add(centroid, solid);
  const int ring = static_cast<int>(m.vertices.size());
  for (int i = 0; i < count; ++i) m.Add(m.outer[i] - m.outerNormals[i] * half, solid);
  for (int i = 0; i < count; ++i) m.Triangle(center, ring + i, ring + (i + 1) % count);
  if (feather) {
    const int edge = static_cast<int>(m.vertices.size());
    for (int i = 0; i < count; ++i) m.Add(m.outer[i] + m.outerNormals[i] * half, clear);
    m.Strip(ring, edge, count);
  }
  SDL_RenderGeometry(_renderer.get(), nullptr, m.vertices.data(), static_cast<int>(m.vertices.size()),
                     m.indices.data(), static_cast<int>(m.indices.size()));
}

// Fills the ring between the outlines `outer` and `inner`, which must pair up point by point. It
// is made of up to three strips: a solid middle, a fade outward past the outer edge and a fade
// inward into the hole.
void Renderer::FillBand(Color color) {
  Mesh& m = *_mesh;
  m.Clear();
  const int count = static_cast<int>(m.outer.size());
  if (count < 3 || m.inner.size() != m.outer.size()) return;
  const bool feather = Feathered();
  const float half = feather ? 0.5f / OutputScale() : 0.0f;
  SDL_Color solid = ToSdl(color);

  // A band thinner than the ramp collapses to its middle line, fainter.
  float thickness = 0.0f;
  // The widest gap between paired points is taken as the band's thickness.
  for (int i = 0; i < count; ++i) {
    const PointF d = m.outer[i] - m.inner[i];
    thickness = std::max(thickness, std::sqrt(d.x * d.x + d.y * d.y));
  }
  const bool thin = feather && thickness < 2.0f * half;
  // Coverage becomes opacity: at scale 1, a band 0.5 thick with alpha 200 is drawn with alpha 100.
  // `clear` is copied afterwards so that both ends of the ramp start from the same colour.
  if (thin) solid.a = static_cast<Uint8>(static_cast<float>(solid.a) * thickness / (2.0f * half));
  SDL_Color clear = solid;
  clear.a = 0;

  const int outerSolid = static_cast<int>(m.vertices.size());
  for (int i = 0; i < count; ++i) {
    const PointF p = thin ? (m.outer[i] + m.inner[i]) * 0.5f : m.outer[i] - m.outerNormals[i] * half;
    m.Add(p, solid);
  }
  const int innerSolid = static_cast<int>(m.vertices.size());
  for (int i = 0; i < count; ++i) {
    // Inner normals point away from the centre, so adding one moves the point into the band, while
    // the outer ring above subtracts its normal to do the same.
    const PointF p = thin ? (m.outer[i] + m.inner[i]) * 0.5f : m.inner[i] + m.innerNormals[i] * half;
    m.Add(p, solid);
  }
  // In a thin band both solid rings lie on the middle line and enclose no area, so only the two
  // fades are drawn.
  if (!thin) m.Strip(outerSolid, innerSolid, count);
  if (feather) {
    const int outerEdge = static_cast<int>(m.vertices.size());
    for (int i = 0; i < count; ++i) {
      const PointF base = thin ? (m.outer[i] + m.inner[i]) * 0.5f : m.outer[i];
      m.Add(base + m.outerNormals[i] * half, clear);
    }
    const int innerEdge = static_cast<int>(m.vertices.size());
    for (int i = 0; i < count; ++i) {
      const PointF base = thin ? (m.outer[i] + m.inner[i]) * 0.5f : m.inner[i];
      m.Add(base - m.innerNormals[i] * half, clear);
    }
    m.Strip(outerEdge, outerSolid, count);
    m.Strip(innerSolid, innerEdge, count);
  }
  SDL_RenderGeometry(_renderer.get(), nullptr, m.vertices.data(), static_cast<int>(m.vertices.size()),
                     m.indices.data(), static_cast<int>(m.indices.size()));
}

// Rounds both edges and subtracts, so boxes that share an edge in canvas units share it in pixels.
// At scale 1, a rectangle from 0.6 to 1.4 rounds to 1..1 and has width 0, which is why callers
// test the box again after rect.IsEmpty().
Renderer::PixelBox Renderer::Snap(const RectF& rect) const {
  const float s = OutputScale();
  PixelBox box;
  box.x = static_cast<int>(std::lround(rect.x * s));
  box.y = static_cast<int>(std::lround(rect.y * s));
  box.w = static_cast<int>(std::lround(rect.Right() * s)) - box.x;
  box.h = static_cast<int>(std::lround(rect.Bottom() * s)) - box.y;
  return box;
}

void Renderer::FillPixels(int x, int y, int w, int h, Color color) {
  // Callers pass the strips between corners without checking them; when the corners use up the
  // whole side, the strip has no width and ends here.
  if (w <= 0 || h <= 0) return;
  const float inv = 1.0f / OutputScale();
  FillRect({static_cast<float>(x) * inv, static_cast<float>(y) * inv, static_cast<float>(w) * inv,
            static_cast<float>(h) * inv},
           color);
}

// Source and destination have the same size in pixels, so the texture is copied one to one and its
// prepared soft edges are not filtered again.
void Renderer::CopyPixels(const Texture& texture, int sx, int sy, int x, int y, int w, int h, Color color) {
  if (w <= 0 || h <= 0) return;
  const float inv = 1.0f / OutputScale();
  DrawTextureRegion(texture,
                    {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(w), static_cast<float>(h)},
                    {static_cast<float>(x) * inv, static_cast<float>(y) * inv, static_cast<float>(w) * inv,
                     static_cast<float>(h) * inv},
                    color);
}

// `corners` holds the four corners as a square of 2 x 2 cells. The sizes really drawn go back
// through cornerW and cornerH, so the caller knows where the straight parts begin.
void Renderer::DrawCorners(const Texture& corners, int cell, const PixelBox& box, Color color, int& cornerW,
                           int& cornerH) {
  // Corner cells shrink to half the box when the box is smaller than two cells; what they cut
  // off lies inside the shape.
  cornerW = std::min(cell, box.w / 2);
  cornerH = std::min(cell, box.h / 2);
  // Right and bottom corners are cut from the far end of the texture to keep their outer pixels.
  // With cells of 12 and a box 20 wide, cornerW is 10 and the right corners are read from column
  // 14, which drops the two inner columns.
  const int far = 2 * cell;
  const int right = box.x + box.w - cornerW;
  const int bottom = box.y + box.h - cornerH;
  CopyPixels(corners, 0, 0, box.x, box.y, cornerW, cornerH, color);
  CopyPixels(corners, far - cornerW, 0, right, box.y, cornerW, cornerH, color);
  CopyPixels(corners, 0, far - cornerH, box.x, bottom, cornerW, cornerH, color);
  CopyPixels(corners, far - cornerW, far - cornerH, right, bottom, cornerW, cornerH, color);
}

void Renderer::FillRoundedRect(const RectF& rect, float radius, Color color) {
  if (rect.IsEmpty() || ClippedAway()) return;
  const PixelBox box = Snap(rect);
  if (box.w <= 0 || box.h <= 0) return;
  const float r = std::clamp(radius * OutputScale(), 0.0f, static_cast<float>(std::min(box.w, box.h)) * 0.5f);
  // Too small a radius to show at this scale, so a plain rectangle does.
  if (r < 0.5f) {
    FillPixels(box.x, box.y, box.w, box.h, color);
    return;
  }
  int cell = 0;
  // A band of 0 asks for filled corners; DrawRoundedRect passes its line width here instead.
  const Texture* corners = _shapes->Corners(r, 0.0f, cell);
  if (corners == nullptr) {
    // The mesh is built from the unsnapped rectangle in canvas units, because its soft edge can
    // fall between pixels.
    BuildRoundedOutline(rect, radius, _mesh->outer, _mesh->outerNormals);
    FillConvex(color);
    return;
  }
  int cw = 0;
  int ch = 0;
  DrawCorners(*corners, cell, box, color, cw, ch);
  // The strip between the top corners, the full-width middle and the strip between the bottom
  // corners do not overlap, so a translucent colour stays even.
  FillPixels(box.x + cw, box.y, box.w - 2 * cw, ch, color);
  FillPixels(box.x, box.y + ch, box.w, box.h - 2 * ch, color);
  FillPixels(box.x + cw, box.y + box.h - ch, box.w - 2 * cw, ch, color);
}

void Renderer::DrawRoundedRect(const RectF& rect, float radius, float thickness, Color color) {
  if (rect.IsEmpty() || thickness <= 0.0f || ClippedAway()) return;
  const PixelBox box = Snap(rect);
  if (box.w <= 0 || box.h <= 0) return;
  float t = thickness * OutputScale();
  if (t < 1.0f) {
    // A hairline keeps one pixel and fades instead.
    color = color.Faded(t);
    t = 1.0f;
  }
  const int band = static_cast<int>(std::lround(t));
  // The two sides would meet and leave no hole: a box 10 pixels high with a band of 5 is simply
  // filled.
  if (2 * band >= std::min(box.w, box.h)) {
    FillRoundedRect(rect, radius, color);
    return;
  }
  const float r = std::clamp(radius * OutputScale(), 0.0f, static_cast<float>(std::min(box.w, box.h)) * 0.5f);
  int cell = 0;
  const Texture* corners = _shapes->Corners(r, static_cast<float>(band), cell);
  if (corners == nullptr) {
    DrawRoundedRectMesh(rect, radius, thickness, color);
    return;
  }
  int cw = 0;
  int ch = 0;
  DrawCorners(*corners, cell, box, color, cw, ch);
  // Only the straight sides between the corners are left to draw, each `band` pixels thick to line
  // up with the corner textures.
  FillPixels(box.x + cw, box.y, box.w - 2 * cw, band, color);
  FillPixels(box.x + cw, box.y + box.h - band, box.w - 2 * cw, band, color);
  FillPixels(box.x, box.y + ch, band, box.h - 2 * ch, color);
  FillPixels(box.x + box.w - band, box.y + ch, band, box.h - 2 * ch, color);
}

void Renderer::DrawRoundedRectMesh(const RectF& rect, float radius, float thickness, Color color) {
  // Without this cap, a thick line would make the inset rectangle below turn inside out.
  const float t = std::min({thickness, rect.w * 0.5f, rect.h * 0.5f});
  const float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
  BuildRoundedOutline(rect, r, _mesh->outer, _mesh->outerNormals);
  // The inner edge follows the outer one at the same angles, so both outlines pair up point by
  // point; where the inner radius reaches 0 its corner points coincide.
  const RectF inner = rect.Inset(t);
  const float innerRadius = std::max(r - t, 0.0f);
  const PointF centers[4] = {{inner.x + innerRadius, inner.y + innerRadius},
                             {inner.Right() - innerRadius, inner.y + innerRadius},
                             {inner.Right() - innerRadius, inner.Bottom() - innerRadius},
                             {inner.x + innerRadius, inner.Bottom() - innerRadius}};
  _mesh->inner.clear();
  _mesh->innerNormals.clear();
  // With 48 outline points, 12 belong to each corner, so point 25 uses centre 2, the bottom right.
  const std::size_t perCorner = _mesh->outer.size() / 4;
  for (std::size_t i = 0; i < _mesh->outer.size(); ++i) {
    const PointF n = _mesh->outerNormals[i];
    // A normal with both parts at 1 marks a square corner from BuildRoundedOutline; a unit normal
    // cannot have that. Its inner point is the inset corner itself, so no radius is added.
    const bool miter = std::abs(n.x) == 1.0f && std::abs(n.y) == 1.0f;
    _mesh->inner.push_back(centers[i / perCorner] + (miter ? PointF{} : n * innerRadius));
    _mesh->innerNormals.push_back(n);
  }
  FillBand(color);
}

void Renderer::DrawEllipseTexture(const Texture& texture, PointF center, Color color) {
  const float s = OutputScale();
  // The centre snaps to a whole pixel so that the texture can be copied unscaled, which may move
  // the ellipse by up to half a pixel. A texture 21 wide starts 10 pixels left of the centre.
  const int cx = static_cast<int>(std::lround(center.x * s));
  const int cy = static_cast<int>(std::lround(center.y * s));
  CopyPixels(texture, 0, 0, cx - texture.Width() / 2, cy - texture.Height() / 2, texture.Width(), texture.Height(),
             color);
}

void Renderer::FillEllipse(PointF center, float radiusX, float radiusY, Color color) {
  if (radiusX <= 0.0f || radiusY <= 0.0f || ClippedAway()) return;
  const float s = OutputScale();
  // The cache works in output pixels, hence the scaled radii; a thickness of 0 asks for a filled
  // ellipse. With no texture, the mesh below is built in canvas units.
  if (const Texture* texture = _shapes->Ellipse(radiusX * s, radiusY * s, 0.0f)) {
    DrawEllipseTexture(*texture, center, color);
    return;
  }
  BuildEllipseOutline(center, radiusX, radiusY, _mesh->outer, _mesh->outerNormals);
  FillConvex(color);
}

void Renderer::DrawEllipse(PointF center, float radiusX, float radiusY, float thickness, Color color) {
  if (radiusX <= 0.0f || radiusY <= 0.0f || thickness <= 0.0f || ClippedAway()) return;
  const float s = OutputScale();
  float t = thickness * s;
  if (t < 1.0f) {
    color = color.Faded(t);
    t = 1.0f;
  }
  if (const Texture* texture = _shapes->Ellipse(radiusX * s, radiusY * s, t)) {
    DrawEllipseTexture(*texture, center, color);
    return;
  }
  // Back to canvas units for the mesh, including the one-pixel minimum. The cap keeps the inner
  // radii from going negative; at the cap, the hole closes to a line or a point.
  const float tl = std::min({t / s, radiusX, radiusY});
  BuildEllipseOutline(center, radiusX, radiusY, _mesh->outer, _mesh->outerNormals);
  _mesh->inner.clear();
  _mesh->innerNormals.clear();
  // The inner ellipse takes the outer's point count, so the two pair up.
  const std::size_t count = _mesh->outer.size();
  const float rx = radiusX - tl;
  const float ry = radiusY - tl;
  for (std::size_t i = 0; i < count; ++i) {
    // These must be the same angles as in BuildEllipseOutline, or the paired points would twist
    // the band.
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
    const float c = std::cos(angle);
    const float sn = std::sin(angle);
    _mesh->inner.push_back({center.x + rx * c, center.y + ry * sn});
    // An inner radius of 0 would divide by zero, so the plain cosine or sine stands in for it.
    _mesh->innerNormals.push_back(Normalized({rx > 0 ? c / rx : c, ry > 0 ? sn / ry : sn}));
  }
  FillBand(color);
}

void Renderer::DrawLine(PointF from, PointF to, float thickness, Color color) {
  if (thickness <= 0.0f || ClippedAway()) return;
  const PointF u = Normalized(to - from);
  // Two equal end points give no direction, so nothing is drawn, not even a dot.
  if (u.x == 0.0f && u.y == 0.0f) return;
  const float pixel = 1.0f / OutputScale();
  float t = thickness;
  if (Feathered() && t < pixel) {
    // A hairline keeps one pixel of width and fades instead.
    color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * t / pixel);
    t = pixel;
  }
  const PointF n{-u.y, u.x};
  const float h = t * 0.5f;
  Mesh& m = *_mesh;
  // The line is a four-cornered convex shape. From (0, 0) to (10, 0) with thickness 2, n is (0, 1)
  // and the corners are (0, 1), (10, 1), (10, -1) and (0, -1).
  m.outer = {from + n * h, to + n * h, to - n * h, from - n * h};
  // Each corner's normal is the sum of its two edge normals, so shifting the corner moves both
  // edges by the full offset and the ends are feathered like the sides. The order must match the
  // corners above.
  m.outerNormals = {n - u, n + u, u - n, PointF{} - n - u};
  FillConvex(color);
}

void Renderer::DrawTextureRegion(const Texture& texture, const RectF& source, const RectF& destination, Color tint) {
  if (destination.IsEmpty() || ClippedAway()) return;
  SDL_Texture* native = texture.Native();
  // Tint, alpha and blend mode stay on the SDL texture after a draw, so they are set again here;
  // otherwise the last user's values would show.
  SDL_SetTextureColorMod(native, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(native, tint.a);
  SDL_SetTextureBlendMode(native, ToSdl(_blendMode));
  const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                     static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
  SDL_FRect dst{destination.x, destination.y, destination.w, destination.h};
  // Only the destination is adjusted for the software back end; the source is already in whole
  // texture pixels.
  if (!ToBackEnd(dst)) return;
  SDL_RenderCopyF(_renderer.get(), native, &src, &dst);
}

void Renderer::DrawTriangles(const Texture* texture, const std::vector<TexturedVertex>& vertices,
                             const std::vector<int>& indices, Color tint) {
  if (vertices.empty() || indices.empty() || ClippedAway()) return;
  Mesh& m = *_mesh;
  m.Clear();
  const SDL_Color color = ToSdl(tint);
  for (const TexturedVertex& v : vertices) {
    // The tint travels in the vertex colours. The uv values go to SDL as they are, so they must be
    // normalised, with 0..1 spanning the texture.
    m.vertices.push_back(SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, color, SDL_FPoint{v.uv.x, v.uv.y}});
  }
  SDL_Texture* native = nullptr;
  if (texture != nullptr) {
    native = texture->Native();
    // Resets what an earlier DrawTexture may have left on the texture, since SDL could otherwise
    // apply that old tint on top of the vertex colours.
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    SDL_SetTextureBlendMode(native, ToSdl(_blendMode));
  }
  SDL_RenderGeometry(_renderer.get(), native, m.vertices.data(), static_cast<int>(m.vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// Redirects drawing into `target` until EndTarget. Call EndTarget only after this returned true:
// after a refused nested call, it would close the outer target instead.
bool Renderer::BeginTarget(Texture& target, float scale, Color clear) {
  assert(!_inTarget && "render targets do not nest");
  // Builds without assertions still refuse nesting here. The state below changes only once SDL has
  // accepted the target, so a failure leaves the canvas as it was.
  if (_inTarget || SDL_SetRenderTarget(_renderer.get(), target.Native()) != 0) return false;
  _inTarget = true;
  _targetScale = scale > 0.0f ? scale : 1.0f;
  // The canvas's clips are set aside because they are in canvas coordinates and mean nothing
  // inside the target.
  _canvasClips = std::move(_clips);
  _clips.clear();
  // Scale and clip are set after the switch, once SDL has put the canvas's own values away; set
  // earlier, they would change the canvas.
  SDL_RenderSetScale(_renderer.get(), _targetScale, _targetScale);
  SDL_RenderSetClipRect(_renderer.get(), nullptr);
  SDL_SetRenderDrawColor(_renderer.get(), clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(_renderer.get());
  return true;
}

void Renderer::EndTarget() {
  if (!_inTarget) return;
  // SDL puts the canvas viewport, scale and logical size back itself.
  SDL_SetRenderTarget(_renderer.get(), nullptr);
  _inTarget = false;
  _targetScale = 1.0f;
  // SDL restores its own state, but the clip stack is kept here, so it is put back and applied
  // again.
  _clips = std::move(_canvasClips);
  _canvasClips.clear();
  ApplyClip();
}

void Renderer::DrawTexture(const Texture& texture, const RectF& destination, const TextureDraw& options) {
  if (destination.IsEmpty() || ClippedAway()) return;
  const RectF source = options.source.value_or(
      RectF{0.0f, 0.0f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())});
  const Color tint = options.tint.Faded(options.alpha);
  // Unturned, unscaled draws take the plain copy, which also gets the pixel rounding of ToBackEnd.
  if (options.rotation == 0.0f && options.scaleX == 1.0f && options.scaleY == 1.0f) {
    DrawTextureRegion(texture, source, destination, tint);
    return;
  }
  if (options.scaleX == 0.0f || options.scaleY == 0.0f) return;  // edge-on: nothing to see

  // Scale about the pivot (a negative scale mirrors, as a flip), then turn about the same pivot.
  const PointF pivot = options.pivot.value_or(destination.Center());
  // For a destination from 10 to 30, pivot 20 and scaleX -0.5, x0 is 25 and x1 is 15: the edges
  // have swapped. The rectangle becomes 15..25, and the mirroring is handed to SDL as a flip,
  // since SDL wants positive sizes.
  const float x0 = pivot.x + (destination.x - pivot.x) * options.scaleX;
  const float x1 = pivot.x + (destination.Right() - pivot.x) * options.scaleX;
  const float y0 = pivot.y + (destination.y - pivot.y) * options.scaleY;
  const float y1 = pivot.y + (destination.Bottom() - pivot.y) * options.scaleY;
  const SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  // SDL measures the turning point from the destination's top left, so a pivot outside the
  // rectangle works too, as when glyphs turn about one shared point.
  const SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
  int flip = SDL_FLIP_NONE;
  if (options.scaleX < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
  if (options.scaleY < 0.0f) flip |= SDL_FLIP_VERTICAL;
  const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                     static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
  SDL_Texture* native = texture.Native();
  SDL_SetTextureColorMod(native, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(native, tint.a);
  SDL_SetTextureBlendMode(native, ToSdl(_blendMode));
  SDL_RenderCopyExF(_renderer.get(), native, &src, &dst, options.rotation, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

void Renderer::PushClip(const RectF& rect) {
  // Storing the overlap means the top entry is the whole effective clip, and a nested clip can
  // only narrow the one around it.
  _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect));
  ApplyClip();
}

void Renderer::PopClip() {
  // An extra pop on an empty stack does nothing, and the clip stays off.
  if (!_clips.empty()) _clips.pop_back();
  ApplyClip();
}

std::optional<RectF> Renderer::CurrentClip() const {
  if (_clips.empty()) return std::nullopt;
  return _clips.back();
}

// Passes the top of the stack to SDL; call it after any change to _clips.
void Renderer::ApplyClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    return;
  }
  const RectF& c = _clips.back();
  if (c.IsEmpty()) {
    // Draws are skipped while the clip is empty; SDL still gets a clip that shows nothing.
    const SDL_Rect none{0, 0, 0, 0};
    SDL_RenderSetClipRect(_renderer.get(), &none);
    return;
  }
  // Rounds outward so that partly covered units stay visible: a clip from 10.4 to 20.2 becomes
  // 10..21, a width of 11. The stack keeps the exact values, so nested clips do not gather
  // rounding errors.
  const int left = static_cast<int>(std::floor(c.x));
  const int top = static_cast<int>(std::floor(c.y));
  const SDL_Rect rect{left, top, static_cast<int>(std::ceil(c.Right())) - left,
                      static_cast<int>(std::ceil(c.Bottom())) - top};
  SDL_RenderSetClipRect(_renderer.get(), &rect);
}

void Renderer::Present() { SDL_RenderPresent(_renderer.get()); }

// For a window, read before Present, because SDL does not promise what the back buffer holds
// afterwards. The RGBA32 format matches PixelImage's byte order, so SDL writes straight into its
// buffer.
PixelImage Renderer::ReadPixels() {
  SDL_Renderer* r = _renderer.get();
  if (IsHeadless() && !_letterboxed) {
    PixelImage image(_surface->w, _surface->h);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Pitch());
    return image;
  }
  // With a logical size the canvas viewport excludes the letterbox bars; lift it for the read so
  // the whole window (or headless surface) comes back, then put it (and the clip) back.
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(r, &width, &height);
  PixelImage image(width, height);
  SDL_RenderSetLogicalSize(r, 0, 0);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Pitch());
  // This brings back the canvas's viewport and scale. It must come before ApplyClip, because SDL
  // converts the clip with the scale in force at that moment.
  SDL_RenderSetLogicalSize(r, _logicalWidth, _logicalHeight);
  ApplyClip();
  return image;
}

bool Renderer::SavePng(const std::filesystem::path& path, std::string* error) {
  const PixelImage image = ReadPixels();
  return image.SavePng(path, error);
}

}  // namespace cw
