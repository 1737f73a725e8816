/*
 * Runs GETs on a worker thread and hands the answers back through two queues guarded by mutex_.
 * Get stores the callback under a fresh id and queues the URL; Run turns queued URLs into libcurl
 * transfers and queues each outcome under the same id; Poll matches ids to callbacks and calls
 * them. callbacks_ has no lock, so Get and Poll must be called from the same thread.
 */
#include "engine/net/http_client.h"

#include <algorithm>

// The browser build sends its requests through the browser's fetch (http_client_web.cpp); the
// hand-back on the main thread below is the same for both.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <map>
#include <memory>
#endif

namespace engine {

void HttpClient::Poll() {
  std::vector<Completion> done;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and leaves it free while callbacks run; a callback may call
    // Get, which takes the same mutex.
    done.swap(completed_);
  }
  for (auto& c : done) {
    auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](auto& p) { return p.first == c.id; });
    if (it == callbacks_.end()) continue;
    // The entry is removed and the count lowered before the call, since a Get inside the callback
    // can reallocate callbacks_ and needs the freed slot: at a bound of 32, it sees 31.
    Callback cb = std::move(it->second);
    callbacks_.erase(it);
    --inFlight_;
    if (cb) cb(c.response);
  }
}

#ifndef __EMSCRIPTEN__
namespace {

struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  std::string body;
  size_t maxBody = 0;
  bool truncated = false;
  char error[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // With a 65536-byte limit and 60000 bytes held, a chunk of 5536 still fits and 5537 aborts.
  if (t->body.size() + n > t->maxBody) {
    t->truncated = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

void GlobalInitOnce() {
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

}  // namespace

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {
  GlobalInitOnce();
  multi_ = curl_multi_init();
  // Started last, because Run reads multi_ as soon as it begins.
  worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  // Set before the wakeup so the woken loop sees it; the join must precede the cleanup because Run
  // uses the handle until it returns. Callbacks not yet delivered are dropped.
  stop_ = true;
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool HttpClient::Get(std::string url, Callback done) {
  // Finished requests still count here until Poll hands them back.
  if (inFlight_.load() >= options_.maxInFlight) return false;
  ++inFlight_;
  uint64_t id = nextId_++;
  callbacks_.emplace_back(id, std::move(done));
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({id, std::move(url)});
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return true;
}

void HttpClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  while (!stop_) {
    std::deque<Request> fresh;
    {
      std::lock_guard lock(mutex_);
      fresh.swap(pending_);
    }
    for (auto& r : fresh) {
      auto t = std::make_unique<Transfer>();
      t->id = r.id;
      t->maxBody = options_.maxBodyBytes;
      CURL* e = curl_easy_init();
      t->easy = e;
      curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, options_.allowPlainHttp ? "https,http" : "https");
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // nothing goes anywhere but where asked
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
      if (!options_.caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, "/etc/ssl/certs");  // and keep the system's CAs
      }
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
      // libcurl keeps this raw pointer and the error buffer's; moving the unique_ptr into the map
      // leaves the Transfer at the same address.
      curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
      curl_multi_add_handle(multi, e);
      active[e] = std::move(t);
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active.find(msg->easy_handle);
      if (it == active.end()) continue;
      Transfer& t = *it->second;
      HttpResponse r;
      // A 404 therefore arrives as ok with its body, a 302 as a failure without one.
      if (msg->data.result == CURLE_OK) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Redirects are never followed (one could lead to plain http), so a 3xx has not
        // reached the resource asked for.
        r.ok = r.status < 300 || r.status >= 400;
        if (r.ok)
          r.body = std::move(t.body);
        else
          r.error = "HTTP status " + std::to_string(r.status) + ", a redirect (not followed)";
      } else {
        // The flag is checked first, as libcurl itself would report just a write error.
        r.error = t.truncated ? std::string("answer too large")
                              : (t.error[0] ? t.error : curl_easy_strerror(msg->data.result));
      }
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      {
        std::lock_guard lock(mutex_);
        completed_.push_back({t.id, std::move(r)});
      }
      active.erase(it);
    }
    // Sleeps up to 100 ms, less on socket activity or a wakeup from Get or the destructor.
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  // Transfers cut off by the stop are released without a completion, while the Transfers their
  // handles point to still exist.
  for (auto& [easy, t] : active) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
}

#endif

}  // namespace engine
