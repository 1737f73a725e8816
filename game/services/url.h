#pragma once
// A request address under construction: base + path + "?" + pairs in the order they were added,
// every byte of keys and values percent-encoded.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class URL {
 public:
  URL(std::string path, std::string base1) : path(std::move(path)), base1(std::move(base1)) {}

  /// Adds an encoded pair; a key already present is an error.
  void setQuery(const std::string& key, const std::string& val);
  /// Every byte as "%" and two lowercase hex digits, letters and digits included.
  static std::string encodeURI(const std::string& str);

  /// The pairs joined as key=value with "&", in order.
  std::string QueryString() const;
  /// path + base1 + "?" + the query string.
  std::string Address() const { return path + base1 + "?" + QueryString(); }

  std::string path;
  std::string base1;
  std::vector<std::pair<std::string, std::string>> query;
};
