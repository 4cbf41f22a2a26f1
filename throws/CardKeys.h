#pragma once

#include "ThrowTable.h"

#include <optional>
#include <string>
#include <string_view>

// The keys that throw a card, made from the name the card shows, so that a
// player who knows the name needs no table: a name of one word is typed by its
// first three letters ("Imp": I, M, P; "BFG9000": B, F, G), a name of several
// words by the first letter of each ("Pinky Demon": P, D). No card's keys begin
// another card's, so a card is thrown the moment its last letter is typed.
inline constexpr std::size_t MaxCardKeys = 3; // letters, at most

struct CardKeys {
    std::array<char, MaxCardKeys> letters{}; // upper case, then zeros
    std::size_t count = 0;

    constexpr std::string_view view() const { return {letters.data(), count}; }
};

constexpr char upperLetter(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

constexpr CardKeys cardKeys(std::string_view attacker) {
    CardKeys keys;
    const bool severalWords = attacker.find(' ') != std::string_view::npos;
    for (std::size_t i = 0; i < attacker.size() && keys.count < MaxCardKeys; ++i) {
        const bool take =
            severalWords ? (i == 0 || attacker[i - 1] == ' ') && attacker[i] != ' ' : true;
        if (take)
            keys.letters[keys.count++] = upperLetter(attacker[i]);
    }
    return keys;
}

constexpr CardKeys cardKeys(ThrowId id) {
    return cardKeys(throwRow(id).attacker);
}

// Whether every card's keys are letters and none begins another's: the table
// cannot be typed otherwise, so a card whose name breaks this does not build.
constexpr bool cardKeysAreTypeable() {
    for (const ThrowRow &a : Throws) {
        const CardKeys keys = cardKeys(a.attacker);
        if (keys.count < 2)
            return false;
        for (char c : keys.view())
            if (c < 'A' || c > 'Z')
                return false;
        for (const ThrowRow &b : Throws)
            if (&a != &b && cardKeys(b.attacker).view().starts_with(keys.view()))
                return false;
    }
    return true;
}
static_assert(cardKeysAreTypeable(), "two cards' keys clash: give one of them other letters");

// The letters typed so far, on their way to a card. A letter that continues no
// card's keys starts over from itself; anything else typed starts over from
// nothing. No time limit: a player may type as slowly as they need.
class CardTyping {
public:
    // Takes one letter ('A' to 'Z'); gives the card whose keys it completes.
    std::optional<ThrowId> type(char letter) {
        m_typed.push_back(letter);
        if (!beginsAKey(m_typed))
            m_typed = std::string(1, letter);
        for (std::size_t i = 0; i < Throws.size(); ++i)
            if (cardKeys(Throws[i].attacker).view() == m_typed) {
                m_typed.clear();
                return ThrowId(i);
            }
        if (!beginsAKey(m_typed))
            m_typed.clear();
        return std::nullopt;
    }
    void clear() { m_typed.clear(); }
    // Whether `letter` would be used: it begins or continues a card's keys.
    bool takes(char letter) const {
        return beginsAKey(m_typed + letter) || beginsAKey(std::string(1, letter));
    }

private:
    static bool beginsAKey(std::string_view typed) {
        for (const ThrowRow &row : Throws)
            if (cardKeys(row.attacker).view().starts_with(typed))
                return true;
        return false;
    }
    std::string m_typed;
};
