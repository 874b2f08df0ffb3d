/*
 * Ties an asset's hooks to its shared ownership. `Share` wraps the bare object, `Enable` runs the
 * first hook once a holder exists, and the shared pointer's deleter runs the other before freeing
 * it. A copy takes the same path once its fields are filled.
 */
#include "engine/resources/Asset.h"

#include "engine/core/Log.h"
#include "engine/reflection/Fields.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

std::shared_ptr<Asset> LoadTextAsset(const ContentFile& file) { return std::make_shared<TextAsset>(file.ReadAll()); }

}

REGISTER_TYPE(Asset, Described);
REGISTER_LOADER(TextAsset, LoadTextAsset, ".txt", ".json", ".xml", ".html");

void Asset::Read(const XmlNode& element, LoadContext& context) {
    GetType().GetFields().Read(static_cast<Described*>(this), element, context);
}

std::shared_ptr<Asset> Asset::Share(std::unique_ptr<Described> asset) {
    return {static_cast<Asset*>(asset.release()), [](Asset* dying) {
                // No holder is left by now, so `shared_from_this` throws inside this hook.
                if (dying->m_WasEnabled) Guarded(dying->m_Name, [dying] { dying->WhenDisabled(); });
                delete dying;
            }};
}

std::shared_ptr<Asset> Asset::MakeCopy() const {
    std::shared_ptr<Asset> copy = Share(GetType().Create());
    copy->m_Name = m_Name + "(Clone)";
    GetType().GetFields().Copy(static_cast<Described*>(copy.get()), static_cast<const Described*>(this), {});
    copy->WhenCopied(*this);
    copy->Enable();
    return copy;
}

void Asset::Enable() {
    // Set before the hook, so that an asset whose `WhenEnabled` fails still gets its
    // `WhenDisabled`.
    m_WasEnabled = true;
    Guarded(m_Name, [this] { WhenEnabled(); });
}

}
