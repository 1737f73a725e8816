#pragma once
// Mesa's software rasteriser (llvmpipe) shares each frame's pixels among as many threads as the
// process may use cores. On one to three cores a frame then waits for whichever of those few
// threads the scheduler happens to hold back (the game's own thread and the display server want
// the same cores); twice as many threads, each with a smaller share, even that out. Hardware
// drivers never read the setting.
#include <optional>

namespace engine {

/// The thread count to give the software rasteriser on `cores` usable cores, or none to leave
/// its own choice (a count the user set, `current`, is always kept).
std::optional<int> SoftwareRasterThreads(int cores, const char* current);

/// The cores this process may run on (its affinity), 4 when the system does not say.
int UsableCores();

/// Applies it to this process; before the first GL context, since the driver reads it then.
void TuneSoftwareRasterizer();

}  // namespace engine
