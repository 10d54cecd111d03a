// The headless backend: keys from the script move at reads and polls, waits pass virtual time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/backend.h"
#include "platform/backend/headless/headless.h"
#include "platform/clock.h"
#include "platform/keyboard.h"

namespace {

void loadScript(const std::string& text) {
    // One file per process and test: CTest runs the tests of this file in parallel.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = testing::TempDir() + "/headless_keys_" + std::to_string(::getpid()) + "_" +
                       test->name() + ".txt";
    {
        std::ofstream out(path);
        out << text;
    }
    std::string error;
    ASSERT_TRUE(headless::loadScript(path, error)) << error;
    backend::select(&headless::backend);
    keyboard::reset();
}

TEST(Headless, AWaitPassesVirtualTimeBeforeTheNextKey) {
    loadScript("wait:2500 \"a\" wait:40 Esc");
    uint32_t start = pcclock::millis();
    keyboard::Key k = keyboard::readKey();
    EXPECT_EQ(k.ch, 'a');
    EXPECT_EQ(pcclock::millis() - start, 2500u);
    k = keyboard::readKey();
    EXPECT_EQ(k.scan, 1);
    EXPECT_EQ(pcclock::millis() - start, 2540u);
}

TEST(Headless, PollingMovesOneKeyOnlyAfterItsWait) {
    loadScript("wait:10 \"xy\"");
    int polls = 0;
    while (!keyboard::keyPressed()) {
        ++polls;
    }
    EXPECT_GE(polls, 9);  // each poll lets a millisecond pass
    // Only one key is in the buffer: emptying it keeps the rest of the script.
    keyboard::flush();
    EXPECT_EQ(keyboard::readKey().ch, 'y');
}

TEST(Headless, DelaysPassTimeWithoutTakingKeys) {
    loadScript("\"q\"");
    uint32_t start = pcclock::millis();
    pcclock::delay(8000);
    EXPECT_EQ(pcclock::millis() - start, 8000u);
    EXPECT_TRUE(keyboard::bufferEmpty());
    EXPECT_EQ(keyboard::readKey().ch, 'q');
}

TEST(Headless, TheDateIsFixed) {
    pcclock::DateTime d = pcclock::now();
    EXPECT_EQ(d.year, 1990);
    EXPECT_EQ(d.month, 3);
    EXPECT_GE(d.day, 5);
}

TEST(Headless, AnExhaustedScriptEndsWithCode3) {
    EXPECT_EXIT(
        {
            loadScript("\"a\"");
            keyboard::readKey();
            keyboard::readKey();
        },
        testing::ExitedWithCode(3), "key script exhausted");
}

TEST(Headless, PollingWithAnExhaustedScriptEndsAfterHalfAnHourOfVirtualTime) {
    EXPECT_EXIT(
        {
            loadScript("\"a\"");
            keyboard::readKey();
            while (!keyboard::keyPressed()) {
            }
        },
        testing::ExitedWithCode(3), "key script exhausted");
}

TEST(Headless, WaitsLongerThanADayAreRefused) {
    std::string path = testing::TempDir() + "/headless_long_" + std::to_string(::getpid());
    {
        std::ofstream out(path);
        out << "wait:86400001 Esc";
    }
    std::string error;
    EXPECT_FALSE(headless::loadScript(path, error));
    EXPECT_NE(error.find("bad wait"), std::string::npos) << error;
}

}  // namespace
