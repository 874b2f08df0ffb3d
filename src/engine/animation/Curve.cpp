/*
 * Turns the written form of a curve into a list of keys and blends between them. Parsing cuts the
 * text at commas and reads each piece alone, marking a missing time, because such a time can only
 * be filled in once the neighbours are known. Sampling finds its place by binary search, so it
 * depends on the rising order that parsing enforces.
 */
#include "engine/animation/Curve.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"

#include <charconv>

namespace Engine {

namespace {

// `ReadKey` refuses a written time below zero, so this mark cannot be mistaken for one.
constexpr float UNTIMED_KEY = -1;

// Leaves the key untouched unless the whole word is a colour. Six digits are moved up to make room
// for a full alpha: "#ff8000" becomes 0xff8000ff.
bool ReadKeyColor(std::string_view word, Curve::Key& key) {
    if (!word.starts_with('#') || (word.size() != 7 && word.size() != 9)) return false;
    std::uint32_t bits = 0;
    if (std::from_chars(word.data() + 1, word.data() + word.size(), bits, 16).ptr != word.data() + word.size())
        return false;
    if (word.size() == 7) bits = bits << 8 | 0xff;
    key.Value = Color::FromBytes(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff).ToVector();
    key.Count = 4;
    return true;
}

// "0.3: 40 outQuad" gives time 0.3, value 40 and its own ease in place of the default. The first
// colon ends the time, so a text value with a colon in it needs a time in front.
Curve::Key ReadKey(std::string_view text, eEase ease) {
    Curve::Key key{.Time = UNTIMED_KEY, .Text = {}, .Ease = ease};
    if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
        key.Time = Strings::ParseFloat(text.substr(0, colon)).value_or(UNTIMED_KEY);
        if (key.Time < 0) throw FormatError(fmt::format("\"{}\" does not start with a time", text));
        text.remove_prefix(colon + 1);
    }
    std::vector<std::string> words = Strings::SplitList(text, ' ');
    if (words.empty()) throw FormatError("a key has no value");
    // An ease must follow a value; a lone word stays the value even if it names an ease.
    if (const auto named = words.size() > 1 ? ParseEase(words.back()) : std::nullopt) {
        key.Ease = *named;
        words.pop_back();
    }
    key.Text = Strings::Join(words, " ");
    // A flag takes the `STEP` ease whatever ease was written.
    if (const auto flag = Strings::ParseBool(key.Text))
        return {key.Time, Vector4(*flag, 0, 0, 0), 1, key.Text, eEase::STEP};
    // The first word decides. If it is no number the key is a text and keeps a count of 0, which
    // `HasText` looks for; otherwise all the words must be numbers.
    if (ReadKeyColor(key.Text, key) || !Strings::ParseFloat(words.front())) return key;

    for (const std::string& word : words) {
        const auto number = Strings::ParseFloat(word);
        if (!number || key.Count == 4)
            throw FormatError(fmt::format("\"{}\" is not up to four numbers and an ease", Strings::Trim(text)));
        key.Value[key.Count++] = *number;
    }
    return key;
}

// Needs at least one key. With a length of 1, three untimed keys land on 0, 0.5 and 1.
void SpreadUntimedKeys(std::vector<Curve::Key>& keys, std::optional<float> length) {
    // This comes before the check of the last key, so a single untimed key gets time 0 and needs
    // no length.
    if (keys.front().Time == UNTIMED_KEY) keys.front().Time = 0;
    if (keys.back().Time == UNTIMED_KEY) {
        if (!length) throw FormatError("the last key needs a time, or the clip a length");
        keys.back().Time = *length;
    }
    size_t timed = 0;
    for (size_t next = 1; next < keys.size(); ++next) {
        if (keys[next].Time == UNTIMED_KEY) continue;
        // Equal times are allowed and make the value jump.
        if (keys[next].Time < keys[timed].Time) throw FormatError("the keys go back in time");
        for (size_t i = timed + 1; i < next; ++i)
            keys[i].Time =
                Math::Lerp(keys[timed].Time, keys[next].Time, static_cast<float>(i - timed) / (next - timed));
        timed = next;
    }
}

}

Curve Curve::Parse(std::string_view text, std::optional<float> length, eEase ease) {
    std::vector<Key> keys;
    for (const std::string& piece : Strings::Split(text, ','))
        keys.push_back(ReadKey(piece, ease));
    SpreadUntimedKeys(keys, length);
    return Curve(std::move(keys));
}

void Curve::Read(const XmlNode& node, LoadContext&) {
    *this = Parse(node.Text);
    if (HasText()) node.Fail(fmt::format("The keys of {} must be numbers or colours", node.Name));
}

bool Curve::HasText() const {
    return std::ranges::any_of(m_Keys, [](const Key& key) { return key.Count == 0; });
}

Vector4 Curve::Sample(float time) const {
    if (m_Keys.empty()) return Vector4(0);
    const Key& from = GetKeyAt(time);
    // Beyond this line the next key is strictly later than `from`, even where keys share a time,
    // so the division below has no zero divisor.
    if (time <= from.Time || &from == &m_Keys.back()) return from.Value;
    const Key& to = *(&from + 1);
    return from.Value + (to.Value - from.Value) * Eased(to.Ease, (time - from.Time) / (to.Time - from.Time));
}

// Where several keys share the time, the last of them is given.
const Curve::Key& Curve::GetKeyAt(float time) const {
    const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Key::Time);
    return next == m_Keys.begin() ? *next : *std::prev(next);
}

}
