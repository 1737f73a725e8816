/*
 * Copies the settings into the Analysis singleton, checks that reporting can work, and only then
 * starts the client and a ReportPump object that polls it. Each failed check logs one line and
 * returns before any of that is started. SendEvent just passes the event on.
 */
#include "game/services/analysis_manager.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/services/analysis.h"
#include "game/services/game_settings.h"
#include "game/services/report_pump.h"

void AnalysisManager::Init() {
  const auto& settings = GameSettings::Current().analytics;
  Analysis& a = Analysis::Instance();
  a.appId = settings.appId;
  a.engine = settings.engine;
  a.platform = "Android";
  a.cversion = "1.0";
  a.channel = "Byte";
  // No SetEnabled call is needed here, since Analysis::SendEvent itself tests for an empty
  // endpoint.
  if (settings.endpoint.empty()) {
    engine::Log("event log off: no endpoint configured");
    return;
  }
  // Said once here; the event log then stays off rather than failing every event.
  if (settings.endpoint.rfind("https://", 0) != 0) {
    engine::Logf("event log off: the endpoint {} is not https", settings.endpoint);
    a.SetEnabled(false);
    return;
  }
  // With an error_code, a filesystem failure counts as a missing file instead of throwing.
  if (std::error_code ec;
      !settings.caFile.empty() && !std::filesystem::is_regular_file(settings.caFile, ec)) {
    engine::Logf("event log off: the ca_file {} does not exist", settings.caFile);
    a.SetEnabled(false);
    return;
  }
  a.SetEnabled(true);
  a.Prepare();
  if (engine::Scene* scene = engine::Scene::Active()) {
    engine::GameObject& pump = scene->CreateObject("AnalysisManager");
    pump.AddComponent<ReportPump>();
    // Keeps the pump across scene changes, so answers go on being polled.
    scene->DontDestroyOnLoad(pump);
  }
}

void AnalysisManager::SendEvent(const std::string& name, const std::string& param) {
  Analysis::Instance().SendEvent(name, param);
}
