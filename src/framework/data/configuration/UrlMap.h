#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/JsonValue.h"

namespace Kelto {

/// Addresses by key, of which the derived class picks one.
class UrlMap {
public:
    static constexpr const char* DefaultKey = "DEFAULT";

    UrlMap() = default;
    explicit UrlMap(const Hashtable& hashtable) { Load(hashtable); }
    virtual ~UrlMap() = default;

    /// Keeps the members that are texts and not empty.
    void Load(const Hashtable& hashtable);
    /// The address for `GetKey()`, else the default one, else the empty text.
    std::string GetUrl() const;
    std::optional<std::string> GetValue(const std::string& key) const;
    const OrderedMap<std::string, std::string>& GetMap() const { return m_Map; }

protected:
    virtual std::string GetKey() const = 0;

private:
    OrderedMap<std::string, std::string> m_Map;
};

/// One address for each store.
class PlatformSpecificUrl : public UrlMap {
public:
    using UrlMap::UrlMap;

protected:
    std::string GetKey() const override { return "GOOGLEPLAY"; }
};

}
