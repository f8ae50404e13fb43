// When play starts: once, at the second start signal with the main scene loaded and the pools
// ready, and, where the logo window runs the anti-addiction check, only after its signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/play/StartGate.h"

namespace Pellimorne::App {
namespace {

using S = StartGate::Signal;

const char* Name(S s) {
    switch (s) {
        case S::MainSceneLoaded:
            return "scene";
        case S::UserLogin:
            return "login";
        case S::LogoWindow:
            return "logo";
        case S::VersionWindow:
            return "version";
        default:
            return "other";
    }
}

std::string Describe(const std::vector<S>& order) {
    std::string out;
    for (S s : order) out += std::string(out.empty() ? "" : ",") + Name(s);
    return out;
}

// The signal (by position) at which play must start, or -1.
int ExpectedStart(const std::vector<S>& order, bool needsLogo) {
    bool scene = false, logo = false;
    for (size_t i = 0; i < order.size(); ++i) {
        scene = scene || order[i] == S::MainSceneLoaded;
        logo = logo || order[i] == S::LogoWindow;
        if (i >= 1 && scene && (!needsLogo || logo)) return static_cast<int>(i);
    }
    return -1;
}

// Feeds the signals; the positions at which the gate said "start".
std::vector<int> Starts(StartGate& gate, const std::vector<S>& order) {
    std::vector<int> starts;
    for (size_t i = 0; i < order.size(); ++i)
        if (gate.Add(order[i])) starts.push_back(static_cast<int>(i));
    return starts;
}

TEST(StartGateTest, FourSignalsInEveryOrderStartPlayOnceWhereTheSceneAndASecondSignalAreIn) {
    std::vector<S> order = {S::MainSceneLoaded, S::UserLogin, S::LogoWindow, S::VersionWindow};
    std::sort(order.begin(), order.end());
    int orders = 0;
    do {
        for (bool needsLogo : {false, true}) {
            StartGate gate;
            gate.SetNeedsLogoSignal(needsLogo);
            ASSERT_FALSE(gate.SetPoolsReady());
            // A later login (the midnight re-login) and a repeated logo signal come after.
            std::vector<S> all = order;
            all.push_back(S::UserLogin);
            all.push_back(S::LogoWindow);
            const std::vector<int> starts = Starts(gate, all);
            ASSERT_EQ(starts.size(), 1u) << Describe(order) << " logo needed " << needsLogo;
            EXPECT_EQ(starts[0], ExpectedStart(order, needsLogo))
                << Describe(order) << " logo needed " << needsLogo;
            EXPECT_TRUE(gate.Started());
            EXPECT_EQ(gate.Count(), 6);
        }
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}

TEST(StartGateTest, PoolsStillLoadingHoldTheStartUntilTheyAreReady) {
    StartGate gate;
    EXPECT_FALSE(gate.Add(S::MainSceneLoaded));
    EXPECT_FALSE(gate.Add(S::LogoWindow));
    EXPECT_FALSE(gate.Add(S::UserLogin));
    EXPECT_FALSE(gate.Started());
    EXPECT_TRUE(gate.SetPoolsReady());
    EXPECT_FALSE(gate.SetPoolsReady()) << "a second ready report starts nothing";
    EXPECT_FALSE(gate.Add(S::UserLogin));
}

TEST(StartGateTest, WithoutTheMainSceneNoNumberOfSignalsStartsPlay) {
    StartGate gate;
    gate.SetPoolsReady();
    for (S s : {S::UserLogin, S::LogoWindow, S::UserLogin, S::Other, S::VersionWindow})
        EXPECT_FALSE(gate.Add(s));
    EXPECT_TRUE(gate.Add(S::MainSceneLoaded));
}

TEST(StartGateTest, ASingleSignalNeverStartsPlay) {
    StartGate gate;
    gate.SetPoolsReady();
    EXPECT_FALSE(gate.Add(S::MainSceneLoaded));
    EXPECT_EQ(gate.Count(), 1);
    EXPECT_FALSE(gate.Started());
}

TEST(StartGateTest, WithTheAgeCheckOnSceneAndLoginWaitForThePlayerToPassTheCheck) {
    StartGate gate;
    gate.SetNeedsLogoSignal(true);
    gate.SetPoolsReady();
    EXPECT_FALSE(gate.Add(S::MainSceneLoaded));
    EXPECT_FALSE(gate.Add(S::UserLogin));
    EXPECT_FALSE(gate.Add(S::UserLogin));
    EXPECT_TRUE(gate.Add(S::LogoWindow));
}

TEST(StartGateTest, TheLogoSignalIsNeededUntilTheAgeLimitIsKnownToBeOff) {
    struct Row {
        bool checkVersion, known, on, needed;
    };
    // Before the remote switch arrives the check may still be needed: scene and login alone
    // must not start play then.
    const Row rows[] = {
        {false, false, false, true}, {false, true, true, true}, {false, true, false, false},
        {true, false, false, false}, {true, true, true, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StartGate::LogoSignalNeeded(r.checkVersion, r.known, r.on), r.needed)
            << "check version " << r.checkVersion << ", known " << r.known << ", on " << r.on;
}

}  // namespace
}  // namespace Pellimorne::App
