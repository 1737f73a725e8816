#pragma once
// One registered page: its key, its loader and, once loaded, its object and window.
#include <functional>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/task.h"
#include "game/ui/base_window.h"
#include "game/ui/ui_name.h"

/// Creates the page's object under its layer root; the argument is the canvas root.
using OpenPageCallback = std::function<engine::Task<engine::GameObject*>(engine::Transform& canvasRoot)>;
/// Runs with the page's object once it is shown (before OnShow on a load or a re-show).
using PageOpenedCallback = std::function<void(engine::GameObject& page)>;

class PageBean {
 public:
  PageBean(UIName pageType, OpenPageCallback openPageCallback)
      : _pageType(pageType), openPageCallback(std::move(openPageCallback)) {}

  UIName _pageType;
  engine::Ref<engine::GameObject> _pageGo;
  engine::Ref<BaseWindow> window;
  OpenPageCallback openPageCallback;
  /// Where the page's chain goes on when the page cannot be loaded (what closing it leads to);
  /// empty for a page that leads nowhere.
  std::function<void()> goOn;
  bool isLoading = false;
  /// Its load failed once; it is not tried again this run.
  bool loadFailed = false;

  bool isLoaded() const { return static_cast<bool>(_pageGo); }
  bool isOpen() const { return _pageGo && _pageGo->activeSelf(); }
};
