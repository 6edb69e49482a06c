#pragma once
// Files of the application's persistent data directory.
// Reads are synchronous (small files); writes run on a worker thread, in the order they were asked
// for, and each one is atomic: a temporary file is written and synced, then renamed over the old
// one, so a crash leaves either the old or the new contents, never half of either. Completions are
// handed to the `post` function (the frame scheduler's Post) and so arrive on the main thread.
// Paths given to a FileStore are relative to its root; anything that would leave the root
// (absolute paths, "..", NUL, backslashes) is refused.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class FileStore {
 public:
  using Poster = std::function<void(std::function<void()>)>;
  using Completion = std::function<void(bool ok, const std::string& error)>;

  FileStore(std::filesystem::path root, Poster post);
  ~FileStore();
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

  // The path of `relative` under the root, or none when it would leave the root.
  [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

  [[nodiscard]] std::optional<std::string> ReadText(std::string_view relative) const;
  [[nodiscard]] bool Exists(std::string_view relative) const;
  bool Remove(std::string_view relative);
  // Names of the regular files directly inside a folder of the root (sorted).
  [[nodiscard]] std::vector<std::string> List(std::string_view relativeFolder) const;

  void WriteAsync(std::string_view relative, std::string contents, Completion onDone = {});
  // Blocks until every write asked for so far is on disk (completions still arrive through post).
  void WaitForWrites();

  // The whole file at `path` (any path: the bundled content, a tool's input), or none.
  [[nodiscard]] static std::optional<std::string> ReadFile(const std::filesystem::path& path);
  // Writes `contents` to `path` atomically (folders created). Returns false with a message.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
  // The same without waiting for the disk: a killed process leaves the old file or the new one,
  // never a mix, but only SyncWritten makes the new one durable. For runs that write many files
  // and then one record listing them: the files first, one sync, then the record.
  static bool WriteAtomicUnsynced(const std::filesystem::path& path, std::string_view contents,
                                  std::string* error = nullptr);
  // A new file at `path` (folders created), not waited for on disk either: it is written unnamed
  // and then linked in under its name, so it appears whole or not at all, and no temporary name
  // or rename is needed. Exists (nothing written) when a file of that name is already there; the
  // caller replaces it with WriteAtomic. SyncWritten makes a Written one durable.
  enum class NewFile { Written, Exists, Failed };
  static NewFile WriteNewUnsynced(const std::filesystem::path& path, std::string_view contents,
                                  std::string* error = nullptr);
  // Makes files written by WriteAtomicUnsynced or WriteNewUnsynced durable, with their folders (one sync of the file
  // system that holds them).
  static bool SyncWritten(const std::vector<std::filesystem::path>& paths, std::string* error = nullptr);
  // True when `relative` is a plain relative path that stays inside a root.
  [[nodiscard]] static bool IsSafeRelativePath(std::string_view relative);

  // $XDG_DATA_HOME/crosswise, or ~/.local/share/crosswise.
  static std::filesystem::path DefaultDataDirectory();

 private:
  struct Impl;
  std::filesystem::path _root;
  std::unique_ptr<Impl> _impl;
};

}  // namespace cw
