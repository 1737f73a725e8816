#pragma once
// The window manager: owns the one UI canvas, its layer roots (one per UIWindowType, named by
// the layer's number and kept in numeric order) and the page registry. Screens are opened and
// closed only by page key.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "game/core/context_value.h"
#include "game/core/singleton_component.h"
#include "game/ui/page_bean.h"
#include "game/ui/ui_name.h"
#include "game/ui/ui_window_type.h"

namespace engine::ui {
class RectTransform;
}

class UIManager : public SingletonComponent<UIManager> {
 public:
  static std::string_view ClassName() { return "UIManager"; }

  // Read when the canvas is created.
  static inline ContextValue<UIRenderType> renderType{UIRenderType::overlay};
  static inline ContextValue<glm::vec2> resolution{glm::vec2(1080.0f, 1920.0f)};
  static inline ContextValue<float> matchWidthOrHeight{0.5f};

  struct WindowRootInfo {
    engine::Ref<engine::ui::RectTransform> root;
    int startDepth = 0;
  };

  std::string popupText;
  std::map<UIWindowType, WindowRootInfo> m_WindowRootDic;
  std::map<UIName, std::unique_ptr<PageBean>> pages;
  engine::Transform* rootTrans = nullptr;
  /// Told once for each page that cannot be loaded, after its failure is logged.
  std::function<void(UIName key)> onPageFailed;

  /// A key registers once; a second registration throws.
  void RegistPage(UIName key, std::unique_ptr<PageBean> page);
  void Init();
  /// The layer's root, made on first request; null for a value without an entry.
  engine::ui::RectTransform* GetTargetWindowRoot(UIWindowType windowType);
  /// Returns at once; the page shows once loaded. Writes "Open Page: <key>". A page that cannot
  /// be loaded is logged once, and each open of it then runs its goOn instead.
  void OpenPage(UIName key, PageOpenedCallback callback = {});
  void ClosePage(UIName key, bool destroy = false);
  static void NormalizeUI(engine::GameObject& go);
  static void BringGoToFront(engine::GameObject& node);

  bool isLoad(UIName key) const;
  bool isOpen(UIName key) const;
  /// The page's window once loaded (tests and bots); null before.
  BaseWindow* Window(UIName key) const;

  /// Makes the canvas on the manager's own object.
  void Awake() override;

 private:
  void InitWindowRoot();
  static int SetItemIndex(engine::Transform& parent, int id);
  engine::Task<void> OpenPageAsync(UIName key, PageOpenedCallback callback);
};
