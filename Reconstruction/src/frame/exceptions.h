// Exceptions that carry a message and can print themselves.
#pragma once

#include <ostream>
#include <string>

namespace reconstruction {

// The message has a default, so one can be thrown without setting it. The derived types add no
// data; they let handlers and the printing operators tell the cases apart.
struct Exception {
  std::string message = "No description message";
};
struct Parse_exception : Exception {};
struct Number_exception : Exception {};

inline std::ostream& operator<<(std::ostream& out, const Exception& exception) {
  return out << "EXCEPTION : " << exception.message << '\n';
}

inline std::ostream& operator<<(std::ostream& out, const Parse_exception& exception) {
  // The cast picks the base overload; without it this operator would call itself for ever.
  return out << "PARSER " << static_cast<const Exception&>(exception);
}

inline std::ostream& operator<<(std::ostream& out, const Number_exception& exception) {
  return out << "NUMBER " << static_cast<const Exception&>(exception);
}

}  // namespace reconstruction
