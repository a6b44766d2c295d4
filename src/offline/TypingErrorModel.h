#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <unordered_set>

// What one slip of typing or spelling costs, so that the word a person meant ranks before
// words that merely lie as few edits away. Cheap: a doubled letter typed once or a single one
// typed twice, two neighbouring letters swapped, a vowel for another vowel, a key beside the
// intended one, a letter for the same letter with or without its accent ("i"/"ı", "s"/"ş"),
// sound-alike consonants. Dear: anything else. Letters are lower-case code points.
class TypingErrorModel {
public:
    static constexpr float unlikely = 1.0f;

    // `keyboardRows`: the dictionary's KEY line ("qwertyuiop|asdfghjkl|zxcvbnm"); empty gives
    // that US layout.
    explicit TypingErrorModel(const QString &keyboardRows = {});

    // `typed` was written where `meant` belongs.
    float substitution(char32_t typed, char32_t meant) const;
    // `typed` was written but belongs nowhere; `before`/`after` are its neighbours in what was
    // typed (0 at the ends).
    float extraLetter(char32_t typed, char32_t before, char32_t after) const;
    // `meant` was left out; `before` is the letter of the meant word in front of it (0 at the
    // start), `next` the typed letter that follows the gap (0 at the end).
    float missingLetter(char32_t meant, char32_t before, char32_t next) const;
    // Two neighbouring letters typed in the wrong order.
    float transposition() const { return 0.45f; }
    // Extra cost of getting the first letter wrong: people rarely do.
    float firstLetterPenalty() const { return 0.35f; }

private:
    static std::uint64_t pairKey(char32_t a, char32_t b);
    bool isVowel(char32_t c) const;

    std::unordered_set<std::uint64_t> m_neighbours;
    std::unordered_set<std::uint64_t> m_soundAlike;
};
