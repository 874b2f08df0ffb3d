#pragma once

#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto {

/// A named list in a configuration document.
struct TitledList {
    TitledList(std::string name, ArrayList entries) : Name(std::move(name)), Entries(std::move(entries)) {}

    explicit TitledList(const Hashtable& table) : Entries(GetValue<ArrayList>(table, "Entries")) {
        const JsonValue* name = FindValue(table, "Name");
        if (name && name->AsText()) Name = *name->AsText();
    }

    std::string Name;
    ArrayList Entries;
};

}
