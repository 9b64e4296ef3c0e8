// SPDX-License-Identifier: MIT
#include "synthesis/PackedSamples.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <variant>

namespace tavrel {

// 16-bit and float samples are copied as they lie in memory, which is little-endian only here.
static_assert(std::endian::native == std::endian::little);

std::size_t PackedSize(const EncodedSamples& samples) {
    if (const auto* wide = std::get_if<std::span<const std::int32_t>>(&samples)) {
        return 3 * wide->size();
    }
    return std::visit([](auto span) { return span.size_bytes(); }, samples);
}

std::size_t PackLittleEndian(const EncodedSamples& samples, std::span<std::byte> bytes) {
    if (const auto* wide = std::get_if<std::span<const std::int32_t>>(&samples)) {
        for (std::size_t i = 0; i < wide->size(); ++i) {
            const auto value = static_cast<std::uint32_t>((*wide)[i]);
            for (std::size_t byte = 0; byte < 3; ++byte) {
                bytes[3 * i + byte] = static_cast<std::byte>(value >> (8 * byte));
            }
        }
        return 3 * wide->size();
    }
    return std::visit(
        [bytes](auto span) {
            const std::span<const std::byte> raw = std::as_bytes(span);
            std::ranges::copy(raw, bytes.begin());
            return raw.size();
        },
        samples);
}

}  // namespace tavrel
