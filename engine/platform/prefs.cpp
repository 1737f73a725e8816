#include "engine/platform/prefs.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/context.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kShownValueBytes = 80;  // of a dropped value, in its log line

// The unsigned case goes first because the JSON library also counts unsigned numbers as integers,
// and one above the int64_t range would turn negative in the signed read. 3000000000 is refused as
// too large, and 2.0 because it parses as a float.
bool IsInt(const Json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (v.is_number_integer()) {
    std::int64_t n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  return false;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Prefs& Prefs::Global() {
  // Follows the runtime's data folder. A replaced file's preferences stay alive as long as the
  // runtime: whoever still holds them must not be left with a dangling reference.
  struct Opened {
    std::mutex guard;
    std::vector<std::unique_ptr<Prefs>> files;
  };
  Opened& context = Context::Current().Own<Opened>();
  std::vector<std::unique_ptr<Prefs>>& opened = context.files;
  std::lock_guard lock(context.guard);
  std::filesystem::path file = DataFolder::Path() / kFileName;
  if (opened.empty() || opened.back()->file() != file) opened.push_back(std::make_unique<Prefs>(file));
  return *opened.back();
}

namespace {

// A file the preferences cannot use is kept for the player, out of the way of the next write.
std::string KeepAside(const std::filesystem::path& file) {
  MovedAside aside = MoveAside(file, "bad");
  if (aside.error.empty()) return "; kept as " + aside.copy.string();
  return "; not kept aside: " + aside.error;
}

}  // namespace

void Prefs::Load() {
  RemoveStaleTemporaries(file_);  // left by a crash during a write
  FileContents contents = ReadFile(file_, kMaxBytes);
  if (contents.status == ReadStatus::Missing) return;
  if (!contents.ok()) {
    Logf("Preferences unreadable, starting empty: {}{}", contents.error, KeepAside(file_));
    return;
  }
  Json doc = Json::parse(contents.bytes, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Logf("Preferences file {} is damaged (not a JSON object), starting empty{}", file_.string(),
         KeepAside(file_));
    return;
  }
  // One key of the wrong type costs only itself: the player id and the rest stay.
  bool repaired = false;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      entries_.emplace(key, value.get<std::string>());
    } else if (IsInt(value)) {
      entries_.emplace(key, value.get<int>());
    } else {
      std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
      if (shown.size() > kShownValueBytes) shown = shown.substr(0, kShownValueBytes) + "...";
      Logf("Preferences file {}: \"{}\" holds neither a text nor an integer ({}), dropped", file_.string(),
           key, shown);
      repaired = true;
    }
  }
  if (repaired) WriteLocked();  // the file as it is read from now on
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) {
  std::lock_guard lock(prefs_.mutex_);
  // A count rather than a flag, so batches can nest: the inner one's end brings the depth from 2
  // to 1 and writes nothing.
  ++prefs_.batchDepth_;
}

Prefs::Batch::~Batch() {
  std::lock_guard lock(prefs_.mutex_);
  if (--prefs_.batchDepth_ == 0 && prefs_.dirty_) prefs_.WriteLocked();
}

bool Prefs::WriteLocked() {
  if (batchDepth_ > 0) {
    // Holding a write back counts as success, so Save inside a batch returns true before anything
    // reaches the disk.
    dirty_ = true;
    return true;
  }
  Json doc = Json::object();
  for (const auto& [key, value] : entries_) {
    if (const int* n = std::get_if<int>(&value)) {
      doc[key] = *n;
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  // Texts that are not UTF-8 cannot go into JSON as they are; U+FFFD stands in for the bad bytes.
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  FileResult result = WriteFileAtomically(file_, text, ParentFolders::Create);
  dirty_ = !result.ok();
  if (dirty_) Logf("Preferences not saved: {}", result.error);
  return result.ok();
}

// Setting an integer over a text, or the reverse, replaces the entry, because variants holding
// different types compare unequal.
void Prefs::Put(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else if (!dirty_) {
    // An unchanged value costs no write, but while the file lags behind, even setting the same
    // value goes on to write.
    return;
  }
  WriteLocked();
}

void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(key);
  if (it != entries_.end())
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(key);
  if (it != entries_.end())
    if (const int* n = std::get_if<int>(&it->second)) return *n;
  return defaultValue;
}

bool Prefs::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return entries_.find(key) != entries_.end();
}

void Prefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(key);
  // As in Put, deleting an absent key still writes when an earlier change is pending.
  if (it == entries_.end() && !dirty_) return;
  if (it != entries_.end()) entries_.erase(it);
  WriteLocked();
}

void Prefs::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (entries_.empty() && !dirty_) return;
  entries_.clear();
  WriteLocked();
}

bool Prefs::Save() {
  std::lock_guard lock(mutex_);
  return !dirty_ || WriteLocked();
}

}  // namespace engine
