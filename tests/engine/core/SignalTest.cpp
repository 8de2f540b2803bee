// Signal re-entrancy: listeners that change the list or invoke again while it is being invoked.
#include "engine/core/Signal.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Three listeners A, B and C, connected in that order; A does what the case says on its first
// call, then only records itself.
struct Listeners {
    Signal<> signal;
    // Declared after the signal, so these are destroyed before it and disconnect while it still
    // exists.
    ScopedConnection a, b, c, late;
    Log log;
    bool aActed = false;

    void ConnectAll(const std::function<void(Listeners&)>& firstCallOfA) {
        // Captures this, so a Listeners object must stay in place once connected. The action is
        // captured as a copy and does not depend on the caller's argument.
        a = signal.Connect([this, firstCallOfA] {
            log.push_back("A");
            if (aActed) return;
            // Set before the action runs: an action that invokes the signal again re-enters A and
            // would otherwise recurse without end.
            aActed = true;
            firstCallOfA(*this);
        });
        b = signal.Connect([this] { log.push_back("B"); });
        c = signal.Connect([this] { log.push_back("C"); });
    }
};

TEST(SignalTest, ListenersThatChangeTheListWhileItIsInvoked) {
    struct Case {
        const char* name;
        std::function<void(Listeners&)> firstCallOfA;
        Log first;   // the invocation in which A acts
        Log second;  // the next one
    };
    // In "invokes again" the outer call logs A, the nested one A, B, C, and the outer one then
    // goes on with B, C. A listener added during a call waits for the next invocation, while one
    // removed is skipped at once.
    const Case cases[] = {
        {"nothing", [](Listeners&) {}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"disconnects itself", [](Listeners& l) { l.a.Disconnect(); }, {"A", "B", "C"}, {"B", "C"}},
        {"disconnects the next", [](Listeners& l) { l.b.Disconnect(); }, {"A", "C"}, {"A", "C"}},
        {"connects one",
         [](Listeners& l) { l.late = l.signal.Connect([&l] { l.log.push_back("D"); }); },
         {"A", "B", "C"},
         {"A", "B", "C", "D"}},
        {"invokes again",
         [](Listeners& l) { l.signal.Invoke(); },
         {"A", "A", "B", "C", "B", "C"},
         {"A", "B", "C"}},
        {"disconnects itself and invokes again",
         [](Listeners& l) {
             l.a.Disconnect();
             l.signal.Invoke();
         },
         {"A", "B", "C", "B", "C"},
         {"B", "C"}},
        {"disconnects the next and invokes again",
         [](Listeners& l) {
             l.b.Disconnect();
             l.signal.Invoke();
         },
         {"A", "A", "C", "C"},
         {"A", "C"}},
        {"clears and connects one",
         [](Listeners& l) {
             // B and C must not run in the invocation already under way, although their handles
             // are still held in b and c.
             l.signal.Clear();
             // Stored in late because the connection would end as soon as a temporary handle was
             // destroyed.
             l.late = l.signal.Connect([&l] { l.log.push_back("D"); });
         },
         {"A"},
         {"D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listeners l;
        l.ConnectAll(c.firstCallOfA);
        l.signal.Invoke();
        EXPECT_EQ(l.log, c.first);
        l.log.clear();
        l.signal.Invoke();
        EXPECT_EQ(l.log, c.second);
    }
}

TEST(SignalTest, AConnectionEndsWithItsOwner) {
    Signal<int> signal;
    int sum = 0;
    {
        ScopedConnection gone = signal.Connect([&](int v) { sum += v; });
        signal.Invoke(2);
    }
    signal.Invoke(5);
    EXPECT_EQ(sum, 2);
    // The count shows that the listener was removed, not just skipped.
    EXPECT_EQ(signal.listenerCount(), 0u);
}

}  // namespace
}  // namespace engine
