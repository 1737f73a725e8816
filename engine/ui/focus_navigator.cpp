#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <limits>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {
namespace {

constexpr float kStickOn = 0.6f;  // deflection that moves the focus

Rect ScreenRectOf(const Button& button) {
  const RectTransform* rect = button.gameObject().GetComponent<RectTransform>();
  return rect ? rect->screenRect() : Rect{};
}

bool IsAbove(const GameObject* ancestor, const GameObject* node) {
  for (; node; node = node->parent())
    if (node == ancestor) return true;
  return false;
}

}  // namespace

void FocusNavigator::SetScope(const FocusScope& scope) {
  bool same = scope.roots.size() == roots_.size() && scope.canRest == canRest_;
  for (size_t i = 0; same && i < roots_.size(); ++i) same = roots_[i].get() == scope.roots[i];
  if (same) return;
  // A page left for another one on top keeps its place for when it is on top again.
  std::erase_if(left_, [](const auto& kept) { return !kept.first || !kept.second; });
  if (!roots_.empty() && roots_.front() && focus_) left_.emplace_back(roots_.front(), focus_);
  roots_.clear();
  for (GameObject* root : scope.roots) roots_.emplace_back(root);
  first_ = Ref<GameObject>(scope.first);
  canRest_ = scope.canRest;
  focus_ = Ref<Button>();
  held_ = Move::None;
  for (auto it = left_.begin(); it != left_.end(); ++it)
    if (!roots_.empty() && it->first == roots_.front()) {
      if (it->second->IsInteractable()) focus_ = it->second;
      left_.erase(it);
      break;
    }
  if (!focus_ && !canRest_) FocusOn(FirstOf(Candidates()));
}

std::vector<Button*> FocusNavigator::Candidates() const {
  std::vector<Button*> out;
  for (const Ref<GameObject>& root : roots_)
    if (GameObject* r = root.get()) r->GetComponentsInChildren<Button>(out);
  std::erase_if(out, [](Button* b) { return !b->IsInteractable() || ScreenRectOf(*b).empty(); });
  // Reading order: rows from the top, each from the left; buttons whose middles lie within half
  // the lower one's height of each other share a row.
  std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
    Rect ra = ScreenRectOf(*a), rb = ScreenRectOf(*b);
    float dy = ra.center().y - rb.center().y;
    if (std::abs(dy) > 0.5f * std::min(ra.height(), rb.height())) return dy > 0.0f;
    return ra.center().x < rb.center().x;
  });
  return out;
}

Button* FocusNavigator::FirstOf(const std::vector<Button*>& candidates) const {
  if (GameObject* first = first_.get())
    for (Button* b : candidates)
      if (IsAbove(first, &b->gameObject()) || IsAbove(&b->gameObject(), first)) return b;
  if (canRest_ || candidates.empty()) return nullptr;
  return candidates.front();
}

void FocusNavigator::FocusOn(Button* button) {
  focus_ = Ref<Button>(button);
  if (!button) return;
  // The nearest scroll view above it brings it into sight.
  Rect rect = ScreenRectOf(*button);
  for (GameObject* o = button->gameObject().parent(); o; o = o->parent())
    if (ScrollRect* scroll = o->GetComponent<ScrollRect>()) {
      scroll->ScrollToShow(rect);
      break;
    }
}

void FocusNavigator::Step(Move move) {
  std::vector<Button*> all = Candidates();
  if (all.empty()) return;
  Button* now = focus_.get();
  auto at = std::find(all.begin(), all.end(), now);
  if (!now || at == all.end()) {
    // From rest, or from a button that went away: stepping starts at an end of the order, a
    // direction at the first.
    Button* first = move == Move::Next || move == Move::Previous ? nullptr : FirstOf(all);
    FocusOn(first ? first : (move == Move::Previous ? all.back() : all.front()));
    return;
  }
  if (move == Move::Next || move == Move::Previous) {
    long index = at - all.begin() + (move == Move::Next ? 1 : -1);
    long count = static_cast<long>(all.size());
    if (canRest_ && (index < 0 || index >= count)) {
      FocusOn(nullptr);  // the resting place sits between the last and the first
      return;
    }
    FocusOn(all[static_cast<size_t>((index + count) % count)]);
    return;
  }
  glm::vec2 dir = move == Move::Up     ? glm::vec2(0, 1)
                  : move == Move::Down ? glm::vec2(0, -1)
                  : move == Move::Left ? glm::vec2(-1, 0)
                                       : glm::vec2(1, 0);
  glm::vec2 from = ScreenRectOf(*now).center();
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : all) {
    if (b == now) continue;
    glm::vec2 d = ScreenRectOf(*b).center() - from;
    float along = glm::dot(d, dir);
    if (along <= 1.0f) continue;
    float across = std::abs(d.x * dir.y - d.y * dir.x);
    float score = along + 2.0f * across;  // straight ahead wins over nearer but aside
    if (score < bestScore) bestScore = score, best = b;
  }
  if (best) FocusOn(best);
}

FocusNavigator::Move FocusNavigator::DirectionHeld(const Input& input) const {
  if (input.GetKey(Key::Up)) return Move::Up;
  if (input.GetKey(Key::Down)) return Move::Down;
  if (input.GetKey(Key::Left)) return Move::Left;
  if (input.GetKey(Key::Right)) return Move::Right;
  glm::vec2 s = input.stick();
  if (std::max(std::abs(s.x), std::abs(s.y)) < kStickOn) return Move::None;
  if (std::abs(s.y) >= std::abs(s.x)) return s.y > 0 ? Move::Up : Move::Down;
  return s.x > 0 ? Move::Right : Move::Left;
}

void FocusNavigator::Navigate(Input& input, float dt) {
  if (input.GetMouseButtonDown(0) || input.mousePosition() != lastPointer_) keyMode_ = false;
  lastPointer_ = input.mousePosition();
  Move held = DirectionHeld(input);
  Move move = Move::None;
  if (held != held_) {
    held_ = held;
    heldFor_ = 0.0f;
    nextRepeat_ = kRepeatDelay;
    move = held;
  } else if (held != Move::None) {
    heldFor_ += dt;
    if (heldFor_ >= nextRepeat_) move = held, nextRepeat_ += kRepeatEvery;
  }
  if (input.GetKeyDown(Key::Next)) move = Move::Next;
  if (input.GetKeyDown(Key::Previous)) move = Move::Previous;
  bool anyKey = false;
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) anyKey = anyKey || input.GetKeyDown(Key(k));
  if (roots_.empty()) {
    keyMode_ = keyMode_ || anyKey;  // a key in a run: the next page shows its ring at once
    return;
  }
  if (focus_ && !focus_->IsInteractable()) focus_ = Ref<Button>();
  if (!focus_ && !canRest_) FocusOn(FirstOf(Candidates()));
  if (move != Move::None) {
    // The first key only shows where the focus is; the ones after move it.
    if (keyMode_ || !focus_) Step(move);
    keyMode_ = true;
  }
  if (input.GetKeyDown(Key::Escape) && canRest_ && focus_ && keyMode_) {
    input.ConsumeKeyDown(Key::Escape);
    FocusOn(nullptr);
  }
  if (input.GetKeyDown(Key::Start) && focus_) {
    input.ConsumeKeyDown(Key::Start);
    keyMode_ = true;
    Ref<Button> pressed = focus_;
    pressed->OnPointerClick({ScreenRectOf(*pressed).center(), ScreenRectOf(*pressed).center(), {}});
  }
}

void FocusNavigator::Draw(UiPainter& painter, float pixelsPerUnit) const {
  if (!ringShown()) return;
  Rect r = ScreenRectOf(*focus_);
  float gap = 6.0f * pixelsPerUnit, width = 9.0f * pixelsPerUnit;
  Rect outer{r.min - gap - width, r.max + gap + width};
  Rect inner{r.min - gap, r.max + gap};
  // A dark edge under a light one, so the ring reads on light and dark pages alike.
  auto frame = [&](Rect out, Rect in, glm::vec4 color) {
    const Rect bars[] = {{out.min, {out.max.x, in.min.y}},
                         {{out.min.x, in.max.y}, out.max},
                         {{out.min.x, in.min.y}, {in.min.x, in.max.y}},
                         {{in.max.x, in.min.y}, {out.max.x, in.max.y}}};
    for (const Rect& bar : bars) {
      UiQuad q;
      q.min = bar.min;
      q.max = bar.max;
      q.color = color;
      painter.DrawQuad(q);
    }
  };
  float edge = 3.0f * pixelsPerUnit;
  frame({outer.min - edge, outer.max + edge}, {inner.min + edge, inner.max - edge},
        {0.1f, 0.1f, 0.2f, 0.85f});
  frame(outer, inner, {1.0f, 0.86f, 0.2f, 1.0f});
}

}  // namespace engine::ui
