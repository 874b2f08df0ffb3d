#include "framework/foundation/authentication/legacy/NetworkFileRequest.h"

#include "engine/net/HttpRequest.h"
#include "engine/net/Network.h"
#include "engine/platform/SettingsFile.h"
#include "framework/foundation/authentication/legacy/CertificateHandler.h"

namespace Kelto::Authentication::Legacy {

void NetworkFileRequest::Send() {
    if (Network::GetStatus() != NetworkStatus::LocalArea) return RequestComplete(false);

    const auto request = HttpRequest::Get("https://" + SettingsFile::GetText("internal.host") + "/internaldevice.json");
    request->SetCertificateValidator(std::bind_front(&CertificateHandler::ValidateCertificate,
                                                     CertificateHandler(SettingsFile::GetText("internal.pinnedKey"))));
    request->Completed.Add(this, &NetworkFileRequest::OnCompleted);
    request->Send();
}

void NetworkFileRequest::OnCompleted(HttpRequest& request) { RequestComplete(request.GetResponseCode() == 200); }

}
