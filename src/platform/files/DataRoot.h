#pragma once
// Where the data shipped with the game lives: assets (configuration, texts, art, sounds), the
// bundled content tree and the crossword lexicon. They sit under one data root, laid out the way an
// install prefix lays it out (prefix/bin/crosswise beside prefix/share/crosswise):
//   <root>/assets/        <root>/content/        <root>/lexicon.tsv
// The root is $CROSSWISE_DATA_ROOT when it is set, else <folder of the running executable>/../
// share/crosswise. The build tree has the same layout (build/<preset>/share/crosswise beside apps/,
// tests/ and bench/, where the programs are), so built programs and tests find their data the way
// an installed game does, and no path of the machine that built the game is compiled into it.

#include <filesystem>
#include <string_view>

namespace cw {

class DataRoot {
 public:
  static constexpr std::string_view kEnvironmentVariable = "CROSSWISE_DATA_ROOT";

  // The data root, absolute; computed on every call (the environment may change in tests).
  [[nodiscard]] static std::filesystem::path Path();
  [[nodiscard]] static std::filesystem::path Assets() { return Path() / "assets"; }
  // The content tree the game plays from when no content server is configured.
  [[nodiscard]] static std::filesystem::path Content() { return Path() / "content"; }
  [[nodiscard]] static std::filesystem::path LexiconFile() { return Path() / "lexicon.tsv"; }

  // The data root seen from an executable at `executable`: <its folder>/../share/crosswise.
  [[nodiscard]] static std::filesystem::path ForExecutable(const std::filesystem::path& executable);
  // The running executable (/proc/self/exe), or an empty path when the system does not say.
  [[nodiscard]] static std::filesystem::path RunningExecutable();
};

}  // namespace cw
