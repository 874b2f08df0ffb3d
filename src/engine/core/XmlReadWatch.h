#pragma once

#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace Engine {

struct XmlNode;

/// While one lives on a thread, notes each attribute that is looked up by name there, so that a check can name the
/// attributes of a file that nothing reads: a misspelt one reads as absent, and would otherwise go unseen.
class XmlReadWatch {
public:
    XmlReadWatch();
    ~XmlReadWatch();
    XmlReadWatch(const XmlReadWatch&) = delete;
    XmlReadWatch& operator=(const XmlReadWatch&) = delete;

    /// Whether an attribute with the file, line and name of this one was looked up.
    bool HasRead(const XmlNode& attribute) const;

    static void Note(const XmlNode& attribute);

private:
    std::set<std::tuple<std::string, int, std::string>, std::less<>> m_Read;
    XmlReadWatch* m_Outer;
};

}
