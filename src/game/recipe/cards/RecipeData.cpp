#include "game/recipe/cards/RecipeData.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/Clock.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PictureDecoding.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/recipe/cards/CompletedRecipeData.h"

#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace Kelto::Baking {

namespace {

std::string LocalizeEntryTitle(const std::string& key) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization ? localization->GetText(key, key) : key;
}

std::string ToIso(DateTime time) { return time.ToIsoString(Clock::GetUtcOffset()); }

/// The gallery's files being written on the background thread, which every reading of the gallery waits for; the
/// rest of the work there, such as the preferences being written and synced, it need not wait for.
struct GalleryWrites {
    std::mutex Lock;
    std::condition_variable Done;
    int Pending = 0;
    /// A child made by `fork` has none of its parent's jobs to wait for.
    pid_t Process = 0;

    /// Call with the lock held.
    void ForgetParentsJobs() {
        if (Process == getpid()) return;
        Process = getpid();
        Pending = 0;
    }

    /// Never destroyed: a job may still be counting itself off while the program ends.
    static GalleryWrites& Get() {
        static auto* writes = new GalleryWrites;
        return *writes;
    }

    static void Post(std::function<void()> job) {
        GalleryWrites& writes = Get();
        {
            const std::scoped_lock lock(writes.Lock);
            writes.ForgetParentsJobs();
            ++writes.Pending;
        }
        BackgroundWork::Post([job = std::move(job)] {
            // Counted off even when the job throws, as the background thread goes on with the next.
            struct Finished {
                ~Finished() {
                    GalleryWrites& writes = Get();
                    const std::scoped_lock lock(writes.Lock);
                    if (writes.Pending > 0) --writes.Pending;
                    writes.Done.notify_all();
                }
            } finished;
            job();
        });
    }

    static void Await() {
        GalleryWrites& writes = Get();
        std::unique_lock lock(writes.Lock);
        writes.ForgetParentsJobs();
        writes.Done.wait(lock, [&] { return writes.Pending == 0; });
    }
};

/// The book's thumbnail of a photo file's bytes, opaque as the photo is; none for damaged bytes. It makes no engine
/// object, whose making is for the main thread alone, since the background thread makes it beside the photo.
std::optional<ImageCodec::Picture> MakeThumbnail(std::string_view photo) {
    std::optional<ImageCodec::Picture> picture = ImageCodec::Decode(photo);
    if (!picture) return std::nullopt;
    picture->Pixels = PictureDecoding::HalveStraight(std::move(picture->Pixels), picture->Width, picture->Height,
                                                     RecipeData::THUMBNAIL_HALVINGS);
    for (Color32& pixel : picture->Pixels)
        pixel.a = 255;
    picture->HasAlpha = true;
    return picture;
}

}

RecipeData::RecipeData(std::string recipeKey, std::string recipeName, DateTime madeTime, DateTime favoritedTime,
                       bool isFavorited)
    : m_RecipeName(std::move(recipeName)), m_RecipeKey(std::move(recipeKey)), m_RecipeMadeTime(madeTime),
      m_RecipeFavoritedTime(favoritedTime), m_IsFavorited(isFavorited) {}

std::string RecipeData::GetGalleryDirPath() { return Paths::Combine(DataFolders::GetPersistent(), "Gallery"); }
std::string RecipeData::GetImagePath(int index) { return fmt::format("{:03}{}", index, PNG_EXT); }
std::string RecipeData::GetRecipePath(int index) { return fmt::format("{:03}{}", index, RCP_EXT); }
std::string RecipeData::GetImageFile(int index) { return Paths::Combine(GetGalleryDirPath(), GetImagePath(index)); }
std::string RecipeData::GetRecipeFile(int index) { return Paths::Combine(GetGalleryDirPath(), GetRecipePath(index)); }
std::string RecipeData::GetThumbnailFile(int index) {
    return Paths::Combine(GetGalleryDirPath(), fmt::format("{:03}-small{}", index, PNG_EXT));
}

std::shared_ptr<Texture2D> RecipeData::LoadThumbnail(int index) {
    GalleryWrites::Await();
    const std::string thumbnailFile = GetThumbnailFile(index);
    // Read on the threads that decode pictures, so that the book's twenty do not hold up the frame that opens it.
    if (std::shared_ptr<Texture2D> kept = LoadKeptPicture(thumbnailFile)) return kept;
    // A card kept before thumbnails were made beside the photos gets one now.
    const std::string photoFile = GetImageFile(index);
    if (!FileSystem::FileExists(photoFile)) return nullptr;
    const std::optional<ImageCodec::Picture> picture = MakeThumbnail(FileSystem::ReadBytes(photoFile));
    if (!picture) return nullptr;
    auto thumbnail = std::make_shared<Texture2D>(picture->Width, picture->Height, eTextureFormat::RGB24, false);
    thumbnail->SetPixels32(picture->Pixels);
    // Without a thumbnail the book still shows the photo; the next opening tries again.
    Guarded("Keeping a thumbnail", [&] { FileSystem::Write(thumbnailFile, ImageCodec::EncodePng(*picture)); });
    return thumbnail;
}

std::shared_ptr<Texture2D> RecipeData::LoadPhoto(int index) {
    GalleryWrites::Await();
    const std::string file = GetImageFile(index);
    if (!FileSystem::FileExists(file)) return nullptr;
    if (std::shared_ptr<Texture2D> photo = LoadKeptPicture(file)) return photo;
    // What shows is then empty, as for a photo that is missing; only the log can tell the two apart.
    Log::Warning("The picture {} is damaged, and shows as empty.", file);
    return std::make_shared<Texture2D>(0, 0, eTextureFormat::RGB24, false);
}

std::shared_ptr<Texture2D> RecipeData::LoadKeptPicture(const std::string& file) {
    if (!FileSystem::FileExists(file)) return nullptr;
    try {
        return Texture2D::FromFileWithoutLevels(file);
    } catch (const FormatError&) {
        return nullptr;
    }
}

eCounterColor RecipeData::GetCounterColor() const {
    const auto found = RecipeCounterColors.find(m_RecipeKey);
    return found == RecipeCounterColors.end() ? eCounterColor::NONE : found->second;
}

std::string RecipeData::ToJson() const {
    const Hashtable table{
        {"RecipeName", m_RecipeName},
        {"RecipeKey", m_RecipeKey},
        {"RecipeMadeTime", ToIso(m_RecipeMadeTime)},
        {"RecipeFavoritedTime", ToIso(m_RecipeFavoritedTime)},
        {"IsFavorited", m_IsFavorited},
        {"SelfIndex", m_SelfIndex},
        {"CounterColor", static_cast<int>(GetCounterColor())},
        {"ImagePath", GetImagePath()},
        {"RecipePath", GetRecipePath()},
    };
    return Json::KeltoJson::JSONEncode(table);
}

std::optional<RecipeData> RecipeData::FromJson(std::string_view json) {
    const JsonValue value = Json::KeltoJson::JSONDecode(json);
    const Hashtable* table = value.AsTable();
    if (!Json::KeltoJson::LastDecodeSuccessful() || !table) return std::nullopt;
    const auto text = [&](const char* name) -> std::optional<std::string> {
        const auto found = table->find(name);
        const std::string* member = found == table->end() ? nullptr : found->second.AsText();
        return member ? std::optional(*member) : std::nullopt;
    };
    const auto time = [&](const char* name) -> std::optional<DateTime> {
        const std::optional<std::string> member = text(name);
        return member ? DateTime::TryParse(*member) : std::nullopt;
    };
    const auto favorited = table->find("IsFavorited");
    const bool* isFavorited = favorited == table->end() ? nullptr : favorited->second.AsBool();
    const std::optional<std::string> name = text("RecipeName");
    const std::optional<std::string> key = text("RecipeKey");
    const std::optional<DateTime> made = time("RecipeMadeTime");
    const std::optional<DateTime> favoritedTime = time("RecipeFavoritedTime");
    if (!name || !key || !made || !favoritedTime || !isFavorited) return std::nullopt;
    return RecipeData(*key, *name, *made, *favoritedTime, *isFavorited);
}

std::optional<RecipeData> RecipeData::Load(int index) {
    GalleryWrites::Await();
    std::optional<RecipeData> entry;
    bool isStored = false;
    if (!SaveManager::IsInstanceNull()) {
        const std::string json = SaveManager::Instance()->Load(SAVE_KEY + std::to_string(index), "");
        if (!json.empty()) {
            entry = FromJson(json);
            isStored = entry.has_value();
            if (!isStored) Log::Error("The entry of the recipe card {} is damaged, and is made again", index);
        }
    }
    const std::string cardFile = GetRecipeFile(index);
    if (!FileSystem::FileExists(cardFile) || !FileSystem::FileExists(GetImageFile(index))) return std::nullopt;

    const CompletedRecipeData card(cardFile);
    if (card.GetRecipeTitle().empty()) return std::nullopt;
    if (!isStored) {
        const DateTime now = Clock::LocalNow();
        if (!card.GetKey().empty()) {
            // A card of this game knows its recipe: only its entry was lost.
            entry = RecipeData(card.GetKey(), card.GetRecipeTitle(), now, now, false);
        } else {
            // Cards of older versions hold a localization key for a title, and no key.
            const CompletedRecipeData localized(LocalizeEntryTitle(card.GetRecipeTitle()), card.GetIngredientsTitle(),
                                                card.GetIngredients(), card.GetInstructionsTitle(),
                                                card.GetInstructions(), std::nullopt, card.GetRecipeTitle());
            localized.Save(cardFile);
            entry = RecipeData(card.GetRecipeTitle(), localized.GetRecipeTitle(), now, now, false);
        }
        Save(*entry, index);
    }
    entry->m_SelfIndex = index;
    return entry;
}

void RecipeData::Save(RecipeData& entry, int index) {
    entry.m_SelfIndex = index;
    if (SaveManager::IsInstanceNull()) return;
    SaveManager::Instance()->Save(SAVE_KEY + std::to_string(index), entry.ToJson(), true);
}

void RecipeData::Save() {
    if (m_SelfIndex == -1) {
        Log::Error("Tried to save a non-Indexed RecipeData");
        return;
    }
    Save(*this, m_SelfIndex);
}

bool RecipeData::CompareRecipeData(const RecipeData& a, const RecipeData& b) {
    // Equal times go by slot, so that the order is a true one and the same on every load.
    if (a.m_IsFavorited != b.m_IsFavorited) return a.m_IsFavorited;
    const DateTime timeA = a.m_IsFavorited ? a.m_RecipeFavoritedTime : a.m_RecipeMadeTime;
    const DateTime timeB = b.m_IsFavorited ? b.m_RecipeFavoritedTime : b.m_RecipeMadeTime;
    if (timeA != timeB) return timeA > timeB;
    return a.m_SelfIndex < b.m_SelfIndex;
}

int RecipeData::FindSlotForNewCard() {
    std::vector<RecipeData> entries;
    for (int index = 0; index < SLOT_COUNT; ++index) {
        std::optional<RecipeData> entry = Load(index);
        if (!entry) return index;
        entries.push_back(std::move(*entry));
    }
    return FindSlotForNewCard(entries);
}

int RecipeData::FindSlotForNewCard(const std::vector<RecipeData>& entries) {
    std::vector<bool> isTaken(SLOT_COUNT);
    for (const RecipeData& entry : entries)
        if (entry.m_SelfIndex >= 0 && entry.m_SelfIndex < SLOT_COUNT) isTaken[entry.m_SelfIndex] = true;
    if (const auto free = std::ranges::find(isTaken, false); free != isTaken.end())
        return static_cast<int>(free - isTaken.begin());
    return std::ranges::min(entries, [](const RecipeData& a, const RecipeData& b) { return CompareRecipeData(b, a); })
        .m_SelfIndex;
}

int RecipeData::StoreCard(const Texture2D* photo, const CompletedRecipeData& card) {
    return StoreCard(photo, card, FindSlotForNewCard());
}

int RecipeData::StoreCard(const Texture2D* photo, const CompletedRecipeData& card, int slot) {
    FileSystem::CreateDirectory(GetGalleryDirPath());
    // The slot's old thumbnail goes first, so that it can never stand for the new photo.
    if (FileSystem::FileExists(GetThumbnailFile(slot))) FileSystem::DeleteFile(GetThumbnailFile(slot));
    // Encoding the photo takes longer than a frame, and each file is synced twice as it replaces the old one, so
    // both are written on the background thread; every reading of the gallery waits for them. The book's thumbnail
    // is made there too, from the photo's file, so that the book's opening only reads it.
    if (photo) {
        ImageCodec::Picture picture{photo->GetWidth(), photo->GetHeight(), true, photo->GetPixels32()};
        GalleryWrites::Post(
            [file = GetImageFile(slot), thumbnailFile = GetThumbnailFile(slot), picture = std::move(picture)] {
                const std::string bytes = ImageCodec::EncodePng(picture);
                FileSystem::Write(file, bytes);
                if (const std::optional<ImageCodec::Picture> thumbnail = MakeThumbnail(bytes))
                    Guarded("Keeping a thumbnail",
                            [&] { FileSystem::Write(thumbnailFile, ImageCodec::EncodePng(*thumbnail)); });
            });
    }
    GalleryWrites::Post([file = GetRecipeFile(slot), text = card.ToXml()] { FileSystem::Write(file, text); });
    const DateTime now = Clock::LocalNow();
    RecipeData entry(card.GetKey(), card.GetRecipeTitle(), now, now, false);
    Save(entry, slot);
    return slot;
}

}
