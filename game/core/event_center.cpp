/*
 * The untemplated half of the event bus: it keeps listener lists by enumeration value and builds
 * the error texts. Values from 0 to 1023 index a vector directly, while the rest sit in a second
 * vector kept sorted for binary search. A table owns one reference to each list it holds.
 */
#include "game/core/event_center.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace event_center_detail {

namespace {

constexpr std::int64_t kDenseLimit = 1024;  // enumerations are small and start at 0

// The demangled buffer comes from malloc, hence the free deleter; if demangling fails, the raw
// type name is used.
std::string Demangle(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string out = status == 0 && name ? name.get() : type.name();
  for (auto [from, to] : {std::pair<std::string_view, std::string_view>{
           "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
           "std::string"}}) {
    // The search resumes after the inserted text, so a replacement is never scanned again.
    for (auto at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
      out.replace(at, from.size(), to);
  }
  return out;
}

auto SparseLess = [](const std::pair<std::int64_t, Slot>& entry, std::int64_t value) {
  return entry.first < value;
};

}  // namespace

// No arguments give plain CallBack, without brackets; an int and a float give CallBack<int,
// float>.
std::string CallBackTypeName(const std::type_info* const* args, std::size_t count) {
  if (count == 0) return "CallBack";
  std::string out = "CallBack<";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += ", ";
    out += Demangle(*args[i]);
  }
  return out + ">";
}

// Gives up the table's own references; a list still pinned by a broadcast lives until that pin is
// released.
KeyTable::~KeyTable() {
  for (Slot& slot : dense_)
    if (slot.list) Release(slot.list);
  for (auto& entry : sparse_)
    if (entry.second.list) Release(entry.second.list);
}

Slot* KeyTable::FindSparse(std::int64_t value) {
  auto it = std::lower_bound(sparse_.begin(), sparse_.end(), value, SparseLess);
  return it != sparse_.end() && it->first == value ? &it->second : nullptr;
}

// The reference holds only until the next insertion or erasure, as either vector may move its
// slots.
Slot& KeyTable::Insert(std::int64_t value) {
  if (value >= 0 && value < kDenseLimit) {
    auto index = static_cast<std::size_t>(value);
    // Inserting 5 into an empty table makes six slots, of which only the last is marked present.
    if (index >= dense_.size()) dense_.resize(index + 1);
    dense_[index].present = true;
    return dense_[index];
  }
  auto it = std::lower_bound(sparse_.begin(), sparse_.end(), value, SparseLess);
  if (it == sparse_.end() || it->first != value) it = sparse_.insert(it, {value, Slot{true, nullptr}});
  return it->second;
}

// The list is not released here: RemoveFrom detaches and releases it before erasing the key.
void KeyTable::Erase(std::int64_t value) {
  // The unsigned cast turns a negative value into a huge one, so a single comparison sends it to
  // the sparse search.
  if (static_cast<std::uint64_t>(value) < dense_.size()) {
    dense_[static_cast<std::size_t>(value)] = Slot{};
    return;
  }
  auto it = std::lower_bound(sparse_.begin(), sparse_.end(), value, SparseLess);
  if (it != sparse_.end() && it->first == value) sparse_.erase(it);
}

void ThrowAddMismatch(const std::string& key, const CallBackType& stored, const CallBackType& offered) {
  throw EventCenterError(
      fmt::format("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}", key,
                  stored.name(), offered.name()));
}

void ThrowNoKey(const std::string& key) {
  throw EventCenterError(fmt::format("移除监听错误：没有事件码{0}", key));
}

void ThrowNoListener(const std::string& key) {
  throw EventCenterError(fmt::format("移除监听错误：事件{0}没有对应的委托", key));
}

void ThrowRemoveMismatch(const std::string& key, const CallBackType& stored, const CallBackType& offered) {
  throw EventCenterError(
      fmt::format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
                  key, stored.name(), offered.name()));
}

void ThrowBroadcastMismatch(const std::string& key) {
  throw EventCenterError(fmt::format("广播事件错误：事件{0}对应委托具有不同的类型", key));
}

}  // namespace event_center_detail
