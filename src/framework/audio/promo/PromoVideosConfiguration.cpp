/*
 * Turns the JSON document of promotional videos into one video per popup type and an order of
 * preference, then picks the first that is due. Each parser reads the keys of its base first and
 * then its own, and hands nested objects to its parts. Texts are stored as written and become
 * enumeration values only when asked for. GetUpSell joins the two results: it walks the order,
 * looks up each type's video and lets the matching content decide. Until a document is loaded both
 * are empty, and nothing is chosen.
 */
#include "framework/audio/promo/PromoVideosConfiguration.h"

#include "engine/core/Strings.h"
#include "framework/audio/promo/PromotionalContent.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto::PromoVideos {

REGISTER_TYPE(PromoVideosConfiguration, FilterableConfiguration);

namespace {

/// A name or a number of the enumeration.
template <class E>
std::optional<E> ParseName(const std::string& text) {
    // The name is tried before the number, so "WhatsNew" and "1" both give PopupType::WhatsNew.
    if (const auto named = ParseEnum<E>(text)) return named;
    if (const auto number = Strings::ParseInt(text)) return static_cast<E>(*number);
    return std::nullopt;
}

void ParsePart(IParser& part, const Hashtable& hashtable, const std::string& key) {
    if (const Hashtable* table = FindTable(hashtable, key)) part.Parse(*table);
}

}

void TappedAction::Parse(const Hashtable& hashtable) {
    // With an override key, "TapAction" is not looked at, so several actions can lie side by side
    // in one object.
    TapAction = GetValue(hashtable, _overrideKey.empty() ? "TapAction" : _overrideKey, "Close");
}

TapActionType TappedAction::GetActionType() const {
    return ParseName<TapActionType>(TapAction).value_or(TapActionType::Close);
}

void Toggle::Parse(const Hashtable& hashtable) { Enabled = GetValue(hashtable, "Enabled", false); }

void LocalizedTitle::Parse(const Hashtable& hashtable) {
    Toggle::Parse(hashtable);
    LocalizedKey = GetValue(hashtable, "LocalizedKey", "LETS_GO");
}

void CtaButton::Parse(const Hashtable& hashtable) {
    LocalizedTitle::Parse(hashtable);
    // The nested part has no override key, so it reads the same "TapAction" as the line below, and
    // the two texts agree.
    TappedAction.Parse(hashtable);
    TapAction = GetValue(hashtable, "TapAction", "Close");
}

void CloseButton::Parse(const Hashtable& hashtable) {
    CtaButton::Parse(hashtable);
    Delay = GetValue(hashtable, "Delay", 0);
    ShowOnScreenTap = GetValue(hashtable, "ShowOnScreenTap", false);
    ShowOnVideoTap = GetValue(hashtable, "ShowOnVideoTap", true);
}

Video Video::Read(const JsonValue& value) {
    Video video;
    if (const Hashtable* table = value.AsTable()) video.Parse(*table);
    return video;
}

void Video::Parse(const Hashtable& hashtable) {
    Toggle::Parse(hashtable);
    Name = GetValue(hashtable, "Name", "Welcome");
    User = GetValue(hashtable, "User", "Free");
    Sessions = GetValue(hashtable, "Sessions", 0);
    ShowOnFirstLaunch = GetValue(hashtable, "ShowOnFirstLaunch", false);
    ParsePart(Cta, hashtable, "Cta");
    ParsePart(Title, hashtable, "Title");
    ParsePart(Close, hashtable, "Close");
    // These two read texts from the video's own object, not from a nested one, so a missing key
    // gives "Close" here, where a missing "Cta" leaves its part untouched.
    ScreenTapAction.Parse(hashtable);
    VideoTapAction.Parse(hashtable);
}

PopupType Video::GetPopupType() const { return ParseName<PopupType>(Name).value_or(PopupType::Welcome); }

UserType Video::GetUserType() const { return ParseName<UserType>(User).value_or(UserType::Free); }

void PromoVideosConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // Leaving before the clears keeps the videos and the order of the last document in force when
    // an empty one arrives.
    if (values.empty()) return;
    _priority.clear();
    _videos.clear();

    const ArrayList defaultPriority{"Welcome", "WhatsNew"};
    const ArrayList* priority = FindList(values, "Priority");
    // The default order stands in only for a missing list; a list that is there but empty gives an
    // empty order, and GetUpSell then finds nothing.
    for (const JsonValue& entry : priority ? *priority : defaultPriority) {
        const std::string* text = entry.AsText();
        const auto type = text ? ParseName<PopupType>(*text) : std::nullopt;
        // Unknown names and repeats drop out, and the first mention sets the place: "WhatsNew",
        // "Foo", "WhatsNew", "Welcome" becomes WhatsNew, Welcome.
        if (type && std::ranges::find(_priority, *type) == _priority.end()) _priority.push_back(*type);
    }
    if (const ArrayList* videos = FindList(values, "Videos"))
        for (const JsonValue& entry : *videos) {
            Video video = Video::Read(entry);
            const PopupType type = video.GetPopupType();
            // One entry per type: a second, or a misspelt name that reads as a welcome, must not lose the rest.
            if (_videos.contains(type)) {
                Log::Warning("PromoVideos: a second video of the type {} is ignored.", EnumName(type));
                continue;
            }
            _videos.emplace(type, std::move(video));
        }
}

// The pointer leads into `_videos`, so it must not be kept across a load, which clears them.
const Video* PromoVideosConfiguration::GetPopup(PopupType popupType) const {
    const auto found = _videos.find(popupType);
    return found == _videos.end() ? nullptr : &found->second;
}

std::shared_ptr<PromotionalContent> PromoVideosConfiguration::GetUpSell() const {
    // A video whose type is not in the order is never offered, even when it is enabled.
    for (const PopupType type : _priority) {
        const Video* video = GetPopup(type);
        if (!video) continue;
        // The content takes its own copy of the video, so it stays whole when a later load clears
        // the map.
        std::shared_ptr<PromotionalContent> content;
        if (type == PopupType::WhatsNew)
            content = std::make_shared<ReleaseContent>(*video);
        else
            content = std::make_shared<WelcomeContent>(*video);
        if (content->ShouldShow()) return content;
    }
    return nullptr;
}

}
