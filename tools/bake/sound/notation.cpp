/*
 * Turns written music into notes with a pitch, a start and a length in beats. Timed lays the words
 * of a list end to end, with Append and AppendPhrase calling each other to unfold phrases.
 * SetHarmony stores chords by the beat at which they start, and Read looks up numbered tones
 * there, so the harmony must be set before parts that use such tones are read.
 */
#include "bake/sound/notation.hpp"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <sstream>

#include "engine/base/text.hpp"

namespace Bake {

namespace {

constexpr int kDeepestPhrase = 16;
// In beats: thirds are written as decimals.
constexpr double kSlack = 0.01;

std::vector<std::string> WordsOf(const DataNode& list) {
    std::istringstream text(list.AsText());
    return {std::istream_iterator<std::string>(text), {}};
}

// Cuts "<mark>number" off the end of the word.
double TakeNumber(const DataNode& source, std::string& word, char mark, double fallback) {
    const size_t at = word.find(mark);
    if (at == std::string::npos) return fallback;
    // A missing or unreadable number becomes 0 and fails the check below, which is worded so that
    // not-a-number fails too.
    const double number = Engine::ParseDouble(word.substr(at + 1)).value_or(0);
    if (!(number > 0)) source.Fail(fmt::format("\"{}\" needs a positive number after the \"{}\"", word, mark));
    word.resize(at);
    return number;
}

int ParsePitch(const DataNode& source, const std::string& name) {
    // The place of each letter is its semitone above C, with blanks for the black keys. "Bb3"
    // gives 12 * 4 + 11 - 1 = 58.
    constexpr std::string_view kKeys = "C D EF G A B";
    const size_t key = name.size() < 2 ? kKeys.npos : kKeys.find(name[0]);
    const int accidental = key == kKeys.npos ? 0 : (name[1] == '#') - (name[1] == 'b');
    const std::optional<int> octave =
        key == kKeys.npos ? std::nullopt : Engine::ParseInt(name.substr(accidental ? 2 : 1));
    if (!octave || *octave < 0 || *octave > 9) source.Fail(fmt::format("\"{}\" is not a pitch", name));
    return 12 * (*octave + 1) + static_cast<int>(key) + accidental;
}

}  // namespace

void Notation::SetHarmony(const DataNode& harmony) {
    for (const Word& word : Timed(harmony)) {
        const DataNode* chord = chords_.Find(word.text);
        if (!chord) word.source->Fail(fmt::format("there is no chord \"{}\"", word.text));
        // The order of the names in a chord gives its tones their numbers. No length is stored: a
        // chord holds until the next begins.
        for (const std::string& name : WordsOf(*chord)) harmony_[word.beat].push_back(ParsePitch(*chord, name));
    }
}

std::vector<WrittenNote> Notation::Read(const DataNode& list) {
    std::vector<WrittenNote> notes;
    for (const Word& word : Timed(list)) {
        // A rest yields no note, but Timed has already given it its beats, so later words start on
        // time.
        if (word.text == "-") continue;
        int place = 0;
        for (const std::string& name : Engine::Split(word.text, '+')) {
            notes.push_back({PitchOf(word, name), place++, word.beat, word.beats, word.velocity});
        }
    }
    return notes;
}

std::vector<Notation::Word> Notation::Timed(const DataNode& list) {
    std::vector<Word> words;
    Append(list, words, 0);
    // Each word starts where the one before ends, so the last one gives the length of the list.
    if (!words.empty()) longest_ = std::max(longest_, words.back().beat + words.back().beats);
    return words;
}

void Notation::Append(const DataNode& list, std::vector<Word>& words, int depth) {
    if (depth > kDeepestPhrase) list.Fail("this phrase contains itself");
    for (std::string text : WordsOf(list)) {
        // Counted from the start of the whole list, even inside a phrase, so bar lines in a phrase
        // depend on where it is called.
        const double beat = words.empty() ? 0 : words.back().beat + words.back().beats;
        if (text == "|") {
            // The remainder is taken to the nearest bar, so falling just short passes too: three
            // notes of 1.333 end at 3.999, which is -0.001 from a bar of 4.
            if (std::abs(std::remainder(beat, beatsPerBar_)) < kSlack) continue;
            list.Fail(fmt::format("a bar line falls within bar {}", static_cast<int>(beat) / beatsPerBar_ + 1));
        } else if (text.starts_with('$')) {
            AppendPhrase(list, text, words, depth);
        } else {
            const auto velocity = static_cast<float>(TakeNumber(list, text, '@', 1));
            // A length carries over to the following words, even into and out of phrases, whereas
            // the velocity returns to 1 with each word.
            const double beats = TakeNumber(list, text, ':', words.empty() ? 1 : words.back().beats);
            words.push_back({&list, text, beat, beats, velocity});
        }
    }
}

void Notation::AppendPhrase(const DataNode& list, const std::string& call, std::vector<Word>& words, int depth) {
    std::string name = call.substr(1);
    const double times = TakeNumber(list, name, '*', 1);
    const DataNode* phrase = phrases_.Find(name);
    if (!phrase) list.Fail(fmt::format("there is no phrase \"{}\"", name));
    // A fraction counts as one more round: "*2.5" plays the phrase three times.
    for (int time = 0; time < times; ++time) Append(*phrase, words, depth + 1);
}

int Notation::PitchOf(const Word& word, const std::string& name) const {
    const std::optional<int> tone = Engine::ParseInt(name);
    if (!tone) return ParsePitch(*word.source, name);
    // The chord in force is the one before the first that starts later. The slack lets a note at
    // 3.999 take the chord that starts at 4.
    const auto next = harmony_.upper_bound(word.beat + kSlack);
    if (next == harmony_.begin() || *tone < 1 || *tone > std::ssize(std::prev(next)->second)) {
        word.source->Fail(fmt::format("the harmony has no tone {} at beat {}", *tone, word.beat));
    }
    // Tones count from 1: in a chord of 60, 64 and 67, tone 2 is 64.
    return std::prev(next)->second[*tone - 1];
}

}  // namespace Bake
