// The headless backend: keys from the script move at reads and polls, waits pass virtual time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend.h"
#include "platform/backend/headless/headless.h"
#include "platform/clock.h"
#include "platform/graph.h"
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

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A graphics screen whose look changes at known virtual times, with shots into a fresh folder.
class ShotTiming : public ::testing::Test {
  protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        dir = testing::TempDir() + "/headless_shots_" + std::to_string(::getpid()) + "_" +
              test->name();
        // A folder left by an earlier run with the same process id must not lend its shots.
        std::filesystem::remove_all(dir);
        headless::setShotDir(dir);
        graph::initGraph(graph::EgaVgaCard, 0);
    }
    void TearDown() override {
        graph::closeGraph();
        headless::setShotDir("");
        std::filesystem::remove_all(dir);
    }
    // Fills the screen with a colour and keeps a reference shot of that look.
    void show(int colour) {
        graph::setFillStyle(graph::SolidFill, colour);
        graph::bar(0, 0, 639, 199);
        headless::writeShot("look" + std::to_string(colour));
    }
    std::string shot(const std::string& name) const { return fileBytes(dir + "/" + name + ".png"); }
    std::string dir;
};

TEST_F(ShotTiming, ShotsAreTakenInsideDelaysAtTheTimeTheirWaitsReach) {
    // The program shows colour 1 for 700 ms, colour 2 for 1000 ms, then reads a key. Each
    // shot shows the screen as it stood at its virtual time, although no key is read before.
    loadScript("wait:500 shot:at500 wait:1000 shot:at1500 wait:150 shot:at1650 Esc");
    uint32_t start = pcclock::millis();
    show(1);
    pcclock::delay(700);
    EXPECT_FALSE(shot("at500").empty());
    EXPECT_TRUE(shot("at1500").empty());
    show(2);
    for (int i = 0; i < 10; ++i) {
        pcclock::delay(100);  // the shot at 1500 falls into the eighth of these delays
    }
    EXPECT_EQ(pcclock::millis() - start, 1700u);
    show(3);
    EXPECT_EQ(keyboard::readKey().scan, 1);
    EXPECT_EQ(pcclock::millis() - start, 1700u);  // the key's waits had passed already
    EXPECT_EQ(shot("at500"), shot("look1"));
    EXPECT_EQ(shot("at1500"), shot("look2"));
    EXPECT_EQ(shot("at1650"), shot("look2"));
}

TEST_F(ShotTiming, KeysStillEnterTheBufferOnlyAtAReadOrPoll) {
    // The wait of "J" ends during the delay, but the key is not in the buffer before the program
    // reads: emptying the buffer before a question keeps it.
    loadScript("\"a\" wait:100 shot:typed \"J\"");
    EXPECT_EQ(keyboard::readKey().ch, 'a');
    show(4);
    pcclock::delay(500);
    EXPECT_TRUE(keyboard::bufferEmpty());
    EXPECT_EQ(shot("typed"), shot("look4"));
    keyboard::flush();
    uint32_t before = pcclock::millis();
    EXPECT_EQ(keyboard::readKey().ch, 'J');
    EXPECT_EQ(pcclock::millis(), before);
}

TEST_F(ShotTiming, AWaitAfterAKeyRunsThroughTheDelaysThatFollowIt) {
    // "Enter wait:300 shot:x": the program reads Enter and then works in delays of 100 ms,
    // changing the screen after each; the shot shows the look of the third delay.
    loadScript("Enter wait:300 shot:x wait:10 Esc");
    EXPECT_EQ(keyboard::readKey().scan, 28);
    for (int colour = 5; colour <= 8; ++colour) {
        show(colour);
        pcclock::delay(100);
    }
    EXPECT_EQ(shot("x"), shot("look7"));
    EXPECT_EQ(keyboard::readKey().scan, 1);
}

}  // namespace
