/*
 * A reset function registered by a namespace-scope object is run by ResetStaticState, and the name
 * it was registered under appears in StaticStateNames.
 */
#include "engine/base/StaticState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
int gCounter = 0;
void ResetCounter() { gCounter = 0; }
const engine::StaticStateReset kCounterReset("test counter", &ResetCounter);
}  // namespace

TEST(StaticState, OneResetPointClearsEveryRegisteredFacade) {
    gCounter = 5;
    engine::ResetStaticState();
    EXPECT_EQ(gCounter, 0);
    auto names = engine::StaticStateNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "test counter"), names.end());
}
