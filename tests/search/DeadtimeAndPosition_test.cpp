/*
 * Tests the deadtime correction of a count and the calculation of a spectrometer position from
 * element, line, crystal and motor. Both report trouble through a FailureReporter, so the tests
 * check its flag and the recorded messages beside the numbers. The position tests run on two
 * instruments: a small one whose line table the fixture writes, and the suite's, with known
 * positions.
 */
#include "search/DeadtimeCorrection.h"
#include "search/TheoreticalPosition.h"

#include "config/SmallInstrument.h"
#include "config/SuiteInstrument.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::RecordedMessage;

TEST(DeadtimeCorrection, CorrectsByTheConfiguredType) {
    // The corrected count is c / t. Type 1 takes t = 1 - c x tau, so 10000 / 0.99 gives 10101.01;
    // type 2 also subtracts half the square of c x tau, so 10000 / 0.98995 gives 10101.52.
    struct Case {
        std::int16_t type;
        float c, tau;
        bool use;
        double expected;
    };
    const std::vector<Case> cases = {
        {1, 10000, 0.000001f, true, 10101.01}, // t = 0.99
        {2, 10000, 0.000001f, true, 10101.52}, // t = 1 - (0.01 + 0.00005)
        {1, 10000, 0.000001f, false, 10000},   // correction switched off
        {1, 10000, 0, true, 10000},            // no deadtime
        {1, 2, 0.5f, true, 2},                 // c x tau = 1: t is 0, c stays
        {1, 4, 0.5f, true, -4},                // c x tau = 2: t = -1
        {3, 10000, 0.000001f, true, 10000},    // no such type
    };
    for (const Case& c : cases) {
        test::RecordingUserInterface ui;
        FailureReporter failure{ui};
        // The function changes the count in place, so each case works on a copy and c.c stays
        // available for the failure text.
        float count = c.c;
        VarnexCorrectDataDeadTime(failure, c.use, c.type, count, c.tau);
        EXPECT_FALSE(failure.ErrorFlag);
        // The tolerance is far below the 0.51 that separates types 1 and 2, yet wider than the
        // float spacing of about 0.001 near 10101.
        EXPECT_NEAR(count, c.expected, 0.005) << "type " << c.type << " c " << c.c;
    }
}

TEST(DeadtimeCorrection, AnOverflowKeepsTheCount) {
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    // With tau 1, type 2 has to square 3e38; the result, about 9e76, is far past the float limit
    // of about 3.4e38.
    float count = 3e38f;
    VarnexCorrectDataDeadTime(failure, true, 2, count, 1.0f);
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_EQ(count, 3e38f);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical, "Overflow", "VarnexCorrectDataDeadTime"}}));
}

class TheoreticalPosition : public ::testing::Test {
  protected:
    test::SmallInstrument in;
    // Gives element 14, silicon, its ka and kb energies in eV. GoogleTest builds a new fixture for
    // each test, so each one starts with this line in place.
    TheoreticalPosition() { in.writeXline(30, {{14, {1740.0f, 1836.0f, 0, 0, 0, 0}}}); }
};

TEST_F(TheoreticalPosition, ChainsLineCrystalAndMotor) {
    // Si ka on TAP, motor 2 (0.0001 angstrom per unit).
    const float position =
        VarnexGetTheoreticalPosition(in.p.failure, in.p.config, "Si", "ka", "TAP", 2);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_NEAR(position, 24191.7, 0.05);
    // Repeating the call must give exactly the same float, so nothing kept from the first call may
    // shift the second.
    EXPECT_EQ(VarnexGetTheoreticalPosition(in.p.failure, in.p.config, "Si", "ka", "TAP", 2),
              position);
    // Case and surrounding blanks do not matter, and an empty line name falls back to the
    // element's default, ka for silicon.
    EXPECT_EQ(VarnexGetTheoreticalPosition(in.p.failure, in.p.config, "si", "", " tap ", 2),
              position);
    EXPECT_TRUE(in.ui.messages.empty());
}

TEST_F(TheoreticalPosition, StopsAtTheFirstRefusal) {
    struct Case {
        std::string element, xray, crystal;
        std::int16_t motor;
        RecordedMessage message;
    };
    // Each case mends the fault that stopped the one before and leaves the later ones in. The
    // first has a bad element, crystal and motor but may report only the element, which fixes the
    // order of the checks: line, crystal, motor.
    const std::vector<Case> cases = {
        {"Xx",
         "ka",
         "QTZ",
         0,
         {MessageIcon::Warning, "Invalid element symbol", "XrayGetKevLambda"}},
        {"Si",
         "ka",
         "QTZ",
         0,
         {MessageIcon::Warning,
          "Crystal name not found in crystal list from " + in.path("CRYSTALS.DAT"),
          "MiscGetCrystalParameters"}},
        {"Si",
         "ka",
         "TAP",
         0, // a fixed spectrometer
         {MessageIcon::Warning, "No spectrometer number specified", "XrayCalculatePositions"}},
    };
    for (const Case& c : cases) {
        // Messages pile up in the shared instrument, so they are cleared for the comparison to see
        // this case's single message.
        in.ui.messages.clear();
        EXPECT_EQ(VarnexGetTheoreticalPosition(in.p.failure, in.p.config, c.element, c.xray,
                                               c.crystal, c.motor),
                  0.0f);
        EXPECT_TRUE(in.p.failure.ErrorFlag);
        EXPECT_EQ(in.ui.messages, std::vector<RecordedMessage>{c.message});
    }
}

TEST(SuiteTheoreticalPositions, MatchTheFixtureReadme) {
    test::SuiteInstrument in;
    struct Case {
        std::string element, xray, crystal;
        std::int16_t motor;
        float position;
    };
    const std::vector<Case> cases = {
        {"Si", "ka", "TAP", 1, 27673.006f}, {"Fe", "ka", "LIF", 2, 48083.76f},
        {"Ca", "ka", "PET", 3, 38424.023f}, {"Mg", "ka", "TAPH", 5, 38410.203f},
        {"Pb", "", "PET", 2, 60420.824f}, // the default line of lead, ma
    };
    for (const Case& c : cases) {
        const float position = VarnexGetTheoreticalPosition(in.p.failure, in.p.config, c.element,
                                                            c.xray, c.crystal, c.motor);
        ASSERT_FALSE(in.p.failure.ErrorFlag) << c.element;
        // Allows four float steps, about 0.016 for positions between 32768 and 65536.
        EXPECT_FLOAT_EQ(position, c.position) << c.element << " " << c.xray << " " << c.crystal;
    }
}

} // namespace
} // namespace varnex
