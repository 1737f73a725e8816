/*
 * Checks how a saved game record survives the trip to CBOR bytes and back, and what the decoder
 * makes of bytes that are not quite a record. Most tests start from Distinct(), encode it, reopen
 * the bytes as a JSON map, spoil or add a field by name, and pack the map again for
 * DecodeGameData. The result carries a status, the record, a list of repairs and an error text.
 * Damage inside one field still gives a Record with repairs, whereas a bad version or broken bytes
 * give Invalid, with no attempt at repair.
 */
#include "game/data/game_data_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A record that decodes with no repair: each value is in range and the ball in play, 1019, is
// among the owned ones. The five sphere counts differ from one another, so swapping two of them in
// the codec would show. A field added to the record needs a value here that is not its default, or
// a codec that forgets it still passes.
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
// to_cbor copies text without checking that it is UTF-8, so malformed strings such as "\xff" do
// reach the decoder.
std::vector<std::uint8_t> Bytes(const json& j) { return json::to_cbor(j); }

TEST(GameDataCodec, EveryFieldRoundTrips) {
  const GameDataStruct r = Distinct();
  GameDataDecoded d = DecodeGameData(EncodeGameData(r));
  ASSERT_EQ(d.status, GameDataDecoded::Record) << d.error;
  EXPECT_EQ(d.record, r);
  // Equality with a fresh record also shows that the defaults themselves lie within the ranges the
  // decoder enforces.
  EXPECT_EQ(DecodeGameData(EncodeGameData(GameDataStruct{})).record, GameDataStruct{});
}

TEST(GameDataCodec, UnknownFieldsAreIgnoredAndFractionsClamped) {
  json m = AsMap(Distinct());
  m["fromANewerBuild"] = {{"x", 1}};
  // Narrowing to float is not enough here: the nearest float is about 1.00000012, so the exact
  // comparison with 1.0f holds only if the value is clamped.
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

// A bad field costs only itself: it takes its default or the nearest value in range, one repair
// names it, and every other field comes back as stored.
TEST(GameDataCodec, BadFieldsAreRepairedOneByOne) {
  using R = GameDataStruct;
  struct Case {
    const char* field;
    json value;  // null: the field is left out
    // Edits a copy of the stored record into the one that should come back.
    std::function<void(R&)> expect;
  };
  const R fresh;
  // The wrong type, NaN or infinity falls back to the default in fresh, while a finite number out
  // of range moves to the nearest bound: key 4 becomes 3, hpSphere -1 becomes 0. The coin value
  // 2^64-1 must end at INT32_MAX; read as a signed number it would be -1 and end at 0.
  const Case cases[] = {
      {"coin", "100", [&](R& r) { r.coin = fresh.coin; }},
      {"coin", 1.5, [&](R& r) { r.coin = fresh.coin; }},
      {"coin", true, [&](R& r) { r.coin = fresh.coin; }},
      {"coin", -1, [](R& r) { r.coin = 0; }},
      {"coin", 2147483648LL, [](R& r) { r.coin = INT32_MAX; }},
      {"coin", 18446744073709551615ULL, [](R& r) { r.coin = INT32_MAX; }},
      {"levelCoin", -7, [](R& r) { r.levelCoin = 0; }},
      {"JYB", INT64_MIN, [](R& r) { r.JYB = 0; }},
      {"sphere1021", -2, [](R& r) { r.sphere1021 = 0; }},
      {"key", 4, [](R& r) { r.key = 3; }},
      {"key", -4, [](R& r) { r.key = 0; }},
      {"hpSphere", 6, [](R& r) { r.hpSphere = 5; }},
      {"hpSphere", -1, [](R& r) { r.hpSphere = 0; }},
      {"curLevel", 0, [](R& r) { r.curLevel = 1; }},
      {"curLevel", 2147483647, [](R& r) { r.curLevel = GameDataStruct::kMaxLevel; }},
      {"curSphereId", 999, [](R& r) { r.curSphereId = 1001; }},
      {"curSphereId", 1002, [](R& r) { r.curSphereId = 1001; }},
      {"giftValue", "full", [&](R& r) { r.giftValue = fresh.giftValue; }},
      {"giftValue", 7.5, [](R& r) { r.giftValue = 1; }},
      {"giftOpenCount", -3, [](R& r) { r.giftOpenCount = 0; }},
      {"giftValue", std::numeric_limits<double>::quiet_NaN(), [&](R& r) { r.giftValue = fresh.giftValue; }},
      {"musicVolume", std::numeric_limits<double>::infinity(),
       [&](R& r) { r.musicVolume = fresh.musicVolume; }},
      {"hasSphereId", json::object(),
       [](R& r) {
         r.hasSphereId = {1001};
         // The stored ball in play is 1019, which is no longer owned once the list is lost, so it
         // has to change too.
         r.curSphereId = 1001;
       }},
      {"hasSphereId", json::binary({1, 2}),
       [](R& r) {
         r.hasSphereId = {1001};
         r.curSphereId = 1001;
       }},
      {"hasSphereId", json::array({1019, 1002, 1019, 1001}),
       [](R& r) {
         // Duplicates go and the order of first appearance stays. 1019 is still owned, so the ball
         // in play does not move.
         r.hasSphereId = {1019, 1002, 1001};
       }},
      {"hasSphereId", json::array({1019, "1002", -5, json::array({1003})}),
       [](R& r) { r.hasSphereId = {1019}; }},
      {"hasSphereId", json::array({1019, "\xff\xfe", json::array({"\xc3"})}),
       [](R& r) { r.hasSphereId = {1019}; }},
      {"hasSphereId", "\xff",
       [](R& r) {
         r.hasSphereId = {1001};
         r.curSphereId = 1001;
       }},
      {"hasSphereId", json::array(),
       [](R& r) {
         r.hasSphereId = {1001};
         r.curSphereId = 1001;
       }},
      {"sphere1024", nullptr, [&](R& r) { r.sphere1024 = fresh.sphere1024; }},
      {"hasSphereId", nullptr,
       [](R& r) {
         r.hasSphereId = {1001};
         r.curSphereId = 1001;
       }},
  };
  for (const auto& c : cases) {
    R stored = Distinct();
    stored.hasSphereId = {1001, 1019};
    json m = AsMap(stored);
    // NaN is a float to the JSON library, not null, so that case is stored rather than erased,
    // although its label prints as null.
    if (c.value.is_null())
      m.erase(c.field);
    else
      m[c.field] = c.value;
    GameDataDecoded d = DecodeGameData(Bytes(m));
    // The replace handler is needed because dump throws by default on text that is not UTF-8,
    // which some cases hold.
    const std::string label =
        std::string(c.field) + " = " + c.value.dump(-1, ' ', false, json::error_handler_t::replace);
    ASSERT_EQ(d.status, GameDataDecoded::Record) << label << ": " << d.error;
    R expected = stored;
    c.expect(expected);
    EXPECT_EQ(d.record, expected) << label;
    ASSERT_FALSE(d.repairs.empty()) << label;
    // Only the first repair is checked, since losing the owned list can change curSphereId as
    // well.
    EXPECT_NE(d.repairs[0].find(std::string("\"") + c.field + "\""), std::string::npos) << d.repairs[0];
  }
}

TEST(GameDataCodec, TheBallsThatExistAreTheTablesToSay) {
  GameDataStruct stored = Distinct();
  stored.hasSphereId = {1001, 1026, 1019};
  stored.curSphereId = 1026;
  // Listed in another order than the owned balls, so the comparison below also shows that the
  // stored order is kept.
  const std::vector<std::int32_t> withA26th = {1001, 1019, 1026};
  GameDataDecoded d = DecodeGameData(EncodeGameData(stored), withA26th);
  ASSERT_EQ(d.status, GameDataDecoded::Record) << d.error;
  EXPECT_EQ(d.record, stored) << "a 26th ball in the table is a ball like any other";
  EXPECT_TRUE(d.repairs.empty());

  // A table without it this run (its row skipped, say): the ball stays owned for when the table
  // lists it again, but is not the one put in play.
  const std::vector<std::int32_t> without = {1001, 1019};
  d = DecodeGameData(EncodeGameData(stored), without);
  EXPECT_EQ(d.record.hasSphereId, (std::vector<std::int32_t>{1001, 1026, 1019}));
  EXPECT_EQ(d.record.curSphereId, 1001);
  EXPECT_EQ(d.record.coin, stored.coin);
  ASSERT_EQ(d.repairs.size(), 2u);
  EXPECT_NE(d.repairs[0].find("holds 1026, not balls of the Shop table this run; kept"), std::string::npos)
      << d.repairs[0];
  // With no owned ball in the table, its first entry, 1002, is added to the owned list and put in
  // play; the three unlisted balls stay.
  const std::vector<std::int32_t> noneOwned = {1002, 1003};
  d = DecodeGameData(EncodeGameData(stored), noneOwned);
  EXPECT_EQ(d.record.hasSphereId, (std::vector<std::int32_t>{1001, 1026, 1019, 1002}));
  EXPECT_EQ(d.record.curSphereId, 1002) << "a ball this run can build";
}

TEST(GameDataCodec, TheVersionSaysWhoCanReadIt) {
  EXPECT_EQ(AsMap(GameDataStruct{})["version"], kGameDataVersion);
  json today = AsMap(Distinct());
  today.erase("version");  // records written before the field existed
  GameDataDecoded d = DecodeGameData(Bytes(today));
  EXPECT_EQ(d.status, GameDataDecoded::Record);
  EXPECT_EQ(d.record, Distinct());
  EXPECT_TRUE(d.repairs.empty());

  json newer = AsMap(Distinct());
  newer["version"] = kGameDataVersion + 1;
  d = DecodeGameData(Bytes(newer));
  EXPECT_EQ(d.status, GameDataDecoded::Newer);
  // The literal 2 is kGameDataVersion + 1, so raising the constant means changing this text as
  // well.
  EXPECT_NE(d.error.find("version 2"), std::string::npos) << d.error;

  // Unlike other fields, a version of the wrong type or below 1 rejects the whole record. The
  // malformed texts also check that building the error message does not throw.
  for (json bad : {json(0), json("1"), json(-3), json("\xff\xfe"), json::array({"\xc3\x28"})}) {
    json m = AsMap(Distinct());
    m["version"] = bad;
    GameDataDecoded decoded;
    ASSERT_NO_THROW(decoded = DecodeGameData(Bytes(m)));
    EXPECT_EQ(decoded.status, GameDataDecoded::Invalid) << decoded.error;
  }
  EXPECT_EQ(DecodeGameData(Bytes(json{{"something", 1}})).status, GameDataDecoded::Invalid)
      << "a map with none of the fields is not a record";
}

TEST(GameDataCodec, HostileBytesFailCheaply) {
  std::vector<std::uint8_t> good = EncodeGameData(Distinct());
  std::vector<std::uint8_t> trailing = good;
  // 0x00 is a complete CBOR item, the integer 0, so a decoder that stopped after the first item
  // would accept these bytes.
  trailing.push_back(0x00);
  // Several heads declare far more content than follows: 0x3B9ACA00 is 1,000,000,000 entries with
  // one byte behind it. Reserving memory by the declared size would exhaust it before the shortage
  // was noticed.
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
