#pragma once

/// Makes the ball shop, the trial offer and the preview studio known to prefabs.
void RegisterShopWindows();
