#pragma once
// Makes the HUD and the defeat screen known to prefabs by their class names.

void RegisterHudWindows();
