#pragma once
// A design table that failed to load: which table, which line, why. The boot raises it.
#include <stdexcept>
#include <string>

class TableLoadError : public std::runtime_error {
 public:
  /// `line` counts from 1; 0 means the table as a whole (missing, empty, too short).
  TableLoadError(std::string table, int line, std::string cause);

  const std::string& table() const { return table_; }
  int line() const { return line_; }
  const std::string& cause() const { return cause_; }

 private:
  std::string table_;
  int line_;
  std::string cause_;
};
