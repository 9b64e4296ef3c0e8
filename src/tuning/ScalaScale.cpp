// SPDX-License-Identifier: MIT
#include "tuning/ScalaScale.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tuning/Rational.h"

namespace tavrel {

namespace {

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
std::variant<Interval, ScaleFault> CentsPitch(std::string_view word) {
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
        return ScaleFault::CentsNotANumber;
    }
    return Interval::InOctaves((negative ? -cents : cents) / 1200.0L);
}

std::variant<Interval, ScaleFault> RatioPitch(std::string_view word) {
    const std::size_t slash = word.find('/');
    const auto numerator = WholeNumber(word.substr(0, slash));
    const auto denominator = slash == std::string_view::npos ? std::optional<std::uint64_t>(1)
                                                             : WholeNumber(word.substr(slash + 1));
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

std::variant<Interval, ScaleFault> Pitch(std::string_view word) {
    if (word.empty()) {
        return ScaleFault::PitchBlank;
    }
    return word.find('.') != std::string_view::npos ? CentsPitch(word) : RatioPitch(word);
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
            if (const auto fault = CheckRising(index, interval, *degrees[index - 1])) {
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

    static std::optional<ScaleFault> CheckRising(std::size_t index, const Interval& pitch,
                                                 const Interval& below) {
        if (!(below < pitch)) {
            return ScaleFault::NotRising;
        }
        if (index == ScalePitches && !IsOctave(pitch)) {
            return ScaleFault::NotTheOctave;
        }
        if (index < ScalePitches && !(pitch < Interval(Rational(2, 1)))) {
            return ScaleFault::NotWithinOctave;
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
