#include "xray/SpectrometerPosition.h"

#include "config/SmallInstrument.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::RecordedMessage;

// Motor 1: 14000 to 84000, 0.00008742 angstrom per unit; motor 2: 15000 to
// 80000, 0.0001; motors 3 to 6 the stage. Crystals LIF, TAP and PET (the
// reference, 2d 8.742).
class Positions : public ::testing::Test {
  protected:
    test::SmallInstrument in;

    std::vector<RecordedMessage> warning(const std::string& text, const std::string& title) {
        return {{MessageIcon::Warning, text, title}};
    }
};

TEST_F(Positions, WorkedExample) {
    const float position = XrayCalculatePositions(in.p, 0, 2, 1, 25.757f, 0.0003f, 7.1256f);
    ASSERT_FALSE(in.p.ErrorFlag);
    EXPECT_NEAR(position, 24191.7, 0.05);
    // Left to right in double precision from the single-precision values.
    const double expected = 7.1256f / static_cast<double>(0.0001f) * 8.742f /
                            (static_cast<double>(25.757f) * (1.0 - 0.0003f));
    EXPECT_EQ(position, static_cast<float>(expected));
}

TEST_F(Positions, TheSecondOrderDiffractsTwiceTheWavelength) {
    const float first = XrayCalculatePositions(in.p, 0, 2, 1, 25.757f, 0.0f, 3.5f);
    const float second = XrayCalculatePositions(in.p, 0, 2, 2, 25.757f, 0.0f, 3.5f);
    EXPECT_FLOAT_EQ(second, 2 * first);
}

TEST_F(Positions, RefusesMissingArgumentsInOrder) {
    struct Case {
        std::int16_t motor, order;
        float twoD, lambda;
        std::string message;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, "No spectrometer number specified"},
        {1, 0, 0, 0, "Lambda position is zero"},
        {1, 0, 0, 7.1f, "Crystal order is zero"},
        {1, 1, 0, 7.1f, "Crystal 2d is zero"},
    };
    for (const Case& c : cases) {
        in.ui.messages.clear();
        EXPECT_EQ(XrayCalculatePositions(in.p, 0, c.motor, c.order, c.twoD, 0, c.lambda), 0.0f);
        EXPECT_TRUE(in.p.ErrorFlag);
        EXPECT_EQ(in.ui.messages, warning(c.message, "XrayCalculatePositions"));
    }
}

TEST_F(Positions, ImpossibleArithmeticIsARunTimeFailure) {
    struct Case {
        std::int16_t motor;
        float k;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {1, 1.0f, "Division by zero"},        // refraction constant 1
        {7, 0.0f, "Division by zero"},        // a motor row never loaded
        {14, 0.0f, "Subscript out of range"}, // beyond the motor table
        {-1, 0.0f, "Subscript out of range"},
    };
    for (const Case& c : cases) {
        in.ui.messages.clear();
        EXPECT_EQ(XrayCalculatePositions(in.p, 0, c.motor, 1, 25.757f, c.k, 7.1f), 0.0f);
        EXPECT_TRUE(in.p.ErrorFlag);
        EXPECT_EQ(in.ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Critical, c.failure,
                                                                 "XrayCalculatePositions"}}));
    }
}

TEST_F(Positions, WithoutAReferenceCrystalEveryPositionIsZero) {
    in.p.tables.crystals.TwoD[2] = 0;
    EXPECT_EQ(XrayCalculatePositions(in.p, 0, 1, 1, 25.757f, 0.0003f, 7.1f), 0.0f);
    EXPECT_FALSE(in.p.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());
}

TEST_F(Positions, CrystalParametersByName) {
    float twoD = 0, k = 0;
    std::string text, xray;
    MiscGetCrystalParameters(in.p, " lif ", twoD, k, text, xray);
    ASSERT_FALSE(in.p.ErrorFlag);
    EXPECT_FLOAT_EQ(twoD, 4.0267f);
    EXPECT_FLOAT_EQ(k, 0.00005f);
    EXPECT_EQ(text, "Lithium fluoride");
    EXPECT_EQ(xray, "ka");

    twoD = -1;
    MiscGetCrystalParameters(in.p, "QTZ", twoD, k, text, xray);
    EXPECT_TRUE(in.p.ErrorFlag);
    EXPECT_EQ(in.ui.messages,
              warning("Crystal name not found in crystal list from " + in.path("CRYSTALS.DAT"),
                      "MiscGetCrystalParameters"));
    EXPECT_EQ(twoD, -1);
    EXPECT_EQ(text, "Lithium fluoride");
}

TEST_F(Positions, CrystalIndexOnAScaler) {
    // Scaler 2: TAP, LIF; scaler 3: PET, LIF, TAP.
    EXPECT_EQ(MiscGetCrystalIndex(in.p, 3, " lif "), 2);
    EXPECT_EQ(MiscGetCrystalIndex(in.p, 2, "TAP"), 1);
    EXPECT_EQ(MiscGetCrystalIndex(in.p, 2, "PET"), 0);
    in.p.tables.scalers.CrystalNames[2][0] = "TAP";
    EXPECT_EQ(MiscGetCrystalIndex(in.p, 3, "tap"), 3); // the last match wins
    in.p.tables.scalers.NumCrystals[1] = 1;
    EXPECT_EQ(MiscGetCrystalIndex(in.p, 2, "LIF"), 0); // beyond NumCrystals
    EXPECT_FALSE(in.p.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());

    for (std::int16_t scaler : {0, 4}) {
        in.ui.messages.clear();
        EXPECT_EQ(MiscGetCrystalIndex(in.p, scaler, "PET"), 0);
        EXPECT_TRUE(in.p.ErrorFlag);
        EXPECT_EQ(in.ui.messages, warning("Invalid scaler number", "MiscGetCrystalIndex"));
    }
}

TEST_F(Positions, MotorInBoundsIncludesBothLimits) {
    struct Case {
        std::int16_t motor;
        float position;
        bool inside;
    };
    const std::vector<Case> cases = {
        {1, 14000, true},  {1, 84000, true},    {1, 13999.99f, false}, {1, 84000.01f, false},
        {2, 14000, false}, {5, 9, true},        {5, 12.01f, false},    {0, -1e30f, true},
        {6, 360, true},    {6, -0.001f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiscMotorInBounds(in.p, c.motor, c.position), c.inside)
            << "motor " << c.motor << " at " << c.position;
        EXPECT_FALSE(in.p.ErrorFlag);
    }
    EXPECT_TRUE(in.ui.messages.empty());

    for (std::int16_t motor : {7, -1}) { // T + S = 6
        in.ui.messages.clear();
        EXPECT_TRUE(MiscMotorInBounds(in.p, motor, 0));
        EXPECT_TRUE(in.p.ErrorFlag);
        EXPECT_EQ(in.ui.messages, warning("Invalid motor number", "MiscMotorInBounds"));
    }
}

} // namespace
} // namespace varnex
