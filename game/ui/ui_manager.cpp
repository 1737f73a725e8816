#include "game/ui/ui_manager.h"

#include <string>

#include "engine/platform/log.h"

void UIManager::OpenPage(UIName name, PageBean*) {
  engine::Log("Open Page: " + std::string(EnumName(name)));
  open_.insert(name);
}

void UIManager::ClosePage(UIName name, bool) { open_.erase(name); }
