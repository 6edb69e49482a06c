#include "platform/web/WebClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <type_traits>

namespace cw {

namespace {

// libcurl, and the TLS and protocol libraries it brings (a few dozen), is loaded on the first
// transfer it runs, not with the program: the game's own content is read from file:// addresses
// without it (ReadLocalFile), so a start that downloads nothing never maps it.
struct CurlApi {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_global_cleanup) global_cleanup = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_reset) easy_reset = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
  std::string error;  // why libcurl could not be loaded; empty when it was
};

// Loaded and started once per process (thread-safe); stays loaded.
const CurlApi& Curl() {
  static const CurlApi api = [] {
    CurlApi loaded;
    void* library = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})
      if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library) {
      const char* why = dlerror();
      loaded.error = std::string("libcurl could not be loaded (") + (why ? why : "not found") + ")";
      return loaded;
    }
    bool complete = true;
    auto bind = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      complete = complete && function != nullptr;
    };
    bind(loaded.global_init, "curl_global_init");
    bind(loaded.global_cleanup, "curl_global_cleanup");
    bind(loaded.easy_init, "curl_easy_init");
    bind(loaded.easy_cleanup, "curl_easy_cleanup");
    bind(loaded.easy_reset, "curl_easy_reset");
    bind(loaded.easy_setopt, "curl_easy_setopt");
    bind(loaded.easy_getinfo, "curl_easy_getinfo");
    bind(loaded.easy_perform, "curl_easy_perform");
    bind(loaded.easy_strerror, "curl_easy_strerror");
    bind(loaded.slist_append, "curl_slist_append");
    bind(loaded.slist_free_all, "curl_slist_free_all");
    bind(loaded.multi_init, "curl_multi_init");
    bind(loaded.multi_cleanup, "curl_multi_cleanup");
    bind(loaded.multi_add_handle, "curl_multi_add_handle");
    bind(loaded.multi_remove_handle, "curl_multi_remove_handle");
    bind(loaded.multi_perform, "curl_multi_perform");
    bind(loaded.multi_info_read, "curl_multi_info_read");
    bind(loaded.multi_poll, "curl_multi_poll");
    bind(loaded.multi_wakeup, "curl_multi_wakeup");
    if (!complete) {
      CurlApi missing;
      missing.error = "the libcurl found lacks a function we use";
      return missing;
    }
    // libcurl's own start; its cleanup is left to the process's exit, as other threads (and
    // clients) may still hold handles then.
    loaded.global_init(CURL_GLOBAL_DEFAULT);
    return loaded;
  }();
  return api;
}

struct EasyHandle {
  CURL* curl = nullptr;
  EasyHandle() : curl(Curl().easy_init ? Curl().easy_init() : nullptr) {}
  ~EasyHandle() {
    if (curl) Curl().easy_cleanup(curl);
  }
  EasyHandle(const EasyHandle&) = delete;
  EasyHandle& operator=(const EasyHandle&) = delete;
};

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() {
    if (list) Curl().slist_free_all(list);
  }
};

// The body so far and its limit. The size announced by the server (CURLOPT_MAXFILESIZE) stops only
// what declares its length; the bytes are counted here, as they arrive, for everything else.
struct BodySink {
  std::string* body = nullptr;
  std::size_t limit = 0;
  bool overLimit = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t bytes = size * count;
  if (bytes > sink->limit - sink->body->size()) {
    sink->overLimit = true;
    return 0;  // anything but `bytes` aborts the transfer (CURLE_WRITE_ERROR)
  }
  sink->body->append(data, bytes);
  return bytes;
}

bool IsFileUrl(const std::string& url) { return url.rfind("file:", 0) == 0; }

// Made by the worker before its first transfer through libcurl (see Impl::Run); any thread may
// read it to wake that transfer.
struct MultiHandle {
  std::atomic<CURLM*> multi{nullptr};
  MultiHandle() = default;
  ~MultiHandle() {
    if (CURLM* m = multi.load()) Curl().multi_cleanup(m);
  }
  MultiHandle(const MultiHandle&) = delete;
  MultiHandle& operator=(const MultiHandle&) = delete;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A file:// address of a local absolute path ("file:///a%20b/Config.json") is read here, as
// libcurl reads it, without libcurl: the game's own content is read this way at every start, and
// libcurl (with the TLS libraries it sets up) is then only started for a real download. None for
// an address this does not read (a host, a query, a folder, POST): libcurl takes those.
std::optional<WebResponse> ReadLocalFile(const WebRequest& request) {
  static constexpr std::string_view kScheme = "file://";
  const std::string_view url = request.url;
  if (request.method != "GET" || url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  const std::string_view encoded = url.substr(kScheme.size());
  if (encoded.empty() || encoded.front() != '/' || encoded.find_first_of("?#") != std::string_view::npos)
    return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      path.push_back(encoded[i]);
      continue;
    }
    const int high = i + 2 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(encoded[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    path.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  if (path.find('\0') != std::string::npos) return std::nullopt;
  WebResponse response;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return std::nullopt;
  const std::size_t limit = request.maxBodyBytes ? request.maxBodyBytes : CurlWebClient::kDefaultMaxBodyBytes;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    response.error = "Couldn't read a file:// file: Couldn't open file " + path;
    return response;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > limit) {
    response.error = "the body is larger than the limit of " + std::to_string(limit) + " bytes";
    return response;
  }
  std::string body;
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    if (static_cast<std::size_t>(in.gcount()) > limit - body.size()) {
      response.error = "the body is larger than the limit of " + std::to_string(limit) + " bytes";
      return response;
    }
    body.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    response.error = "Failed to open/read local data from file/application: cannot read " + path;
    return response;
  }
  response.body = std::move(body);
  response.ok = true;
  return response;
}

// What runs a prepared transfer: curl_easy_perform on the calling thread, or the worker's loop.
using Perform = std::function<CURLcode(CURL*)>;

// Runs one transfer on `curl`, resetting it first so no option leaks from the previous request;
// the connection cache survives the reset, which is what keeps the connection alive.
WebResponse Transfer(CURL* curl, const WebRequest& request, const Perform& perform) {
  WebResponse response;
  if (!curl) {
    response.error = Curl().error.empty() ? "cannot create a transfer handle" : Curl().error;
    return response;
  }
  Curl().easy_reset(curl);
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  HeaderList headers;
  for (const auto& [name, value] : request.headers)
    headers.list = Curl().slist_append(headers.list, (name + ": " + value).c_str());

  Curl().easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
  BodySink sink{&response.body, request.maxBodyBytes ? request.maxBodyBytes : CurlWebClient::kDefaultMaxBodyBytes};
  Curl().easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
  auto timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0);
  if (timeoutMs > 0) {
    Curl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  }
  Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  Curl().easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  if (headers.list) Curl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  if (request.method == "POST") {
    Curl().easy_setopt(curl, CURLOPT_POST, 1L);
    Curl().easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else if (request.method != "GET") {
    response.error = "unsupported method " + request.method;
    return response;
  }

  CURLcode code = perform(curl);
  if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && sink.overLimit)) {
    response.error = "the body is larger than the limit of " + std::to_string(sink.limit) + " bytes";
    response.body.clear();
    return response;
  }
  if (code != CURLE_OK) {
    response.error = std::string(Curl().easy_strerror(code)) + (errorBuffer[0] ? std::string(": ") + errorBuffer : "");
    response.body.clear();
    return response;
  }
  Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  if (IsFileUrl(request.url)) {
    response.status = 0;
    response.ok = true;
  } else {
    response.ok = response.status >= 200 && response.status < 300;
    if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
  }
  return response;
}

}  // namespace

std::string FileUrl(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (char ch : path.generic_string()) {
    auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url.push_back(ch);
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 0xF]);
    }
  }
  return url;
}

struct CurlWebClient::Impl {
  Poster post;
  std::mutex mutex;
  std::condition_variable wake;
  struct Job {
    WebRequestHandle handle;
    WebRequest request;
    Completion onDone;
  };
  std::deque<Job> queue;
  // Shared with the posted completions, which may run after this object is gone.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<std::mutex> cancelMutex = std::make_shared<std::mutex>();
  std::shared_ptr<std::set<WebRequestHandle>> cancelledShared = std::make_shared<std::set<WebRequestHandle>>();
  WebRequestHandle nextHandle = 1;
  bool stopping = false;
  // Set when the client goes away; the transfer under way then stops at once.
  std::atomic<bool> stop{false};
  // Made before the worker starts and cleaned up after it ended, so any thread may wake it.
  MultiHandle multi;
  // The request on the wire (0: none); a Cancel of it stops the transfer.
  std::atomic<WebRequestHandle> current{0};
  std::thread worker;

  [[nodiscard]] bool IsCancelled(WebRequestHandle handle) const {
    std::lock_guard lock(*cancelMutex);
    return cancelledShared->count(handle) != 0;
  }

  // Tricky: the transfer runs on the multi interface, not curl_easy_perform, only so that it can
  // be stopped from another thread. A stalled server would otherwise hold the worker, and with it
  // quitting, until the stall time-out (minutes); curl_multi_wakeup ends the poll at once and the
  // loop sees the stop flag or the cancelled handle.
  CURLcode PerformStoppable(CURL* curl, WebRequestHandle handle) {
    CURLM* const m = multi.multi.load();
    if (!m || Curl().multi_add_handle(m, curl) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    for (;;) {
      if (stop.load() || IsCancelled(handle)) {
        result = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      int running = 0;
      if (Curl().multi_perform(m, &running) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
      bool done = false;
      int left = 0;
      while (CURLMsg* message = Curl().multi_info_read(m, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
          result = message->data.result;
          done = true;
        }
      if (done) break;
      if (running == 0) {  // ended without a word: not expected of libcurl, but never spin on it
        result = CURLE_RECV_ERROR;
        break;
      }
      if (Curl().multi_poll(m, nullptr, 0, 1000, nullptr) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
    }
    Curl().multi_remove_handle(m, curl);
    return result;
  }

  void Run() {
    std::unique_ptr<EasyHandle> easy;  // made with libcurl's start on the first transfer it runs
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        if (stopping) return;
        job = std::move(queue.front());
        queue.pop_front();
      }
      {
        std::lock_guard lock(*cancelMutex);
        if (cancelledShared->erase(job.handle)) continue;
      }
      current.store(job.handle);
      std::optional<WebResponse> local = ReadLocalFile(job.request);
      if (!local) {
        if (!easy) {
          easy = std::make_unique<EasyHandle>();
          if (Curl().multi_init && !multi.multi.load()) multi.multi.store(Curl().multi_init());
        }
        local = Transfer(easy->curl, job.request, [&](CURL* curl) { return PerformStoppable(curl, job.handle); });
      }
      WebResponse response = std::move(*local);
      current.store(0);
      if (stop.load()) return;
      auto aliveFlag = alive;
      auto cancelLock = cancelMutex;
      auto cancelledSet = cancelledShared;
      post([aliveFlag, cancelLock, cancelledSet, handle = job.handle, onDone = std::move(job.onDone),
            response = std::move(response)] {
        if (!aliveFlag->load()) return;
        {
          std::lock_guard lock(*cancelLock);
          if (cancelledSet->erase(handle)) return;
        }
        if (onDone) onDone(response);
      });
    }
  }
};

CurlWebClient::CurlWebClient(Poster post) : _impl(std::make_unique<Impl>()) {
  _impl->post = std::move(post);
  _impl->worker = std::thread([impl = _impl.get()] { impl->Run(); });
}

CurlWebClient::~CurlWebClient() {
  _impl->alive->store(false);
  {
    std::lock_guard lock(_impl->mutex);
    _impl->stopping = true;
  }
  _impl->stop.store(true);
  _impl->wake.notify_all();
  if (CURLM* m = _impl->multi.multi.load()) Curl().multi_wakeup(m);
  _impl->worker.join();
}

WebRequestHandle CurlWebClient::Send(WebRequest request, Completion onDone) {
  std::lock_guard lock(_impl->mutex);
  WebRequestHandle handle = _impl->nextHandle++;
  _impl->queue.push_back({handle, std::move(request), std::move(onDone)});
  _impl->wake.notify_one();
  return handle;
}

void CurlWebClient::Cancel(WebRequestHandle handle) {
  {
    std::lock_guard lock(*_impl->cancelMutex);
    _impl->cancelledShared->insert(handle);
  }
  if (_impl->current.load() == handle)
    if (CURLM* m = _impl->multi.multi.load()) Curl().multi_wakeup(m);
}

WebResponse CurlWebClient::Fetch(const WebRequest& request) {
  if (std::optional<WebResponse> local = ReadLocalFile(request)) return std::move(*local);
  EasyHandle easy;
  return Transfer(easy.curl, request, [](CURL* curl) { return Curl().easy_perform(curl); });
}

}  // namespace cw
