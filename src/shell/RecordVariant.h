#pragma once
// A variant value as record files store it: a 16-bit type code, then the data of that type.
#include <cstdint>
#include <string>

namespace zd {

inline constexpr uint16_t kVariantEmpty = 0;
inline constexpr uint16_t kVariantNull = 1;
inline constexpr uint16_t kVariantInt16 = 2;
inline constexpr uint16_t kVariantInt32 = 3;
inline constexpr uint16_t kVariantText = 8;
inline constexpr uint16_t kVariantBoolean = 11;

struct RecordVariant {
  uint16_t type = kVariantEmpty;
  int32_t number = 0;  // Int16, Int32; Boolean as -1 or 0
  std::string text;    // Text

  static RecordVariant Empty() { return {}; }
  static RecordVariant Null() { return {kVariantNull, 0, {}}; }
  static RecordVariant Int16(int16_t value) { return {kVariantInt16, value, {}}; }
  static RecordVariant Int32(int32_t value) { return {kVariantInt32, value, {}}; }
  static RecordVariant Text(std::string value) { return {kVariantText, 0, std::move(value)}; }
  static RecordVariant Boolean(bool value) { return {kVariantBoolean, value ? -1 : 0, {}}; }

  bool IsTrue() const { return type == kVariantText ? false : number != 0; }
  bool operator==(const RecordVariant&) const = default;
};

}  // namespace zd
