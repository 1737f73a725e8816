/*
 * Builds the query part of a request address; pairs are encoded when added, so QueryString only
 * joins them.
 */
#include "game/services/url.h"

void URL::setQuery(const std::string& key, const std::string& val) {
  // Compared in encoded form because query stores keys that way.
  std::string k = encodeURI(key);
  for (auto& [existing, _] : query)
    if (existing == k) throw std::invalid_argument("query key already present: " + key);
  query.emplace_back(std::move(k), encodeURI(val));
}

std::string URL::encodeURI(const std::string& str) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(str.size() * 3);
  for (unsigned char c : str) {
    // Two digits per byte: 'A' (0x41) becomes "%41".
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xf];
  }
  return out;
}

std::string URL::QueryString() const {
  std::string out;
  for (size_t i = 0; i < query.size(); ++i) {
    if (i) out += '&';
    out += query[i].first;
    out += '=';
    out += query[i].second;
  }
  return out;
}
