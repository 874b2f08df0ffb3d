#include "engine/core/XmlReadWatch.h"

#include "engine/core/XmlNode.h"

#include <utility>

namespace Engine {

namespace {

thread_local XmlReadWatch* t_Watch = nullptr;

}

XmlReadWatch::XmlReadWatch() : m_Outer(std::exchange(t_Watch, this)) {}

XmlReadWatch::~XmlReadWatch() { t_Watch = m_Outer; }

bool XmlReadWatch::HasRead(const XmlNode& attribute) const {
    return m_Read.contains(std::make_tuple(std::string(attribute.File), attribute.Line, attribute.Name));
}

void XmlReadWatch::Note(const XmlNode& attribute) {
    if (t_Watch) t_Watch->m_Read.emplace(std::string(attribute.File), attribute.Line, attribute.Name);
}

}
