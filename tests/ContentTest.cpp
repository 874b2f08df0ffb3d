#include "engine/reflection/TypeInfo.h"
#include "engine/resources/Documents.h"
#include "engine/resources/ObjectReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using AllContent = Testing::EngineTest;

/// Documents that the game reads for itself; anything else in XML must be a template or an asset.
bool IsPlainDocument(const std::string& key) { return key.starts_with("XML/") || key == "Engine/Layers"; }

TEST_F(AllContent, EveryResourceLoads) {
    for (const std::string& key : Resources::ListKeys("")) {
        Guarded(key, [&] {
            if (!Documents::FindResource(key) || IsPlainDocument(key)) return;
            EXPECT_TRUE(Resources::Load<SceneObject>(key) || Resources::Load<Asset>(key))
                << key << " has no known type";
        });
    }
}

TEST_F(AllContent, EverySceneLoadsAndHasANameOfItsOwn) {
    std::set<std::string> names;
    for (const ContentFile* file : Content::List("scenes")) {
        EXPECT_TRUE(names.insert(file->Path.stem()).second) << file->Name;
        Guarded(file->Name, [&] { ObjectReader(Documents::Get(*file)).ReadInto(World::GetTemplateShelf()); });
    }
}

}
}
