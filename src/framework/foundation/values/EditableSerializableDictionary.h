#pragma once

#include "engine/reflection/Fields.h"
#include "framework/foundation/Kelto.h"

#include <span>

namespace Kelto::Types {

/// One row of an `EditableSerializableDictionary`, written as `<Item key="..." value="..." />`.
template <class TKey, class TValue>
struct SerializableKeyValuePair {
    static void Describe(Fields<SerializableKeyValuePair>& fields) {
        fields.Required("key", &SerializableKeyValuePair::Key);
        fields.Optional("value", &SerializableKeyValuePair::Value);
    }

    TKey Key{};
    TValue Value{};
};

/// A dictionary that can be a field of a component or an asset, where it is stored as a list of rows.
template <class TKey, class TValue>
class EditableSerializableDictionary {
public:
    using Pair = std::pair<TKey, TValue>;

    virtual ~EditableSerializableDictionary() = default;

    /// Throws for a missing key.
    const TValue& operator[](const TKey& key) const { return m_Dictionary.at(key); }
    void Set(const TKey& key, TValue value) { m_Dictionary.insert_or_assign(key, std::move(value)); }
    /// Throws for a key that is present.
    void Add(const TKey& key, TValue value) {
        if (!m_Dictionary.try_emplace(key, std::move(value)).second)
            throw ArgumentError("An item with the same key has already been added.", "key");
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    bool Remove(const TKey& key) { return m_Dictionary.erase(key) > 0; }
    /// Whatever value the key holds.
    bool Remove(const Pair& pair) { return Remove(pair.first); }
    void Clear() { m_Dictionary.clear(); }

    bool ContainsKey(const TKey& key) const { return m_Dictionary.contains(key); }
    bool Contains(const Pair& pair) const { return ContainsKey(pair.first) && (*this)[pair.first] == pair.second; }
    bool TryGetValue(const TKey& key, TValue& value) const {
        value = ContainsKey(key) ? (*this)[key] : TValue{};
        return ContainsKey(key);
    }

    int GetCount() const { return static_cast<int>(m_Dictionary.size()); }
    bool IsReadOnly() const { return false; }
    std::vector<TKey> GetKeys() const { return Collect(&Pair::first); }
    std::vector<TValue> GetValues() const { return Collect(&Pair::second); }
    void CopyTo(std::span<Pair> array, std::size_t arrayIndex) const {
        if (arrayIndex + m_Dictionary.size() > array.size()) throw ArgumentOutOfRangeError("arrayIndex");
        std::copy(begin(), end(), array.begin() + arrayIndex);
    }
    auto begin() const { return m_Dictionary.begin(); }
    auto end() const { return m_Dictionary.end(); }

    void VisitReferences(Engine::ReferenceVisitor& visitor) const {
        for (const auto& [key, value] : m_Dictionary) {
            VisitField(key, visitor);
            VisitField(value, visitor);
        }
    }

    void Read(const XmlNode& node, LoadContext& context) {
        ReadField(KeyValuePairList, node, context);
        OnAfterDeserialize();
    }

    /// Brings the rows up to date with the lookup.
    virtual void OnBeforeSerialize() {
        KeyValuePairList.clear();
        for (const auto& [key, value] : m_Dictionary)
            KeyValuePairList.push_back({key, value});
    }

    /// Fills the lookup from the rows; the first row with a key wins.
    virtual void OnAfterDeserialize() {
        Clear();
        for (const auto& row : KeyValuePairList)
            m_Dictionary.try_emplace(row.Key, row.Value);
    }

protected:
    std::vector<SerializableKeyValuePair<TKey, TValue>> KeyValuePairList;

private:
    template <class T>
    std::vector<T> Collect(T Pair::*half) const {
        std::vector<T> halves;
        for (const Pair& pair : m_Dictionary)
            halves.push_back(pair.*half);
        return halves;
    }

    OrderedMap<TKey, TValue> m_Dictionary;
};

}
