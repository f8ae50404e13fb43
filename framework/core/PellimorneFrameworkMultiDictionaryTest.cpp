/*
 * Exercises the multi-value dictionary, the linked list it stores its values in, and the unordered
 * multimap. The dictionary tests read runs back through Values and check which nodes outlive a
 * removal. The list tests check end errors, insertion order and the reuse of cleared nodes, and
 * the last test does the same for spare value lists. Each test builds its own containers, so no
 * state passes between them, but within a test the steps build on one another.
 */
#include "framework/core/PellimorneFrameworkMultiDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/UnOrderMultiMap.h"

namespace Pellimorne::Framework {
namespace {

using Dict = PellimorneFrameworkMultiDictionary<int, std::string>;

// An absent key gives an empty vector. The validity test has to come first, because begin() on an
// invalid range throws.
std::vector<std::string> Values(const Dict& d, int key) {
    std::vector<std::string> out;
    auto range = d[key];
    if (!range.IsValid()) return out;
    for (const std::string& v : range) out.push_back(v);
    return out;
}

TEST(PellimorneFrameworkMultiDictionary, KeysOwnContiguousRunsThatSurviveRemovals) {
    Dict d;
    d.Add(1, "A");
    d.Add(1, "B");
    d.Add(2, "C");
    d.Add(1, "D");  // goes before key 1's terminal, after B
    EXPECT_EQ(Values(d, 1), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(Values(d, 2), (std::vector<std::string>{"C"}));

    // Removing "A" rewrites only the start of the key's range, so the terminal node must be the
    // very same pointer afterwards.
    auto terminal = d[1].Terminal();
    EXPECT_TRUE(d.Remove(1, "A"));
    EXPECT_EQ(Values(d, 1), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(d[1].Terminal(), terminal) << "the terminal stays in place";
    // "D" is not the first value, so only its node goes. "B" is then both first and last, and its
    // removal takes the terminal and the key along.
    EXPECT_TRUE(d.Remove(1, "D"));
    EXPECT_TRUE(d.Remove(1, "B"));
    EXPECT_FALSE(d.Contains(1)) << "removing the last value drops the key and its terminal";
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_EQ(Values(d, 2), (std::vector<std::string>{"C"}));
    // The two false results come from different paths: key 1 is gone, while key 2 exists but its
    // run holds no "X".
    EXPECT_FALSE(d.Remove(1, "B"));
    EXPECT_FALSE(d.Remove(2, "X"));
}

TEST(PellimorneFrameworkMultiDictionary, DuplicatesAbsentKeysAndRemoveAll) {
    Dict d;
    d.Add(7, "x");
    d.Add(7, "y");
    d.Add(7, "x");
    EXPECT_TRUE(d.Contains(7, "x"));
    EXPECT_TRUE(d.Remove(7, "x"));
    EXPECT_EQ(Values(d, 7), (std::vector<std::string>{"y", "x"}))
        << "only the first occurrence goes";

    auto absent = d[99];
    EXPECT_FALSE(absent.IsValid());
    EXPECT_EQ(absent.Count(), 0u);
    EXPECT_THROW(absent.begin(), PellimorneFrameworkException);
    Dict::Range out;
    EXPECT_FALSE(d.TryGetValue(99, out));
    ASSERT_TRUE(d.TryGetValue(7, out));
    EXPECT_EQ(out.Count(), 2u);

    // Key 8's run follows key 7's in the shared list, so RemoveAll(7) has to stop at its own
    // terminal or "z" would be lost.
    d.Add(8, "z");
    EXPECT_TRUE(d.RemoveAll(7));
    EXPECT_FALSE(d.RemoveAll(7));
    EXPECT_EQ(Values(d, 8), (std::vector<std::string>{"z"}));
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
}

TEST(PellimorneFrameworkLinkedList, ReusesNodesAndReportsEmptyEnds) {
    PellimorneFrameworkLinkedList<int> list;
    EXPECT_THROW(list.RemoveFirst(), PellimorneFrameworkException);
    try {
        list.RemoveLast();
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Last is invalid.");
    }
    auto* one = list.Add(1);
    list.AddFirst(0);
    list.AddAfter(one, 3);
    // The list grows as 1, then 0 1, then 0 1 3, and this insertion fills the gap before 3.
    list.AddBefore(list.Find(3), 2);
    std::vector<int> seen(list.begin(), list.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.FindLast(2)->Value(), 2);

    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_GE(list.CachedNodeCount(), 4u);
    list.Add(5);
    list.Add(6);
    list.Add(7);
    // Clear cached four nodes and three insertions took three of them: 4 - 3 = 1.
    EXPECT_EQ(list.CachedNodeCount(), 1u) << "insertions took cached nodes";
    EXPECT_TRUE(list.Remove(6));
    EXPECT_FALSE(list.Remove(6));
    std::vector<int> copy(4, -1);
    list.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<int>{-1, 5, 7, -1}));
    list.ClearCachedNodes();
    EXPECT_EQ(list.CachedNodeCount(), 0u);
}

TEST(PellimorneFrameworkLinkedListRange, RejectsBadEnds) {
    PellimorneFrameworkLinkedList<int> list;
    auto* a = list.Add(1);
    // A range needs a terminal distinct from its first node, so even a single value takes two
    // nodes.
    EXPECT_THROW((PellimorneFrameworkLinkedListRange<int>(a, a)), PellimorneFrameworkException);
    EXPECT_THROW((PellimorneFrameworkLinkedListRange<int>(nullptr, a)),
                 PellimorneFrameworkException);
}

TEST(UnOrderMultiMap, ListsAndTheirReuse) {
    UnOrderMultiMap<int, const char*> map;
    EXPECT_EQ(map.GetOne(1), nullptr);
    EXPECT_TRUE(map.GetAll(1).empty());
    EXPECT_EQ(map[1], nullptr);
    EXPECT_THROW(map.First(), std::out_of_range);

    map.Add(1, "a");
    map.Add(1, "b");
    EXPECT_STREQ(map.GetOne(1), "a");
    EXPECT_TRUE(map.Contains(1, "b"));
    EXPECT_TRUE(map.Remove(1, "a"));
    EXPECT_FALSE(map.Remove(1, "a"));
    EXPECT_TRUE(map.Remove(1, "b"));
    EXPECT_FALSE(map.ContainsKey(1)) << "an emptied list drops its key";
    EXPECT_EQ(map.SpareListCount(), 1u);

    for (int k = 0; k < 150; ++k) map.Add(k, "v");
    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    // The limit is tested before a list is stored, so the one that finds exactly 100 waiting is
    // still kept.
    EXPECT_EQ(map.SpareListCount(), 101u) << "spare lists are kept only while at most 100 wait";
}

}  // namespace
}  // namespace Pellimorne::Framework
