#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Base of a plain object that is created on first use and lives as long as the process.
template <class T>
class Singleton : public Tracked {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// Never null.
    static T* Instance() {
        PrewarmInstance();
        return s_instance;
    }

    static bool IsInstanceNull() { return !s_instance; }

    static void PrewarmInstance() {
        if (IsInstanceNull()) CreateInstance();
    }

protected:
    Singleton() = default;

    /// Runs once `Instance` already answers with this object.
    virtual void Initialize() {}

private:
    static void CreateInstance() {
        s_instance = new T;
        static_cast<Singleton*>(s_instance)->Initialize();
    }

    static inline T* s_instance = nullptr;
};

}
