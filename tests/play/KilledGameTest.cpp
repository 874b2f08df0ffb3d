#include "engine/render/Texture2D.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/gates/settings/UserPreferences.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/recipe/cards/RecipeData.h"
#include "play/RecipePlayer.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace Testing {

using namespace Kelto::Baking;
using Kelto::Saving::SaveManager;
using Kelto::Settings::Configurations::UserPreferences;

namespace {

/// What a player has made and chosen, as the game reads it back at a start.
struct Kept {
    std::set<int> Cards;
    int OrdersGenerated = 0;
    int StarsGenerated = 0;
    bool IsMusicOn = true;

    static Kept Read() {
        const auto saves = SaveManager::Instance();
        Kept kept;
        for (int slot = 0; slot < RecipeData::SLOT_COUNT; ++slot)
            if (!saves->Load(RecipeData::SAVE_KEY + std::to_string(slot), "").empty() && Reads(slot))
                kept.Cards.insert(slot);
        kept.OrdersGenerated = saves->Load(DoughvaleOrdersService::ORDERS_GENERATED_SAVE_KEY, 0);
        kept.StarsGenerated = saves->Load(DoughvaleOrdersService::STARS_GENERATED_SAVE_KEY, 0);
        kept.IsMusicOn = UserPreferences::IsMusicEnabled();
        return kept;
    }

    /// A card counts when its entry and its file read, and its photo decodes: a file that is there may be cut short.
    static bool Reads(int slot) {
        const std::string photo = RecipeData::GetImageFile(slot);
        Engine::Texture2D picture;
        return RecipeData::Load(slot) && Engine::FileSystem::FileExists(photo) &&
               picture.Decode(Engine::FileSystem::ReadBytes(photo));
    }
};

/// How many times the game is killed: `DOUGHVALE_KILLS`, else a few.
int GetKillCount() {
    const char* text = std::getenv("DOUGHVALE_KILLS");
    return text && *text ? std::max(1, std::atoi(text)) : 6;
}

/// The game is killed at random moments, while it starts, waits at the menu, bakes or writes a card, and started
/// again each time. Every start finds the cards, orders and settings of before, and nothing is logged as an error.
class KilledGame : public RecipePlayer {
public:
    explicit KilledGame(unsigned seed) : RecipePlayer("Cupcakes2", false), m_Seed(seed) {}

protected:
    /// The pictures are the ordinary player's: a second writer of the same folder would race it.
    std::string GetShotFolder() const override { return ""; }

public:
    void TestBody() override {
        // The first launch bakes a dessert to its card and turns the music off.
        ASSERT_EQ(Launch([this] {
                      RecipePlayer::TestBody();
                      if (HasFatalFailure()) return;
                      UserPreferences::SetMusicEnabled(false);
                      SaveManager::Instance()->Save();
                      const Kept kept = Kept::Read();
                      EXPECT_FALSE(kept.Cards.empty()) << "the card was not kept";
                      std::ofstream file(GetFolder() / "kept.txt");
                      for (const int slot : kept.Cards)
                          file << slot << ' ';
                      file << "-1 " << kept.OrdersGenerated << ' ' << kept.StarsGenerated;
                  }),
                  0);
        std::ifstream file(GetFolder() / "kept.txt");
        for (int slot = 0; file >> slot && slot >= 0;)
            m_Kept.Cards.insert(slot);
        file >> m_Kept.OrdersGenerated >> m_Kept.StarsGenerated;
        m_Kept.IsMusicOn = false;
        ASSERT_FALSE(m_Kept.Cards.empty());

        std::mt19937 random(m_Seed);
        const int kills = GetKillCount();
        for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
            const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 9000)(random));
            const int status = Launch([this] { CheckKept(); }, delay);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "launch " << kill << " of seed " << m_Seed << " after " << delay.count() << " ms ended with "
                << status;
        }
        // Once more, to the end of the check.
        EXPECT_EQ(Launch([this] { CheckKept(); }), 0);
    }

private:
    /// Runs a launch in a process of its own on this test's data folder. With a delay it is killed then, wherever it
    /// is; without one it must end by itself. Answers the process's status.
    int Launch(const std::function<void()>& body, std::optional<std::chrono::milliseconds> killAfter = std::nullopt) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) return -1;
        if (child == 0) {
            body();
            while (killAfter) { // bakes until it is killed
                PlayFromMenu();
                if (HasFailure()) Exit("baking after a restart failed");
            }
            TearDown();
            std::fflush(nullptr);
            std::_Exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    /// At the menu, what was kept must be there.
    void CheckKept() {
        BootGame();
        if (!StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15)) Exit("no menu after a restart");
        WaitForFlow();
        const Kept now = Kept::Read();
        for (const int slot : m_Kept.Cards)
            if (!now.Cards.contains(slot)) Exit(fmt::format("the card in slot {} was lost", slot));
        if (now.OrdersGenerated < m_Kept.OrdersGenerated || now.StarsGenerated < m_Kept.StarsGenerated)
            Exit("the orders went back");
        if (now.IsMusicOn) Exit("the music setting was lost");
        if (HasFailure()) Exit("a restart failed");
    }

    [[noreturn]] static void Exit(const std::string& why) {
        std::fprintf(stderr, "After a kill: %s\n", why.c_str());
        std::fflush(nullptr);
        std::_Exit(3);
    }

    unsigned m_Seed;
    Kept m_Kept;
};

/// `ctest -R KilledGame`, with the kill moments drawn from each of the seeds that the restless child takes.
const bool s_Registered = [] {
    const auto [first, last] = GetSeeds();
    for (unsigned seed = first; seed <= last; ++seed)
        testing::RegisterTest(
            "KilledGame", fmt::format("StartsAgainWithItsCardsOrdersAndSettingsAfterAKillAtAnyMoment/{}", seed).c_str(),
            nullptr, nullptr, __FILE__, __LINE__, [seed]() -> RecipePlayer* { return new KilledGame(seed); });
    return true;
}();

}

}
