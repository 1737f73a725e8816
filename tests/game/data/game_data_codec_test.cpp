#include "game/data/game_data_codec.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

GameDataStruct Distinct() {
  GameDataStruct r;
  r.IsFollowDouYin = 1;
  r.coin = 123456;
  r.levelCoin = 340;
  r.key = 2;
  r.hpSphere = 3;
  r.curLevel = 57;
  r.JYB = 9;
  r.giftOpenCount = 0.6f;
  r.giftValue = 0.4f;
  r.curSphereId = 1019;
  r.musicVolume = 0;
  r.soundVolume = 0.5f;
  r.hasSphereId = {1001, 1005, 1019, 1025};
  r.sphere1019 = 3;
  r.sphere1020 = 1;
  r.sphere1021 = 4;
  r.sphere1023 = 5;
  r.sphere1024 = 6;
  return r;
}

json AsMap(const GameDataStruct& r) { return json::from_cbor(EncodeGameData(r)); }
std::vector<std::uint8_t> Bytes(const json& j) { return json::to_cbor(j); }

TEST(GameDataCodec, EveryFieldRoundTrips) {
  const GameDataStruct r = Distinct();
  GameDataDecoded d = DecodeGameData(EncodeGameData(r));
  ASSERT_EQ(d.status, GameDataDecoded::Record) << d.error;
  EXPECT_EQ(d.record, r);
  EXPECT_EQ(DecodeGameData(EncodeGameData(GameDataStruct{})).record, GameDataStruct{});
}

TEST(GameDataCodec, UnknownFieldsAreIgnoredAndFractionsClamped) {
  json m = AsMap(Distinct());
  m["fromANewerBuild"] = {{"x", 1}};
  m["giftValue"] = 1.0000001;
  m["musicVolume"] = -0.25;
  m["soundVolume"] = 1;  // an integer serves for a fraction
  GameDataDecoded d = DecodeGameData(Bytes(m));
  ASSERT_EQ(d.status, GameDataDecoded::Record) << d.error;
  EXPECT_EQ(d.record.giftValue, 1.0f);
  EXPECT_EQ(d.record.musicVolume, 0.0f);
  EXPECT_EQ(d.record.soundVolume, 1.0f);
  EXPECT_EQ(d.record.coin, 123456);
}

TEST(GameDataCodec, NullIsAnAbsentRecord) {
  EXPECT_EQ(DecodeGameData(Bytes(json(nullptr))).status, GameDataDecoded::Absent);
}

// Fields with the wrong type or a value the game never writes: the bytes are not a record.
TEST(GameDataCodec, WrongTypesAndRangesAreRejected) {
  struct Case {
    const char* field;
    json value;
    const char* why;
  };
  const Case cases[] = {
      {"coin", "100", "not an integer"},
      {"coin", 1.5, "not an integer"},
      {"coin", true, "not an integer"},
      {"coin", -1, "outside"},
      {"coin", 2147483648LL, "outside"},
      {"coin", 18446744073709551615ULL, "outside"},
      {"key", 4, "outside 0 to 3"},
      {"hpSphere", 6, "outside 0 to 5"},
      {"curLevel", 0, "outside"},
      {"curSphereId", 999, "outside"},
      {"curSphereId", 1005, "not among the owned balls"},
      {"giftValue", "full", "not a number"},
      {"giftValue", std::numeric_limits<double>::quiet_NaN(), "finite"},
      {"musicVolume", std::numeric_limits<double>::infinity(), "finite"},
      {"hasSphereId", json::object(), "not a list"},
      {"hasSphereId", json::array({1001, 1002, 1001}), "1001 twice"},
      {"hasSphereId", json::array({1001, 2000}), "2000, not a ball id"},
      {"hasSphereId", json::array({1001, "1002"}), "not an integer"},
      {"hasSphereId", json::array({1001, json::array({1002})}), "not an integer"},
      {"hasSphereId", json::binary({1, 2}), "not a list"},
  };
  for (const auto& c : cases) {
    json m = AsMap(GameDataStruct{});
    m[c.field] = c.value;
    GameDataDecoded d = DecodeGameData(Bytes(m));
    EXPECT_EQ(d.status, GameDataDecoded::Invalid) << c.field << " = " << c.value.dump();
    EXPECT_NE(d.error.find(c.why), std::string::npos) << c.field << ": " << d.error;
  }
  json missing = AsMap(GameDataStruct{});
  missing.erase("sphere1024");
  EXPECT_NE(DecodeGameData(Bytes(missing)).error.find("\"sphere1024\" is missing"), std::string::npos);
}

TEST(GameDataCodec, HostileBytesFailCheaply) {
  std::vector<std::uint8_t> good = EncodeGameData(Distinct());
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0x00);
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
      trailing,
      {0x9A, 0x3B, 0x9A, 0xCA, 0x00, 0x01},                          // a list of a billion entries
      {0xBB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x60},  // a map of 2^64-1 pairs
      {0x7B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},   // a text of 2^63-1 bytes
      {0x5A, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},                          // bytes of 4 GB
      std::vector<std::uint8_t>(60000, 0x81),                        // lists nested 60000 deep
      std::vector<std::uint8_t>(kMaxGameDataBytes + 1, 0xF6),
      {0x83, 0x01, 0x02, 0x03},  // a list, not a map
      {0xD9, 0xD9, 0xF7, 0xF6},  // a tagged null
  };
  for (const auto& bytes : inputs) {
    GameDataDecoded d = DecodeGameData(bytes);
    EXPECT_EQ(d.status, GameDataDecoded::Invalid) << bytes.size() << " bytes";
    EXPECT_FALSE(d.error.empty());
  }
}

}  // namespace
