// Reads a player record with the game's own codec, for the crash-safety script: prints the
// current level and exits 0; exits 1 when the file is not a record the game would take as it is,
// 2 when there is no file.
#include <cstdint>
#include <cstdio>
#include <span>

#include "engine/platform/file_io.h"
#include "game/data/game_data_codec.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PlayerData.json\n", argv[0]);
    return 64;
  }
  engine::FileContents file = engine::ReadFile(argv[1], kMaxGameDataBytes);
  if (file.status == engine::ReadStatus::Missing) {
    std::puts("absent");
    return 2;
  }
  if (!file.ok()) {
    std::printf("unreadable: %s\n", file.error.c_str());
    return 1;
  }
  GameDataDecoded d =
      DecodeGameData(std::span(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()));
  if (d.status != GameDataDecoded::Record || !d.repairs.empty()) {
    std::printf("unreadable: %s%s\n", d.error.c_str(), d.repairs.empty() ? "" : d.repairs.front().c_str());
    return 1;
  }
  std::printf("%d\n", d.record.curLevel);
  return 0;
}
