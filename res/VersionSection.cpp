// SPDX-License-Identifier: MIT
// Places the version record in the executable, where a Linux system has no resource section to
// keep it in: as the ELF section .tavrel_version, one "Key=Value" entry ended by a NUL each, so
// that `readelf -p .tavrel_version tavrel` lists it one entry a line.

#include <array>
#include <cstddef>
#include <string_view>

#include "VersionRecord.h"

namespace tavrel {
namespace {

// Long enough for the whole record; the build fails when it is not.
constexpr std::size_t Capacity = 512;

struct Block {
    std::array<char, Capacity> bytes{};
    std::size_t size = 0;

    consteval void append(std::string_view text) {
        for (const char c : text) {
            bytes.at(size++) = c;
        }
    }
    consteval void appendNumber(unsigned number, unsigned base, std::size_t minDigits) {
        std::array<char, 8> digits{};
        std::size_t count = 0;
        while (number != 0 || count < minDigits) {
            digits.at(count++) = "0123456789abcdef"[number % base];
            number /= base;
        }
        while (count > 0) {
            bytes.at(size++) = digits.at(--count);
        }
    }
    consteval void appendNumber(VersionRecord::Number version) {
        appendNumber(version.major, 10, 1);
        for (const unsigned part : {version.minor, version.release, version.build}) {
            append(".");
            appendNumber(part, 10, 1);
        }
    }
    consteval void endEntry() { bytes.at(size++) = '\0'; }

    consteval void entry(std::string_view key, std::string_view value) {
        append(key);
        append("=");
        append(value);
        endEntry();
    }
    consteval void entry(std::string_view key, VersionRecord::Number version) {
        append(key);
        append("=");
        appendNumber(version);
        endEntry();
    }
};

consteval Block MakeBlock() {
    using R = VersionRecord;
    Block block;
    block.entry("FileVersion", R::FileVersion);
    block.entry("ProductVersion", R::ProductVersion);
    block.entry("FileVersionNumber", R::FileVersionNumber);
    block.entry("ProductVersionNumber", R::ProductVersionNumber);
    block.entry("FileDescription", R::FileDescription);
    block.entry("ProductName", R::ProductName);
    block.entry("InternalName", R::InternalName);
    block.entry("OriginalFilename", R::OriginalFilename);
    block.entry("CompanyName", R::CompanyName);
    block.entry("LegalCopyright", R::LegalCopyright);
    block.entry("LegalTrademarks", R::LegalTrademarks);
    block.entry("Comments", R::Comments);
    block.append("Translation=0x");
    block.appendNumber(R::Language, 16, 4);
    block.append(",");
    block.appendNumber(R::CodePage, 10, 1);
    block.endEntry();
    return block;
}

constexpr Block Record = MakeBlock();

}  // namespace

// Only the filled part goes into the section.
[[gnu::used, gnu::section(".tavrel_version")]] constexpr auto VersionSection = [] {
    std::array<char, Record.size> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = Record.bytes[i];
    }
    return bytes;
}();

}  // namespace tavrel
