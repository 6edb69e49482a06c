#pragma once
// Finds the game's font files at run time and hands out one Font per (face, pixel size).
//
// Faces are named by style ("Regular", "Medium", "Bold", "Black", ...) and looked up as
// "Roboto-<face>.ttf" (then "NotoSans-<face>.ttf") in the configured folders first, then in the
// places Debian installs them. A face may also be given as a file name ("MyFont.ttf"), looked up
// in the same folders. The files are never copied into the build. Each file is read into memory
// once and every size of it is opened from there: a face read through stdio seeks and reads the
// file again for every glyph it loads.
//
// Owned by the game instance beside the Renderer it draws with, and destroyed before it. Fonts
// it returns live as long as the library. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/SdlHandles.h"

namespace cw {

class Renderer;

class FontLibrary {
 public:
  static constexpr int kMaxPixelSize = 512;

  explicit FontLibrary(Renderer& renderer, std::vector<std::filesystem::path> folders = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font, or null with `error` naming every file that was tried. A failed lookup is
  // remembered, so asking again each frame costs nothing.
  [[nodiscard]] Font* Get(std::string_view face, int pixelSize, std::string* error = nullptr);
  // The file a face resolves to, or none with `error` listing what was searched.
  [[nodiscard]] std::optional<std::filesystem::path> FindFace(std::string_view face,
                                                              std::string* error = nullptr) const;

  // Fonts asked for from now on are rasterised this many times finer than their logical size
  // (the renderer's OutputScale() on a big or hi-dpi window), so text stays sharp when the
  // canvas is scaled up. Metrics stay in logical units.
  void SetRasterScale(float scale);
  [[nodiscard]] float RasterScale() const { return _rasterScale; }

  // The system folders searched after the configured ones.
  [[nodiscard]] static std::vector<std::filesystem::path> SystemFolders();

 private:
  // A font file's bytes, mapped read-only (read into memory where it cannot be mapped): FreeType
  // then touches only the parts it reads, straight from the page cache.
  class FontFile {
   public:
    // Null when it cannot be read (`error` says why).
    static std::unique_ptr<FontFile> Open(const std::filesystem::path& file, std::string& error);
    FontFile() = default;
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    [[nodiscard]] const unsigned char* Data() const;
    [[nodiscard]] std::size_t Size() const { return _size; }

   private:
    void* _mapping = nullptr;
    std::size_t _size = 0;
    std::vector<unsigned char> _copy;
  };
  using Key = std::tuple<std::string, int, int>;
  // Compares a stored key with one whose face is a string_view, without making a string: the
  // lookup runs for every text drawn. Spelled out because clang's C++20 tuple comparison between
  // the two kinds does not compile.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tuple<std::string_view, int, int>(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
             std::tuple<std::string_view, int, int>(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    }
  };

  TtfGuard _ttf;  // first: SDL_ttf must outlive the fonts below
  Renderer& _renderer;
  // The bytes of each font file opened, by path; the fonts below read from them, so they are
  // declared first and released last.
  std::map<std::filesystem::path, std::unique_ptr<FontFile>> _files;
  // Each file opened once, shared by its sizes (see SharedFontFace).
  std::map<std::filesystem::path, std::unique_ptr<SharedFontFace>> _faces;
  std::vector<std::filesystem::path> _folders;
  float _rasterScale = 1.0f;
  std::map<Key, std::unique_ptr<Font>, KeyLess> _fonts;
  std::map<Key, std::string, KeyLess> _failures;
};

}  // namespace cw
