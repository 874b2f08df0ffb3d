#pragma once

#include <memory>
#include <string>

namespace Kelto::Saving {

class EncryptedSaveFile;
class SignedSaveFile;

/// How the save manager gets its file. Every failure is reported through `SaveManagerTelemetry`.
namespace SaveFileSelection {

/// Opens the signed file, from its backup if need be, and takes in the values of a legacy file. Null when what is on
/// disk can be neither trusted nor safely replaced.
std::unique_ptr<SignedSaveFile> Select();

/// Copies the legacy values and, once the copy reads back, deletes the legacy files.
void AttemptFileFormatUpgrade(EncryptedSaveFile& source, SignedSaveFile* destination);

}

}
