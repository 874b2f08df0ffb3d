/*
 * Keeps an ordered map for lookups beside two lists for storage, where equal positions in the
 * lists make one entry. Reading fills the lists and then builds the map from them;
 * `OnBeforeSerialize` goes the other way. Edits touch the map alone, so `GetKeys` and `GetValues`
 * lag behind until the lists are rebuilt.
 */
#pragma once

#include "engine/reflection/FieldValues.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Sprites {

/// A table that is stored as two parallel lists. The lists mirror the table only as of the last save or load.
template <class TKey, class TValue>
class KeltoSpriteDictionary {
public:
    OrderedMap<TKey, TValue>& GetKeltoSpriteDictionaryData() { return _dictionary; }
    const std::vector<TKey>& GetKeys() const { return _keys; }
    const std::vector<TValue>& GetValues() const { return _values; }

    /// Throws for an absent key.
    const TValue& operator[](const TKey& key) const { return _dictionary.at(key); }
    void Set(const TKey& key, TValue value) { _dictionary.insert_or_assign(key, std::move(value)); }
    // Unlike `Set`, this refuses a key that is present and leaves its old value in the table.
    void Add(const TKey& key, TValue value) {
        if (!_dictionary.emplace(key, std::move(value)).second)
            throw ArgumentError(fmt::format("An item with the same key has already been added. Key: {}", key));
    }
    void Clear() { _dictionary.clear(); }
    bool ContainsKey(const TKey& key) const { return _dictionary.contains(key); }

    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        // One pass fills both lists, which keeps each key at the position of its value.
        for (const auto& [key, value] : _dictionary) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    void OnAfterDeserialize() {
        _dictionary.clear();
        // Checked before the loop, which uses one index for both lists. The table is already
        // cleared by then, so a mismatch leaves it empty; a duplicate key throws from `Add` and
        // leaves the entries before it.
        if (_keys.size() != _values.size())
            throw Error(fmt::format("There are {} keys and {} values after deserialization. Make sure that both key "
                                    "and value types are serializable.",
                                    _keys.size(), _values.size()));
        for (size_t i = 0; i < _keys.size(); ++i)
            Add(_keys[i], _values[i]);
    }

    void VisitReferences(Engine::ReferenceVisitor& visitor) const {
        // Goes through the table, so entries added since the last save are visited too.
        for (const auto& [key, value] : _dictionary) {
            VisitField(key, visitor);
            VisitField(value, visitor);
        }
    }

    /// The element holds the lists <keys> and <values>.
    void Read(const XmlNode& element, LoadContext& context) {
        for (const XmlNode& list : element.Children) {
            if (list.Name == "keys")
                ReadField(_keys, list, context);
            else if (list.Name == "values")
                ReadField(_values, list, context);
            else
                list.Fail("Expected keys or values");
        }
        // Runs after the loop because the lists may come in either order and the table needs both.
        OnAfterDeserialize();
    }

private:
    std::vector<TKey> _keys;
    std::vector<TValue> _values;
    OrderedMap<TKey, TValue> _dictionary;
};

}
