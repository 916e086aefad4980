#pragma once
// Property lists in the XML layout that sprite-frame and particle files use: a small value tree,
// its writer and a reader for the same subset (dict, array, string, integer, real, true, false).

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class PlistValue {
 public:
  enum class Type { Dict, Array, String, Integer, Real, Bool };

  static PlistValue dict() { return PlistValue(Type::Dict); }
  static PlistValue array() { return PlistValue(Type::Array); }
  static PlistValue string(std::string s);
  static PlistValue integer(long long v);
  static PlistValue real(double v);
  static PlistValue boolean(bool v);

  Type type() const { return type_; }
  // Dict: appends a key (keys keep their order, so output is stable).
  PlistValue& set(const std::string& key, PlistValue v);
  // Array: appends an item.
  PlistValue& push(PlistValue v);

  const PlistValue* find(const std::string& key) const;
  const std::vector<std::pair<std::string, PlistValue>>& entries() const { return dict_; }
  const std::vector<PlistValue>& items() const { return array_; }
  const std::string& str() const { return str_; }
  double number() const;
  bool truth() const { return bool_; }

 private:
  explicit PlistValue(Type t) : type_(t) {}
  Type type_;
  std::vector<std::pair<std::string, PlistValue>> dict_;
  std::vector<PlistValue> array_;
  std::string str_;
  long long int_ = 0;
  double real_ = 0;
  bool bool_ = false;
  friend std::string toPlistXml(const PlistValue& root);
  friend void writeValue(std::string& out, const PlistValue& v, int depth);
};

std::string toPlistXml(const PlistValue& root);
bool parsePlistXml(const std::string& xml, PlistValue* out, std::string* error);

// "{a,b}" and "{{a,b},{c,d}}" as sprite-frame files write points and rectangles.
std::string plistPoint(double a, double b);
std::string plistRect(int x, int y, int w, int h);
// Reads the numbers of such a string in order; false when it holds none.
bool parseBraceNumbers(const std::string& s, std::vector<double>* out);

}  // namespace assetgen
