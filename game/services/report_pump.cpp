#include "game/services/report_pump.h"

#include "game/services/analysis.h"

void ReportPump::Update() { Analysis::Instance().Poll(); }
