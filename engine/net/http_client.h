#pragma once
// Asynchronous HTTPS GETs on libcurl's multi interface, run on one worker thread so no frame ever
// waits for the network (TLS set-up and parsing the CA bundle included). Completions are handed
// back on the main thread by Poll(). Requests in flight are bounded, so a dead server cannot pile
// up sockets.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResponse {
  bool ok = false;  // the transfer completed (any HTTP status but a redirect, which is not followed)
  long status = 0;  // HTTP status code
  std::string body;
  std::string error;  // why it failed, when !ok
};

struct HttpClientOptions {
  std::string caFile;  // an extra CA bundle to trust beside the system's
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  size_t maxInFlight = 32;
  bool allowPlainHttp = false;      // https only unless a caller really wants otherwise
  size_t maxBodyBytes = 64 * 1024;  // answers are small; a huge one is cut off as a failure
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET. False, and no callback ever, when the bound of requests in flight is reached.
  bool Get(std::string url, Callback done);
  /// Runs the callbacks of finished transfers on the calling (main) thread.
  void Poll();
  /// Requests started and not yet handed back by Poll.
  size_t inFlight() const { return inFlight_.load(); }
  const HttpClientOptions& options() const { return options_; }

 private:
  struct Request {
    uint64_t id;
    std::string url;
  };
  struct Completion {
    uint64_t id;
    HttpResponse response;
  };
  void Run();

  HttpClientOptions options_;
  std::thread worker_;
  std::mutex mutex_;
  std::deque<Request> pending_;
  std::vector<Completion> completed_;
  std::vector<std::pair<uint64_t, Callback>> callbacks_;  // main thread only
  void* multi_ = nullptr;                                 // CURLM*
  std::atomic<size_t> inFlight_{0};
  std::atomic<bool> stop_{false};
  uint64_t nextId_ = 1;
};

}  // namespace engine
