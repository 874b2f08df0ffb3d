#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

/// Base of everything that we throw. The engine catches around each hook, logs the error and goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An empty `Ref` was dereferenced.
class MissingObjectError : public Error {
public:
    using Error::Error;
};

class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// A text does not have the form that its reader needs.
class FormatError : public Error {
public:
    using Error::Error;
};

class ArgumentError : public Error {
public:
    explicit ArgumentError(const std::string& message, std::string_view parameter = {});

    const std::string& GetParameter() const { return m_Parameter; }

private:
    std::string m_Parameter;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string_view parameter);
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(std::string_view parameter);
};

/// A fault in a content file. Reads "file:line: message".
class LoadError : public Error {
public:
    LoadError(std::string_view file, int line, std::string_view message);
};

/// Rejects a missing argument: an empty pointer, `Ref`, callback or optional.
template <class T>
void RequireArgument(const T& argument, std::string_view parameter) {
    if (!argument) throw ArgumentNullError(parameter);
}

}
