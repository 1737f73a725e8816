// Any bytes as a run recording: no crash, no hang, bounded memory, and whatever is accepted
// survives its own round trip.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/replay/run_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunRecording run;
  try {
    run = DecodeRun(std::span<const std::uint8_t>(data, size));
  } catch (const RunFileError& e) {
    if (*e.what() == '\0') std::abort();
    return 0;
  }
  std::vector<std::uint8_t> once = EncodeRun(run);
  std::vector<std::uint8_t> twice = EncodeRun(DecodeRun(once));
  if (once != twice) std::abort();
  return 0;
}
