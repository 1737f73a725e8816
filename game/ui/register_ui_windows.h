#pragma once

/// Makes the window manager's components and every page's window known to prefabs.
void RegisterUiWindows();
