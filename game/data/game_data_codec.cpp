/*
 * Turns the player record into CBOR bytes and back. One table, Fields(), drives both directions,
 * so encoder and decoder agree on names and kinds. Decoding builds a depth-limited JSON tree,
 * checks the version, lets ReadField copy each value over the struct's defaults, and ends with
 * RepairBalls, which brings the owned balls and the ball in use into agreement. Repairs are
 * gathered as text for the caller to log, while content that is null, not a record or of a newer
 * format yields a status instead of a usable record.
 */
#include "game/data/game_data_codec.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Held in 64 bits so that numbers from the file can be compared with it before they are narrowed.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr const char* kVersionField = "version";

// Every field, in the record's order. Ranges are what the game can reach; a value outside is
// brought back to the nearest end of its range.
struct Field {
  const char* name;
  // Decides which members below count: Int uses intMember with min and max, Fraction uses
  // floatMember with a fixed range of 0 to 1, and BallList uses neither because it is tied to
  // hasSphereId.
  enum Kind { Int, Fraction, BallList } kind;
  std::int32_t GameDataStruct::*intMember = nullptr;
  float GameDataStruct::*floatMember = nullptr;
  std::int64_t min = 0;
  std::int64_t max = kIntMax;
};

Field IntField(const char* name, std::int32_t GameDataStruct::*m, std::int64_t min = 0,
               std::int64_t max = kIntMax) {
  return {name, Field::Int, m, nullptr, min, max};
}
Field FractionField(const char* name, float GameDataStruct::*m) {
  return {name, Field::Fraction, nullptr, m};
}

// The names are the keys in saved files. Renaming one makes existing records report that field as
// missing and fall back to its default.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = {
      IntField("IsFollowDouYin", &GameDataStruct::IsFollowDouYin),
      IntField("coin", &GameDataStruct::coin),
      IntField("levelCoin", &GameDataStruct::levelCoin),
      IntField("key", &GameDataStruct::key, 0, GameDataStruct::kMaxKeys),
      IntField("hpSphere", &GameDataStruct::hpSphere, 0, GameDataStruct::kMaxLives),
      IntField("curLevel", &GameDataStruct::curLevel, 1, GameDataStruct::kMaxLevel),
      IntField("JYB", &GameDataStruct::JYB),
      FractionField("giftOpenCount", &GameDataStruct::giftOpenCount),
      FractionField("giftValue", &GameDataStruct::giftValue),
      IntField("curSphereId", &GameDataStruct::curSphereId, 1),
      FractionField("musicVolume", &GameDataStruct::musicVolume),
      FractionField("soundVolume", &GameDataStruct::soundVolume),
      {"hasSphereId", Field::BallList},
      IntField("sphere1019", &GameDataStruct::sphere1019),
      IntField("sphere1020", &GameDataStruct::sphere1020),
      IntField("sphere1021", &GameDataStruct::sphere1021),
      IntField("sphere1023", &GameDataStruct::sphere1023),
      IntField("sphere1024", &GameDataStruct::sphere1024),
  };
  return fields;
}

// A DOM builder for the SAX parser that refuses deep nesting before the parser recurses into it.
class BoundedDom {
 public:
  // A record needs two levels, the map and the ball list inside it.
  static constexpr std::size_t kMaxDepth = 4;

  json root;
  std::string error;

  // Returning true from a handler lets the parser go on; false stops it.
  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(json::number_integer_t v) { return Put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Put(v); }
  bool string(json::string_t& v) { return Put(std::move(v)); }
  bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const json::exception& e) {
    if (error.empty()) error = e.what();
    return false;
  }

 private:
  // Stores a value at the root, at the end of the innermost open array, or under the last key
  // read, and returns its address. Open keeps that address in open_. It stays valid because a
  // parent array can grow, and so move its elements, only after the child container has been
  // closed and popped.
  json* Place(json value) {
    if (open_.empty()) {
      root = std::move(value);
      return &root;
    }
    json& top = *open_.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      return &top.back();
    }
    json& slot = top[key_];  // a repeated key: the last one counts
    slot = std::move(value);
    return &slot;
  }
  bool Put(json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(json container) {
    // Checked before the container is stored: four may be open at once, and a fifth ends the parse
    // with this error.
    if (open_.size() >= kMaxDepth) {
      error = fmt::format("nested deeper than {} levels", kMaxDepth);
      return false;
    }
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  std::vector<json*> open_;  // the containers being filled, outermost first
  std::string key_;
};

GameDataDecoded Invalid(std::string why) {
  GameDataDecoded out;
  out.status = GameDataDecoded::Invalid;
  out.error = std::move(why);
  return out;
}

std::optional<std::int64_t> AsInteger(const json& v) {
  // is_number_integer also holds for unsigned values, so those are left to the branch below, where
  // one too large for int64 can be caught.
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return static_cast<std::int64_t>(u);
    // Returning the maximum rather than nothing lets ReadField clamp a huge number to the top of
    // the field's range instead of calling it a non-integer.
    return std::numeric_limits<std::int64_t>::max();  // out of every range below
  }
  return std::nullopt;
}

// A value as the log shows it; texts that are not UTF-8 come out with U+FFFD for the bad bytes.
std::string Shown(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

bool Known(std::span<const std::int32_t> ballIds, std::int64_t id) {
  if (ballIds.empty()) return id > 0 && id <= kIntMax;
  return std::find(ballIds.begin(), ballIds.end(), id) != ballIds.end();
}

// Leaves `out`'s field as it is (the default) or sets it; empty when the value was fine, else
// the repair made.
std::string ReadField(const Field& f, const json& v, GameDataStruct& out) {
  switch (f.kind) {
    case Field::Int: {
      auto n = AsInteger(v);
      if (!n) return fmt::format("field \"{}\" is not an integer, set to {}", f.name, out.*f.intMember);
      // Clamped in 64 bits before the cast. A coin count of 3000000000 becomes 2147483647;
      // narrowing it first would give a negative number.
      std::int64_t kept = std::clamp(*n, f.min, f.max);
      out.*f.intMember = static_cast<std::int32_t>(kept);
      if (kept != *n)
        return fmt::format("field \"{}\" is {}, outside {} to {}, set to {}", f.name, *n, f.min, f.max, kept);
      return {};
    }
    case Field::Fraction: {
      if (!v.is_number())
        return fmt::format("field \"{}\" is not a number, set to {}", f.name, out.*f.floatMember);
      double d = v.get<double>();
      // CBOR can carry NaN and infinities, and std::clamp would let a NaN through into the record.
      if (!std::isfinite(d))
        return fmt::format("field \"{}\" is not a finite number, set to {}", f.name, out.*f.floatMember);
      // Float steps may overshoot a little; that is not worth a line.
      out.*f.floatMember = static_cast<float>(std::clamp(d, 0.0, 1.0));
      // 1.005 is stored as 1 without a word; 1.5 is also stored as 1 but reported.
      if (d < -0.01 || d > 1.01)
        return fmt::format("field \"{}\" is {}, outside 0 to 1, set to {}", f.name, d, out.*f.floatMember);
      return {};
    }
    case Field::BallList: {
      if (!v.is_array()) return fmt::format("field \"{}\" is not a list, set to the first ball", f.name);
      std::vector<std::int32_t> ids;
      std::vector<std::string> dropped;
      for (const json& item : v) {
        auto n = AsInteger(item);
        // Only the range is checked here. Ids that appear twice pass and are dropped later by
        // RepairBalls.
        if (n && *n > 0 && *n <= kIntMax) {
          ids.push_back(static_cast<std::int32_t>(*n));
        } else {
          dropped.push_back(Shown(item));
        }
      }
      out.hasSphereId = std::move(ids);
      if (!dropped.empty())
        return fmt::format("field \"{}\" held {}, not ball ids, dropped", f.name, fmt::join(dropped, ", "));
      return {};
    }
  }
  return "unknown field kind";
}

}  // namespace

std::vector<std::uint8_t> EncodeGameData(const GameDataStruct& record) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  for (const Field& f : Fields()) {
    switch (f.kind) {
      case Field::Int:
        map[f.name] = record.*f.intMember;
        break;
      case Field::Fraction:
        map[f.name] = record.*f.floatMember;
        break;
      case Field::BallList:
        map[f.name] = record.hasSphereId;
        break;
    }
  }
  // Kept out of Fields(), so the decoder handles it apart from the record's own values.
  map[kVersionField] = kGameDataVersion;
  return nlohmann::ordered_json::to_cbor(map);
}

// Sorts the owned ids into kept, dropped and unlisted, then makes sure that one kept ball is
// usable and in use. With ballIds 1, 2, 3, owned 2, 2, 9 and ball 9 in use, the second 2 is
// dropped, 9 stays owned but is reported as unlisted, and the ball in use becomes 2. That gives
// three repair texts.
std::vector<std::string> RepairBalls(GameDataStruct& record, std::span<const std::int32_t> ballIds) {
  std::vector<std::string> repairs;
  auto& owned = record.hasSphereId;
  auto has = [](const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  std::vector<std::int32_t> kept;
  std::vector<std::int32_t> twice;
  std::vector<std::int32_t> unlisted;  // owned, but not in the table this run: a row skipped, say
  for (std::int32_t id : owned) {
    if (id <= 0 || has(kept, id)) {
      twice.push_back(id);
      continue;
    }
    kept.push_back(id);
    if (!Known(ballIds, id)) unlisted.push_back(id);
  }
  if (!twice.empty())
    repairs.push_back(fmt::format("field \"hasSphereId\" held {}, not ball ids or there twice, dropped",
                                  fmt::join(twice, ", ")));
  // Bought is bought: a ball the table leaves out this run stays owned for when it lists it again.
  if (!unlisted.empty())
    repairs.push_back(fmt::format(
        "field \"hasSphereId\" holds {}, not balls of the Shop table this run; kept, owned as they were",
        fmt::join(unlisted, ", ")));
  // The ball in use must be one this run can build.
  auto usable = [&](std::int32_t id) { return has(kept, id) && Known(ballIds, id); };
  auto firstUsable = std::find_if(kept.begin(), kept.end(), usable);
  if (firstUsable == kept.end()) {
    // Prefers the default ball, else the first one of the table. The test for an empty list keeps
    // front() from being called when there are no ids.
    const std::int32_t first = Known(ballIds, GameDataStruct{}.curSphereId) || ballIds.empty()
                                   ? GameDataStruct{}.curSphereId
                                   : ballIds.front();
    repairs.push_back(
        kept.empty() && twice.empty()
            ? std::string("field \"hasSphereId\" is empty, set to the first ball")
            : fmt::format("field \"hasSphereId\" holds no ball of the Shop table, {} added", first));
    kept.push_back(first);
    // push_back may have moved the elements, so the iterator found earlier can't be used any more.
    firstUsable = kept.end() - 1;
  }
  // The lambda holds kept by reference, so it also sees a ball added just above.
  if (!usable(record.curSphereId)) {
    repairs.push_back(
        fmt::format("field \"curSphereId\" is {}, not an owned ball of the Shop table, set to {}",
                    record.curSphereId, *firstUsable));
    record.curSphereId = *firstUsable;
  }
  // Moved out last, because usable and firstUsable read kept up to this point.
  owned = std::move(kept);
  return repairs;
}

namespace {

GameDataDecoded Decode(std::span<const std::uint8_t> bytes, std::span<const std::int32_t> ballIds) {
  if (bytes.size() > kMaxGameDataBytes)
    return Invalid(fmt::format("{} bytes, more than a record can hold", bytes.size()));
  BoundedDom dom;
  bool parsed = false;
  try {
    // The final true asks for the whole input to be consumed, so extra bytes after the value make
    // the parse fail.
    parsed = json::sax_parse(bytes.begin(), bytes.end(), &dom, json::input_format_t::cbor, true);
  } catch (const json::exception& e) {
    return Invalid(e.what());
  }
  // dom.error holds either the depth message from Open or the parser's own text.
  if (!parsed) return Invalid(dom.error.empty() ? "not CBOR" : dom.error);

  GameDataDecoded out;
  if (dom.root.is_null()) {
    out.status = GameDataDecoded::Absent;
    return out;
  }
  if (!dom.root.is_object()) return Invalid("not a player record: the content is not a map of fields");
  // Settled before any field is read, so nothing is taken from a format this build does not know.
  // A map without the key goes on as version 1.
  if (auto it = dom.root.find(kVersionField); it != dom.root.end()) {
    auto version = AsInteger(*it);
    if (!version || *version < 1) return Invalid(fmt::format("not a player record: version {}", Shown(*it)));
    if (*version > kGameDataVersion) {
      out.status = GameDataDecoded::Newer;
      out.error =
          fmt::format("written in format version {}, newer than this build's {}", *version, kGameDataVersion);
      return out;
    }
  }
  // Tells a damaged record from some other map. Without it, an empty map would decode as a record
  // made up entirely of defaults.
  bool anyKnown = false;
  for (const Field& f : Fields()) {
    auto it = dom.root.find(f.name);
    if (it == dom.root.end()) {
      out.repairs.push_back(fmt::format("field \"{}\" is missing, set to its initial value", f.name));
      // The record starts out default-constructed, so skipping the field leaves its initial value
      // in place.
      continue;
    }
    anyKnown = true;
    if (std::string repair = ReadField(f, *it, out.record); !repair.empty())
      out.repairs.push_back(std::move(repair));
  }
  if (!anyKnown) return Invalid("not a player record: none of its fields is there");
  // Has to follow the loop, since it compares curSphereId with hasSphereId and needs both read.
  for (std::string& repair : RepairBalls(out.record, ballIds)) out.repairs.push_back(std::move(repair));
  out.status = GameDataDecoded::Record;
  return out;
}

}  // namespace

GameDataDecoded DecodeGameData(std::span<const std::uint8_t> bytes, std::span<const std::int32_t> ballIds) {
  // Whatever the bytes hold, the caller gets an answer: a failure anywhere in reading them makes
  // them not a record, never an error that stops the boot.
  try {
    return Decode(bytes, ballIds);
  } catch (const std::exception& e) {
    return Invalid(e.what());
  }
}
