#pragma once
// A recorded run: how its session began (seed, screen, language, ad channel, the save record and
// preferences the boot read), every frame's input from the boot to the run's end, a check of the
// game's state every few frames, and the run itself: where it started, how and where it ended,
// and the ball's path for a ghost. The session is kept from its boot because a level's state at
// a tap (levels made, pickups taken, obstacles swinging) comes from everything before it.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class RunFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class RunEnd : std::uint8_t { Pass = 1, Fall = 2, Quit = 3 };
const char* RunEndName(RunEnd end);

/// The state a run is judged by; equal ends match bit for bit.
struct RunOutcome {
  RunEnd end = RunEnd::Quit;
  int level = 0;
  long long startFrame = 0;  // the frame of the tap
  long long endFrame = 0;    // the frame the run ended on, counted from 1
  float levelTime = 0.0f;    // game time from the level's first tap to the gate (passes only)
  int coins = 0;             // coins picked up in the run
  int falls = 0;             // lives lost since the boot
  glm::vec3 position{0.0f};  // the ball's at the end

  bool operator==(const RunOutcome&) const = default;
};

struct RunStart {
  int level = 0;
  int ballId = 0;
  int lives = 0;
  glm::vec3 born{0.0f};
};

struct RunRecording {
  static constexpr std::uint16_t kVersion = 1;
  /// One state check every this many frames.
  static constexpr int kCheckEvery = 10;
  /// The ghost's path: one ball position every this much level time.
  static constexpr float kGhostStep = 0.1f;

  int seed = 0;
  glm::ivec2 screen{540, 960};
  std::string language;  // "zh" or "en"
  std::string adsChannel;
  float dragSensitivity = 1.0f;  // the player's setting: it scales every drag the run read
  bool hasRecord = false;        // false: the boot found no save record and began a fresh one
  std::string record;            // the save record file's bytes
  bool hasPrefs = false;
  std::string prefs;  // the preferences file's bytes
  long long frames = 0;
  std::vector<std::uint8_t> inputs;  // engine::replay input track
  std::vector<std::uint16_t> checks;
  RunStart start;
  RunOutcome outcome;
  std::vector<glm::vec3> ghost;  // from the level's first tap, kGhostStep apart
};

std::vector<std::uint8_t> EncodeRun(const RunRecording& run);
/// Throws RunFileError naming what is wrong and where; validates the input track to its end.
RunRecording DecodeRun(std::span<const std::uint8_t> bytes);

/// Reads and decodes a file; throws RunFileError (a missing or unreadable file included).
RunRecording ReadRunFile(const std::string& path);
/// Writes atomically (a temporary beside it, then a rename); an error text, empty on success.
std::string WriteRunFile(const std::string& path, const RunRecording& run);

/// The 16-bit state check the recording and its replay both compute.
std::uint16_t StateCheck(glm::vec3 ballPosition, int state, int level, int lives, int coins);
