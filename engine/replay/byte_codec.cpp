/*
 * Packs numbers, floats and byte runs into a growing vector and unpacks them in the same order.
 * Fixed-width values go low byte first; varints carry seven bits a byte. Reads go through Need,
 * which throws before the position would pass the end, so callers check no lengths themselves.
 */
#include "engine/replay/byte_codec.h"

#include <cmath>

namespace engine::replay {

void ByteWriter::U16(std::uint16_t v) {
  U8(v & 0xff);
  U8(v >> 8);
}

void ByteWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) U8((v >> (8 * i)) & 0xff);
}

void ByteWriter::F32(float v) { U32(FloatBits(v)); }

void ByteWriter::VarU(std::uint64_t v) {
  while (v >= 0x80) {
    // The low seven bits, with the top bit set for "more follows": 300 becomes 0xAC, 0x02.
    U8(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  U8(static_cast<std::uint8_t>(v));
}

void ByteWriter::Blob(std::span<const std::uint8_t> data) {
  VarU(data.size());
  Bytes(data);
}

void ByteWriter::Text(const std::string& text) {
  Blob(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ByteReader::Need(size_t n) const {
  // Subtracting keeps a huge n from wrapping, as pos_ + n could; pos_ never exceeds the size.
  if (data_.size() - pos_ < n) Fail("file ends early");
}

std::uint8_t ByteReader::U8() {
  Need(1);
  return data_[pos_++];
}

std::uint16_t ByteReader::U16() {
  std::uint16_t lo = U8();
  return static_cast<std::uint16_t>(lo | (U8() << 8));
}

std::uint32_t ByteReader::U32() {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(U8()) << (8 * i);
  return v;
}

float ByteReader::F32() {
  float v = FloatFromBits(U32());
  if (!std::isfinite(v)) {
    // Steps back so the error's offset names the float's first byte.
    pos_ -= 4;
    Fail("a number that is not finite");
  }
  return v;
}

std::uint64_t ByteReader::VarU() {
  std::uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    std::uint8_t b = U8();
    v |= std::uint64_t(b & 0x7f) << shift;
    if (!(b & 0x80)) return v;
  }
  Fail("a number too long");
}

std::uint64_t ByteReader::VarU(std::uint64_t most, const char* what) {
  size_t at = offset();
  std::uint64_t v = VarU();
  if (v > most) throw ByteCodecError(std::string(what) + " out of range (" + std::to_string(v) + ")", at);
  return v;
}

std::int64_t ByteReader::VarS() {
  std::uint64_t v = VarU();
  // Undoes the zigzag: 3 gives 1 ^ -1 = -2, and 4 gives 2.
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

std::span<const std::uint8_t> ByteReader::Blob(size_t most, const char* what) {
  size_t n = VarU(most, what);
  Need(n);
  // A view into the input, not a copy, so it is valid only while that buffer lives.
  auto out = data_.subspan(pos_, n);
  pos_ += n;
  return out;
}

std::string ByteReader::Text(size_t most, const char* what) {
  auto bytes = Blob(most, what);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine::replay
