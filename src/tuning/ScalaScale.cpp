// SPDX-License-Identifier: MIT
#include "tuning/ScalaScale.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "tuning/Rational.h"

namespace tavrel {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Digits = "0123456789";
constexpr std::string_view NumberCharacters = "0123456789./+-";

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
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";
constexpr char EndOfFileMark = '\x1a';

// Editors on other systems leave marks around a text that are no part of it: a UTF-8 byte-order
// mark before it, and a DOS end-of-file mark after it.
std::string_view WithoutMarks(std::string_view text) {
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    if (text.ends_with(EndOfFileMark)) {
        text.remove_suffix(1);
    }
    return text;
}

// The lines that are not comments, numbered as in the file, or where the text is not text. A line
// ends at LF, CR LF or a CR alone, as the files of every system have it.
std::variant<std::vector<Line>, ScaleProblem> ContentLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        const std::size_t next = end == std::string_view::npos          ? text.size()
                                 : text.substr(end).starts_with("\r\n") ? end + 2
                                                                        : end + 1;
        text.remove_prefix(next);
        for (const char c : line) {
            if (IsControl(c)) {
                return ScaleProblem{ScaleFault::NotText, number};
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

// A pitch in cents, or what is wrong with it.
std::variant<Interval, ScaleFault> CentsPitch(std::string_view value) {
    std::string_view digits = value;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    // libstdc++ 12 reads a long double with strtold, which runs on to a terminating NUL: the value
    // is copied to have one.
    const std::string terminated(digits);
    long double cents = 0.0L;
    const auto [end, error] = std::from_chars(
        terminated.data(), terminated.data() + terminated.size(), cents, std::chars_format::fixed);
    // from_chars takes no sign of its own; a second one would pass it here.
    if (digits.starts_with('-') || digits.starts_with('+') || error != std::errc{} ||
        end != terminated.data() + terminated.size()) {
        return ScaleFault::CentsNotANumber;
    }
    return Interval::InOctaves((negative ? -cents : cents) / 1200.0L);
}

// A term of a ratio, digits alone. One beyond 64 bits is as much a term as one of 33 bits, only
// too wide: it is kept at the largest value, which the limit on terms refuses as such.
std::optional<std::uint64_t> RatioTerm(std::string_view text) {
    if (text.empty() || text.find_first_not_of(Digits) != std::string_view::npos) {
        return std::nullopt;
    }
    return WholeNumber(text).value_or(std::numeric_limits<std::uint64_t>::max());
}

std::variant<Interval, ScaleFault> RatioPitch(std::string_view value) {
    const std::size_t slash = value.find('/');
    const auto numerator = RatioTerm(value.substr(0, slash));
    const auto denominator = slash == std::string_view::npos ? std::optional<std::uint64_t>(1)
                                                             : RatioTerm(value.substr(slash + 1));
    if (!numerator || !denominator) {
        return ScaleFault::NeitherRatioNorCents;
    }
    if (*denominator == 0) {
        return ScaleFault::ZeroDenominator;
    }
    if (*numerator >= Rational::TermLimit || *denominator >= Rational::TermLimit) {
        return ScaleFault::TermTooWide;
    }
    if (*numerator == 0) {
        return ScaleFault::NotAboveUnison;
    }
    return Interval(Rational(*numerator, *denominator));
}

// The value that a pitch line starts with: as far as it is written in the characters of a number.
// Whatever follows, with or without a blank before it, is a comment; the value itself must be
// whole, so that "3/" or "5.0.0" is no pitch rather than 3 or 5 cents.
std::string_view PitchValue(std::string_view word) {
    return word.substr(0, word.find_first_not_of(NumberCharacters));
}

std::variant<Interval, ScaleFault> Pitch(std::string_view word) {
    if (word.empty()) {
        return ScaleFault::PitchBlank;
    }
    const std::string_view value = PitchValue(word);
    return value.find('.') != std::string_view::npos ? CentsPitch(value) : RatioPitch(value);
}

bool IsOctave(const Interval& pitch) {
    return pitch.Ratio() ? *pitch.Ratio() == Rational(2, 1) : pitch.Octaves() == 1.0L;
}

// The degrees, once each has been read. An Interval has no empty value to fill an array with
// first, so the reader collects optionals and takes them out here.
template <std::size_t... Index>
Tuning::Degrees AllSet(const std::array<std::optional<Interval>, ScalePitches>& degrees,
                       std::index_sequence<Index...>) {
    return Tuning::Degrees{*degrees[Index]...};
}

class ScaleReader {
public:
    explicit ScaleReader(std::vector<Line> lines) : lines_(std::move(lines)) {}

    std::variant<ScalaScale, ScaleProblem> Read() {
        if (lines_.empty()) {
            return ScaleProblem{ScaleFault::NoDescription, 1};
        }
        const std::string_view description = Trimmed(lines_[0].Text);
        if (lines_.size() < 2) {
            return AtEnd(ScaleFault::CountMissing);
        }
        if (auto problem = CheckCount(lines_[1])) {
            return *problem;
        }
        std::array<std::optional<Interval>, ScalePitches> degrees{};
        degrees[0] = Interval(Rational(1, 1));
        for (std::size_t index = 1; index <= ScalePitches; ++index) {
            const std::size_t place = index + 1;
            if (place >= lines_.size()) {
                return AtEnd(ScaleFault::PitchesMissing, index);
            }
            const Line& line = lines_[place];
            const std::string_view word = FirstWord(line.Text);
            const auto pitch = Pitch(word);
            if (const auto* fault = std::get_if<ScaleFault>(&pitch)) {
                return ScaleProblem{*fault, line.Number, index, std::string(word)};
            }
            const Interval& interval = std::get<Interval>(pitch);
            if (const auto fault = CheckBounds(index, interval)) {
                return ScaleProblem{*fault, line.Number, index, std::string(word)};
            }
            if (index < ScalePitches) {
                degrees[index] = interval;
            }
        }
        for (std::size_t place = ScalePitches + 2; place < lines_.size(); ++place) {
            if (!Trimmed(lines_[place].Text).empty()) {
                return ScaleProblem{ScaleFault::TooManyPitches, lines_[place].Number};
            }
        }
        return ScalaScale{
            IsUtf8(description) ? std::string(description) : Utf8FromLatin1(description),
            AllSet(degrees, std::make_index_sequence<ScalePitches>())};
    }

private:
    ScaleProblem AtEnd(ScaleFault fault, std::size_t pitch = 0) const {
        return {fault, lines_.back().Number, pitch};
    }

    static std::optional<ScaleProblem> CheckCount(const Line& line) {
        const std::string_view word = FirstWord(line.Text);
        const auto count = WholeNumber(word);
        if (!count) {
            return ScaleProblem{ScaleFault::CountNotANumber, line.Number, 0, std::string(word)};
        }
        if (*count != ScalePitches) {
            return ScaleProblem{ScaleFault::CountNotTwelve, line.Number, 0, std::string(word)};
        }
        return std::nullopt;
    }

    // The degrees may come in any order, each sounding on its own note; all of them lie within
    // the octave that the last one closes.
    static std::optional<ScaleFault> CheckBounds(std::size_t index, const Interval& pitch) {
        if (index == ScalePitches) {
            return IsOctave(pitch) ? std::nullopt : std::optional(ScaleFault::NotTheOctave);
        }
        if (!(Interval(Rational(1, 1)) < pitch)) {
            return ScaleFault::NotAboveUnison;
        }
        if (!(pitch < Interval(Rational(2, 1)))) {
            return ScaleFault::NotWithinOctave;
        }
        return std::nullopt;
    }

    std::vector<Line> lines_;
};

}  // namespace

std::variant<ScalaScale, ScaleProblem> ParseScalaScale(std::string_view text) {
    auto lines = ContentLines(WithoutMarks(text));
    if (auto* problem = std::get_if<ScaleProblem>(&lines)) {
        return std::move(*problem);
    }
    return ScaleReader(std::move(std::get<std::vector<Line>>(lines))).Read();
}

}  // namespace tavrel
