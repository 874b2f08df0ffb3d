#include "engine/platform/Application.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "play/RecipePlayer.h"

#include <fstream>
#include <sstream>

namespace Testing {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A thirteenth dessert made of data alone, from `tests/content/fixtures/LemonCupcakes/`: its recipe, its strings in
/// three languages, each in a file of its own, and one entry in the menu's list, which borrows the cupcakes' picture.
/// Nothing in the code knows it, and no table has a row of it; the child finds it at the end of the strip and plays it
/// to its card, and ordinary play warns of nothing.
class NewDessert : public RecipePlayer {
protected:
    NewDessert() : RecipePlayer("LemonCupcakes", false) {}

    void AddTheDessert() {
        const std::filesystem::path program = Engine::Application::GetProgramFolder();
        const std::filesystem::path fixture = program / "test-content/fixtures/LemonCupcakes";
        WriteContent("resources/XML/Recipes/LemonCupcakes.xml", ReadFile(fixture / "LemonCupcakes.xml"));
        for (const std::string language : {"en", "fr", "es"})
            WriteContent(fmt::format("resources/Configs/Localization/{}/LemonCupcakes.json", language),
                         ReadFile(fixture / (language + ".json")));

        std::string menu = ReadFile(program / "content/scenes/MainMenu.xml");
        const size_t end = menu.find("<Object name=\"RightLimit\"");
        ASSERT_NE(end, std::string::npos) << "the menu's list ends with its right limit";
        const size_t line = menu.rfind('\n', end) + 1;
        menu.insert(line, std::string(end - line, ' ') + ReadFile(fixture / "MenuEntry.xml"));
        WriteContent("scenes/MainMenu.xml", menu);
    }
};

TEST_F(NewDessert, NeedsOnlyItsData) {
    ASSERT_NO_FATAL_FAILURE(AddTheDessert());
    RecipePlayer::TestBody();
    const auto menu = GetFlow()->GetCurrentView().As<Doughvale::MainMenu::MainMenuView>();
    ASSERT_TRUE(menu) << "back at the menu";
    const auto& desserts = menu->GetMainMenuContext()->GetDesserts();
    ASSERT_EQ(desserts.size(), 13u);
    EXPECT_EQ(desserts.back()->GetTag()->GetDessertId(), "LemonCupcakes") << "the last of the strip";
}

}

}
