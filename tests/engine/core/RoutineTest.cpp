/*
 * Checks when coroutines on a component resume. Each routine appends a line to its host's log,
 * often with the current frame number, and the test compares the log after stepping the scene a
 * known number of frames. Time moves only through scene.Frame, so the expected numbers follow from
 * the frame count and the 1/60 s step. The fixture builds a new scene and host for each test, and
 * the expected numbers count from frame 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Host : Component {
    std::vector<std::string> steps;
    bool flag = false;

    Routine Waits() {
        steps.push_back("begin@" + std::to_string(Time::frameCount));
        co_await WaitForNextFrame{};
        steps.push_back("frame@" + std::to_string(Time::frameCount));
        co_await WaitForSeconds{0.5f};
        steps.push_back("seconds@" + std::to_string(Time::frameCount));
        // The lambda captures this, so it reads the live flag each time the condition is checked,
        // and a later write from the test ends the wait.
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("until@" + std::to_string(Time::frameCount));
        co_await WaitWhile{[this] { return flag; }};
        steps.push_back("while@" + std::to_string(Time::frameCount));
    }
    Routine EndOfFrames() {
        co_await WaitForEndOfFrame{};
        steps.push_back("eof@" + std::to_string(Time::frameCount));
        co_await WaitForEndOfFrame{};
        steps.push_back("eof@" + std::to_string(Time::frameCount));
    }
    // Outlives the host, so a test can tell whether a routine ran after its object died.
    std::shared_ptr<int> scaledRuns = std::make_shared<int>(0);
    Routine Scaled() {
        co_await WaitForSeconds{1.0f};
        ++*scaledRuns;
        steps.push_back("scaled");
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime{1.0f};
        steps.push_back("realtime");
    }
    Routine Child() {
        co_await WaitForNextFrame{};
        steps.push_back("child done");
    }
    Routine Parent() {
        co_await Child();
        steps.push_back("parent resumed@" + std::to_string(Time::frameCount));
    }
};

struct RoutineTest : ::testing::Test {
    Scene scene;
    // Members initialise in declaration order, so scene must stay above object, and object above
    // host.
    GameObject* object = scene.CreateGameObject("Host");
    Host* host = object->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1 / 60.f);
    }
};

TEST_F(RoutineTest, EachWaitResumesWhenItShould) {
    host->StartCoroutine(host->Waits());
    Frames(1);   // frame 1
    Frames(30);  // 0.5 s later: frame 31
    // Frames 32 and 33 pass with flag still false, so the wait has to hold until the flag is set
    // before frame 34.
    Frames(2);
    host->flag = true;
    Frames(1);
    host->flag = false;
    Frames(1);
    EXPECT_EQ(host->steps,
              (std::vector<std::string>{"begin@0", "frame@1", "seconds@31", "until@34", "while@35"}));
    // The routine has run to its end, so the scene must no longer count it.
    EXPECT_EQ(scene.routineCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameThenTheNext) {
    Frames(1);
    host->StartCoroutine(host->EndOfFrames());  // between frames: the next frame's end
    Frames(2);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"eof@2", "eof@3"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
    host->StartCoroutine(host->Scaled());
    host->StartCoroutine(host->Realtime());
    Time::timeScale = 0.0f;
    // 70 frames are about 1.17 s of real time, enough for the one-second realtime wait, while
    // scaled time stands still.
    Frames(70);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"realtime"}));
    Time::timeScale = 1.0f;
    // 60 frames make up the full second; the extra one leaves room for float rounding in the sum.
    Frames(61);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectDeactivatedOrDestroyed) {
    host->StartCoroutine(host->Scaled());
    object->SetActive(false);
    // No frame runs between SetActive and this check, so deactivating has to drop the routine at
    // once.
    EXPECT_EQ(scene.routineCount(), 0u);
    object->SetActive(true);
    host->StartCoroutine(host->Scaled());
    // The counter is copied out before Destroy because host must not be read once its object is
    // gone. It covers both Scaled routines, the one ended by deactivation and the one ended by
    // destruction.
    std::shared_ptr<int> runs = host->scaledRuns;
    scene.Destroy(object);
    Frames(120);
    EXPECT_EQ(*runs, 0);
    EXPECT_EQ(scene.routineCount(), 0u);
}

TEST_F(RoutineTest, StopOneOrAll) {
    Coroutine a = host->StartCoroutine(host->Scaled());
    host->StartCoroutine(host->Realtime());
    host->StopCoroutine(a);
    // 61 frames would be enough for the stopped routine's one-second wait too, so its missing line
    // shows that only the handle passed in was stopped.
    Frames(61);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"realtime"}));
    host->StartCoroutine(host->Scaled());
    host->StopAllCoroutines();
    Frames(61);
    EXPECT_EQ(host->steps.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineResumesAfterItFinishes) {
    host->StartCoroutine(host->Parent());
    Frames(3);
    // The child's line carries no frame number, so this fixes the order of the two lines and that
    // the parent is back in frame 2.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"child done", "parent resumed@2"}));
}

}  // namespace
