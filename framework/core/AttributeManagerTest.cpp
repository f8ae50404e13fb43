/*
 * Checks that the manager files classes by their first marker and keeps the order of adding. It
 * uses marker types of its own because the manager is a singleton whose content outlasts the test.
 */
#include "framework/core/AttributeManager.h"

#include <gtest/gtest.h>

namespace Pellimorne::Framework {
namespace {

class TableMark : public BaseAttribute {
public:
    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info{"Tests.TableMark", "TableMark"};
        return info;
    }
    TableMark() : BaseAttribute(StaticType()) {}
};
class DataMark : public BaseAttribute {
public:
    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info{"Tests.DataMark", "DataMark"};
        return info;
    }
    DataMark() : BaseAttribute(StaticType()) {}
};

TEST(AttributeManager, ClassesFiledUnderTheirFirstMarkerInOrder) {
    // Static because the manager keeps these pointers; the markers can be locals, as only their
    // type pointer is stored.
    static const Engine::TypeInfo a{"Tests.A", "A"}, b{"Tests.B", "B"}, c{"Tests.C", "C"},
        plain{"Tests.P", "P"};
    TableMark table;
    DataMark data;
    // Adding b before a tells insertion order from name order. Class a carries both markers but
    // must be missing under DataMark.
    AttributeManager::Instance()->Add(
        {{&b, {&table}}, {&a, {&table, &data}}, {&c, {&data}}, {&plain, {}}});
    EXPECT_EQ(AttributeManager::Instance()->GetTypes(&TableMark::StaticType()),
              (std::vector<const Engine::TypeInfo*>{&b, &a}));
    EXPECT_EQ(AttributeManager::Instance()->GetTypes(&DataMark::StaticType()),
              (std::vector<const Engine::TypeInfo*>{&c}));
    static const Engine::TypeInfo none{"Tests.None", "None"};
    EXPECT_TRUE(AttributeManager::Instance()->GetTypes(&none).empty());
}

}  // namespace
}  // namespace Pellimorne::Framework
