#pragma once
// The text of a design table from the built-in resources: "<root>/<name>.txt".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ExcelParser {

/// The table's text, or nothing when there is no such resource.
std::optional<std::string> LoadTableText(std::string_view name);

/// The resource folder; "assets/Resources" (from the working folder) until set.
void SetTableTextRoot(std::filesystem::path root);

}  // namespace ExcelParser
