#pragma once
// The engine's dictionary tree: a value that is nothing, a boolean, a number, a text,
// a list of values or a map from text to values. Level files, property lists and
// notification payloads are all read into it.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
 public:
  enum class Type { Null, Bool, Int, Double, String, Vector, Map };

  Value() = default;
  Value(bool v) : data_(v) {}
  Value(int v) : data_(static_cast<int32_t>(v)) {}
  Value(double v) : data_(v) {}
  Value(float v) : data_(static_cast<double>(v)) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(ValueVector v) : data_(std::move(v)) {}
  Value(ValueMap v) : data_(std::move(v)) {}

  Type getType() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return getType() == Type::Null; }
  bool isNumber() const { return getType() == Type::Int || getType() == Type::Double; }
  bool isString() const { return getType() == Type::String; }
  bool isVector() const { return getType() == Type::Vector; }
  bool isMap() const { return getType() == Type::Map; }

  // Conversions never fail: a value of another type gives the natural reading or zero.
  bool asBool() const;
  int32_t asInt() const;
  double asDouble() const;
  float asFloat() const { return static_cast<float>(asDouble()); }
  std::string asString() const;

  // Empty containers stand in for a value of another type.
  const ValueVector& asVector() const;
  const ValueMap& asMap() const;
  ValueVector& asVector();
  ValueMap& asMap();

  // Map lookup: the value under `key`, or a shared null value when absent (or not a map).
  const Value& operator[](const std::string& key) const;
  bool has(const std::string& key) const;
  // List element `i`, or null when out of range.
  const Value& at(size_t i) const;
  size_t size() const;

  bool operator==(const Value& o) const { return data_ == o.data_; }

  static const Value& null();

 private:
  std::variant<std::monostate, bool, int32_t, double, std::string, ValueVector, ValueMap> data_;
};

}  // namespace eng
