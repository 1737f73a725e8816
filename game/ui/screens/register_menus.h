#pragma once

/// Makes the main menu, the level-passed screen and the top bar known to prefabs.
void RegisterMenuWindows();
