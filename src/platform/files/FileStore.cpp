/*
 * Reads, lists and replaces files under one root, and offers static helpers that take any path. A
 * relative name passes through Resolve before it touches the disk. WriteAsync queues a job under
 * the mutex, the single worker takes it and runs WriteAtomic, and the result goes out through
 * post. Both replacing writes share WriteReplacing, which differs only in whether it syncs;
 * WriteNewUnsynced links an unnamed file into place instead. Files written unsynced need
 * SyncWritten afterwards before anything durable may rely on them.
 */
#include "platform/files/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace cw {

namespace fs = std::filesystem;

// State shared by the store and its worker. The mutex guards queue, busy and stopping; post is set
// before the thread starts and not changed after, so it is read without the lock.
struct FileStore::Impl {
  Poster post;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  struct Job {
    fs::path path;
    std::string contents;
    Completion onDone;
  };
  std::deque<Job> queue;
  bool busy = false;
  bool stopping = false;
  std::thread worker;

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and every write is done
        job = std::move(queue.front());
        queue.pop_front();
        // Set under the same lock as the pop: otherwise WaitForWrites could see an empty queue and
        // an idle worker while this job was still unwritten.
        busy = true;
      }
      std::string error;
      bool ok = WriteAtomic(job.path, job.contents, &error);
      // Runs without the lock, so a post that calls back into WriteAsync does not deadlock. It
      // comes before busy is cleared, so once WaitForWrites returns the completions have been
      // handed over, though not necessarily run.
      if (job.onDone && post) post([onDone = std::move(job.onDone), ok, error] { onDone(ok, error); });
      {
        std::lock_guard lock(mutex);
        busy = false;
      }
      idle.notify_all();
    }
  }
};

FileStore::FileStore(fs::path root, Poster post) : _root(std::move(root)), _impl(std::make_unique<Impl>()) {
  std::error_code ec;
  fs::create_directories(_root, ec);
  _impl->post = std::move(post);
  // The thread holds a plain pointer to Impl, which stays valid because the destructor joins the
  // worker before _impl is released.
  _impl->worker = std::thread([impl = _impl.get()] { impl->Run(); });
}

FileStore::~FileStore() {
  // Writes already asked for are finished, not dropped: they hold the player's data.
  {
    std::lock_guard lock(_impl->mutex);
    _impl->stopping = true;
  }
  _impl->wake.notify_all();
  _impl->worker.join();
}

bool FileStore::IsSafeRelativePath(std::string_view relative) {
  if (relative.empty() || relative.size() > 1024) return false;
  if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos) return false;
  if (relative.front() == '/') return false;
  fs::path p{std::string(relative)};
  // Compares whole components, so "a/../b" is refused while "a..b" is an ordinary name. The 255
  // limit is per component, the 1024 above for the whole path, both in bytes.
  for (const auto& part : p) {
    if (part == ".." || part == ".") return false;
    if (part.string().size() > 255) return false;
  }
  return true;
}

std::optional<fs::path> FileStore::Resolve(std::string_view relative) const {
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  return _root / fs::path(std::string(relative));
}

std::optional<std::string> FileStore::ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Checks the input stream, not the output: copying an empty file sets the fail bit on `out`, yet
  // must still give an empty string rather than none.
  if (in.bad()) return std::nullopt;
  return out.str();
}

std::optional<std::string> FileStore::ReadText(std::string_view relative) const {
  auto path = Resolve(relative);
  if (!path) return std::nullopt;
  return ReadFile(*path);
}

bool FileStore::Exists(std::string_view relative) const {
  auto path = Resolve(relative);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

bool FileStore::Remove(std::string_view relative) {
  auto path = Resolve(relative);
  std::error_code ec;
  return path && fs::remove(*path, ec);
}

std::vector<std::string> FileStore::List(std::string_view relativeFolder) const {
  std::vector<std::string> names;
  fs::path folder = _root;
  // An empty name means the root itself, which Resolve would refuse. A refused or unreadable
  // folder gives an empty list, the same as a folder without files.
  if (!relativeFolder.empty()) {
    auto resolved = Resolve(relativeFolder);
    if (!resolved) return names;
    folder = *resolved;
  }
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void FileStore::WriteAsync(std::string_view relative, std::string contents, Completion onDone) {
  auto path = Resolve(relative);
  if (!path) {
    // A refusal is posted like any other result, so the caller's completion never runs inside
    // WriteAsync.
    if (onDone && _impl->post)
      _impl->post([onDone = std::move(onDone), name = std::string(relative)] {
        onDone(false, "refused to write outside the data directory: " + name);
      });
    return;
  }
  {
    std::lock_guard lock(_impl->mutex);
    _impl->queue.push_back({*path, std::move(contents), std::move(onDone)});
  }
  _impl->wake.notify_one();
}

void FileStore::WaitForWrites() {
  std::unique_lock lock(_impl->mutex);
  _impl->idle.wait(lock, [&] { return _impl->queue.empty() && !_impl->busy; });
}

namespace {

// The whole of `contents`, through short writes and interruptions.
bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // A short write moves on by what was taken: of 10 bytes with 4 written, the next call gets the
    // remaining 6.
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes a temporary file beside `path` and renames it into place; with `sync`, the file is on
// disk before the rename and the rename is made durable after it.
bool WriteReplacing(const fs::path& path, std::string_view contents, bool sync, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
    return false;
  };
  std::error_code ec;
  // An error here is not examined, since the open below then fails and reports it.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  // The temporary name stays in the target's folder because rename cannot cross file systems. The
  // random suffix keeps writers of the same path from sharing one temporary file.
  fs::path temp = path;
  temp += ".tmp-" + std::to_string(rng() % 1000000000ULL);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create");
  if (!WriteAll(fd, contents)) {
    ::close(fd);
    ::unlink(temp.c_str());
    return fail("cannot write");
  }
  // The sync must precede the rename, or a power loss could leave the new name on incomplete data.
  // Close is checked too, as some file systems report a write error only then.
  if ((sync && ::fsync(fd) != 0) || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail("cannot sync");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return fail("cannot replace");
  }
  if (!sync) return true;
  // Make the rename itself durable.
  int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

bool FileStore::WriteAtomic(const fs::path& path, std::string_view contents, std::string* error) {
  return WriteReplacing(path, contents, true, error);
}

bool FileStore::WriteAtomicUnsynced(const fs::path& path, std::string_view contents, std::string* error) {
  return WriteReplacing(path, contents, false, error);
}


// An O_TMPFILE file has no name until linkat gives it one, and linkat never replaces a name, so a
// killed run leaves no partial file and an existing file is never touched. Where the file system
// or the system lacks O_TMPFILE or /proc, the same is done the older way.
FileStore::NewFile FileStore::WriteNewUnsynced(const fs::path& path, std::string_view contents, std::string* error) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
    return NewFile::Failed;
  };
  // Takes the existence check first because WriteReplacing would rename over a file already there.
  auto olderWay = [&] {
    std::error_code ec;
    if (fs::exists(path, ec)) return NewFile::Exists;
    return WriteReplacing(path, contents, false, error) ? NewFile::Written : NewFile::Failed;
  };
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  // The folder is created only after an open finds it missing, which spares the usual case the
  // extra work.
  if (fd < 0 && errno == ENOENT) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  }
  if (fd < 0) {
    // These errors are how a file system or kernel without O_TMPFILE answers; others, such as a
    // full disk or a denied permission, are real failures.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return olderWay();
    return fail("cannot create");
  }
  if (!WriteAll(fd, contents)) {
    // close may change errno, and fail builds its message from it, so the write's own error is
    // kept across the call.
    const int writeError = errno;
    ::close(fd);
    errno = writeError;
    return fail("cannot write");
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  // Following the /proc link leads linkat to the open file itself. The data is already complete,
  // so the name appears with the whole contents.
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    const int linkError = errno;
    ::close(fd);
    errno = linkError;
    if (linkError == EEXIST) return NewFile::Exists;
    // ENOENT can also mean that the target's folder has gone, so the older way is taken only when
    // /proc/self/fd is really missing.
    if (linkError == ENOENT && !fs::exists("/proc/self/fd")) return olderWay();
    return fail("cannot create");
  }
  if (::close(fd) != 0) return fail("cannot write");
  return NewFile::Written;
}

// One sync of the file system that holds them covers every file, and every rename and folder
// made for them: far cheaper than a sync per file when there are many. A path on another file
// system than the first is synced too.
bool FileStore::SyncWritten(const std::vector<fs::path>& paths, std::string* error) {
  // Devices already synced: 300 files on one file system cost 300 stat calls but a single syncfs.
  // The files must all be written before this call, since later writes are not covered.
  std::set<dev_t> synced;
  for (const fs::path& path : paths) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
      if (error) *error = "cannot sync " + path.string() + ": " + std::strerror(errno);
      return false;
    }
    if (synced.count(info.st_dev)) continue;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
      if (error) *error = "cannot sync " + path.string() + ": " + std::strerror(errno);
      if (fd >= 0) ::close(fd);
      return false;
    }
    ::close(fd);
    synced.insert(info.st_dev);
  }
  return true;
}

fs::path FileStore::DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the data folder would otherwise change with the
  // working folder. Without HOME the path does start at the working folder.
  if (xdg && *xdg == '/') return fs::path(xdg) / "crosswise";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "crosswise";
}

}  // namespace cw
