// SPDX-License-Identifier: MIT
#include "tuning/ScalaScale.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "text/Printable.h"
#include "tuning/Rational.h"

namespace tavrel {

namespace {

constexpr std::size_t NotesPerOctave = 12;
constexpr std::string_view Blanks = " \t";

struct Line {
    std::size_t Number;
    std::string_view Text;
};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string_view FirstWord(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    return trimmed.substr(0, trimmed.find_first_of(Blanks));
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7f;
}

// The lines that are not comments, numbered as in the file, or where the text is not text.
std::variant<std::vector<Line>, ScaleProblem> ContentLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        for (const char c : line) {
            if (IsControl(c)) {
                return ScaleProblem{number, "not a text file: it holds control characters"};
            }
        }
        if (!line.starts_with('!')) {
            lines.push_back({number, line});
        }
    }
    return lines;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xc2 && lead < 0xe0 ? 2
                                   : lead >= 0xe0 && lead < 0xf0 ? 3
                                   : lead >= 0xf0 && lead < 0xf5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string Utf8FromLatin1(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xc0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    return utf8;
}

std::optional<std::uint64_t> WholeNumber(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A pitch in cents, or the problem with it.
std::variant<Interval, std::string> CentsPitch(std::string_view word) {
    std::string_view digits = word;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    // libstdc++ 12 reads a long double with strtold, which runs on to a terminating NUL: the word
    // is copied to have one.
    const std::string terminated(digits);
    long double cents = 0.0L;
    const auto [end, error] = std::from_chars(
        terminated.data(), terminated.data() + terminated.size(), cents, std::chars_format::fixed);
    // from_chars takes no sign of its own; a second one would pass it here.
    if (digits.starts_with('-') || digits.starts_with('+') || error != std::errc{} ||
        end != terminated.data() + terminated.size()) {
        return Quoted(word) + " is not a number of cents";
    }
    return Interval::InOctaves((negative ? -cents : cents) / 1200.0L);
}

std::variant<Interval, std::string> RatioPitch(std::string_view word) {
    const std::size_t slash = word.find('/');
    const auto numerator = WholeNumber(word.substr(0, slash));
    const auto denominator = slash == std::string_view::npos ? std::optional<std::uint64_t>(1)
                                                             : WholeNumber(word.substr(slash + 1));
    if (!numerator || !denominator) {
        return Quoted(word) + " is neither a ratio nor a number of cents";
    }
    if (*denominator == 0) {
        return Quoted(word) + " has a zero denominator";
    }
    if (*numerator >= Rational::TermLimit || *denominator >= Rational::TermLimit) {
        return Quoted(word) + " has a term of more than 32 bits";
    }
    if (*numerator == 0) {
        return Quoted(word) + " is no pitch: it does not lie above 1/1";
    }
    return Interval(Rational(*numerator, *denominator));
}

std::variant<Interval, std::string> Pitch(std::string_view word) {
    if (word.empty()) {
        return std::string("a pitch is missing: the line is blank");
    }
    return word.find('.') != std::string_view::npos ? CentsPitch(word) : RatioPitch(word);
}

bool IsOctave(const Interval& pitch) {
    return pitch.Ratio() ? *pitch.Ratio() == Rational(2, 1) : pitch.Octaves() == 1.0L;
}

// The degrees, once each has been read. An Interval has no empty value to fill an array with
// first, so the reader collects optionals and takes them out here.
template <std::size_t... Index>
Tuning::Degrees AllSet(const std::array<std::optional<Interval>, NotesPerOctave>& degrees,
                       std::index_sequence<Index...>) {
    return Tuning::Degrees{*degrees[Index]...};
}

class ScaleReader {
public:
    explicit ScaleReader(std::vector<Line> lines) : lines_(std::move(lines)) {}

    std::variant<ScalaScale, ScaleProblem> Read() {
        if (lines_.empty()) {
            return ScaleProblem{1, "no description line: the file holds no scale"};
        }
        const std::string_view description = Trimmed(lines_[0].Text);
        if (lines_.size() < 2) {
            return AtEnd("the number of pitches is missing");
        }
        if (auto problem = CheckCount(lines_[1])) {
            return *problem;
        }
        std::array<std::optional<Interval>, NotesPerOctave> degrees{};
        degrees[0] = Interval(Rational(1, 1));
        for (std::size_t index = 1; index <= NotesPerOctave; ++index) {
            const std::size_t place = index + 1;
            if (place >= lines_.size()) {
                return AtEnd("the scale ends after " + std::to_string(index - 1) + " of its " +
                             std::to_string(NotesPerOctave) + " pitches");
            }
            const Line& line = lines_[place];
            auto pitch = Pitch(FirstWord(line.Text));
            if (auto* problem = std::get_if<std::string>(&pitch)) {
                return ScaleProblem{line.Number,
                                    "pitch " + std::to_string(index) + ": " + std::move(*problem)};
            }
            const Interval& interval = std::get<Interval>(pitch);
            if (auto problem = CheckRising(index, interval, *degrees[index - 1], line)) {
                return *problem;
            }
            if (index < NotesPerOctave) {
                degrees[index] = interval;
            }
        }
        for (std::size_t place = NotesPerOctave + 2; place < lines_.size(); ++place) {
            if (!Trimmed(lines_[place].Text).empty()) {
                return ScaleProblem{lines_[place].Number, "more pitches than the " +
                                                              std::to_string(NotesPerOctave) +
                                                              " that the scale announces"};
            }
        }
        return ScalaScale{
            IsUtf8(description) ? std::string(description) : Utf8FromLatin1(description),
            AllSet(degrees, std::make_index_sequence<NotesPerOctave>())};
    }

private:
    ScaleProblem AtEnd(std::string message) const {
        return {lines_.back().Number, std::move(message)};
    }

    static std::optional<ScaleProblem> CheckCount(const Line& line) {
        const std::string_view word = FirstWord(line.Text);
        const auto count = WholeNumber(word);
        if (!count) {
            return ScaleProblem{line.Number, Quoted(word) + " is not a number of pitches"};
        }
        if (*count != NotesPerOctave) {
            return ScaleProblem{line.Number, "the scale has " + std::string(word) +
                                                 " pitches; the note names need 12, the last "
                                                 "of them the octave (2/1 or 1200.0)"};
        }
        return std::nullopt;
    }

    static std::optional<ScaleProblem> CheckRising(std::size_t index, const Interval& pitch,
                                                   const Interval& below, const Line& line) {
        const std::string word(FirstWord(line.Text));
        const std::string name = "pitch " + std::to_string(index) + " " + Quoted(word);
        if (!(below < pitch)) {
            return ScaleProblem{line.Number, name + " does not rise above the one before it"};
        }
        if (index == NotesPerOctave && !IsOctave(pitch)) {
            return ScaleProblem{line.Number, name +
                                                 " is not the octave, 2/1 or 1200.0, that "
                                                 "the last pitch must be"};
        }
        if (index < NotesPerOctave && !(pitch < Interval(Rational(2, 1)))) {
            return ScaleProblem{line.Number, name + " does not lie within the octave"};
        }
        return std::nullopt;
    }

    std::vector<Line> lines_;
};

}  // namespace

std::variant<ScalaScale, ScaleProblem> ParseScalaScale(std::string_view text) {
    auto lines = ContentLines(text);
    if (auto* problem = std::get_if<ScaleProblem>(&lines)) {
        return std::move(*problem);
    }
    return ScaleReader(std::move(std::get<std::vector<Line>>(lines))).Read();
}

}  // namespace tavrel
