#pragma once

/// Makes every game component known to prefabs by its class name.
void RegisterAllGameComponents();
