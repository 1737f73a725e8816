#pragma once
// The window manager: screens are opened and closed only by page key. Until the page registry
// arrives, it records the requests (and writes the "Open Page: " line) so gameplay can run.
#include <set>

#include "game/core/singleton.h"
#include "game/ui/ui_name.h"

class PageBean;

class UIManager : public Singleton<UIManager> {
 public:
  void OpenPage(UIName name, PageBean* bean = nullptr);
  void ClosePage(UIName name, bool destroy = false);
  bool IsOpen(UIName name) const { return open_.count(name) != 0; }

 private:
  friend class Singleton<UIManager>;
  UIManager() = default;
  std::set<UIName> open_;
};
