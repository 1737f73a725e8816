/*
 * Reads a window's layer setting from its prefab fields, given as a name or an integer, and
 * rejects a value that ParseWindowType does not know.
 */
#include "game/ui/base_window.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/log.h"

void BaseWindow::Awake() { engine::Log("awake"); }

void BaseWindow::Deserialize(const nlohmann::json& fields) {
  auto found = fields.find("windowType");
  // An absent field leaves windowType as it was.
  if (found == fields.end()) return;
  std::optional<UIWindowType> type;
  if (found->is_string())
    type = ParseWindowType(found->get<std::string>());
  else if (found->is_number_integer())
    type = ParseWindowType(std::to_string(found->get<int>()));
  if (!type) throw std::invalid_argument("windowType: not a window layer: " + found->dump());
  windowType = *type;
}
