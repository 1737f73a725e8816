#pragma once
// The event-log reporter: one HTTPS GET per event, fire and forget. Each request carries the
// event with a fixed set of identity fields; the player id and first-login day persist in the
// preferences. Failures only write a log line.
#include <chrono>
#include <memory>
#include <string>

#include "game/core/singleton.h"
#include "game/services/url.h"

namespace engine {
class HttpClient;
class Prefs;
}  // namespace engine

class Analysis : public Singleton<Analysis> {
 public:
  static constexpr const char* VERSION = "1.4.0";
  static constexpr const char* LOG_REPORT_PATH = "/logstores/log/track";
  static constexpr const char* FIRST_LOGIN_DATE_KEY = "FIRST_LOGIN_DATE";
  static constexpr const char* PID_KEY = "PID_KEY";
  static constexpr const char* DAYS_FROM_FIRST_LOGIN_KEY = "DAYS_FROM_FIRST_LOGIN";
  /// The configured endpoint: scheme and host, no trailing slash; empty turns reporting off.
  static const std::string& BASE_URL();

  /// Reports one event and returns at once.
  void SendEvent(const std::string& evname, const std::string& ev);
  /// Hands finished requests back on the main thread: writes their log lines.
  void Poll();
  /// Requests started and not yet answered.
  size_t inFlight() const;
  /// At quit: hands back the requests that finish within `budget`; the ones that do not are
  /// counted in one log line.
  void FinishInFlight(std::chrono::milliseconds budget);

  /// Starts the HTTP worker now, at boot, rather than in the frame of the first event.
  void Prepare() { http(); }
  /// Where the preference keys live; the global preferences unless a test says otherwise.
  void SetPrefs(engine::Prefs* prefs) { prefs_ = prefs; }
  /// Off: events are dropped silently (the reason was logged once when it was turned off).
  void SetEnabled(bool on) { enabled_ = on; }

  std::string appId;
  std::string engine;
  std::string platform;
  std::string cversion;
  std::string channel;
  std::string sid;
  std::string pid;
  std::string firstLoginDate;
  int daysFromFirstLogin = 0;
  std::unique_ptr<URL> logReportUrl;

 private:
  friend class Singleton<Analysis>;
  Analysis();
  ~Analysis();
  engine::Prefs& prefs();
  engine::HttpClient& http();
  void Compose(const std::string& evname);
  void Report(const std::string& evname, const std::string& ev);

  bool enabled_ = true;
  engine::Prefs* prefs_ = nullptr;
  std::unique_ptr<engine::HttpClient> http_;
};
