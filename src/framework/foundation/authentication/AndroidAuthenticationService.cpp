#include "framework/foundation/authentication/AndroidAuthenticationService.h"

#include "engine/core/XmlNode.h"
#include "engine/crypto/Encoding.h"
#include "engine/crypto/RsaKey.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

namespace Kelto {

std::string AndroidAuthenticationService::GetSignatureFilePath() {
    return Paths::Combine(DataFolders::GetPersistent(), "kelto.xml");
}

std::string AndroidAuthenticationService::GetPfxFilePath() {
    return Paths::Combine(DataFolders::GetStreamingAssets(), "Credentials", "kelto.p12");
}

bool AndroidAuthenticationService::VerifyFile(const std::string& filePath, std::string_view payload) {
    if (!FileSystem::FileExists(filePath)) return false;
    const std::string xml = FileSystem::ReadText(filePath);
    const XmlNode root = XmlNode::Parse(xml);
    const XmlNode* node = root.Name == "RSAKeyValue" ? root.FindChild("Signature") : nullptr;
    const std::string signature = node ? Encoding::FromBase64(node->Text) : "";
    return !signature.empty() && RsaKey::FromXml(xml).Verify(DigestKind::Sha1, payload, signature);
}

void AndroidAuthenticationService::CreateFile(const std::string& filePath, std::string_view payload,
                                              const std::string& password) {
    if (!FileSystem::FileExists(GetPfxFilePath())) return;
    const auto key = RsaKey::FromPkcs12(FileSystem::ReadBytes(GetPfxFilePath()), password);
    if (!key) return;

    std::string xml = key->ToXml();
    const std::string signature = Encoding::ToBase64(key->Sign(DigestKind::Sha1, payload));
    xml.insert(xml.rfind("</RSAKeyValue>"), "<Signature>" + signature + "</Signature>");
    FileSystem::Write(filePath, xml);
}

AndroidAuthenticationService::AndroidAuthenticationService()
    : _javaObject(Bridge::New("com.kelto.authentication.AndroidDeviceAuthenticator")) {
    _proxy.Define("OnStatusRefreshed", [this](bool isAuthenticated) { SetAuthenticated(isAuthenticated); });
    _javaObject->Call("setProxy", _proxy.GetHandle());
}

void AndroidAuthenticationService::Refresh() {
    if (_javaObject && VerifyFile(GetSignatureFilePath(), SettingsFile::GetText("internal.signedPayload")))
        _javaObject->Call("refreshStatus");
}

void AndroidAuthenticationService::Dispose() {
    _proxy.Release();
    _javaObject.reset();
}

}
