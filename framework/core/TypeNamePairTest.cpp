/*
 * Checks that a key without a name equals one with an empty name, in hash as well as in
 * comparison, that the name is appended to the type's full name after a dot, and that a null type
 * throws.
 */
#include "framework/core/TypeNamePair.h"

#include <gtest/gtest.h>

#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework {
namespace {

// Keys compare types by address, so the tests share these two static objects.
static const Engine::TypeInfo kCoreData{"Pellimorne.App.CoreData", "CoreData"};
static const Engine::TypeInfo kOther{"Pellimorne.App.Other", "Other"};

TEST(TypeNamePair, EqualityHashAndText) {
    TypeNamePair alone(&kCoreData);
    TypeNamePair empty(&kCoreData, "");
    EXPECT_EQ(alone, empty);
    EXPECT_EQ(alone.GetHashCode(), empty.GetHashCode());
    EXPECT_EQ(alone.ToString(), "Pellimorne.App.CoreData");
    TypeNamePair named(&kCoreData, "Alias");
    EXPECT_EQ(named.ToString(), "Pellimorne.App.CoreData.Alias");
    EXPECT_NE(named, alone);
    EXPECT_NE(TypeNamePair(&kOther), alone);
    EXPECT_NE(TypeNamePair(&kCoreData, "alias"), named) << "names compare ordinally";
    try {
        TypeNamePair bad(nullptr);
        FAIL();
    } catch (const PellimorneFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Type is invalid.");
    }
}

}  // namespace
}  // namespace Pellimorne::Framework
