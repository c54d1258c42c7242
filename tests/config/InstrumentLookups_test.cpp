/*
 * Checks three lookups on a small loaded instrument: crystal name to parameters, crystal name to
 * position on a scaler, and motor position against the motor's limits. The tests read the result,
 * the ErrorFlag and the recorded messages together, since a bad number or name must give exactly
 * one warning, while a crystal that is just not on the scaler gives 0 in silence. The tests do not
 * reset ErrorFlag themselves, so the checks that expect it clear stand before the failing calls.
 */
#include "config/tables/InstrumentLookups.h"

#include "config/SmallInstrument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varnex {
namespace {

// Scalers F1 (PET), 1 (TAP, LIF) and 2 (PET, LIF, TAP); motor 1 from 14000 to
// 84000, motor 2 from 15000 to 80000, motors 3 to 6 the stage.
class InstrumentLookups : public ::testing::Test {
  protected:
    test::SmallInstrument in;
};

TEST_F(InstrumentLookups, CrystalParametersByName) {
    float twoD = 0, k = 0;
    std::string text, xray;
    MiscGetCrystalParameters(in.p.failure, in.p.config, " lif ", twoD, k, text, xray);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_FLOAT_EQ(twoD, 4.0267f);
    EXPECT_FLOAT_EQ(k, 0.00005f);
    EXPECT_EQ(text, "Lithium fluoride");
    EXPECT_EQ(xray, "ka");

    // The marker -1 shows that a failed lookup leaves its outputs alone; text likewise still holds
    // the name from the first call.
    twoD = -1;
    MiscGetCrystalParameters(in.p.failure, in.p.config, "QTZ", twoD, k, text, xray);
    EXPECT_TRUE(in.p.failure.ErrorFlag);
    EXPECT_EQ(in.ui.messages, test::oneWarning("Crystal name not found in crystal list from " +
                                                   in.path("CRYSTALS.DAT"),
                                               "MiscGetCrystalParameters"));
    EXPECT_EQ(twoD, -1);
    EXPECT_EQ(text, "Lithium fluoride");
}

TEST_F(InstrumentLookups, CrystalIndexOnAScaler) {
    // Scaler 2: TAP, LIF; scaler 3: PET, LIF, TAP.
    EXPECT_EQ(MiscGetCrystalIndex(in.p.failure, in.p.config, 3, " lif "), 2);
    EXPECT_EQ(MiscGetCrystalIndex(in.p.failure, in.p.config, 2, "TAP"), 1);
    EXPECT_EQ(MiscGetCrystalIndex(in.p.failure, in.p.config, 2, "PET"), 0);
    // Scaler 3 now holds TAP, LIF, TAP, so a search that stopped at the first match would return
    // 1.
    in.p.config.tables.scalers.CrystalNames[2][0] = "TAP";
    EXPECT_EQ(MiscGetCrystalIndex(in.p.failure, in.p.config, 3, "tap"), 3); // the last match wins
    // LIF stays in the second slot of scaler 2, but a count of 1 hides it.
    in.p.config.tables.scalers.NumCrystals[1] = 1;
    EXPECT_EQ(MiscGetCrystalIndex(in.p.failure, in.p.config, 2, "LIF"), 0); // beyond NumCrystals
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());

    for (const std::int16_t scaler : {std::int16_t{0}, std::int16_t{4}}) {
        in.ui.messages.clear();
        EXPECT_EQ(MiscGetCrystalIndex(in.p.failure, in.p.config, scaler, "PET"), 0);
        EXPECT_TRUE(in.p.failure.ErrorFlag);
        EXPECT_EQ(in.ui.messages, test::oneWarning("Invalid scaler number", "MiscGetCrystalIndex"));
    }
}

TEST_F(InstrumentLookups, MotorInBoundsIncludesBothLimits) {
    struct Case {
        std::int16_t motor;
        float position;
        bool inside;
    };
    // Floats near 84000 are 1/128 apart, so 84000.01 is still a different value from 84000 and
    // falls outside. Motor 0 accepts a position however far off.
    const std::vector<Case> cases = {
        {1, 14000, true},  {1, 84000, true},    {1, 13999.99f, false}, {1, 84000.01f, false},
        {2, 14000, false}, {5, 9, true},        {5, 12.01f, false},    {0, -1e30f, true},
        {6, 360, true},    {6, -0.001f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiscMotorInBounds(in.p.failure, in.p.config, c.motor, c.position), c.inside)
            << "motor " << c.motor << " at " << c.position;
        EXPECT_FALSE(in.p.failure.ErrorFlag);
    }
    EXPECT_TRUE(in.ui.messages.empty());

    // An invalid motor number still returns true, so only ErrorFlag tells it from a position
    // within the limits.
    for (const std::int16_t motor : {std::int16_t{7}, std::int16_t{-1}}) { // T + S = 6
        in.ui.messages.clear();
        EXPECT_TRUE(MiscMotorInBounds(in.p.failure, in.p.config, motor, 0));
        EXPECT_TRUE(in.p.failure.ErrorFlag);
        EXPECT_EQ(in.ui.messages, test::oneWarning("Invalid motor number", "MiscMotorInBounds"));
    }
}

} // namespace
} // namespace varnex
