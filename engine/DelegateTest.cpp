/*
 * Covers the rules that let a handler be removed by value: what makes two delegates equal, which
 * entry a removal takes, and what a running invocation sees when the list changes. The handlers
 * append to a log of strings, so the tests can compare both who was called and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Delegate.h"

using namespace Engine;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnEvent(int v) { log->push_back(name + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

// A free function has no object to carry its log, so a test must point this at its own log before
// FreeHandler runs.
std::vector<std::string>* g_free = nullptr;
void FreeHandler(int v) {
    g_free->push_back("free" + std::to_string(v));
}

TEST(DelegateTest, MemberDelegatesCompareByObjectAndMethod) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    EXPECT_EQ(MakeDelegate(&a, &Listener::OnEvent), MakeDelegate(&a, &Listener::OnEvent));
    EXPECT_NE(MakeDelegate(&a, &Listener::OnEvent), MakeDelegate(&b, &Listener::OnEvent));
    EXPECT_NE(MakeDelegate(&a, &Listener::OnEvent), MakeDelegate(&a, &Listener::Other));
    EXPECT_EQ(Delegate<void(int)>(&FreeHandler), Delegate<void(int)>(&FreeHandler));
    auto lambda = Delegate<void(int)>([](int) {});
    auto copy = lambda;
    EXPECT_EQ(lambda, copy);
    // Each delegate built from a lambda takes a new id, so even the same lambda text gives an
    // unequal one, while the copy above keeps its id.
    EXPECT_NE(lambda, Delegate<void(int)>([](int) {}));
}

TEST(DelegateTest, MinusRemovesTheLastEqualEntry) {
    std::vector<std::string> log;
    g_free = &log;
    Listener a{&log, "a"}, b{&log, "b"};
    MulticastDelegate<void(int)> m;
    m += MakeDelegate(&a, &Listener::OnEvent);
    m += MakeDelegate(&b, &Listener::OnEvent);
    m += &FreeHandler;
    m += MakeDelegate(&a, &Listener::OnEvent);
    // The list is a, b, free, a, and the search runs from the back, so index 3 goes. Taking the
    // first match instead would log b1, free1, a1.
    m -= MakeDelegate(&a, &Listener::OnEvent);
    m(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "free1"}));
    m -= MakeDelegate(&a, &Listener::Other);  // not there: nothing happens
    EXPECT_EQ(m.Count(), 3u);
}

TEST(DelegateTest, InvocationRunsOverASnapshot) {
    std::vector<std::string> log;
    MulticastDelegate<void()> m;
    // Declared before first, which captures it by reference in order to remove it during the call.
    Delegate<void()> second = [&] { log.push_back("second"); };
    Delegate<void()> first = [&] {
        log.push_back("first");
        m -= second;
        m += [&] { log.push_back("added"); };
    };
    m += first;
    m += second;
    m();
    // The list already holds first and the added handler by now, but this call still walks the old
    // one, so second runs and the new handler does not.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    m -= first;
    m();
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

TEST(DelegateTest, ReturnsTheLastResult) {
    MulticastDelegate<int()> m;
    // With no handlers the result is a value-initialized int, hence 0.
    EXPECT_EQ(m(), 0);
    m += [] { return 1; };
    m += [] { return 2; };
    EXPECT_EQ(m(), 2);
}

}  // namespace
