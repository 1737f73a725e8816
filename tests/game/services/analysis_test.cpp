/*
 * Sends events through AnalysisManager to a local HTTPS server and checks three results: the query
 * the server received, the preferences stored and the lines logged. AnalysisManager and Analysis
 * are reached through process-wide instances, so each test calls Configure before its first event
 * to put its own endpoint and preferences in place. Requests run asynchronously: a test that needs
 * the outcome waits with WaitForAnswers or FinishInFlight before it reads the log. Failures,
 * redirects and a disabled log are recognised by the exact wording of their log lines, so a change
 * of wording breaks these tests.
 */
#include "game/services/analysis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/services/analysis_manager.h"
#include "game/services/game_settings.h"
#include "support/https_server.h"

namespace {

using testing_support::HttpsServer;

// Also the prefix of every newly made player id, which the first test uses to split the id into
// app id and fingerprint.
constexpr const char* kAppId = "tt00112233445566aabb";

// Gives each test a preferences file in a temporary folder of its own and a log capture that
// starts with the test.
class AnalysisTest : public testing::Test {
 protected:
  // The settings must be current before Init runs. The preferences are set last, so a test that
  // wants another store calls SetPrefs after this.
  void Configure(const std::string& endpoint, const std::string& caFile) {
    GameSettings s;
    s.analytics.endpoint = endpoint;
    s.analytics.appId = kAppId;
    s.analytics.engine = "rollchain";
    s.analytics.caFile = caFile;
    GameSettings::SetCurrent(s);
    AnalysisManager::Instance().Init();
    Analysis::Instance().SetPrefs(&prefs);
  }
  // Polls until nothing is in flight, for at most 1000 rounds of 5 ms, about five seconds. Running
  // out of rounds is no failure here; the caller's own checks then find the missing line or
  // request.
  void WaitForAnswers() {
    for (int i = 0; i < 1000 && Analysis::Instance().inFlight() > 0; ++i) {
      Analysis::Instance().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Declared before prefs because members are initialised in this order and prefs is built from
  // the path.
  std::string prefsFile = testing_support::MakeTempDir("rollchain-prefs-") + "/prefs.json";
  engine::Prefs prefs{prefsFile};
  engine::LogCapture log;
};

// Decodes a query of %xx escapes into its (key, value) pairs.
std::vector<std::pair<std::string, std::string>> DecodePairs(const std::string& uri) {
  // Each byte takes three characters, so the index moves by three: "%61%31" gives "a" at 0 and "1"
  // at 3. A character other than "%" at such a place fails the test without stopping the decoding,
  // but digits that are not hex make stoi throw.
  auto decode = [](const std::string& s) {
    std::string out;
    for (size_t i = 0; i + 2 < s.size() + 1 && i < s.size(); i += 3) {
      EXPECT_EQ(s[i], '%') << s;
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
    }
    return out;
  };
  std::vector<std::pair<std::string, std::string>> pairs;
  // Without a "?" find returns npos, npos + 1 wraps to 0, and the whole string is taken as the
  // query.
  std::string query = uri.substr(uri.find('?') + 1);
  size_t start = 0;
  // The bound includes the size, so a query ending in "&" still yields its last, empty pair.
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    size_t eq = pair.find('=');
    // A pair without "=" comes out with the same text as key and value, because npos + 1 is 0
    // again.
    pairs.emplace_back(decode(pair.substr(0, eq)), decode(pair.substr(eq + 1)));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return pairs;
}

// Two events share one player and one day count but not a fingerprint. The second carries empty
// data to show that its key is sent all the same.
TEST_F(AnalysisTest, FirstEventStoresIdentityAndSendsThirteenEncodedPairs) {
  HttpsServer server;
  Configure(server.baseUrl(), server.caFile());
  AnalysisManager::Instance().SendEvent("LevelInto", "关卡 1");
  AnalysisManager::Instance().SendEvent("ShareGame", "");
  WaitForAnswers();

  std::string today = std::to_string(engine::Clock::DayOfYear());
  EXPECT_EQ(prefs.GetString("FIRST_LOGIN_DATE"), today);
  EXPECT_EQ(prefs.GetInt("DAYS_FROM_FIRST_LOGIN"), 1);
  std::string pid = prefs.GetString("PID_KEY");
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  ASSERT_EQ(pid.rfind(kAppId, 0), 0u);

  auto uris = server.RequestUris(2);
  ASSERT_EQ(uris.size(), 2u);
  for (const auto& uri : uris) {
    EXPECT_EQ(uri.rfind("/logstores/log/track?", 0), 0u);
    // Every byte encoded: nothing but %xx escapes, "=" and "&" after the "?".
    EXPECT_TRUE(std::regex_match(uri.substr(uri.find('?') + 1), std::regex("((%[0-9a-f]{2})*=?&?)*"))) << uri;
  }
  // Two requests run side by side, so the server may log them in either order.
  if (DecodePairs(uris[0]).at(11).second != "LevelInto") std::swap(uris[0], uris[1]);
  auto first = DecodePairs(uris[0]);
  auto second = DecodePairs(uris[1]);
  std::vector<std::string> keys;
  for (auto& [k, v] : first) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "APIVersion", "fingerprintId", "createdAt",
                                            "loginDays", "channel", "appid", "engine", "platform", "cversion",
                                            "playerId", "event", "data"}));
  EXPECT_EQ(first[0].second, "1.4.0");
  EXPECT_EQ(first[1].second, "0.6.0");
  EXPECT_EQ(first[2].second, pid.substr(std::string(kAppId).size()));  // the first event's fingerprint
  EXPECT_EQ(first[3].second, today);
  EXPECT_EQ(first[4].second, "1");
  EXPECT_EQ(first[5].second, "Byte");
  EXPECT_EQ(first[6].second, kAppId);
  EXPECT_EQ(first[8].second, "Android");
  EXPECT_EQ(first[9].second, "1.0");
  EXPECT_EQ(first[10].second, pid);
  EXPECT_EQ(first[11].second, "LevelInto");
  EXPECT_EQ(first[12].second, "关卡 1");
  EXPECT_NE(second[2].second, first[2].second);                 // a new fingerprint per event
  EXPECT_EQ(second[10].second, pid);                            // the same player
  EXPECT_TRUE(uris[1].ends_with("&%64%61%74%61=")) << uris[1];  // empty data ends the query
  EXPECT_TRUE(log.Contains("GET:ok"));

  // A restart reads the same preferences: same player id, stored day count.
  engine::Prefs reopened(prefsFile);
  // Built from the same file, this store knows only what the first two events wrote to disk, not
  // what prefs holds in memory.
  Analysis::Instance().SetPrefs(&reopened);
  AnalysisManager::Instance().SendEvent("LevelLose", "3");
  WaitForAnswers();
  // The first two requests were answered before this event was sent, so index 2 is the new one.
  auto third = DecodePairs(server.RequestUris(3).at(2));
  EXPECT_EQ(third[10].second, pid);
  EXPECT_EQ(third[4].second, "1");
}

// A stored first-login day that is no day of the year once failed every event (or overflowed
// the day count); it is set to today, one line says so, and the player id stays.
TEST_F(AnalysisTest, AFirstLoginDayThatIsNoDayOfTheYearIsRepairedAndTheEventGoesOut) {
  HttpsServer server;
  Configure(server.baseUrl(), server.caFile());
  const std::string today = std::to_string(engine::Clock::DayOfYear());
  // In turn: no number, too large for a 32-bit int, the smallest such int, one below the first
  // day, one above the 366 of a leap year, and two that a lenient parse would read as 5.
  const char* bad[] = {"abc", "99999999999", "-2147483648", "0", "367", " 5", "5x"};
  int sent = 0;
  for (const char* stored : bad) {
    SCOPED_TRACE(stored);
    const std::string file = testing_support::MakeTempDir("rollchain-prefs-") + "/prefs.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // Prefs opens it.
    std::ofstream(file) << nlohmann::json{{"FIRST_LOGIN_DATE", stored}, {"PID_KEY", "tt-kept"}}.dump();
    engine::Prefs stale(file);
    Analysis::Instance().SetPrefs(&stale);
    log.Clear();
    AnalysisManager::Instance().SendEvent("LevelInto", "1");
    WaitForAnswers();
    // One server serves all seven values and its list keeps growing, so the expected count rises
    // by one each round and the newest request is the last.
    auto uris = server.RequestUris(++sent);
    ASSERT_EQ(uris.size(), static_cast<std::size_t>(sent)) << "the event went out";
    auto pairs = DecodePairs(uris.back());
    EXPECT_EQ(pairs.at(3).second, today);
    EXPECT_EQ(pairs.at(4).second, "1");
    EXPECT_EQ(pairs.at(10).second, "tt-kept");
    EXPECT_EQ(stale.GetString("FIRST_LOGIN_DATE"), today);
    EXPECT_TRUE(log.Contains(std::string("preference FIRST_LOGIN_DATE is \"") + stored +
                             "\", not a day of the year; set to today"));
  }
  // The last stale store is destroyed with the loop, so the singleton is pointed back at one that
  // still exists.
  Analysis::Instance().SetPrefs(&prefs);
}

TEST_F(AnalysisTest, EachFailedEventCostsOneLogLineAndNoWait) {
  HttpsServer server;
  testing_support::SilentServer silent;
  struct Case {
    std::string endpoint, caFile;
  };
  for (const Case& c :
       {Case{server.baseUrl(), ""},  // untrusted certificate
        Case{"https://127.0.0.1:" + std::to_string(testing_support::FreePort()), server.caFile()}}) {
    Configure(c.endpoint, c.caFile);
    log.Clear();
    // Two events, so that a line logged once per configuration would not pass for one line per
    // event.
    AnalysisManager::Instance().SendEvent("LevelInto", "1");
    AnalysisManager::Instance().SendEvent("LevelInto", "2");
    WaitForAnswers();
    size_t failures = 0;
    // The comparison adds 1 for each line that starts with the failure text.
    for (auto& line : log.lines()) failures += line.rfind("asynchronous GET failed", 0) == 0;
    EXPECT_EQ(failures, 2u) << c.endpoint;
  }
  // A server that never answers: the call returns with the request still in flight.
  Configure("https://127.0.0.1:" + std::to_string(silent.port()), server.caFile());
  // Compared with the count before the call, so the check does not depend on the singleton
  // starting from zero.
  size_t before = Analysis::Instance().inFlight();
  AnalysisManager::Instance().SendEvent("LevelInto", "3");
  EXPECT_EQ(Analysis::Instance().inFlight(), before + 1);
}

// A redirect is not followed, so it did not take the event in either.
TEST_F(AnalysisTest, AnErrorStatusOrARedirectIsAFailedGet) {
  HttpsServer server;
  struct Case {
    const char* path;
    const char* line;
  };
  for (const Case& c :
       {Case{"/status500", "asynchronous GET failed: HTTP status 500"},
        Case{"/status301", "asynchronous GET failed: HTTP status 301, a redirect (not followed)"},
        Case{"/status302", "asynchronous GET failed: HTTP status 302, a redirect (not followed)"},
        Case{"/status307", "asynchronous GET failed: HTTP status 307, a redirect (not followed)"}}) {
    log.Clear();
    // The path is added to the endpoint, which makes the test server choose its answer by it.
    Configure(server.baseUrl() + c.path, server.caFile());
    AnalysisManager::Instance().SendEvent("LevelInto", "1");
    WaitForAnswers();
    EXPECT_TRUE(log.Contains(c.line)) << c.path;
    // The failure line alone is not enough: the same event must not be reported as a success as
    // well.
    for (const std::string& line : log.lines())
      EXPECT_NE(line.rfind("GET:", 0), 0u) << c.path << ": " << line;
  }
}

// The server's reply is outside text: its controls are escaped before it reaches a terminal.
TEST_F(AnalysisTest, TheReplyIsLoggedWithItsControlsEscaped) {
  HttpsServer server;
  Configure(server.baseUrl() + "/controls", server.caFile());
  AnalysisManager::Instance().SendEvent("LevelInto", "1");
  WaitForAnswers();
  // The doubled backslashes stand for the visible characters \x1b in the log, not the byte. The
  // zero byte is escaped too, and "end" still follows it, so the reply is not cut there.
  EXPECT_TRUE(log.Contains("GET:ok\\x1b[2J\\x1b]0;title\\x07\\x00end"))
      << testing::PrintToString(log.lines());
}

TEST_F(AnalysisTest, AtQuitRequestsInFlightGetASecondAndTheRestAreCounted) {
  HttpsServer server;
  testing_support::SilentServer silent;
  Configure(server.baseUrl(), server.caFile());
  AnalysisManager::Instance().SendEvent("LevelInto", "1");
  // Nothing polls before this, so FinishInFlight must itself bring the request to its answer.
  Analysis::Instance().FinishInFlight(std::chrono::seconds(1));
  EXPECT_TRUE(log.Contains("GET:ok"));
  EXPECT_EQ(Analysis::Instance().inFlight(), 0u);

  Configure("https://127.0.0.1:" + std::to_string(silent.port()), server.caFile());
  AnalysisManager::Instance().SendEvent("LevelInto", "2");
  AnalysisManager::Instance().SendEvent("LevelInto", "3");
  // Cleared after sending, so the comparison below covers only what FinishInFlight logs.
  log.Clear();
  auto start = std::chrono::steady_clock::now();
  Analysis::Instance().FinishInFlight(std::chrono::milliseconds(300));
  // Only the lower bound is checked: with requests still open the whole time allowed is used.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"event log: 2 requests still in flight at quit, not waited for"}));
}

TEST_F(AnalysisTest, APlainEndpointOrAMissingCaFileTurnsTheLogOffOnce) {
  struct Case {
    std::string endpoint, caFile, line;
  };
  // Both addresses are refused before any request is made. The second is https, so its missing
  // certificate file is what decides.
  const Case cases[] = {
      {"http://127.0.0.1:9", "", "event log off: the endpoint http://127.0.0.1:9 is not https"},
      {"https://127.0.0.1:9", "/nonexistent/ca.pem",
       "event log off: the ca_file /nonexistent/ca.pem does not exist"},
  };
  for (const Case& c : cases) {
    log.Clear();
    Configure(c.endpoint, c.caFile);
    AnalysisManager::Instance().SendEvent("LevelInto", "1");
    AnalysisManager::Instance().SendEvent("LevelInto", "2");
    // The whole log is compared: two events give one line. The second case logs its own, so
    // configuring again lets the notice appear again.
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(Analysis::Instance().inFlight(), 0u);
  }
}

TEST_F(AnalysisTest, WithoutEndpointNothingIsSentAndTheLogSaysSoOnce) {
  Configure("", "");
  AnalysisManager::Instance().SendEvent("LevelInto", "1");
  EXPECT_TRUE(log.Contains("event log off: no endpoint configured"));
  EXPECT_EQ(log.lines().size(), 1u);
  // With the log off the event stops before the identity is stored, so not even a first-login day
  // is written.
  EXPECT_EQ(prefs.GetString("FIRST_LOGIN_DATE"), "");
  EXPECT_EQ(Analysis::Instance().inFlight(), 0u);
}

}  // namespace
