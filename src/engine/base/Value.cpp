/*
 * Reads a stored value as the type the caller asks for, converting where possible and otherwise
 * giving zero, false or empty. Const lookups that miss return shared objects that are never freed,
 * so a chain such as v["a"]["b"] works even when "a" is absent. The non-const asVector() and
 * asMap() instead turn the value into that container, discarding what it held.
 */
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

const Value& Value::null() {
  static const Value* v = new Value();
  return *v;
}

bool Value::asBool() const {
  switch (getType()) {
    case Type::Bool:
      return std::get<bool>(data_);
    case Type::Int:
      return std::get<int32_t>(data_) != 0;
    case Type::Double:
      return std::get<double>(data_) != 0;
    case Type::String: {
      const auto& s = std::get<std::string>(data_);
      // Non-empty text counts as true unless it is exactly "0", "false" or "NO", so "2" is true.
      return s == "true" || s == "YES" || (s != "0" && s != "false" && s != "NO" && !s.empty());
    }
    default:
      return false;
  }
}

int32_t Value::asInt() const {
  switch (getType()) {
    case Type::Bool:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::Int:
      return std::get<int32_t>(data_);
    case Type::Double: {
      double d = std::get<double>(data_);
      // NaN is the one double unequal to itself; it becomes 0.
      if (!(d == d)) return 0;
      // Converting an out-of-range double is undefined, so it is clamped first: 3e9 gives
      // INT32_MAX. In range the fraction is dropped, so -2.9 gives -2.
      if (d >= 2147483647.0) return INT32_MAX;
      if (d <= -2147483648.0) return INT32_MIN;
      return static_cast<int32_t>(d);
    }
    case Type::String:
      // Reads the leading number and ignores the rest: "12px" gives 12, "abc" gives 0.
      return static_cast<int32_t>(std::strtol(std::get<std::string>(data_).c_str(), nullptr, 10));
    default:
      return 0;
  }
}

double Value::asDouble() const {
  switch (getType()) {
    case Type::Bool:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::Int:
      return std::get<int32_t>(data_);
    case Type::Double:
      return std::get<double>(data_);
    case Type::String:
      return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
    default:
      return 0;
  }
}

std::string Value::asString() const {
  switch (getType()) {
    case Type::Bool:
      return std::get<bool>(data_) ? "true" : "false";
    case Type::Int:
      return std::to_string(std::get<int32_t>(data_));
    case Type::Double: {
      char buf[32];
      // Keeps six significant digits: 0.1234567 becomes "0.123457" and 2.0 becomes "2".
      std::snprintf(buf, sizeof buf, "%g", std::get<double>(data_));
      return buf;
    }
    case Type::String:
      return std::get<std::string>(data_);
    default:
      return {};
  }
}

const ValueVector& Value::asVector() const {
  static const ValueVector* empty = new ValueVector();
  return isVector() ? std::get<ValueVector>(data_) : *empty;
}

const ValueMap& Value::asMap() const {
  static const ValueMap* empty = new ValueMap();
  return isMap() ? std::get<ValueMap>(data_) : *empty;
}

ValueVector& Value::asVector() {
  if (!isVector()) data_ = ValueVector{};
  return std::get<ValueVector>(data_);
}

ValueMap& Value::asMap() {
  if (!isMap()) data_ = ValueMap{};
  return std::get<ValueMap>(data_);
}

// A missing key yields null() and is not inserted.
const Value& Value::operator[](const std::string& key) const {
  if (!isMap()) return null();
  const auto& m = std::get<ValueMap>(data_);
  auto it = m.find(key);
  return it == m.end() ? null() : it->second;
}

bool Value::has(const std::string& key) const {
  return isMap() && std::get<ValueMap>(data_).count(key) > 0;
}

const Value& Value::at(size_t i) const {
  if (!isVector()) return null();
  const auto& v = std::get<ValueVector>(data_);
  return i < v.size() ? v[i] : null();
}

// Counts container entries only; a string gives 0, not its length.
size_t Value::size() const {
  if (isVector()) return std::get<ValueVector>(data_).size();
  if (isMap()) return std::get<ValueMap>(data_).size();
  return 0;
}

}  // namespace eng
