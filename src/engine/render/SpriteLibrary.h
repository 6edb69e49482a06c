#pragma once
// The game's sprites, loaded by name from one folder: "coins" is coins.svg, or coins.png.
//
// SVG drawings are rasterised at the size asked for, so an icon is sharp at any size; each
// (name, size) is rasterised once and kept. PNG images are loaded once at their own size and
// scaled when drawn. A missing or broken file is reported once through `error` and gives none,
// never a crash; asking again costs a map lookup.
//
// Owned by the game instance beside the Renderer it uploads to, and destroyed before it.
// Textures it returns live as long as the library. Main thread only.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace cw {

class Renderer;

class SpriteLibrary {
 public:
  // Rasterised sizes above this are refused: a typo in a size must not allocate gigabytes.
  static constexpr int kMaxSide = 4096;

  SpriteLibrary(Renderer& renderer, std::filesystem::path folder);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The sprite `name` for drawing at width x height pixels. For an SVG either side may be 0 to
  // keep the drawing's aspect, both 0 for the drawing's own size. For a PNG the size is ignored.
  [[nodiscard]] const Texture* Get(std::string_view name, int width = 0, int height = 0,
                                   std::string* error = nullptr);
  // The sprite's own size in pixels (what Get(name) would give), or none when it does not load.
  // An SVG drawing that states its width and height in whole pixels is not rasterised for it.
  [[nodiscard]] std::optional<std::pair<int, int>> NativeSize(std::string_view name);
  // Whether a file for `name` is in the folder (it may still fail to load).
  [[nodiscard]] bool Exists(std::string_view name) const;
  [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }
  // How many rasterisations and uploads have happened (one per SVG size, one per PNG).
  [[nodiscard]] std::size_t LoadCount() const { return _loadCount; }

 private:
  struct Sized {
    int width = 0;
    int height = 0;
    std::unique_ptr<Texture> texture;
    std::string error;
  };
  struct Entry {
    bool svg = false;
    std::filesystem::path file;
    std::string data;   // SVG source, kept to rasterise further sizes without reading again
    std::string error;  // why the name cannot load at all
    std::vector<Sized> sizes;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Entry& Resolve(std::string_view name);
  Sized Load(Entry& entry, std::string_view name, int width, int height);

  Renderer& _renderer;
  std::filesystem::path _folder;
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> _entries;
  std::size_t _loadCount = 0;
};

}  // namespace cw
