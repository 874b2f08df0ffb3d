#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::PromoVideos {

enum class PopupType { Welcome = 0, WhatsNew = 1 };
ENUM_NAMES(PopupType, Welcome, WhatsNew)
/// Who a video is for.
enum class UserType { Free = 0, Paid = 1, Any = 2 };
ENUM_NAMES(UserType, Free, Paid, Any)
enum class TapActionType { None = 0, ShowClose = 1, Close = 2 };
ENUM_NAMES(TapActionType, None, ShowClose, Close)

/// A part of the document that reads itself from a JSON object. A part whose object is missing keeps its zero values;
/// the defaults stand in only for keys missing from an object that is there.
class IParser {
public:
    virtual ~IParser() = default;
    virtual void Parse(const Hashtable& hashtable) = 0;
};

/// What a tap does; read from "TapAction", or from the key given.
struct TappedAction : IParser {
    explicit TappedAction(std::string overrideKey = {}) : _overrideKey(std::move(overrideKey)) {}

    void Parse(const Hashtable& hashtable) override;
    /// `Close` for a text that names no action.
    TapActionType GetActionType() const;

    std::string TapAction;

private:
    std::string _overrideKey;
};

struct Toggle : IParser {
    void Parse(const Hashtable& hashtable) override;

    bool Enabled = false;
};

struct LocalizedTitle : Toggle {
    void Parse(const Hashtable& hashtable) override;

    std::string LocalizedKey;
};

struct CtaButton : LocalizedTitle {
    void Parse(const Hashtable& hashtable) override;

    PromoVideos::TappedAction TappedAction;
    std::string TapAction;
};

struct CloseButton : CtaButton {
    void Parse(const Hashtable& hashtable) override;

    int Delay = 0;
    bool ShowOnScreenTap = false;
    bool ShowOnVideoTap = false;
};

/// One promotional video.
struct Video : Toggle {
    /// From anything; what is not an object gives a video with every field at its zero value.
    static Video Read(const JsonValue& value);

    void Parse(const Hashtable& hashtable) override;
    /// `Welcome` for a name that is no popup type.
    PopupType GetPopupType() const;
    /// `Free` for a text that is no audience.
    UserType GetUserType() const;

    std::string Name;
    std::string User;
    int Sessions = 0;
    bool ShowOnFirstLaunch = false;
    CtaButton Cta;
    LocalizedTitle Title;
    CloseButton Close;
    TappedAction ScreenTapAction{"ScreenTapAction"};
    TappedAction VideoTapAction{"VideoTapAction"};
};

/// A plain holder of videos.
struct Promos {
    std::vector<Video> Videos;
};

class PromotionalContent;

/// Which promotional video may show at launch, by popup type, in the order of preference.
class PromoVideosConfiguration : public FilterableConfiguration {
public:
    std::string GetKey() const override { return "PromoVideos"; }

    /// None when the document has no video of that type.
    const Video* GetPopup(PopupType popupType) const;
    /// The first content in the order of preference that is due now; none when none is.
    std::shared_ptr<PromotionalContent> GetUpSell() const;
    const std::vector<PopupType>& GetPriority() const { return _priority; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    OrderedMap<PopupType, Video> _videos;
    std::vector<PopupType> _priority;
};

}
