#pragma once

#include <stdexcept>
#include <string>

namespace history {

// Why a signature reference cannot be made, read or used, in words for the quality engineer.
class SignatureError : public std::runtime_error {
 public:
  explicit SignatureError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace history
