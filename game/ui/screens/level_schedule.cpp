/*
 * Keeps a row of three progress dots in step with a level. FillScheduleDots has to run first, as
 * it fetches the number texts and completed marks that SetSchedule switches. SetSchedule picks its
 * redraw by comparing the new level with curLevel, so it stores the new one last.
 */
#include "game/ui/screens/level_schedule.h"

#include <stdexcept>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void LevelScheduleWindow::FillScheduleDots() {
  engine::GameObject& row = schedule->gameObject();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* dot = row.child(i);
    engine::GameObject* number = dot && dot->childCount() > 1 ? dot->child(0) : nullptr;
    engine::ui::Text* text = number ? number->GetComponent<engine::ui::Text>() : nullptr;
    if (!text)
      throw std::runtime_error(std::string(typeName()) + ": progress dot " + std::to_string(i) +
                               " needs a number text and a completed mark below " + row.HierarchyPath());
    lvArr[i] = text;
    lvComplete[i] = dot->child(1);
  }
}

void LevelScheduleWindow::ShowNumber(int dot, int number) {
  lvArr[dot]->gameObject().SetActive(true);
  lvArr[dot]->SetText(std::to_string(number));
  lvComplete[dot]->SetActive(false);
}

void LevelScheduleWindow::ShowCompleted(int dot) {
  lvArr[dot]->gameObject().SetActive(false);
  lvComplete[dot]->SetActive(true);
}

// curLevel starts at 1, so a first call with 1 draws nothing and one with 2 changes a single dot;
// the prefab must already show level 1.
void LevelScheduleWindow::SetSchedule(int nLevel) {
  if (nLevel == curLevel) return;
  lv->SetText("Lv." + std::to_string(LabelLevel(nLevel)));
  const int r = (nLevel % 4 + 4) % 4;  // a level below 1 still picks a dot in range
  if (nLevel - curLevel != 1) {
    // A first showing, a jump or a step back: lay the whole row out afresh.
    int shown = 0;
    // Level 6 gives r = 2: dot 0 is completed, dots 1 and 2 read 6 and 7. Level 8 gives r = 0, so
    // all three are completed.
    for (int i = 0; i < 3; ++i) {
      if (r != 0 && i >= r - 1)
        ShowNumber(i, nLevel + shown++);
      else
        ShowCompleted(i);
    }
  } else if (curLevel % 4 != 0) {
    // A step within a block completes the dot just left: 5 to 6 marks dot 0, 7 to 8 marks dot 2.
    ShowCompleted(r != 0 ? r - 2 : 2);
  } else {
    for (int i = 0; i < 3; ++i) ShowNumber(i, nLevel + i);
  }
  curLevel = nLevel;
  engine::Log("设置当前关卡进度");
}
