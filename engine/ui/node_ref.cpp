/*
 * Follows a slash-separated path from an object; empty and "." steps stay put, so an empty path
 * returns the start, and a null step ends the search.
 */
#include "engine/ui/node_ref.h"

namespace engine::ui {

GameObject* FindRelative(GameObject& from, std::string_view path) {
  GameObject* at = &from;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view step = path.substr(start, slash - start);
    if (step == "..")
      at = at->parent();
    else if (!step.empty() && step != ".")
      at = at->FindChild(step);
    start = slash + 1;
  }
  return at;
}

}  // namespace engine::ui
