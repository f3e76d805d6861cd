// JSON text from outside is held to a nesting limit before it is parsed; brackets inside texts,
// escaped quotes and runs of backslashes must not fool the count.
#include <gtest/gtest.h>

#include "host/scene/json_text.h"

namespace {

struct NestingCase {
    const char* name;
    const char* text;
    int maxDepth;
    bool parses;  // the text comes back as JSON
    bool tooDeep; // refused for its nesting
};

class JsonNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(JsonNesting, DepthIsCountedOutsideTextsOnly) {
    host::JsonTextFault fault;
    const auto json = host::parseJsonText(GetParam().text, GetParam().maxDepth, fault);
    EXPECT_EQ(json.has_value(), GetParam().parses) << fault.message;
    EXPECT_EQ(fault.tooDeep, GetParam().tooDeep) << fault.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNesting,
    ::testing::Values(NestingCase{"AtTheLimit", R"([[1], {"a": [2]}])", 3, true, false},
                      NestingCase{"OneBeyondTheLimit", R"({"a": {"b": [[1]]}})", 3, false, true},
                      NestingCase{"BracketsInsideTexts", R"(["[[[[", "{{{{", "]]"])", 1, true, false},
                      NestingCase{"EscapedQuoteKeepsTheTextOpen", R"(["a \" [[[[ \" b"])", 1, true, false},
                      NestingCase{"EscapedBackslashClosesTheText", R"(["a \\", [[1]]])", 2, false, true},
                      NestingCase{"ThreeBackslashesAndAQuote", R"(["\\\" [[[[", 1])", 1, true, false},
                      NestingCase{"EmptyTexts", R"(["", [""], [[""]]])", 2, false, true},
                      NestingCase{"TextLeftOpen", R"(["abc [[[[)", 1, false, false},
                      NestingCase{"ClosingBracketsFirst", R"(]]]][[[[)", 3, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
