/*
 * Checks how XrayGetKevLambda looks up an element's line in XLINE.DAT and returns its energy in
 * keV and its wavelength in angstrom. Most tests use a short file written by the fixture; the last
 * one reads the suite's own file. The line name is passed by reference because a blank one is
 * replaced by the element's default. Bad symbols and absent energies must give a warning, a
 * missing file a critical message, and a refused lookup must leave the outputs as they were.
 */
#include "xray/XrayLine.h"

#include "config/SmallInstrument.h"
#include "config/SuiteInstrument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace varnex {
namespace {

using test::RecordedMessage;

class XrayLine : public ::testing::Test {
  protected:
    test::SmallInstrument in;
    // Neither output can be negative after a successful lookup, so a value still at -1 shows that
    // the call did not write it.
    float keV = -1.0f;
    float lambda = -1.0f;

    XrayLine() {
        // Si (row 14) ka 1740 eV; Fe (row 26) without M lines; Pb (row 82)
        // lies beyond the end of this short file.
        in.writeXline(30, {{14, {1740.0f, 1836.0f, 0, 0, 0, 0}},
                           {26, {6403.9f, 7058.0f, 705.0f, 718.5f, 0, -1.0f}}});
    }
};

TEST_F(XrayLine, GivesTheEnergyInKeVAndTheWavelengthInAngstrom) {
    std::string xray = "ka";
    XrayGetKevLambda(in.p.failure, in.p.config, "Si", xray, keV, lambda);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());
    EXPECT_FLOAT_EQ(keV, 1.74f);
    EXPECT_NEAR(lambda, 7.1256, 0.00005);
    EXPECT_EQ(lambda, static_cast<float>(12398.54f / 1740.0)); // hc held in single precision
}

// The first line of row 14 is overwritten with 1000 eV. Reading kb first shows that its neighbour,
// four bytes further on, still holds 1836 eV; ka must then give 1 keV, which confirms the offset.
TEST_F(XrayLine, ReadsElementRowEFromByteOffsetEPlusOneTimes188) {
    // Row 14, line 1: the single-precision value at byte 15 x 188 = 2820.
    std::string bytes = in.dir.read("XLINE.DAT");
    const float energy = 1000.0f;
    std::memcpy(&bytes[2820], &energy, sizeof energy);
    in.dir.write("XLINE.DAT", bytes);
    std::string xray = "kb";
    XrayGetKevLambda(in.p.failure, in.p.config, "Si", xray, keV, lambda);
    EXPECT_FLOAT_EQ(keV, 1.836f);
    xray = "ka";
    XrayGetKevLambda(in.p.failure, in.p.config, "Si", xray, keV, lambda);
    EXPECT_FLOAT_EQ(keV, 1.0f);
}

TEST_F(XrayLine, SymbolsAreFoundWhateverTheirCaseAndBlanks) {
    std::string xray = " LA ";
    XrayGetKevLambda(in.p.failure, in.p.config, " fE ", xray, keV, lambda);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_FLOAT_EQ(keV, 0.705f);
    // A line name that is not blank comes back exactly as it was passed, blanks and capitals
    // included; only the lookup ignores them.
    EXPECT_EQ(xray, " LA ");
}

TEST_F(XrayLine, ABlankLineBecomesTheElementsDefaultLine) {
    std::string xray = "  ";
    XrayGetKevLambda(in.p.failure, in.p.config, "si", xray, keV, lambda);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_EQ(xray, "ka");
    EXPECT_FLOAT_EQ(keV, 1.74f);
}

TEST_F(XrayLine, RefusesWhatItCannotLookUp) {
    struct Case {
        std::string element, xray, message;
    };
    const std::string path = in.path("XLINE.DAT");
    // The message quotes the element as typed, so " fE " keeps its blanks, but a blank line name
    // appears as the default that was tried, ma for Pb. Fe's ma energy is 0 and counts as no data,
    // just like the negative one.
    const std::vector<Case> cases = {
        {"Xx", "ka", "Invalid element symbol"},
        {"Si", "kc", "Invalid xray symbol"},
        {" fE ", "ma", "No x-ray data found in " + path + " for  fE  ma"},
        {"Fe", "mb", "No x-ray data found in " + path + " for Fe mb"}, // a negative energy
        {"Pb", "", "No x-ray data found in " + path + " for Pb ma"},   // beyond the file's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        in.ui.messages.clear();
        // The call takes the line name by reference and may replace it, so it gets a copy of the
        // constant case.
        std::string xray = c.xray;
        XrayGetKevLambda(in.p.failure, in.p.config, c.element, xray, keV, lambda);
        EXPECT_TRUE(in.p.failure.ErrorFlag);
        EXPECT_EQ(in.ui.messages, test::oneWarning(c.message, "XrayGetKevLambda"));
        // The outputs are not reset between cases, so a write by any refused lookup would show
        // here.
        EXPECT_EQ(keV, -1.0f);
        EXPECT_EQ(lambda, -1.0f);
    }
}

TEST_F(XrayLine, AMissingFileIsARunTimeFailure) {
    std::filesystem::remove(in.dir.path() / "XLINE.DAT");
    std::string xray = "ka";
    XrayGetKevLambda(in.p.failure, in.p.config, "Si", xray, keV, lambda);
    EXPECT_TRUE(in.p.failure.ErrorFlag);
    EXPECT_EQ(in.ui.messages, (std::vector<RecordedMessage>{
                                  {MessageIcon::Critical, "File not found: " + in.path("XLINE.DAT"),
                                   "XrayGetKevLambda"}}));
    EXPECT_EQ(keV, -1.0f);
}

TEST(SuiteXrayLines, ReadTheSuitesLineFile) {
    test::SuiteInstrument in;
    struct Case {
        std::string element, xray;
        float eV;
    };
    // For Fe the expected values are 6403.9 / 1000 = 6.4039 keV and 12398.54 / 6403.9, about
    // 1.9361 angstrom. Both are divided in double precision and rounded once to float, so exact
    // equality can be asked for.
    const std::vector<Case> cases = {{"Si", "ka", 1740.0f}, {"Fe", "ka", 6403.9f}};
    for (const Case& c : cases) {
        float keV = 0, lambda = 0;
        std::string xray = c.xray;
        XrayGetKevLambda(in.p.failure, in.p.config, c.element, xray, keV, lambda);
        ASSERT_FALSE(in.p.failure.ErrorFlag) << c.element;
        EXPECT_EQ(keV, static_cast<float>(c.eV / 1000.0));
        EXPECT_EQ(lambda, static_cast<float>(12398.54f / static_cast<double>(c.eV)));
    }
}

} // namespace
} // namespace varnex
