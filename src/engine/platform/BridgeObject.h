#pragma once

#include "engine/platform/BridgeValue.h"

#include <functional>
#include <map>
#include <span>

namespace Engine {

/// A class or an object on either side of the bridge: methods and fields that are reached by name.
class BridgeObject : public std::enable_shared_from_this<BridgeObject> {
public:
    using Arguments = std::span<const BridgeValue>;
    using Method = std::function<BridgeValue(Arguments)>;

    explicit BridgeObject(std::string className) : m_ClassName(std::move(className)) {}
    virtual ~BridgeObject() = default;

    const std::string& GetClassName() const { return m_ClassName; }

    /// An object also answers to the methods of its class.
    template <class Result = void, class... Args>
    Result Call(std::string_view method, const Args&... args) {
        const std::vector<BridgeValue> values{BridgeValue(args)...};
        return Invoke(method, values).template As<Result>();
    }
    virtual BridgeValue Invoke(std::string_view method, Arguments arguments);

    template <class T>
    T Get(std::string_view field) const {
        return ReadField(field).As<T>();
    }
    void Set(std::string_view field, BridgeValue value);

    /// Adds or replaces a method. The parameters of `function`, a lambda, say what must be passed.
    template <class Function>
    void Define(std::string_view method, Function function) {
        m_Methods[std::string(method)] = Adapt(std::move(function), &Function::operator());
    }
    bool HasMethod(std::string_view method) const { return m_Methods.contains(method); }
    /// A field whose value is worked out at each read.
    void DefineField(std::string_view field, std::function<BridgeValue()> read);

private:
    template <class Function, class Result, class... Params>
    static Method Adapt(Function function, Result (Function::*)(Params...) const) {
        return [function = std::move(function)](Arguments arguments) {
            if (arguments.size() != sizeof...(Params)) throw BridgeError("The number of arguments is wrong.");
            return [&]<std::size_t... I>(std::index_sequence<I...>) -> BridgeValue {
                if constexpr (std::is_void_v<Result>) {
                    function(arguments[I].As<std::decay_t<Params>>()...);
                    return {};
                } else {
                    return function(arguments[I].As<std::decay_t<Params>>()...);
                }
            }(std::index_sequence_for<Params...>());
        };
    }

    BridgeValue ReadField(std::string_view field) const;

    std::string m_ClassName;
    std::map<std::string, Method, std::less<>> m_Methods;
    std::map<std::string, std::function<BridgeValue()>, std::less<>> m_Fields;
};

using BridgeHandle = std::shared_ptr<BridgeObject>;

}
