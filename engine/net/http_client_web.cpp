// The browser build's HTTP client: each GET goes through the browser's fetch, which calls back on
// the main thread, so there is no worker; Poll() hands the completions to their callers as on the
// desktop. The browser checks the certificate against its own trust store (an extra CA file has
// no meaning there); unlike the desktop client it follows redirects, within its CORS rules, and
// an endpoint must answer the page's origin with CORS headers or every request fails.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/net/http_client.h"

namespace engine {
namespace {

// Outlives its client while fetches are still out: a late answer then finds no owner.
struct WebInbox {
  HttpClient* owner = nullptr;
  int outstanding = 0;
  size_t maxBody = 0;
};

struct FetchTag {
  WebInbox* inbox;
  uint64_t id;
};

bool Allowed(const std::string& url, bool plainHttp) {
  return url.starts_with("https://") || (plainHttp && url.starts_with("http://"));
}

}  // namespace

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {
  multi_ = new WebInbox{this, 0, options_.maxBodyBytes};
}

HttpClient::~HttpClient() {
  auto* inbox = static_cast<WebInbox*>(multi_);
  inbox->owner = nullptr;
  if (inbox->outstanding == 0) delete inbox;
}

bool HttpClient::Get(std::string url, Callback done) {
  if (inFlight_.load() >= options_.maxInFlight) return false;
  ++inFlight_;
  uint64_t id = nextId_++;
  callbacks_.emplace_back(id, std::move(done));
  if (!Allowed(url, options_.allowPlainHttp)) {
    completed_.push_back({id, HttpResponse{.error = "only https is allowed: " + url}});
    return true;
  }
  auto finish = [](emscripten_fetch_t* fetch) {
    auto* tag = static_cast<FetchTag*>(fetch->userData);
    WebInbox* inbox = tag->inbox;
    HttpResponse r;
    // Status 0 is no answer at all (network, TLS, CORS or timeout); any other is an answer.
    if (fetch->status != 0) {
      r.ok = fetch->numBytes <= inbox->maxBody;
      r.status = fetch->status;
      if (r.ok)
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
      else
        r.error = "answer too large";
    } else {
      // The browser says no more than that (its status text then is emscripten's stand-in).
      r.error = "fetch failed: no answer (network, certificate or CORS)";
    }
    if (inbox->owner) inbox->owner->completed_.push_back({tag->id, std::move(r)});
    emscripten_fetch_close(fetch);
    delete tag;
    if (--inbox->outstanding == 0 && !inbox->owner) delete inbox;
  };
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(options_.totalTimeoutMs);
  attr.onsuccess = finish;
  attr.onerror = finish;
  auto* inbox = static_cast<WebInbox*>(multi_);
  attr.userData = new FetchTag{inbox, id};
  ++inbox->outstanding;
  emscripten_fetch(&attr, url.c_str());
  return true;
}

}  // namespace engine
#endif
