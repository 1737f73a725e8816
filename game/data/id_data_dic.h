#pragma once
// The rows of a table by key, walked in the order of their lines and looked up by hash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "game/data/data_bean.h"

/// A row key: the converted cell of the first column. The tables key by int; a text first column
/// would key by text, and a text never equals an int ("1001" is not 1001).
using DataKey = std::variant<std::int32_t, std::string>;

class IdDataDic {
 public:
  struct Entry {
    DataKey key;
    std::unique_ptr<const IDataBean> row;
  };
  using const_iterator = std::vector<Entry>::const_iterator;

  /// False, and nothing stored, when the key is already present.
  bool Add(DataKey key, std::unique_ptr<const IDataBean> row);
  /// The row under `key`, or null.
  const IDataBean* Find(const DataKey& key) const;
  bool Contains(const DataKey& key) const { return index_.count(key) != 0; }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<DataKey, std::size_t> index_;
};
