#include "app/game_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "app/asset_root.h"
#include "app/boot_failure.h"
#include "app/signals.h"
#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "engine/render/software_raster.h"
#include "engine/replay/input_track.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/game_scene_launcher.h"
#include "game/replay/ghost_source.h"
#include "game/services/game_settings.h"
#include "game/ui/comfort_choice.h"
#include "game/ui/game_language.h"
#include "game/ui/language_choice.h"
#include "game/ui/ui_manager.h"

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall is not allowed to fling the ball

constexpr int kAwayWakeUpMs = 250;  // a few wake-ups a second to poll events while minimised
constexpr std::string_view kDefaultSize = "540x960";
constexpr std::string_view kWindowSizeKey = "WINDOW_SIZE";
constexpr std::string_view kFullscreenKey = "WINDOW_FULLSCREEN";

GamePlayState CurrentState() {
  CameraCtrl* camera = GameFlowMgr::Instance()._cameraCtrl.get();
  return camera ? camera->state() : GamePlayState::Loading;
}
}  // namespace

GameHost::GameHost(const AppOptions& options, RunPlayback* playback)
    : options_(options), playback_(playback) {
  engine::DataFolder::Init(options_.dataDir);
  engine::FileResult folder = engine::DataFolder::Ensure();
  // Before anything reads or writes the folder (the log file included): a second copy would
  // write its stale record over the first one's.
  if (folder) TakeFolderLock();
  if (lockedOut_) {
    ShowLockedOut();
    return;
  }
  SetUpPlatformServices(folder);
  // The boot reads the level from the save record, so the record on disk is set before the scene loads.
  if (options_.startLevel) GameData::Instance().StoreStartLevel(*options_.startLevel);
  if (!options_.statsFile.empty()) stats_ = std::make_unique<RunStats>();
  if (options_.autoplay) {
    autopilot_ = std::make_unique<Autopilot>(LimitsOf(options_.bot), options_.seed.value_or(0));
    if (stats_) stats_->SetBot(std::string(BotStyleName(options_.bot)));
  }

  auto size = ChooseWindowSize();
  if (!size) throw std::invalid_argument("--size wants WxH, got " + options_.size);
  GameRuntimeConfig config;
  config.assetsRoot = GameAssets(options_.assetsDir);
  config.screenSize = *size;
  if (!options_.headless) {
    OpenWindow(*size);
    config.window = window_.get();
  }
  config.keys = GameSettings::Current().controls.Bindings();
  config.dragSensitivity = GameSettings::Current().game.dragSensitivity;
  config.feed = [this](engine::Input& input) { FeedInput(input); };
  config.context = &context_;
  // A player's runs, and any run --record names; bots, tests and screenshot runs headless or
  // with a frame budget are not proved in the background (a long soak would replay itself).
  // A browser has no second process to prove a run with.
  bool playersRun = !options_.headless && !options_.frames && !kInBrowser;
  bool recording = !playback_ && (playersRun || !options_.recordFile.empty());
  // Read before the boot reads the record, and only for a run that keeps it.
  std::optional<RunRecording> session;
  if (recording) session = SessionStart(*size);
  runtime_ = std::make_unique<GameRuntime>(config);
  if (recording) {
    RunCapture::Config capture;
    capture.session = std::move(*session);
    capture.recordTo = options_.recordFile;
    capture.binary = RunningBinary();
    capture.assetsRoot = config.assetsRoot;
    capture_ = std::make_unique<RunCapture>(std::move(capture));
  }
  // A screenshot run draws every frame, so its picture is the one it always was.
  if (window_ && options_.screenshotFile.empty()) DrawIdleFramesSlower(*runtime_, idleDraw_);
  if (!playback_ && !kInBrowser && GameSettings::Current().game.guideGhost) {
    guides_ = std::make_unique<GuideRuns>(RunningBinary(), config.assetsRoot, [](int level, auto path) {
      GhostSource::Instance().SetGuide(level, std::move(path));
    });
    GhostSource::Instance().requestGuide = [this](int level) { guides_->Request(level); };
  }
  ApplyVideoQuality();
  // On the runtime's own bus, which lives as long as it does.
  if (stats_)
    coinListener_ = EventCenter::AddListener(UIEvent::AddLevelCoin,
                                             CallBack<int>([this](int value) { stats_->AddCoin(value); }));
  runtime_->LoadScene(options_.scene);
}

GameHost::~GameHost() {
  if (playback_) playback_->EndWatching();  // its watcher listens on the runtime's bus
}

void GameHost::FeedInput(engine::Input& input) {
  if (autopilot_) autopilot_->Feed(input, runtime_->screenSize());
  PressNextKey(input);
  if (playback_) playback_->OnInput(input);
  if (capture_) capture_->OnInput(frameTime_, input.Snapshot(), glm::ivec2(runtime_->screenSize()));
}

RunRecording GameHost::SessionStart(glm::ivec2 screen) const {
  RunRecording run;
  run.seed = seed_;
  run.screen = screen;
  run.language = std::string(GameLanguage::Code(GameLanguage::Current()));
  run.adsChannel = GameSettings::Current().ads.channel;
  run.dragSensitivity = GameSettings::Current().game.dragSensitivity;
  engine::FileContents record = engine::ReadFile(GameData::RecordPath());
  run.hasRecord = record.ok();
  if (record.ok()) run.record = std::move(record.bytes);
  engine::FileContents prefs = engine::ReadFile(engine::Prefs::Global().file());
  run.hasPrefs = prefs.ok();
  if (prefs.ok()) run.prefs = std::move(prefs.bytes);
  return run;
}

void GameHost::TakeFolderLock() {
  engine::FolderLock::Taken taken = engine::FolderLock::Take(engine::DataFolder::Path());
  folderLock_ = std::move(taken.lock);
  if (taken.heldElsewhere) {
    lockedOut_ = "Another copy of the game is running on this data folder: " + taken.error +
                 ". Quit it first; this one has changed nothing.";
  } else if (!folderLock_) {
    lockError_ = taken.error;  // logged once the log is set up; the game runs as it did before locks
  }
}

// Headless, one line and exit 1 (through main's fatal line); a window shows the boot error
// screen until it is closed. The record, the preferences and the log file stay untouched.
void GameHost::ShowLockedOut() {
  if (options_.headless) throw std::runtime_error(*lockedOut_);
  std::fprintf(stderr, "rollchain: %s\n", lockedOut_->c_str());
  auto size = engine::ParseWindowSize(options_.size.empty() ? kDefaultSize : options_.size);
  if (!size) size = engine::ParseWindowSize(kDefaultSize);
  engine::WindowConfig window;
  window.width = size->x;
  window.height = size->y;
  window_ = engine::Window::Open(window);
  if (options_.screenshotFile.empty())
    pacer_ = FramePacer(ChooseFramesPerSecond(true, window_->vsync(), 0, 0));
  GameRuntimeConfig config;
  config.assetsRoot = GameAssets(options_.assetsDir);
  config.screenSize = *size;
  config.window = window_.get();
  config.context = &context_;
  runtime_ = std::make_unique<GameRuntime>(config);
  ShowBootFailure(runtime_->scene(), *lockedOut_);
  bootFailureShown_ = true;
  exitCode_ = 1;
}

void GameHost::SetUpPlatformServices(const engine::FileResult& folder) {
  // A window's log goes to its file, not over the terminal it was started from; headless runs
  // (tests, bots) keep it on stdout as well.
  std::filesystem::path logFile = options_.logFile;
  if (logFile.empty() && !options_.headless && !kInBrowser && folder)
    logFile = engine::DataFolder::Path() / "rollchain.log";
  if (!logFile.empty()) {
    std::string error = engine::SetLogFile(logFile);
    if (!error.empty())
      engine::Log("log file not opened: " + error);
    else if (!options_.headless)
      engine::SetLogToStdout(false);
  }
  if (!folder) engine::Log("data folder not created: " + folder.error);
  if (!lockError_.empty()) engine::Log("data folder not locked: " + lockError_);
  std::filesystem::path config = options_.configFile.empty() ? engine::DataFolder::Path() / "settings.toml"
                                                             : std::filesystem::path(options_.configFile);
  GameSettings settings = GameSettings::Load(config);
  settings.game = WithComfortChoices(settings.game, engine::Prefs::Global());
  GameSettings::SetCurrent(std::move(settings));
  // The catalogs sit in share/locale beside the binary's folder, in the build tree as installed.
  GameLanguage::SetCatalogFolder(ShareFolderBeside(RunningBinary()) / "locale");
  GameLanguage::Use(ChooseLanguage(GameLanguage::FromCode(options_.lang), engine::Prefs::Global(),
                                   GameSettings::Current().game.language,
                                   [](const char* name) { return std::getenv(name); }));
  // A seed always, so every run can be recorded and replayed: the tick count the game would
  // have seeded with, when none was given.
  seed_ = options_.seed.value_or(engine::Clock::TickCount());
  engine::Random::SetSeedOverride(seed_);
  engine::Random::SeedGlobal(seed_);
  if (playback_) {
    GameSettings replayed = GameSettings::Current();
    replayed.ads.channel = playback_->adsChannel();
    replayed.game.dragSensitivity = playback_->dragSensitivity();
    GameSettings::SetCurrent(replayed);
    if (!options_.verifyFile.empty()) engine::SetLogToStdout(false);
  }
}

// --size, else the size the player left the window at, else the portrait default. Screenshot runs
// are the tests' and keep to the default.
std::optional<glm::ivec2> GameHost::ChooseWindowSize() const {
  if (!options_.size.empty()) return engine::ParseWindowSize(options_.size);
  if (!options_.headless && options_.screenshotFile.empty())
    if (auto remembered = engine::ParseWindowSize(engine::Prefs::Global().GetString(kWindowSizeKey)))
      return remembered;
  return engine::ParseWindowSize(kDefaultSize);
}

void GameHost::OpenWindow(glm::ivec2 size) {
  const GameSettings::Video& video = GameSettings::Current().video;
  engine::WindowConfig window;
  window.width = size.x;
  window.height = size.y;
  window.vsync = video.vsync;
  window.fullscreen = options_.size.empty() && options_.screenshotFile.empty() &&
                      engine::Prefs::Global().GetInt(kFullscreenKey, 0) != 0;
  window_ = engine::Window::Open(window);
  // Screenshot runs step game time per frame and need no pacing; nobody watches them.
  if (options_.screenshotFile.empty())
    pacer_ = FramePacer(
        ChooseFramesPerSecond(video.vsync, window_->vsync(), video.fpsCap, window_->refreshRate()));
}

void GameHost::RememberWindow() {
  // A page's size is the page's.
  if (!window_ || !options_.screenshotFile.empty() || lockedOut_ || kInBrowser) return;
  engine::Prefs& prefs = engine::Prefs::Global();
  engine::Prefs::Batch oneWrite(prefs);
  prefs.SetInt(kFullscreenKey, window_->isFullscreen() ? 1 : 0);
  // Never the fullscreen size: the next start opens a window.
  glm::ivec2 size = window_->windowedSize();
  prefs.SetString(kWindowSizeKey, std::to_string(size.x) + "x" + std::to_string(size.y));
}

void GameHost::WaitWhileAway() {
  while (window_ && window_->isAway()) {
    engine::Window::WaitForEvent(kAwayWakeUpMs);
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  }
}

void GameHost::ApplyVideoQuality() {
  engine::Renderer& renderer = runtime_->renderer();
  renderer.SetBlobShadowTag("Player");
  const std::string& quality = GameSettings::Current().video.quality;
  if (auto fixed = engine::ParseRenderQuality(quality)) {
    renderer.SetQuality(*fixed);
    return;
  }
  // A screenshot or fixed-step run stays at medium, so its picture does not depend on how fast
  // the machine is.
  if (renderer.headless() || !options_.screenshotFile.empty() || options_.fixedStep) return;
  autoQuality_ = std::make_unique<engine::AutoQuality>();
  const std::string glRenderer = window_ ? window_->glRenderer() : std::string();
  const int cores = engine::UsableCores();
  if (engine::AutoQualityStart(glRenderer, cores) == engine::RenderQuality::kLow) {
    renderer.SetQuality(engine::RenderQuality::kLow);
    engine::Logf("video quality starts at low: {} on {} cores", glRenderer, cores);
  }
}

void GameHost::AdjustQuality(double workMs, float dt) {
  if (!autoQuality_) return;
  // Where the driver waits for the display inside the swap, a frame's work includes that wait, so
  // a frame that keeps up would look over budget; there the interval tells: one that keeps up
  // arrives every refresh, one that does not misses a whole refresh.
  constexpr double kIntervalShare = 0.9;
  if (window_ && window_->vsync()) workMs = 1000.0 * dt * kIntervalShare;
  engine::Renderer& renderer = runtime_->renderer();
  if (auto lower = autoQuality_->Observe(renderer.quality(), workMs, dt)) {
    renderer.SetQuality(*lower);
    engine::Logf("video quality lowered to {}: frames kept taking over {:.1f} ms", engine::NameOf(*lower),
                 1000.0 / 60.0);
  }
}

bool GameHost::Frame(float dt, bool last) {
  if (last && !options_.screenshotFile.empty())
    runtime_->renderer().RequestScreenshot(options_.screenshotFile, [this](const std::string& error) {
      if (error.empty()) return;
      engine::Log("screenshot not saved: " + error);
      exitCode_ = 1;
    });
  frameTime_ = dt;
  return runtime_->Frame(dt);
}

bool GameHost::AfterFrame() {
  double time = runtime_->scene().time().time;
  if (capture_) capture_->AfterFrame(time);
  if (guides_) guides_->AfterFrame();
  if (playback_) playback_->AfterFrame(time);
  GamePlayState state = CurrentState();
  const GameDataStruct& record = GameData::Instance().data;
  if (stats_) stats_->Observe(state, record.hpSphere, record.curLevel);
  // The record holds the real level only once the boot has loaded it.
  bool booted = GameFlowMgr::Instance()._cameraCtrl != nullptr;
  if (!ready_ && state != GamePlayState::Loading) {
    ready_ = true;
    // Before the first frame of play, so no shader is built in the middle of it.
    auto start = std::chrono::steady_clock::now();
    runtime_->renderer().WarmUp();
    if (stats_)
      stats_->SetWarmUpTime(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (!options_.showPage.empty()) ShowPageOnceBooted();
  return !(options_.untilLevel && booted && record.curLevel >= *options_.untilLevel);
}

// Opened in place of the main menu once the boot has made the game ready and its own pages have
// settled (the HUD hides on its first frame, and with it the pages it owns).
void GameHost::ShowPageOnceBooted() {
  constexpr int kSettleFrames = 10;
  if (framesUntilPage_ < 0) return;
  if (framesUntilPage_ == 0 && CurrentState() != GamePlayState::Ready) return;
  if (framesUntilPage_ == 0) framesUntilPage_ = kSettleFrames + 1;
  if (--framesUntilPage_ > 0) return;
  framesUntilPage_ = -1;
  for (const std::string& key : options_.showPage) {
    UIName page = *ParseUIName(key);
    if (page != UIName::MainPanel) UIManager::Instance().ClosePage(UIName::MainPanel);
    UIManager::Instance().OpenPage(page);
  }
}

// One key every few frames, down and up, through the keys' bindings, from the first frame of
// play (and after --show-page's page): for screenshots and tests of the pages without a pointer.
void GameHost::PressNextKey(engine::Input& input) {
  constexpr int kFramesBetween = 10;
  if (!ready_ || pressed_ >= options_.press.size() || (!options_.showPage.empty() && framesUntilPage_ >= 0))
    return;
  if (framesUntilPress_-- > 0) return;
  framesUntilPress_ = kFramesBetween;
  engine::KeyBindings keys = GameSettings::Current().controls.Bindings();
  SDL_Event e{};
  e.key.keysym.sym = *engine::KeyFromName(options_.press[pressed_++]);
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    e.type = type;
    keys.Feed(e, input);
  }
}

int GameHost::Run() {
  while (Step()) {
  }
  return End();
}

bool GameHost::Step() {
  long long frames = options_.frames.value_or(-1);
  if (frames >= 0 && frame_ >= frames) return false;
  const long long i = frame_++;
  using Clock = std::chrono::steady_clock;
  // In a browser the page's animation frames pace the loop and stop while it is out of sight.
  if (!kInBrowser) {
    // Minimised or hidden, nothing is drawn: a frame runs only for the events that come in.
    WaitWhileAway();
    pacer_.WaitForNextFrame();
  }
  float dt = kHeadlessFrame;
  // A screenshot run keeps to game time too, so the same arguments give the same picture.
  if (!options_.headless && options_.screenshotFile.empty() && !options_.fixedStep) {
    auto now = Clock::now();
    dt = std::min(std::chrono::duration<float>(now - previousFrame_).count(), kLongestFrame);
    if (i == 0 || dt <= 0) dt = kHeadlessFrame;
    // Steps a recording keeps in a byte or two; a tenth of a millisecond nobody sees.
    else
      dt = engine::replay::QuantizeFrameTime(dt);
    previousFrame_ = now;
  }
  if (playback_) dt = playback_->NextFrameTime();
  auto start = Clock::now();
  bool goOn = Frame(dt, frames >= 0 && i == frames - 1);
  double workMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (ready_) AdjustQuality(workMs, dt);
  if (stats_) ready_ ? stats_->AddFrameTime(workMs) : stats_->AddBootFrameTime(workMs);
  if (!goOn) return false;
  if (GameSceneLauncher::bootFailure && !bootFailureShown_) {
    if (!StopOnBootFailure(frames >= 0)) return false;
  }
  if (int signal = QuitSignal()) {
    engine::Logf("quitting on {}", SignalName(signal));
    quitBySignal_ = true;
    return false;
  }
  if (lockedOut_) return true;  // no game runs behind the error screen
  if (!AfterFrame()) {
    reachedUntilLevel_ = true;
    return false;
  }
  return true;
}

int GameHost::End() {
  runtime_->Quit();
  if (lockedOut_) return exitCode_;
  if (capture_) capture_->AtQuit();
  if (playback_) playback_->AtQuit();
  RememberWindow();
  return Finish(reachedUntilLevel_);
}

// Headless and --frames runs are unattended: they end at once (false). A player sees why first
// and ends the run by closing the window.
bool GameHost::StopOnBootFailure(bool unattended) {
  exitCode_ = 1;
  if (unattended || !window_) return false;
  ShowBootFailure(runtime_->scene(), *GameSceneLauncher::bootFailure);
  bootFailureShown_ = true;
  return true;
}

int GameHost::Finish(bool reachedUntilLevel) {
  // A closing signal is the player's own way out, not a failed run.
  if (options_.untilLevel && !reachedUntilLevel && !quitBySignal_) {
    engine::Logf("level {} not reached: the run ended at level {}", *options_.untilLevel,
                 GameData::Instance().data.curLevel);
    if (exitCode_ == 0) exitCode_ = 2;
  }
  if (stats_)
    if (std::string error = stats_->Write(options_.statsFile); !error.empty()) {
      engine::Log("stats not written: " + error);
      if (exitCode_ == 0) exitCode_ = 1;
    }
  return exitCode_;
}
