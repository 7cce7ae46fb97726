#pragma once
// Errors for set-up code that was given something it cannot use (wiring mistakes, found at start-up).
#include <stdexcept>
#include <string>

namespace kestro {

class ArgumentError : public std::invalid_argument {
  public:
    ArgumentError(std::string paramName, const std::string& message)
        : std::invalid_argument(message + " (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

class ArgumentOutOfRangeError : public ArgumentError {
  public:
    using ArgumentError::ArgumentError;
};

class ArgumentNullError : public ArgumentError {
  public:
    explicit ArgumentNullError(std::string paramName)
        : ArgumentError(std::move(paramName), "Value cannot be null.") {}
};

class InvalidOperationError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace kestro
