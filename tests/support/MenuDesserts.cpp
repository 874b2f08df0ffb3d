/*
 * Reads the dessert ids out of the main menu's scene by mounting the content, walking the expanded
 * objects and unmounting again. The static's initialiser does this on the first call, and later
 * calls return the same list.
 */
#include "support/MenuDesserts.h"

#include "engine/core/XmlNode.h"
#include "engine/platform/Application.h"
#include "engine/resources/Content.h"
#include "engine/resources/Documents.h"

#include <functional>

namespace Testing {

const std::vector<std::string>& GetMenuDesserts() {
    static const std::vector<std::string> desserts = [] {
        using namespace Engine;
        const std::filesystem::path program = Application::GetProgramFolder();
        Content::Mount({program / "content", program / "generated"});
        std::vector<std::string> found;
        // Takes an object's own tag before its children's, which gives scene order. It is a
        // std::function so that it can call itself.
        std::function<void(const XmlNode&)> walk = [&](const XmlNode& object) {
            if (const XmlNode* tag = object.FindChild("MainMenuDessertTag"))
                found.push_back(tag->GetAttribute("dessertId").value_or(""));
            for (const XmlNode* child : object.FindChildren("Object"))
                walk(*child);
        };
        if (const ContentFile* menu = Content::Find("scenes/MainMenu.xml"))
            for (const XmlNode* object : Documents::Get(*menu).FindChildren("Object"))
                walk(Documents::ExpandObject(*object));
        // Leave the content as a test expects to find it.
        Documents::Clear();
        Content::Mount({});
        return found;
    }();
    return desserts;
}

}
