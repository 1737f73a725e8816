#include "game/services/analysis.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "game/services/game_settings.h"
#include "game/services/log_event.h"

namespace {

// "1" to "366" in plain decimal; anything else (spaces, other numbers, beyond int) is none.
std::optional<int> DayOfYear(std::string_view text) {
  int day = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
  if (error != std::errc() || end != text.data() + text.size() || day < 1 || day > 366) return std::nullopt;
  return day;
}

}  // namespace

Analysis::Analysis() = default;
// Defined here, where HttpClient is complete, as the unique_ptr to it needs for deletion.
Analysis::~Analysis() = default;

const std::string& Analysis::BASE_URL() { return GameSettings::Current().analytics.endpoint; }

engine::Prefs& Analysis::prefs() { return prefs_ ? *prefs_ : engine::Prefs::Global(); }

// A changed caFile in the settings replaces the client at the next call.
engine::HttpClient& Analysis::http() {
  // Made on first use, so the CA bundle is read on the worker thread and only when reporting.
  if (!http_ || http_->options().caFile != GameSettings::Current().analytics.caFile)
    http_ = std::make_unique<engine::HttpClient>(
        engine::HttpClientOptions{.caFile = GameSettings::Current().analytics.caFile,
                                  .connectTimeoutMs = 5000,
                                  .totalTimeoutMs = 10000,
                                  .maxInFlight = 32});
  return *http_;
}

void Analysis::SendEvent(const std::string& evname, const std::string& ev) {
  if (BASE_URL().empty() || !enabled_) return;  // reporting is off; said once at start-up
  try {
    Compose(evname);
  } catch (const std::exception& e) {
    engine::Log(e.what());
    // Report must not run now: logReportUrl may be null or still hold the previous event's fields.
    return;
  }
  try {
    Report(evname, ev);
  } catch (const std::exception&) {
    // Adding the pairs or starting the request failed: the event ends here, silently.
  }
}

void Analysis::Compose(const std::string&) {
  // A fingerprint per event: the UTC file time plus a fresh random number scaled by a million.
  int64_t fileTime = engine::Clock::FileTimeNow();
  uint32_t draw = engine::Random::FromEntropy().NextU32() & 0x7fffffffu;
  int64_t scaled = static_cast<int64_t>(std::floor(double(draw) * 1000000.0));
  sid = std::to_string(fileTime + scaled);

  engine::Prefs::Batch oneWrite(prefs());  // the first event stores three keys
  firstLoginDate = prefs().GetString(FIRST_LOGIN_DATE_KEY);
  std::optional<int> firstDay = DayOfYear(firstLoginDate);
  if (!firstDay) {
    // A stored value that is no day of the year would fail every event; today serves instead.
    if (!firstLoginDate.empty())
      engine::Logf("preference {} is \"{}\", not a day of the year; set to today", FIRST_LOGIN_DATE_KEY,
                   firstLoginDate);
    firstDay = engine::Clock::DayOfYear();
    firstLoginDate = std::to_string(*firstDay);
    prefs().SetString(FIRST_LOGIN_DATE_KEY, firstLoginDate);
  }

  daysFromFirstLogin = prefs().GetInt(DAYS_FROM_FIRST_LOGIN_KEY, 0);
  if (daysFromFirstLogin == 0) {
    daysFromFirstLogin = engine::Clock::DayOfYear() + 1 - *firstDay;  // both 1 to 366
    prefs().SetInt(DAYS_FROM_FIRST_LOGIN_KEY, daysFromFirstLogin);
  }

  if (!appId.empty()) {
    pid = prefs().GetString(PID_KEY);
    if (pid.empty()) {
      pid = appId + sid;
      prefs().SetString(PID_KEY, pid);
    }
  }

  logReportUrl = std::make_unique<URL>(BASE_URL(), LOG_REPORT_PATH);
  URL& url = *logReportUrl;
  url.setQuery("version", VERSION);
  url.setQuery("APIVersion", "0.6.0");
  url.setQuery("fingerprintId", sid);
  url.setQuery("createdAt", firstLoginDate);
  url.setQuery("loginDays", std::to_string(daysFromFirstLogin));
  url.setQuery("channel", channel);
  url.setQuery("appid", appId);
  url.setQuery("engine", engine);
  url.setQuery("platform", platform);
  url.setQuery("cversion", cversion);
  url.setQuery("playerId", pid);
}

void Analysis::Report(const std::string& evname, const std::string& ev) {
  LogEvent event(evname, ev);
  logReportUrl->setQuery("event", event.eventName);
  logReportUrl->setQuery("data", event.params1);
  // The callback captures nothing, so it can run long after `event` is gone.
  bool started = http().Get(logReportUrl->Address(), [](const engine::HttpResponse& r) {
    // An error status is an answer, but not the event taken in.
    if (r.ok && r.status < 400)
      engine::Log("GET:" + r.body);
    else
      engine::Log("asynchronous GET failed: " + (r.ok ? "HTTP status " + std::to_string(r.status) : r.error));
  });
  if (!started) engine::Log("event dropped, too many reports in flight: " + evname);
}

void Analysis::Poll() {
  if (http_) http_->Poll();
}

size_t Analysis::inFlight() const { return http_ ? http_->inFlight() : 0; }

void Analysis::FinishInFlight(std::chrono::milliseconds budget) {
  if (!http_) return;
  const auto deadline = std::chrono::steady_clock::now() + budget;
  for (;;) {
    // Polled before the checks, so even a zero budget hands back what has finished.
    http_->Poll();
    if (http_->inFlight() == 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (size_t left = http_->inFlight(); left > 0)
    engine::Logf("event log: {} requests still in flight at quit, not waited for", left);
}
