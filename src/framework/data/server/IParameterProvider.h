#pragma once

#include <optional>
#include <string>

namespace Kelto {

/// An extra parameter that a library adds to every configuration request.
class IParameterProvider {
public:
    virtual ~IParameterProvider() = default;

    virtual std::string GetKey() const = 0;
    /// Goes into the query as it is, so it must be fit for one. With no value the parameter is left out.
    virtual std::optional<std::string> GetValue() = 0;
};

}
