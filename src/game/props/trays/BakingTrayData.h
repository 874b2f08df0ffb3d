#pragma once

#include "framework/foundation/Kelto.h"

#include <map>
#include <memory>

namespace Kelto::Baking {

class BakingStepScrollData;

/// A step's slide-out tray as its recipe file describes it: the tray template, the tab strip, and one item list per
/// tab. Tabs are ordered by name; the position in that order is the tab's index.
class BakingTrayData {
public:
    static constexpr const char* DEFAULT_TRAY = "DefaultTray";

    /// Reads the step's "Tray" element.
    explicit BakingTrayData(const XmlNode& element);
    virtual ~BakingTrayData() = default;

    const std::string& GetTrayPrefab() const { return m_TrayPrefab; }
    const std::string& GetTabsPrefab() const { return m_TabsPrefab; }
    const std::map<std::string, std::shared_ptr<BakingStepScrollData>>& GetScrollDatas() const { return m_ScrollDatas; }
    int GetTabCount() const { return static_cast<int>(m_ScrollDatas.size()); }
    /// None for an index outside the tabs.
    std::shared_ptr<BakingStepScrollData> GetScrollData(int index) const;

protected:
    virtual void LoadTrayData(const XmlNode& element);
    virtual void LoadScrollData(const XmlNode& element);

private:
    std::string m_TrayPrefab = DEFAULT_TRAY;
    std::string m_TabsPrefab;
    std::map<std::string, std::shared_ptr<BakingStepScrollData>> m_ScrollDatas;
};

}
