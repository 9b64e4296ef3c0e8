// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Joined.h"

namespace tavrel {
namespace {

TEST(JoinedTest, PutsTheSeparatorBetweenEachTwoTexts) {
    const struct {
        std::vector<std::string> Texts;
        std::string Joined;
    } cases[] = {
        {{}, ""},           {{"C"}, "C"},       {{"C", "D", "E"}, "C, D, E"},
        {{"", "D"}, ", D"}, {{"C", ""}, "C, "}, {{"", "", ""}, ", , "},
    };
    for (const auto& [texts, joined] : cases) {
        EXPECT_EQ(Joined(texts, ", "), joined) << ::testing::PrintToString(texts);
    }
}

}  // namespace
}  // namespace tavrel
