#pragma once
// The message the marquee shows next; set by whoever opens it.
#include <string>

struct GameLanguage {
  static inline std::string ScrollText;
};
