/*
 * Exercises the data tree through its manager, then the value wrappers on their own. Each fixture
 * test starts with a new manager holding just the root, so child counts and full names can be
 * checked exactly. The cases cover path splitting, value replacement, errors for missing nodes,
 * removal, node reuse, name rules and the text form of each kind of value.
 */
#include "framework/core/DataNodeManager.h"

#include <gtest/gtest.h>

#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/VariableWrappers.h"

namespace Pellimorne::Framework::DataNode {
namespace {

class DataNodeManagerTest : public ::testing::Test {
protected:
    // The nodes go back to the pool here, so what one test leaves behind can be reused by the
    // next.
    void TearDown() override { nodes.Shutdown(); }
    DataNodeManager nodes;
};

TEST_F(DataNodeManagerTest, SeparatorsAndEmptyPiecesReachTheSameNode) {
    nodes.SetData<VarBool>("App.IsTodayFirstOpen", true);
    IDataNode* node = nodes.GetNode("App.IsTodayFirstOpen");
    ASSERT_NE(node, nullptr);
    // Mixed, doubled, leading and trailing separators all reduce to the two names App and
    // IsTodayFirstOpen.
    const char* paths[] = {"App.IsTodayFirstOpen",    "App/IsTodayFirstOpen",
                           "App\\IsTodayFirstOpen",   "/App//IsTodayFirstOpen",
                           ".App..IsTodayFirstOpen.", "App\\/.IsTodayFirstOpen"};
    for (const char* p : paths) EXPECT_EQ(nodes.GetNode(p), node) << p;
    EXPECT_EQ(node->FullName(), "<Root>.App.IsTodayFirstOpen");
    EXPECT_EQ(node->ToString(), "<Root>.App.IsTodayFirstOpen: [Boolean] True");
    EXPECT_EQ(nodes.GetNode(""), nodes.Root()) << "the empty path is the start node";
    // Had a spelling produced an empty or extra name, the root could hold more than the one child
    // App.
    EXPECT_EQ(nodes.Root()->ChildCount(), 1);
}

TEST_F(DataNodeManagerTest, SetDataReplacesWithoutNewNodes) {
    nodes.SetData<VarInt>("App.Count", 1);
    // Held across the second SetData to show that replacing a value leaves the parent node in
    // place.
    IDataNode* app = nodes.GetNode("App");
    nodes.SetData<VarInt>("App.Count", 2);
    EXPECT_EQ(app->ChildCount(), 1);
    VarInt* count = nodes.GetData<VarInt>("App.Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(static_cast<int>(*count), 2);
    // Asking for the wrong wrapper class gives null instead of throwing, as does asking for a node
    // that has no value.
    EXPECT_EQ(nodes.GetData<VarString>("App.Count"), nullptr) << "another wrapper class";
    EXPECT_EQ(nodes.GetData("App"), nullptr) << "a node without a value";
}

TEST_F(DataNodeManagerTest, MissingNodes) {
    EXPECT_EQ(nodes.GetNode("CORVEL_LOGIN"), nullptr);
    try {
        nodes.GetData("CORVEL_LOGIN");
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        // With no start node the message shows an empty node name, not "<Root>".
        EXPECT_STREQ(e.what(), "Data node is not exist, path 'CORVEL_LOGIN', node ''.");
    }
    IDataNode* app = nodes.GetOrAddNode("App");
    try {
        nodes.GetData("Missing", app);
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        // With a start node the message gives its full name, while the path stays as the caller
        // wrote it.
        EXPECT_STREQ(e.what(), "Data node is not exist, path 'Missing', node '<Root>.App'.");
    }
}

TEST_F(DataNodeManagerTest, RemoveNodeTakesTheSubtree) {
    nodes.SetData<VarBool>("App.IsTodayFirstOpen", true);
    nodes.SetData<VarBool>("App.IsFirstTimeRunning", false);
    nodes.SetData<VarString>("USERRANKINFO_USERNAME", std::string("name"));
    // The walk finds App but not Nope and returns early, so App and its children must survive.
    nodes.RemoveNode("App.Nope");  // a missing name does nothing
    EXPECT_NE(nodes.GetNode("App.IsFirstTimeRunning"), nullptr);
    nodes.RemoveNode("App");
    EXPECT_EQ(nodes.GetNode("App.IsTodayFirstOpen"), nullptr);
    EXPECT_EQ(nodes.GetNode("App"), nullptr);
    EXPECT_NE(nodes.GetNode("USERRANKINFO_USERNAME"), nullptr);
    nodes.RemoveNode("");  // the root has no parent and stays
    EXPECT_EQ(nodes.Root()->FullName(), "<Root>");

    // Creates both A and B and returns B, the last name on the path.
    IDataNode* start = nodes.GetOrAddNode("A.B");
    nodes.RemoveNode("", start);  // the empty path removes the start node itself
    EXPECT_EQ(nodes.GetNode("A.B"), nullptr);
    // Just B goes; its parent stays even though it is now empty.
    EXPECT_NE(nodes.GetNode("A"), nullptr);

    // Clears values and children, but the root node itself remains usable.
    nodes.Clear();
    EXPECT_EQ(nodes.Root()->ChildCount(), 0);
}

TEST_F(DataNodeManagerTest, RemovedNodesAreReusedClean) {
    nodes.SetData<VarInt>("Old.Value", 7);
    nodes.RemoveNode("Old");
    // Whichever object the pool hands out, it must show no value, child or name left from "Old".
    IDataNode* fresh = nodes.GetOrAddNode("New");
    EXPECT_EQ(fresh->GetData(), nullptr);
    EXPECT_EQ(fresh->ChildCount(), 0);
    EXPECT_EQ(fresh->FullName(), "<Root>.New");
}

TEST_F(DataNodeManagerTest, ChildAccessRules) {
    IDataNode* app = nodes.GetOrAddNode("App");
    // Added as B then A, so an order by name would be caught by the index check below.
    app->GetOrAddChild("B");
    app->GetOrAddChild("A");
    EXPECT_FALSE(app->HasChild(-1));
    EXPECT_EQ(app->GetChild(-1), nullptr);
    EXPECT_EQ(app->GetChild(2), nullptr);
    EXPECT_EQ(app->GetChild(0)->Name(), "B") << "insertion order";
    EXPECT_TRUE(app->HasChild("A"));
    std::vector<IDataNode*> all = app->GetAllChild();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Name(), "A");
    // The overload that fills a vector refuses a null target.
    EXPECT_THROW(app->GetAllChild(nullptr), PellimorneFrameworkException);
    const char* badNames[] = {"", "a.b", "a/b", "a\\b"};
    for (const char* n : badNames) {
        try {
            app->GetChild(std::string_view(n));
            FAIL() << n;
        } catch (const PellimorneFrameworkException& e) {
            EXPECT_STREQ(e.what(), "Name is invalid.");
        }
        // Create has its own message for a bad name, so the type alone is checked here.
        EXPECT_THROW(DataNodeManager::DataNode::Create(n, nullptr), PellimorneFrameworkException);
    }
    // Index 0 is B. Afterwards A is the sole child, so index 5 is out of range and "B" is no
    // longer found.
    EXPECT_TRUE(app->RemoveChild(0));
    EXPECT_FALSE(app->RemoveChild(5));
    EXPECT_FALSE(app->RemoveChild("B"));
    EXPECT_TRUE(app->RemoveChild("A"));
}

TEST_F(DataNodeManagerTest, DataStrings) {
    struct Case {
        const char* path;
        std::unique_ptr<Variable<>> value;
        const char* expected;
    };
    // The doubles show 15 significant digits, decimals keep their written scale, and vector parts
    // are rounded to one place, so 2.25 reads 2.3. 1 << 40 needs more than 32 bits.
    Case cases[] = {
        {"Int", std::make_unique<VarInt>(-5), "[Int32] -5"},
        {"Float", std::make_unique<VarFloat>(0.1f), "[Single] 0.1"},
        {"Double", std::make_unique<VarDouble>(1.0 / 3), "[Double] 0.333333333333333"},
        {"Decimal", std::make_unique<VarDecimal>(*Decimal::Parse("-12.50")), "[Decimal] -12.50"},
        {"String", std::make_unique<VarString>(std::string("红包")), "[String] 红包"},
        {"Long", std::make_unique<VarLong>(int64_t(1) << 40), "[Int64] 1099511627776"},
        {"Char", std::make_unique<VarChar>(u'券'), "[Char] 券"},
        {"Vector", std::make_unique<VarVector3>(Engine::Vector3(1, 2.25f, 0)),
         "[Vector3] (1.0, 2.3, 0.0)"},
        {"Object", std::make_unique<VarObject>(), "[Object] <Null>"},
    };
    // Taken by reference because each value is moved out into the tree.
    for (auto& c : cases) {
        nodes.SetData(c.path, std::move(c.value));
        EXPECT_EQ(nodes.GetNode(c.path)->ToDataString(), c.expected) << c.path;
    }
    // A node without a value prints a bare "<Null>"; an empty VarObject above still shows its type
    // in front.
    EXPECT_EQ(nodes.GetOrAddNode("Empty")->ToDataString(), "<Null>");
}

TEST(Variable, ConversionsAndReset) {
    VarBool flag = true;
    bool back = flag;
    EXPECT_TRUE(back);
    VarInt five = 5;
    five.Reset();
    EXPECT_EQ(five.Value(), 0);
    five.SetValue(std::any(int32_t(9)));
    EXPECT_EQ(static_cast<int32_t>(five), 9);
    // std::any_cast needs the exact type, so an int64_t is not narrowed even though 9 would fit.
    EXPECT_THROW(five.SetValue(std::any(int64_t(9))), std::bad_any_cast)
        << "another class is an error";
    VarString text;
    text.SetValue("abc");
    EXPECT_EQ(std::any_cast<std::string>(text.GetValue()), "abc");
    EXPECT_EQ(text.Type().name, "String");
    VarObject any;
    any.SetValue(std::any(3));
    EXPECT_EQ(any.ToString(), "3");
}

}  // namespace
}  // namespace Pellimorne::Framework::DataNode
