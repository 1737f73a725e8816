#pragma once
// The record's bytes on disk: a CBOR map from field name to value, every field present, plus the
// format's version. Decoding takes untrusted bytes: it bounds nesting and size, and ignores
// fields it does not know. A field that is missing, of the wrong type or out of range takes its
// default or the nearest value in range, and the repair is reported, so one bad field never
// costs the player the rest of the record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/game_data_struct.h"

/// Files above this size are not read: a record is a few hundred bytes.
inline constexpr std::size_t kMaxGameDataBytes = 64 * 1024;
/// The format this build writes. A record without a version is version 1.
inline constexpr std::int64_t kGameDataVersion = 1;

std::vector<std::uint8_t> EncodeGameData(const GameDataStruct& record);

struct GameDataDecoded {
  enum Status {
    Record,   // `record` holds it, repaired as `repairs` say
    Absent,   // the bytes hold a null: nothing was stored
    Invalid,  // not a record at all; `error` says why
    Newer,    // written by a later build, in a format this one does not know; `error` says which
  } status = Invalid;
  GameDataStruct record;
  std::string error;
  std::vector<std::string> repairs;  // one text per repaired field, naming it
};

/// `ballIds` are the balls that exist (the Shop table's ids); owned ids outside them stay owned
/// but are not put in use. Empty: any positive id is a ball, for reads before the table is loaded.
GameDataDecoded DecodeGameData(std::span<const std::uint8_t> bytes,
                               std::span<const std::int32_t> ballIds = {});

/// Drops owned ids that are there twice; keeps (and names) those not among `ballIds`, which a
/// mended table may list again; puts the ball in use back to an owned one of `ballIds`. One text
/// per repair.
std::vector<std::string> RepairBalls(GameDataStruct& record, std::span<const std::int32_t> ballIds);
