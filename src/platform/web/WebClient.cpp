#include "platform/web/WebClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace cw {

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

void EnsureCurlGlobal() { static CurlGlobal global; }

struct EasyHandle {
  CURL* curl = nullptr;
  EasyHandle() : curl(curl_easy_init()) {}
  ~EasyHandle() {
    if (curl) curl_easy_cleanup(curl);
  }
  EasyHandle(const EasyHandle&) = delete;
  EasyHandle& operator=(const EasyHandle&) = delete;
};

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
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

struct MultiHandle {
  CURLM* multi = nullptr;
  MultiHandle() : multi(curl_multi_init()) {}
  ~MultiHandle() {
    if (multi) curl_multi_cleanup(multi);
  }
  MultiHandle(const MultiHandle&) = delete;
  MultiHandle& operator=(const MultiHandle&) = delete;
};

// What runs a prepared transfer: curl_easy_perform on the calling thread, or the worker's loop.
using Perform = std::function<CURLcode(CURL*)>;

// Runs one transfer on `curl`, resetting it first so no option leaks from the previous request;
// the connection cache survives the reset, which is what keeps the connection alive.
WebResponse Transfer(CURL* curl, const WebRequest& request, const Perform& perform) {
  WebResponse response;
  if (!curl) {
    response.error = "cannot create a transfer handle";
    return response;
  }
  curl_easy_reset(curl);
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  HeaderList headers;
  for (const auto& [name, value] : request.headers)
    headers.list = curl_slist_append(headers.list, (name + ": " + value).c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
  BodySink sink{&response.body, request.maxBodyBytes ? request.maxBodyBytes : CurlWebClient::kDefaultMaxBodyBytes};
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
  auto timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0);
  if (timeoutMs > 0) {
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  }
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  if (headers.list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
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
    response.error = std::string(curl_easy_strerror(code)) + (errorBuffer[0] ? std::string(": ") + errorBuffer : "");
    response.body.clear();
    return response;
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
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
    if (curl_multi_add_handle(multi.multi, curl) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    for (;;) {
      if (stop.load() || IsCancelled(handle)) {
        result = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      int running = 0;
      if (curl_multi_perform(multi.multi, &running) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
      bool done = false;
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi.multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
          result = message->data.result;
          done = true;
        }
      if (done) break;
      if (running == 0) {  // ended without a word: not expected of libcurl, but never spin on it
        result = CURLE_RECV_ERROR;
        break;
      }
      if (curl_multi_poll(multi.multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
    }
    curl_multi_remove_handle(multi.multi, curl);
    return result;
  }

  void Run() {
    EasyHandle easy;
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
      WebResponse response =
          Transfer(easy.curl, job.request, [&](CURL* curl) { return PerformStoppable(curl, job.handle); });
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
  EnsureCurlGlobal();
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
  if (_impl->multi.multi) curl_multi_wakeup(_impl->multi.multi);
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
  if (_impl->current.load() == handle && _impl->multi.multi) curl_multi_wakeup(_impl->multi.multi);
}

WebResponse CurlWebClient::Fetch(const WebRequest& request) {
  EnsureCurlGlobal();
  EasyHandle easy;
  return Transfer(easy.curl, request, [](CURL* curl) { return curl_easy_perform(curl); });
}

}  // namespace cw
