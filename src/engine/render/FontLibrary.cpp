/*
 * Turns a face name and pixel size into a cached font, touching the disk only when the caches have
 * no answer. A request checks the fonts already made, then the remembered failures; only then is
 * the name resolved to a path, the file's bytes opened and a Font built on them. Open faces are
 * keyed by path, so two names that resolve to the same file share one handle. The raster scale is
 * part of the font key, so changing it leaves fonts already handed out as they were.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/render/Renderer.h"

namespace cw {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

bool IsFileName(std::string_view face) {
  const auto endsWith = [&](std::string_view suffix) {
    // The strict comparison means a bare ".ttf" counts as a style name, not a file name.
    return face.size() > suffix.size() && face.substr(face.size() - suffix.size()) == suffix;
  };
  return endsWith(".ttf") || endsWith(".otf") || endsWith(".TTF") || endsWith(".OTF");
}

bool IsSafeName(std::string_view face) {
  // A face names a file inside the font folders, never a path out of them.
  return !face.empty() && face.find('/') == std::string_view::npos && face.find('\\') == std::string_view::npos &&
         face.find("..") == std::string_view::npos && face.find('\0') == std::string_view::npos;
}

}  // namespace

FontLibrary::FontLibrary(Renderer& renderer, std::vector<std::filesystem::path> folders)
    : _renderer(renderer), _folders(std::move(folders)) {}

FontLibrary::~FontLibrary() = default;

std::vector<std::filesystem::path> FontLibrary::SystemFolders() {
  return {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF", "/usr/share/fonts/truetype/roboto/hinted",
          "/usr/share/fonts/truetype/roboto", "/usr/share/fonts/truetype/noto"};
}

void FontLibrary::SetRasterScale(float scale) {
  // A zero, negative or non-finite scale keeps the previous one; others are clamped, so 10 becomes
  // 8.
  if (std::isfinite(scale) && scale > 0.0f) _rasterScale = std::clamp(scale, 0.25f, 8.0f);
}

std::optional<std::filesystem::path> FontLibrary::FindFace(std::string_view face, std::string* error) const {
  if (!IsSafeName(face)) {
    SetError(error, "font face \"" + std::string(face) + "\" is not a plain face or file name");
    return std::nullopt;
  }
  std::vector<std::string> names;
  if (IsFileName(face)) {
    names.emplace_back(face);
  } else {
    names.push_back("Roboto-" + std::string(face) + ".ttf");
    names.push_back("NotoSans-" + std::string(face) + ".ttf");
  }
  std::vector<std::filesystem::path> folders = _folders;
  for (auto& folder : SystemFolders()) folders.push_back(std::move(folder));

  std::string searched;
  // Folders are the outer loop, so a NotoSans file in a configured folder wins over a Roboto file
  // in a system one.
  for (const auto& folder : folders) {
    for (const auto& name : names) {
      const std::filesystem::path candidate = folder / name;
      std::error_code ec;
      // The error_code overload does not throw, so a folder that cannot be read counts as a miss
      // and the search goes on.
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
      if (!searched.empty()) searched += ", ";
      searched += candidate.string();
    }
  }
  SetError(error, "no font file for face \"" + std::string(face) + "\"; searched " + searched +
                      " (install fonts-roboto or configure a font folder)");
  return std::nullopt;
}

std::unique_ptr<FontLibrary::FontFile> FontLibrary::FontFile::Open(const std::filesystem::path& file,
                                                                   std::string& error) {
  auto opened = std::make_unique<FontFile>();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
    opened->_size = static_cast<std::size_t>(info.st_size);
    void* mapping = ::mmap(nullptr, opened->_size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping != MAP_FAILED) opened->_mapping = mapping;
  }
  // A mapping stays valid after its descriptor is closed.
  if (fd >= 0) ::close(fd);
  if (opened->_mapping) return opened;

  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // Opening with `ate` puts the position at the end, so tellg gives the size.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  opened->_copy.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size > 0) {
    in.seekg(0);
    in.read(reinterpret_cast<char*>(opened->_copy.data()), size);
  }
  if (size <= 0 || !in) {
    error = "cannot open font " + file.string() + ": the file cannot be read or is empty";
    return nullptr;
  }
  opened->_size = opened->_copy.size();
  return opened;
}

FontLibrary::FontFile::~FontFile() {
  if (_mapping) ::munmap(_mapping, _size);
}

const unsigned char* FontLibrary::FontFile::Data() const {
  return _mapping ? static_cast<const unsigned char*>(_mapping) : _copy.data();
}

Font* FontLibrary::Get(std::string_view face, int pixelSize, std::string* error) {
  // The scale is keyed in hundredths: 1.5 gives 150, and 1.501 gives 150 too, so both get
  // whichever font was made first.
  const int scaleKey = static_cast<int>(std::lround(_rasterScale * 100.0f));
  const auto key = std::make_tuple(face, pixelSize, scaleKey);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
  if (auto it = _failures.find(key); it != _failures.end()) {
    SetError(error, it->second);
    return nullptr;
  }

  auto fail = [&](std::string message) -> Font* {
    SetError(error, message);
    // The message is moved here, so the caller's copy must be set first.
    _failures.emplace(Key{std::string(face), pixelSize, scaleKey}, std::move(message));
    return nullptr;
  };
  if (!_ttf.Ok()) return fail(_ttf.Error());
  if (pixelSize <= 0 || pixelSize > kMaxPixelSize) {
    return fail("font size " + std::to_string(pixelSize) + " is outside 1.." + std::to_string(kMaxPixelSize));
  }
  std::string findError;
  const auto file = FindFace(face, &findError);
  if (!file) return fail(findError);
  // Size 24 at scale 1.5 gives 36; size 1 at 0.25 rounds to 0 and is raised to 1.
  const int rasterSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * _rasterScale)));
  auto shared = _faces.find(*file);
  if (shared == _faces.end()) {
    std::string readError;
    std::unique_ptr<FontFile> bytes = FontFile::Open(*file, readError);
    if (!bytes) return fail(readError);
    SDL_RWops* source = SDL_RWFromConstMem(bytes->Data(), static_cast<int>(bytes->Size()));
    // The 1 hands `source` to SDL_ttf, which closes it; the bytes beneath remain ours.
    FontHandle handle(source ? TTF_OpenFontRW(source, 1, rasterSize) : nullptr);
    if (!handle) return fail("cannot open font " + file->string() + ": " + SdlError());
    TTF_SetFontKerning(handle.get(), 1);
    // SDL_ttf keeps reading these bytes after opening. Moving the unique_ptr does not move the
    // buffer, so the handle's pointer stays good.
    _files.emplace(*file, std::move(bytes));
    shared = _faces.emplace(*file, std::make_unique<SharedFontFace>(SharedFontFace{std::move(handle), rasterSize})).first;
  }

  auto font = std::make_unique<Font>(_renderer, *shared->second, std::string(face), pixelSize, rasterSize);
  Font* result = font.get();
  _fonts.emplace(Key{std::string(face), pixelSize, scaleKey}, std::move(font));
  return result;
}

}  // namespace cw
