#pragma once
// Registers the thirteen pages (and the desktop's pause page) at boot, opens the main menu, top
// bar and HUD, and saves the record whenever the app may be about to go away. On the desktop it
// also answers the keys: Escape or P pause a run (as do focus loss and minimising); elsewhere
// Escape works as a phone's back button. Every frame it points the keys' focus at the page on top.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "game/ui/ui_window_type.h"

class OfflineVideoView;

class GameMain : public engine::Component {
 public:
  /// The marquee's word when saving starts failing, and when it works again.
  static constexpr const char* kSaveFailedMessage = "进度保存失败，请检查存储空间";
  static constexpr const char* kSavedAgainMessage = "进度已恢复保存";

  std::string_view typeName() const override { return "GameMain"; }

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

  /// Loads the page asset `assetName` and creates it under the layer's root.
  static engine::Task<engine::GameObject*> LoadPage(std::string assetName, UIWindowType layer);
  /// The same, created at the top of the scene and then moved under the layer's root.
  static engine::Task<engine::GameObject*> LoadPageAtTop(std::string assetName, UIWindowType layer);

  /// The key of each registered page's asset.
  static std::vector<std::string> PageKeys();

  /// A run is on: the ball rolls under the HUD, with no defeat screen or video over it.
  static bool InRun();
  /// The desktop's stand-in for a rewarded video while it plays, else null.
  static OfflineVideoView* VideoOnScreen();
  /// Escape: closes a video on screen or the dialog on top (by its own close control), goes on
  /// from a pause, pauses a run, or on the main menu asks whether to quit.
  static void OnBackKey();
  /// P: pauses a run, or goes on from the pause.
  static void OnPauseKey();

 private:
  static void PauseRunIfAny();
  /// Tells the player once when saving starts failing and once when it works again.
  void NoticeSaveState();

  bool failingShown_ = false;
};
