#pragma once
// Little-endian bytes, varints and zigzag integers for small binary files. The reader never reads
// past its end: a short or malformed input throws ByteCodecError with the offset where it broke.
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::replay {

/// A float's bits as an integer (and back): std::bit_cast, which the browser build's library lacks.
inline std::uint32_t FloatBits(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
inline float FloatFromBits(std::uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

class ByteCodecError : public std::runtime_error {
 public:
  ByteCodecError(const std::string& what, size_t offset)
      : std::runtime_error(what + " at byte " + std::to_string(offset)), offset_(offset) {}
  size_t offset() const { return offset_; }

 private:
  size_t offset_;
};

class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void F32(float v);
  void VarU(std::uint64_t v);
  void VarS(std::int64_t v) {
    VarU((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void Bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  /// A varint length, then the bytes.
  void Blob(std::span<const std::uint8_t> data);
  void Text(const std::string& text);

  std::vector<std::uint8_t>& bytes() { return bytes_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data, size_t base = 0) : data_(data), base_(base) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  /// A finite float; NaN and infinities are refused.
  float F32();
  std::uint64_t VarU();
  /// A varint no greater than `most`.
  std::uint64_t VarU(std::uint64_t most, const char* what);
  std::int64_t VarS();
  /// A varint length (at most `most`), then that many bytes.
  std::span<const std::uint8_t> Blob(size_t most, const char* what);
  std::string Text(size_t most, const char* what);

  bool AtEnd() const { return pos_ == data_.size(); }
  size_t offset() const { return base_ + pos_; }
  [[noreturn]] void Fail(const std::string& what) const { throw ByteCodecError(what, offset()); }

 private:
  void Need(size_t n) const;

  std::span<const std::uint8_t> data_;
  size_t base_ = 0;
  size_t pos_ = 0;
};

}  // namespace engine::replay
