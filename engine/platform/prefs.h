#pragma once
// Key-value preferences: a few text and integer entries kept across runs in one JSON file
// (an object of strings and integers). Every change is written through at once, atomically, so a
// crash or power cut never loses a stored key nor leaves a half-written file; the game stores few
// keys, rarely. A key holding neither a text nor an integer is dropped alone, logged with its
// value, and the file rewritten without it. A damaged or unreadable file (or one that is not a
// regular file, or above kMaxBytes) is moved aside as <file>.bad-<UTC time>, logged once naming
// the copy, and the preferences start empty. A failing write is logged, the change stays in memory and the
// next change or Save() tries again.
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";
  static constexpr std::size_t kMaxBytes = 1u << 20;

  /// Loads `file` now; a missing file means no entries.
  explicit Prefs(std::filesystem::path file);

  /// The runtime's preferences, in its data folder: opened on first use and again when the
  /// data folder changes.
  static Prefs& Global();

  void SetString(std::string_view key, std::string_view value);
  /// The text stored under `key`; `defaultValue` when absent or holding an integer.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  /// The integer stored under `key`; `defaultValue` when absent or holding a text.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Writes pending changes, if any (changes write themselves; this retries a failed write).
  /// False when the file could not be written; the reason is logged.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

  /// Holds back the writes of the changes made during its life and writes them once at its end,
  /// so a few related keys cost one write instead of one each.
  class Batch {
   public:
    explicit Batch(Prefs& prefs);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Prefs& prefs_;
  };

 private:
  using Value = std::variant<std::string, int>;
  void Load();
  void Put(std::string_view key, Value value);
  bool WriteLocked();

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> entries_;
  bool dirty_ = false;
  int batchDepth_ = 0;
};

}  // namespace engine
