#pragma once
// What a node that shows a line of text offers to code that reads or rewrites it without
// knowing the kind of label (counting scores, timers).

#include <string>

namespace eng {

class TextHolder {
 public:
  virtual ~TextHolder() = default;
  virtual std::string getString() const = 0;
  virtual void setString(const std::string&) = 0;
};

}  // namespace eng
