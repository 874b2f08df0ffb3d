/*
 * Loads and saves the birth year and derives the age from it by calendar year alone, so month and
 * day play no part.
 */
#include "framework/gates/agegates/UserInfo.h"

#include "engine/core/Clock.h"
#include "framework/data/saving/SaveManager.h"

namespace Kelto::AgeGates {

UserInfo& UserInfo::Current() {
    // Built once, on the first call, and never deleted, so the reference stays valid; the
    // SaveManager instance must exist by then.
    static UserInfo* const s_userInfo = [] {
        auto* info = new UserInfo;
        info->Load(*Saving::SaveManager::Instance());
        return info;
    }();
    return *s_userInfo;
}

int UserInfo::GetAgeInYears(int birthYear) {
    if (birthYear < 0) throw ArgumentError("birthYear cannot be negative.");
    const int year = Clock::LocalNow().GetYear();
    return birthYear < year ? year - birthYear : 0;
}

void UserInfo::Load(const Saving::SaveManager& manager) { _birthYear = manager.Load(SaveManagerKeys::BirthYear, 0); }

void UserInfo::Save(Saving::SaveManager& manager) const { manager.Save(SaveManagerKeys::BirthYear, _birthYear, true); }

bool UserInfo::IsUnderage() const {
    if (_adulthoodAge < 1) return true;
    const int age = GetAge();
    return age < 1 || age < _adulthoodAge;
}

}
