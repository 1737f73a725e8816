/*
 * Sends requests to local servers and checks that an accepted one reports back exactly once,
 * whether it succeeds or fails. Results arrive while the test calls Poll, so each test polls in a
 * loop with a short sleep. The loops have a limit, so a lost callback fails the checks that follow
 * instead of hanging.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/https_server.h"

namespace engine {
namespace {

using testing_support::HttpsServer;
using testing_support::SilentServer;

TEST(HttpClientTest, GetsFromARealHttpsServerWithItsCa) {
  HttpsServer server;
  HttpClient client({.caFile = server.caFile()});
  std::vector<HttpResponse> got;
  ASSERT_TRUE(client.Get(server.baseUrl() + "/logstores/log/track?a=%61",
                         [&](const HttpResponse& r) { got.push_back(r); }));
  // At least 5 s in all, unless the response comes sooner.
  for (int i = 0; i < 1000 && got.empty(); ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].ok) << got[0].error;
  EXPECT_EQ(got[0].status, 200);
  EXPECT_EQ(got[0].body, "ok");
  // %61 is an encoded "a". The server must see it as written, so the client may neither decode nor
  // re-encode the address.
  EXPECT_EQ(server.RequestUris(1), std::vector<std::string>{"/logstores/log/track?a=%61"});
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClientTest, FailuresComeBackOncePerRequest) {
  HttpsServer server;
  SilentServer silent;
  struct Case {
    const char* what;
    std::string url;
    std::string caFile;
  };
  // One case each for a certificate without its CA, a refused connection, a timeout and a scheme
  // the client doesn't accept.
  std::vector<Case> cases = {
      {"untrusted certificate", server.baseUrl() + "/", ""},
      {"closed port", "https://127.0.0.1:" + std::to_string(testing_support::FreePort()) + "/",
       server.caFile()},
      {"never answers", "https://127.0.0.1:" + std::to_string(silent.port()) + "/", server.caFile()},
      {"plain http refused", "http://127.0.0.1:" + std::to_string(server.port()) + "/", server.caFile()},
  };
  for (auto& c : cases) {
    HttpClient client({.caFile = c.caFile, .connectTimeoutMs = 500, .totalTimeoutMs = 800});
    int calls = 0;
    HttpResponse last;
    client.Get(c.url, [&](const HttpResponse& r) {
      ++calls;
      last = r;
    });
    // Waits at least 3 s, well beyond the 800 ms total timeout, so the silent server's case has
    // time to fail.
    for (int i = 0; i < 600 && calls == 0; ++i) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more poll after the first callback, to catch a request that reports twice.
    client.Poll();
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_FALSE(last.ok) << c.what;
    EXPECT_FALSE(last.error.empty()) << c.what;
  }
}

TEST(HttpClientTest, RequestsInFlightAreBounded) {
  SilentServer silent;
  HttpClient client({.caFile = "", .connectTimeoutMs = 300, .totalTimeoutMs = 300, .maxInFlight = 3});
  std::string url = "https://127.0.0.1:" + std::to_string(silent.port()) + "/";
  int calls = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(client.Get(url, [&](const HttpResponse&) { ++calls; }));
  // The three requests above fill maxInFlight and nothing has been polled yet, so this one is
  // turned down at once through the return value.
  EXPECT_FALSE(client.Get(url, [&](const HttpResponse&) { ++calls; }));
  EXPECT_EQ(client.inFlight(), 3u);
  for (int i = 0; i < 400 && calls < 3; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(calls, 3);                    // the refused one never calls back
  // The three finished requests no longer count against the limit. A null callback is accepted for
  // a request whose result nobody needs.
  EXPECT_TRUE(client.Get(url, nullptr));  // room again
}

}  // namespace
}  // namespace engine
