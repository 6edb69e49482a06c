#pragma once
// Helpers for the tests of the content tree's bulk conversions and of the tools built on them: the
// fixture crosswords, folders built from them under chosen file names, and reading back what was
// written.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cw::test {

inline std::filesystem::path AuthoringData() { return std::filesystem::path(CW_TEST_DATA_DIR) / "authoring"; }

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Copies the fixture `fixture` (cat.txt, weather.txt, broken.txt, and the crosswords that parse but
// would play broken: stray_quote.txt, missing_space.txt) to folder/name.
inline void PutCrossword(const std::filesystem::path& folder, const std::string& name, const std::string& fixture) {
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(AuthoringData() / fixture, folder / name,
                             std::filesystem::copy_options::overwrite_existing);
}

// Every regular file below root, relative and sorted.
inline std::vector<std::string> FilesUnder(const std::filesystem::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), root).string());
  std::sort(files.begin(), files.end());
  return files;
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) { return nlohmann::json::parse(ReadText(path)); }

// (type, category, id, version) of every catalogue entry in file order.
inline std::vector<std::string> CatalogueEntries(const std::filesystem::path& configFile) {
  std::vector<std::string> out;
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(ReadText(configFile));
  for (const auto& [type, pack] : json["Container"].items())
    for (const auto& [category, levels] : pack["Category"].items())
      for (const auto& level : levels["Level"])
        out.push_back(type + "/" + category + "/" + level["Id"].get<std::string>() + " v" +
                      std::to_string(level["Version"].get<int>()));
  return out;
}

}  // namespace cw::test
