#pragma once

#include "engine/core/DateTime.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::Baking {

class CompletedRecipeData;

/// The colours of the kitchen counters, by recipe.
enum class eCounterColor { NONE, BLUE, RED, GREEN, PURPLE };
ENUM_NAMES(eCounterColor, NONE, BLUE, RED, GREEN, PURPLE)

/// What the save store keeps of one card of the gallery: its title, its key, when it was made and whether it is a
/// favourite. The card and its photo are files of the slot.
class RecipeData {
public:
    static constexpr int SLOT_COUNT = 20;
    static constexpr const char* SAVE_KEY = "RecipeSaveData";
    static constexpr const char* PNG_EXT = ".png";
    static constexpr const char* RCP_EXT = ".rcp";
    /// The book shows each photo at a quarter of its width and height, or less.
    static constexpr int THUMBNAIL_HALVINGS = 2;

    /// By recipe key; a recipe that is not listed has no colour of its own.
    static inline std::map<std::string, eCounterColor, std::less<>> RecipeCounterColors;

    RecipeData() = default;
    RecipeData(std::string recipeKey, std::string recipeName, DateTime madeTime, DateTime favoritedTime,
               bool isFavorited);

    static std::string GetGalleryDirPath();
    static std::string GetImagePath(int index);
    static std::string GetRecipePath(int index);
    /// In the gallery folder.
    static std::string GetImageFile(int index);
    static std::string GetRecipeFile(int index);
    /// The photo as the book shows it, made from the photo when the book first needs it.
    static std::string GetThumbnailFile(int index);
    /// The slot's thumbnail, made and kept beside the photo when it is missing; none when the slot has no photo.
    static std::shared_ptr<Texture2D> LoadThumbnail(int index);
    /// The slot's photo, its pixels read on another thread for its first draw; none when the slot has no photo.
    static std::shared_ptr<Texture2D> LoadPhoto(int index);

    /// None when the slot is free: its photo or card is missing or unreadable.
    static std::optional<RecipeData> Load(int index);
    static void Save(RecipeData& entry, int index);
    void Save(int index) { Save(*this, index); }
    void Save();
    /// Whether a comes before b in the book: favourites first, the newest first.
    static bool CompareRecipeData(const RecipeData& a, const RecipeData& b);

    /// The slot that a new card takes: a free one, or else the one that matters least.
    static int FindSlotForNewCard();
    /// The same from the entries of every slot that is not free, as `Load` gave them, in any order.
    static int FindSlotForNewCard(const std::vector<RecipeData>& entries);
    /// Writes the photo and the card into a slot, with a new entry, and gives the slot.
    static int StoreCard(const Texture2D* photo, const CompletedRecipeData& card);
    /// The same into the slot given.
    static int StoreCard(const Texture2D* photo, const CompletedRecipeData& card, int slot);

    std::string ToJson() const;
    /// None for text that is not an entry.
    static std::optional<RecipeData> FromJson(std::string_view json);

    const std::string& GetRecipeName() const { return m_RecipeName; }
    void SetRecipeName(std::string name) { m_RecipeName = std::move(name); }
    const std::string& GetRecipeKey() const { return m_RecipeKey; }
    void SetRecipeKey(std::string key) { m_RecipeKey = std::move(key); }
    DateTime GetRecipeMadeTime() const { return m_RecipeMadeTime; }
    void SetRecipeMadeTime(DateTime time) { m_RecipeMadeTime = time; }
    DateTime GetRecipeFavoritedTime() const { return m_RecipeFavoritedTime; }
    void SetRecipeFavoritedTime(DateTime time) { m_RecipeFavoritedTime = time; }
    bool IsFavorited() const { return m_IsFavorited; }
    void SetIsFavorited(bool isFavorited) { m_IsFavorited = isFavorited; }
    int GetSelfIndex() const { return m_SelfIndex; }
    eCounterColor GetCounterColor() const;
    std::string GetImagePath() const { return GetImagePath(m_SelfIndex); }
    std::string GetRecipePath() const { return GetRecipePath(m_SelfIndex); }

private:
    /// A picture of the gallery, read on another thread; none when the file is missing or holds no picture.
    static std::shared_ptr<Texture2D> LoadKeptPicture(const std::string& file);

    std::string m_RecipeName;
    std::string m_RecipeKey;
    DateTime m_RecipeMadeTime;
    DateTime m_RecipeFavoritedTime;
    bool m_IsFavorited = false;
    int m_SelfIndex = -1;
};

}
