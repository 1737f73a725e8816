#pragma once
// The record's bytes on disk: a CBOR map from field name to value, every field present. Decoding
// takes untrusted bytes: it bounds nesting, checks every field's type and range, and ignores
// fields it does not know.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/game_data_struct.h"

/// Files above this size are not read: a record is a few hundred bytes.
inline constexpr std::size_t kMaxGameDataBytes = 64 * 1024;

std::vector<std::uint8_t> EncodeGameData(const GameDataStruct& record);

struct GameDataDecoded {
  enum Status { Record, Absent, Invalid } status = Invalid;
  GameDataStruct record;  // when Record
  std::string error;      // when Invalid: why the bytes are not a record
};

/// Absent when the bytes hold a null: nothing was stored.
GameDataDecoded DecodeGameData(std::span<const std::uint8_t> bytes);
