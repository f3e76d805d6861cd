// Test entry point: registers every component type once, keeps the log quiet unless a test fails.
#include <gtest/gtest.h>

#include "tests/support/test_env.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testsupport::setUpProcess();
    return RUN_ALL_TESTS();
}
