#include "game/actors/finish_gate_logic.h"

void FinishGateLogic::RefreshState() {}
