#pragma once

#include "engine/platform/SettingsFile.h"
#include "servers/LocalServers.h"
#include "support/EngineTest.h"

namespace Testing {

/// The local servers, with the settings pointing at them. Wait for their answers with `StepUntilReal`.
class Online : public Servers::LocalServers {
public:
    explicit Online(const ManualEngineTest& test) { Engine::SettingsFile::Load(WriteSettings(test.GetFolder())); }
};

}
