// SPDX-License-Identifier: MIT
// The dispatch runs SIMD code only where the processor has every extension it was built for.
#include <gtest/gtest.h>

#include <string_view>

#include "synthesis/CpuFeatures.h"
#include "synthesis/FastSynthesisKernels.h"

namespace tavrel {
namespace {

// An extension the dispatch cannot ask about would keep that code from ever running.
TEST(CpuFeatures, KnowsEveryExtensionTheSimdCodeIsBuiltFor) {
    for (const FastSynthesisKernels* kernels : {&N_AVX2::Kernels, &N_AVX3::Kernels}) {
        std::string_view features = kernels->Features;
        ASSERT_FALSE(features.empty());
        while (!features.empty()) {
            const std::string_view feature = features.substr(0, features.find(','));
            EXPECT_TRUE(IsKnownCpuFeature(feature)) << feature << " in " << kernels->Features;
            features.remove_prefix(std::min(feature.size() + 1, features.size()));
        }
    }
}

TEST(CpuFeatures, NeedsEveryExtensionOfTheList) {
    struct Case {
        std::string_view Features;
        bool Supported;
    };
    const Case cases[] = {
        {"", true},
        {"sse2", true},  // every x86-64 has it
        {"no-such-extension", false},
        {"sse2,no-such-extension", false},
        {"no-such-extension,sse2", false},
        {"sse2,", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CpuSupportsAll(c.Features), c.Supported) << c.Features;
    }
    EXPECT_EQ(CpuSupportsAll("avx2,avx512f"), CpuSupportsAll("avx2") && CpuSupportsAll("avx512f"));
}

}  // namespace
}  // namespace tavrel
