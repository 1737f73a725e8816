/*
 * Polls the event log each frame and gives it about one second at quit.
 */
#include "game/services/report_pump.h"

#include <chrono>

#include "game/services/analysis.h"

void ReportPump::Update() { Analysis::Instance().Poll(); }

void ReportPump::OnApplicationQuit() { Analysis::Instance().FinishInFlight(std::chrono::seconds(1)); }
