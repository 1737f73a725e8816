// Any bytes as a saved player record: no crash, bounded memory, and whatever is accepted is a
// record the game could have written (it survives its own round trip).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/data/game_data_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  GameDataDecoded d = DecodeGameData(std::span<const std::uint8_t>(data, size));
  if (d.status == GameDataDecoded::Invalid && d.error.empty()) std::abort();
  if (d.status != GameDataDecoded::Record) return 0;

  const GameDataStruct& r = d.record;
  const auto& owned = r.hasSphereId;
  if (r.key < 0 || r.key > 3 || r.hpSphere < 0 || r.hpSphere > 5 || r.curLevel < 1) std::abort();
  if (std::find(owned.begin(), owned.end(), r.curSphereId) == owned.end()) std::abort();
  for (size_t i = 0; i < owned.size(); ++i)
    if (std::find(owned.begin() + static_cast<long>(i) + 1, owned.end(), owned[i]) != owned.end())
      std::abort();
  for (float f : {r.giftOpenCount, r.giftValue, r.musicVolume, r.soundVolume})
    if (!(f >= 0 && f <= 1)) std::abort();

  GameDataDecoded again = DecodeGameData(EncodeGameData(r));
  if (again.status != GameDataDecoded::Record || !(again.record == r)) std::abort();
  return 0;
}
