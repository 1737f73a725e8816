/*
 * Collects the input of the run being played, stores a recording when the watcher reports an end,
 * and offers a pass as a level's best only after a child process has verified it. A frame's input
 * has to be added before AfterFrame, which hands the watcher the frame count so far and then polls
 * the child. One proof runs at a time: proof_ is the child, proving_ the pass it checks, and
 * waiting_ the queue behind it.
 */
#include "app/run_capture.h"

#include <chrono>

#include "engine/platform/log.h"
#include "game/replay/ghost_source.h"
#include "game/replay/level_times.h"

namespace {
constexpr double kProofWaitAtQuit = 5.0;
}

RunCapture::RunCapture(Config config)
    : config_(std::move(config)),
      store_(ReplayStore::DefaultFolder()),
      track_(config_.session.screen),
      watcher_(std::make_unique<RunWatcher>()) {}

RunCapture::~RunCapture() = default;

void RunCapture::OnInput(float dt, const engine::InputState& input, glm::ivec2 screen) {
  track_.Add({dt, input, screen});
}

void RunCapture::AfterFrame(double time) {
  if (auto ended = watcher_->AfterFrame(track_.frames(), time)) Keep(*ended);
  if (proof_)
    if (auto verdict = proof_->Poll()) {
      // Judge needs proving_, which StartNextProof clears, so the verdict is dealt with first;
      // proof_ is emptied because no new child starts while it is set.
      proof_.reset();
      Judge(*proving_, *verdict);
      StartNextProof();
    }
}

void RunCapture::AtQuit() {
  if (auto ended = watcher_->AtQuit(track_.frames())) Keep(*ended);
  // One deadline covers the whole queue: if the first proof takes 3 s, the next has 2 s left, and
  // once time is up the remaining files are deleted.
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kProofWaitAtQuit);
  while (proof_) {
    double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
    std::optional<bool> verdict = left > 0 ? proof_->Wait(left) : std::nullopt;
    proof_.reset();
    if (!verdict) break;
    Judge(*proving_, *verdict);
    StartNextProof();
  }
  // What is left waits for nobody: its pass was not proved in time.
  std::error_code ec;
  if (proving_) std::filesystem::remove(proving_->file, ec);
  for (const Pending& pass : waiting_) std::filesystem::remove(pass.file, ec);
  waiting_.clear();
  proving_.reset();
}

void RunCapture::Keep(const RunWatcher::Ended& ended) {
  RunRecording run = config_.session;
  run.frames = track_.frames();
  run.inputs = track_.Bytes();
  run.checks = watcher_->checks();
  run.start = ended.start;
  run.outcome = ended.outcome;
  run.ghost = ended.ghost;
  if (std::string error = store_.KeepLast(run); !error.empty())
    engine::Log("run recording not kept: " + error);
  if (!config_.recordTo.empty())
    if (std::string error = WriteRunFile(config_.recordTo.string(), run); !error.empty())
      engine::Log("run recording not written: " + error);
  if (run.outcome.end == RunEnd::Pass) Prove(run);
}

void RunCapture::Prove(const RunRecording& run) {
  int level = run.outcome.level;
  LevelTimes::Instance().SetPass({level, run.outcome.levelTime, store_.BestTime(level), false});
  std::filesystem::path pending = store_.PendingPath(level, run.frames);
  if (std::string error = WriteRunFile(pending.string(), run); !error.empty()) {
    engine::Log("run recording not written: " + error);
    return;
  }
  std::error_code ec;
  // The pass being proved is not in the queue and does not count here; a full queue loses its
  // oldest pass, file included.
  if (waiting_.size() >= kMostWaiting) {
    std::filesystem::remove(waiting_.front().file, ec);
    waiting_.pop_front();
  }
  waiting_.push_back({level, pending});
  if (!proof_) StartNextProof();
}

void RunCapture::StartNextProof() {
  proving_.reset();
  while (!proof_ && !waiting_.empty()) {
    proving_ = waiting_.front();
    waiting_.pop_front();
    proof_ = VerifyChild::Start(config_.binary, proving_->file, {"--assets", config_.assetsRoot.string()});
    // A child that could not start costs that pass its proof, and the loop tries the next one.
    if (!proof_) {
      std::error_code ec;
      std::filesystem::remove(proving_->file, ec);
      proving_.reset();
    }
  }
}

void RunCapture::Judge(const Pending& pass, bool verified) {
  std::error_code ec;
  // An unverified pass is not even offered; its file is deleted, as is that of a pass the store
  // turns down.
  if (verified && store_.OfferVerified(pass.level, pass.file)) {
    LevelTimes::Instance().MarkNewBest(pass.level);
    GhostSource::Instance().Forget(pass.level);
  } else
    std::filesystem::remove(pass.file, ec);
}
