#pragma once

#include "engine/reflection/Described.h"

#include <memory>

namespace Engine {

class LoadContext;
struct XmlNode;

/// Shared data that is in no scene: textures, clips, materials, settings. Held by `std::shared_ptr`.
class Asset : public Described, public std::enable_shared_from_this<Asset> {
public:
    /// Makes an asset whose enabled and disabled hooks run.
    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        const std::shared_ptr<Asset> asset = Share(std::make_unique<T>(std::forward<Args>(args)...));
        asset->Enable();
        return std::static_pointer_cast<T>(asset);
    }

    /// A new asset with the same described fields, named "...(Clone)".
    template <class T>
    static std::shared_ptr<T> Copy(const std::shared_ptr<T>& original) {
        return original ? std::static_pointer_cast<T>(original->MakeCopy()) : nullptr;
    }

    /// The last step of its resource key, unless it was given another.
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    /// Empty for an asset that was not loaded by key.
    const std::string& GetResourceKey() const { return m_ResourceKey; }

protected:
    /// Reads the described fields. An asset with an XML form of its own overrides this.
    virtual void Read(const XmlNode& element, LoadContext& context);

    /// Runs once the asset is loaded, created or copied.
    virtual void WhenEnabled() {}
    /// Runs when its last holder lets go.
    virtual void WhenDisabled() {}

private:
    friend class Resources;

    static std::shared_ptr<Asset> Share(std::unique_ptr<Described> asset);
    std::shared_ptr<Asset> MakeCopy() const;
    void Enable();

    std::string m_Name;
    std::string m_ResourceKey;
    bool m_WasEnabled = false;
};

/// A text file: ".txt", ".json", ".xml" or ".html".
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : m_Text(std::move(text)) {}

    const std::string& GetText() const { return m_Text; }

private:
    std::string m_Text;
};

}
