// Type names for content messages, without the C++ library's demangler: the compile-time
// names of reflected field types and the names read from an object's type_info.
#include "engine/base/FieldVisitor.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
struct OwnType {};
namespace inner {
struct Deeper {};
}  // namespace inner
}  // namespace engine

namespace namingtest {
struct Tint {};
template <typename T>
struct Box {};
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
}  // namespace namingtest

struct TopLevel {};

namespace {
struct Hidden {};
}  // namespace

namespace engine {
namespace {

TEST(TypeNames, AFieldTypeIsNamedAsWrittenWithoutTheEngineNamespace) {
    struct Case {
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {TypeNameOf<namingtest::Tint>(), "namingtest::Tint"},
        {TypeNameOf<TopLevel>(), "TopLevel"},
        {TypeNameOf<OwnType>(), "OwnType"},
        {TypeNameOf<inner::Deeper>(), "inner::Deeper"},
        {TypeNameOf<namingtest::Box<OwnType>>(), "namingtest::Box<OwnType>"},
        {TypeNameOf<std::vector<int>>(), "std::vector<int>"},
        {TypeNameOf<int>(), "int"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TypeNames, AnObjectsDynamicTypeIsReadFromItsTypeInfo) {
    namingtest::Derived derived;
    const namingtest::Base& seenAsBase = derived;
    struct Case {
        const std::type_info& type;
        std::string expected;
    };
    const Case cases[] = {
        {typeid(seenAsBase), "namingtest::Derived"},
        {typeid(TopLevel), "TopLevel"},
        {typeid(OwnType), "OwnType"},
        {typeid(inner::Deeper), "inner::Deeper"},
        {typeid(Hidden), "(anonymous namespace)::Hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadableTypeName(c.type), c.expected);
}

TEST(TypeNames, ATypeTooInvolvedToReadKeepsTheCompilersSpelling) {
    // Never empty and never cut short: the message still names something to search for.
    const std::string name = ReadableTypeName(typeid(namingtest::Box<int>));
    EXPECT_NE(name.find("Box"), std::string::npos) << name;
    EXPECT_NE(name.find("namingtest"), std::string::npos) << name;
}

}  // namespace
}  // namespace engine
