#pragma once

/// Registers the settings, loading and marquee windows by class name.
void RegisterSettingsWindows();
