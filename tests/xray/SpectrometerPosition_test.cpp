/*
 * Checks how XrayCalculatePositions turns a wavelength into a motor position: wavelength over
 * angstrom per unit, times the reference 2d, over the crystal's 2d reduced by the refraction
 * constant, and scaled by the order. Missing arguments must give a warning and impossible
 * arithmetic a critical message; both set ErrorFlag and return 0. GoogleTest builds a new fixture
 * for each test, so a changed table does not carry over.
 */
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
};

TEST_F(Positions, WorkedExample) {
    // 7.1256 / 0.0001 is 71256 units; times 8.742, over 25.757 * 0.9997, that gives about 24191.7.
    const float position =
        XrayCalculatePositions(in.p.failure, in.p.config, 0, 2, 1, 25.757f, 0.0003f, 7.1256f);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_NEAR(position, 24191.7, 0.05);
    // Left to right in double precision from the single-precision values.
    const double expected = 7.1256f / static_cast<double>(0.0001f) * 8.742f /
                            (static_cast<double>(25.757f) * (1.0 - 0.0003f));
    EXPECT_EQ(position, static_cast<float>(expected));
}

TEST_F(Positions, TheSecondOrderDiffractsTwiceTheWavelength) {
    // This comes to about 11879, below motor 2's lower limit of 15000, so the doubling holds only
    // if the result is not clamped to the limits.
    const float first =
        XrayCalculatePositions(in.p.failure, in.p.config, 0, 2, 1, 25.757f, 0.0f, 3.5f);
    const float second =
        XrayCalculatePositions(in.p.failure, in.p.config, 0, 2, 2, 25.757f, 0.0f, 3.5f);
    EXPECT_FLOAT_EQ(second, 2 * first);
}

TEST_F(Positions, RefusesMissingArgumentsInOrder) {
    struct Case {
        std::int16_t motor, order;
        float twoD, lambda;
        std::string message;
    };
    // Each row fills in just the argument the row before was refused for, which pins the order of
    // the checks: motor, wavelength, order, 2d.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, "No spectrometer number specified"},
        {1, 0, 0, 0, "Lambda position is zero"},
        {1, 0, 0, 7.1f, "Crystal order is zero"},
        {1, 1, 0, 7.1f, "Crystal 2d is zero"},
    };
    for (const Case& c : cases) {
        in.ui.messages.clear();
        EXPECT_EQ(XrayCalculatePositions(in.p.failure, in.p.config, 0, c.motor, c.order, c.twoD, 0,
                                         c.lambda),
                  0.0f);
        EXPECT_TRUE(in.p.failure.ErrorFlag);
        EXPECT_EQ(in.ui.messages, test::oneWarning(c.message, "XrayCalculatePositions"));
    }
}

TEST_F(Positions, ImpossibleArithmeticIsARunTimeFailure) {
    struct Case {
        std::int16_t motor;
        float k;
        std::string failure;
    };
    // With a constant of 1 the divisor is 25.757 * (1 - 1) = 0.
    const std::vector<Case> cases = {
        {1, 1.0f, "Division by zero"},        // refraction constant 1
        {7, 0.0f, "Division by zero"},        // a motor row never loaded
        {14, 0.0f, "Subscript out of range"}, // beyond the motor table
        {-1, 0.0f, "Subscript out of range"},
    };
    for (const Case& c : cases) {
        in.ui.messages.clear();
        EXPECT_EQ(
            XrayCalculatePositions(in.p.failure, in.p.config, 0, c.motor, 1, 25.757f, c.k, 7.1f),
            0.0f);
        EXPECT_TRUE(in.p.failure.ErrorFlag);
        EXPECT_EQ(in.ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Critical, c.failure,
                                                                 "XrayCalculatePositions"}}));
    }
}

TEST_F(Positions, WithoutAReferenceCrystalEveryPositionIsZero) {
    // Index 2 is PET, the reference; its 2d is a factor of the numerator, so zero gives position 0
    // without an error.
    in.p.config.tables.crystals.TwoD[2] = 0;
    EXPECT_EQ(XrayCalculatePositions(in.p.failure, in.p.config, 0, 1, 1, 25.757f, 0.0003f, 7.1f),
              0.0f);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());
}

} // namespace
} // namespace varnex
