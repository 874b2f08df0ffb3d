#pragma once

#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Platforms {

/// The files packaged with the app, outside its resources.
class IStreamingAssets {
public:
    virtual ~IStreamingAssets() = default;

    virtual bool FileExists(const std::string& uri) const = 0;
};

/// Facts about the installed app. Found in `CoreServices`.
class IApplicationService {
public:
    virtual ~IApplicationService() = default;

    /// The build's version code.
    virtual std::string GetRevision() const = 0;
    virtual std::shared_ptr<IStreamingAssets> GetStreamingAssets() const = 0;
    virtual std::string GetVersion() const = 0;

    /// Asks the registered service's packaged files; false when there is no service or it has no packaged files.
    static bool HasPackagedFile(const std::string& uri) {
        if (uri.empty()) throw ArgumentNullError("uri");
        const auto application = CoreServices::Get<IApplicationService>();
        const auto files = application ? application->GetStreamingAssets() : nullptr;
        return files && files->FileExists(uri);
    }
};

}
