#pragma once

#include "framework/foundation/services/ScriptableSingleton.h"

namespace Kelto::Downloads::Settings {

/// Bits that place the downloads debug window's open button on the screen.
enum class AssetDownloaderEditorAnchor {
    Center = 0,
    Top = 1,
    Right = 2,
    TopRight = 3,
    Bottom = 4,
    BottomRight = 6,
    Left = 8,
    TopLeft = 9,
    BottomLeft = 12
};
ENUM_NAMES(AssetDownloaderEditorAnchor, Center, Top, Right, TopRight, Bottom, BottomRight, Left, TopLeft, BottomLeft)

/// Where the content lives, on the content-delivery host and on the device.
class AssetDownloaderConfiguration : public ScriptableSingleton<AssetDownloaderConfiguration> {
public:
    static constexpr std::string_view ResourcePath = "AssetDownloader/AssetDownloaderConfiguration";

    static void Describe(Fields<AssetDownloaderConfiguration>& fields);

    /// With the sub-folder, when one is used.
    std::string GetRemoteHost() const;
    /// The name of the local content folder.
    std::string GetContentDirectory() const;
    /// Sent as cookies with every request.
    const std::vector<std::string>& GetSignedCookiePairs() const { return _signedCookiePairs; }
    bool GetShowButton() const { return _showButton; }
    AssetDownloaderEditorAnchor GetButtonAnchor() const { return _buttonAnchor; }

private:
    std::string _remoteHost;
    bool _useSubDirectory = false;
    std::string _subDirectory;
    bool _customContentDirectory = false;
    std::string _contentDirectory;
    std::vector<std::string> _signedCookiePairs;
    bool _showButton = true;
    AssetDownloaderEditorAnchor _buttonAnchor = AssetDownloaderEditorAnchor::TopRight;
};

}
