#pragma once
// One treasure box of the box page: a closed box button over its payout. The n-th box opened
// in a showing pays from treasure row n.
#include <string_view>

#include "game/core/context_value.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class Box {
 public:
  /// The ordinal of the next box to open within the current showing, from 1.
  static inline ContextValue<int> thCnt{1};

  /// `boxNode`: child 0 the payout image (its child 0 the amount), child 2 the box button.
  /// Throws std::invalid_argument when the node lacks that structure.
  explicit Box(engine::GameObject& boxNode);
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;

  bool IsOpen() const { return isOpen; }

  /// A tap on the closed box: spends a key and pays the coins of row thCnt. Without a key,
  /// nothing. A missing or malformed row opens the box empty, logged, and keeps the key.
  void Open();
  void Open(engine::Random& random);
  /// Closes the box again if it was opened.
  void Rest();

  bool isOpen = false;
  engine::ui::Button* boxImage = nullptr;
  engine::ui::Image* coinImage = nullptr;
  engine::ui::Text* coinText = nullptr;
  int coinValue = 0;
};
