#pragma once

/// Makes the game's scene components known to prefabs by their class names.
void RegisterGameComponents();
