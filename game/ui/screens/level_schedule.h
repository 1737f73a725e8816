#pragma once
// The row of three progress dots shared by the main menu and the level-passed screen. Levels come
// in blocks of four; the dots stand for the block's first three levels and all show their
// completed marks on its fourth. The two windows differ only in the level their label names.
#include <array>

#include "game/ui/base_window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class LevelScheduleWindow : public BaseWindow {
 public:
  engine::ui::RectTransform* schedule = nullptr;
  engine::ui::Text* lv = nullptr;

  /// The level the dots show now; they change only through SetSchedule.
  int curLevel = 1;
  /// Per dot (child i of `schedule`): the number text on its child 0, the completed mark child 1.
  std::array<engine::ui::Text*, 3> lvArr{};
  std::array<engine::GameObject*, 3> lvComplete{};

  /// Shows `nLevel`; nothing happens when it is the level already shown.
  void SetSchedule(int nLevel);

 protected:
  /// Fills the dot arrays from `schedule`'s first three children; throws when one is malformed.
  void FillScheduleDots();
  /// The level the label names while the dots show `nLevel`.
  virtual int LabelLevel(int nLevel) const = 0;

 private:
  void ShowNumber(int dot, int number);
  void ShowCompleted(int dot);
};
