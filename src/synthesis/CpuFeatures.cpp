// SPDX-License-Identifier: MIT
// The C runtime asks the processor with cpuid, which every x86-64 has, before main; it counts
// AVX and AVX-512 only where the system saves their registers (xgetbv). These read its answer.
#include "synthesis/CpuFeatures.h"

#include <algorithm>
#include <span>
#if defined(__x86_64__) && defined(__clang__) && __clang_major__ < 15
#include <cpuid.h>
#endif

namespace tavrel {
namespace {

struct CpuFeature {
    std::string_view Name;
    bool (*Supported)();
};

// __builtin_cpu_supports takes its name only as a literal.
#define TAVREL_CPU_FEATURE(name)                               \
    {                                                          \
        name, [] { return __builtin_cpu_supports(name) != 0; } \
    }

#if defined(__x86_64__) && defined(__clang__) && __clang_major__ < 15
// clang 14, which builds the fuzz targets, does not know "f16c" here. Like the C runtime, count
// it only where AVX is usable: cpuid leaf 1 has it in bit 29 of ECX.
#define TAVREL_F16C_FEATURE                                                              \
    {                                                                                    \
        "f16c", [] {                                                                     \
            unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;                                 \
            return __builtin_cpu_supports("avx") != 0 &&                                 \
                   __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_F16C) != 0; \
        }                                                                                \
    }
#else
#define TAVREL_F16C_FEATURE TAVREL_CPU_FEATURE("f16c")
#endif

std::span<const CpuFeature> KnownFeatures() {
#if defined(__x86_64__)
    static constexpr CpuFeature Features[] = {
        TAVREL_CPU_FEATURE("sse2"),     TAVREL_CPU_FEATURE("ssse3"),
        TAVREL_CPU_FEATURE("sse4.1"),   TAVREL_CPU_FEATURE("sse4.2"),
        TAVREL_CPU_FEATURE("pclmul"),   TAVREL_CPU_FEATURE("aes"),
        TAVREL_CPU_FEATURE("avx"),      TAVREL_CPU_FEATURE("avx2"),
        TAVREL_CPU_FEATURE("bmi"),      TAVREL_CPU_FEATURE("bmi2"),
        TAVREL_CPU_FEATURE("fma"),      TAVREL_F16C_FEATURE,
        TAVREL_CPU_FEATURE("avx512f"),  TAVREL_CPU_FEATURE("avx512vl"),
        TAVREL_CPU_FEATURE("avx512dq"), TAVREL_CPU_FEATURE("avx512bw"),
    };
    return Features;
#else
    return {};
#endif
}

#undef TAVREL_F16C_FEATURE
#undef TAVREL_CPU_FEATURE

const CpuFeature* Find(std::string_view name) {
    const auto features = KnownFeatures();
    const auto found =
        std::find_if(features.begin(), features.end(),
                     [name](const CpuFeature& feature) { return feature.Name == name; });
    return found == features.end() ? nullptr : &*found;
}

}  // namespace

bool CpuSupportsAll(std::string_view features) {
    while (!features.empty()) {
        const std::size_t comma = std::min(features.find(','), features.size());
        const CpuFeature* feature = Find(features.substr(0, comma));
        if (feature == nullptr || !feature->Supported()) {
            return false;
        }
        features.remove_prefix(std::min(comma + 1, features.size()));
    }
    return true;
}

bool IsKnownCpuFeature(std::string_view feature) {
    return Find(feature) != nullptr;
}

}  // namespace tavrel
