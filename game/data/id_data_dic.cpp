/*
 * Keeps rows in insertion order beside a hash index of their positions, which hold because rows
 * are never removed.
 */
#include "game/data/id_data_dic.h"

bool IdDataDic::Add(DataKey key, std::unique_ptr<const IDataBean> row) {
  // Copies the key, leaving the original to be moved below.
  auto [it, added] = index_.try_emplace(key, entries_.size());
  if (!added) return false;
  entries_.push_back({std::move(key), std::move(row)});
  return true;
}

const IDataBean* IdDataDic::Find(const DataKey& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : entries_[it->second].row.get();
}
