#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Saving {
class SaveManager;
}

namespace Kelto::AgeGates {

/// What a gate learnt of the user: the birth year that some challenges store.
class UserInfo {
public:
    struct SaveManagerKeys {
        static constexpr const char* BirthYear = "BIRTHYEAR";
    };

    /// The record of this process, loaded on first use.
    static UserInfo& Current();

    /// Whole years from the birth year to this local year; 0 for a year not yet past. A negative year is refused.
    static int GetAgeInYears(int birthYear);

    void Load(const Saving::SaveManager& manager);
    void Save(Saving::SaveManager& manager) const;

    int GetAge() const { return GetAgeInYears(_birthYear); }
    /// Until somebody sets the age of adulthood, everybody counts as under it.
    bool IsUnderage() const;
    int GetAdulthoodAge() const { return _adulthoodAge; }
    void SetAdulthoodAge(int age) { _adulthoodAge = age; }
    int GetBirthYear() const { return _birthYear; }
    void SetBirthYear(int year) { _birthYear = year; }

private:
    int _adulthoodAge = 0;
    int _birthYear = 0;
};

}
