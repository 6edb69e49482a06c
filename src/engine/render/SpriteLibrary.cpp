/*
 * Turns sprite names into textures in two cached stages. Resolve looks for the file once per name
 * and keeps an SVG's source in memory; Load makes one texture per stored size from that entry.
 * Both stages store failures beside successes, so a failed lookup or load is not repeated and a
 * file added later under that name goes unnoticed. Get runs the two stages in order, and
 * NativeSize first tries to answer from the SVG text before falling back to Get.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/render/Renderer.h"

namespace cw {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

bool IsSafeName(std::string_view name) {
  // A sprite name comes from text and data; it names a file in the folder, nothing else.
  if (name.empty()) return false;
  // Path separators and colons are not in the accepted set, so the name cannot point into another
  // folder.
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  // Dots are accepted inside a name but not doubled or leading: "a.b" passes, "a..b" and ".a" do
  // not.
  return name.find("..") == std::string_view::npos && name.front() != '.';
}

}  // namespace

SpriteLibrary::SpriteLibrary(Renderer& renderer, std::filesystem::path folder)
    : _renderer(renderer), _folder(std::move(folder)) {}

SpriteLibrary::~SpriteLibrary() = default;

// Asks the disk on each call and leaves the entry cache alone, so its answer can differ from an
// entry resolved earlier. The error_code overloads make a file system failure count as false
// instead of throwing.
bool SpriteLibrary::Exists(std::string_view name) const {
  if (!IsSafeName(name)) return false;
  std::error_code ec;
  const std::string base(name);
  return std::filesystem::is_regular_file(_folder / (base + ".svg"), ec) ||
         std::filesystem::is_regular_file(_folder / (base + ".png"), ec);
}

// The returned reference stays valid while other names are added, because unordered_map does not
// move its elements when it rehashes. The SVG is tested first, so it wins when both files exist.
SpriteLibrary::Entry& SpriteLibrary::Resolve(std::string_view name) {
  if (auto it = _entries.find(name); it != _entries.end()) return it->second;
  Entry entry;
  const std::string base(name);
  std::error_code ec;
  if (!IsSafeName(name)) {
    entry.error = "sprite name \"" + base + "\" is not a plain file name";
  } else if (std::filesystem::is_regular_file(_folder / (base + ".svg"), ec)) {
    entry.svg = true;
    entry.file = _folder / (base + ".svg");
    std::ifstream in(entry.file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      entry.error = "cannot read sprite " + entry.file.string();
    } else {
      entry.data = std::move(text).str();
    }
  } else if (std::filesystem::is_regular_file(_folder / (base + ".png"), ec)) {
    entry.file = _folder / (base + ".png");
  } else {
    entry.error = "no sprite \"" + base + "\": neither " + (_folder / (base + ".svg")).string() + " nor " +
                  (_folder / (base + ".png")).string() + " exists";
  }
  return _entries.emplace(base, std::move(entry)).first->second;
}

// Failures come back as a Sized with no texture and an error text, which Get stores like a
// success. The count rises before the outcome is known, so failed attempts are included.
SpriteLibrary::Sized SpriteLibrary::Load(Entry& entry, std::string_view name, int width, int height) {
  Sized sized;
  sized.width = width;
  sized.height = height;
  ++_loadCount;
  SurfaceHandle surface;
  if (entry.svg) {
    // The stream reads straight from entry.data without copying, so the string must not change
    // until the stream is closed. An empty file gives a null stream here, which skips the checks
    // and ends in the "cannot load" error below.
    SDL_RWops* source = SDL_RWFromConstMem(entry.data.data(), static_cast<int>(entry.data.size()));
    if (source != nullptr && IMG_isSVG(source) == 0) {
      SDL_RWclose(source);
      sized.error = "sprite " + entry.file.string() + " is not an SVG drawing";
      return sized;
    }
    // A cut-off file (an interrupted copy) is refused before the parser sees it: the SVG
    // parser inside SDL_image leaks on unterminated input.
    if (source != nullptr && entry.data.find("</svg") == std::string::npos) {
      SDL_RWclose(source);
      sized.error = "sprite " + entry.file.string() + " is cut off: it has no closing </svg>";
      return sized;
    }
    if (source != nullptr) {
      // IMG_isSVG restores the read position, so parsing starts at the beginning. These loaders
      // leave the stream open, hence the close after them.
      surface.reset(width == 0 && height == 0 ? IMG_LoadSVG_RW(source) : IMG_LoadSizedSVG_RW(source, width, height));
      SDL_RWclose(source);
    }
  } else {
    surface.reset(IMG_Load(entry.file.string().c_str()));
  }
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    sized.error = "cannot load sprite \"" + std::string(name) + "\" from " + entry.file.string() + ": " + SdlError();
    return sized;
  }
  std::string uploadError;
  sized.texture = Texture::FromSurface(_renderer, *surface, &uploadError);
  if (!sized.texture) sized.error = "cannot load sprite \"" + std::string(name) + "\": " + uploadError;
  return sized;
}

namespace {

// The value of a whole-pixel attribute of the drawing's <svg> tag ("64" or "64px"), or 0.
int WholePixelAttribute(std::string_view tag, std::string_view attribute) {
  for (std::size_t at = tag.find(attribute); at != std::string_view::npos; at = tag.find(attribute, at + 1)) {
    // The preceding whitespace keeps "width" from matching inside "stroke-width"; the search then
    // goes on to the next occurrence.
    const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' || tag[at - 1] == '\r');
    std::size_t p = at + attribute.size();
    if (!starts || p + 1 >= tag.size() || tag[p] != '=' || (tag[p + 1] != '"' && tag[p + 1] != '\'')) continue;
    const char quote = tag[p + 1];
    p += 2;
    const std::size_t close = tag.find(quote, p);
    if (close == std::string_view::npos) return 0;
    std::string_view value = tag.substr(p, close - p);
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    // Five digits at most keep the sum below within int. "64px" loses its suffix and gives 6 * 10
    // + 4 = 64, while "100%" or "12.5" gives 0 and leaves the size to rasterising.
    if (value.empty() || value.size() > 5) return 0;
    int number = 0;
    for (const char c : value) {
      if (c < '0' || c > '9') return 0;
      number = number * 10 + (c - '0');
    }
    return number;
  }
  return 0;
}

}  // namespace

std::optional<std::pair<int, int>> SpriteLibrary::NativeSize(std::string_view name) {
  Entry& entry = Resolve(name);
  if (!entry.error.empty()) return std::nullopt;
  if (entry.svg) {
    // The parser sizes a drawing by its width and height; stated in whole pixels, they are its
    // size as rasterised.
    const std::string_view data = entry.data;
    const std::size_t open = data.find("<svg");
    const std::size_t close = open == std::string_view::npos ? open : data.find('>', open);
    // The closing tag is required here as in Load, so a cut-off drawing does not report a size it
    // cannot be loaded at.
    if (close != std::string_view::npos && data.find("</svg") != std::string_view::npos) {
      const std::string_view tag = data.substr(open, close - open);
      const int width = WholePixelAttribute(tag, "width");
      const int height = WholePixelAttribute(tag, "height");
      if (width > 0 && height > 0) return std::make_pair(width, height);
    }
  }
  // Loads at size 0 x 0, and the result stays cached for a later Get without a size.
  const Texture* native = Get(name);
  if (native == nullptr || native->Width() <= 0 || native->Height() <= 0) return std::nullopt;
  return std::make_pair(native->Width(), native->Height());
}

const Texture* SpriteLibrary::Get(std::string_view name, int width, int height, std::string* error) {
  Entry& entry = Resolve(name);
  if (!entry.error.empty()) {
    SetError(error, entry.error);
    return nullptr;
  }
  // Checked before the PNG size is dropped, so an out-of-range request fails for a PNG too. Such
  // requests are not stored.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    SetError(error, "sprite \"" + std::string(name) + "\" asked at " + std::to_string(width) + "x" +
                        std::to_string(height) + "; each side must be 0.." + std::to_string(kMaxSide));
    return nullptr;
  }
  // A PNG has one size: its own.
  if (!entry.svg) width = height = 0;
  for (const Sized& sized : entry.sizes) {
    // Matches the size as requested, not as rasterised: 64 x 0 and 64 x 64 are separate entries
    // even for a square drawing.
    if (sized.width == width && sized.height == height) {
      if (!sized.texture) SetError(error, sized.error);
      return sized.texture.get();
    }
  }
  // Growing the vector moves the Sized records but not the textures they point to, so pointers
  // handed out earlier stay valid.
  entry.sizes.push_back(Load(entry, name, width, height));
  const Sized& loaded = entry.sizes.back();
  if (!loaded.texture) SetError(error, loaded.error);
  return loaded.texture.get();
}

}  // namespace cw
