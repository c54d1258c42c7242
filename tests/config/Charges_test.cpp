/*
 * Tests how the default charges are worked out, written to CHARGES.DAT and loaded again. The
 * fixture gives each element a simple oxide, and the tests change single rows, let
 * InitChargesCreate write the file, edit its lines if needed and run InitCharges on the result.
 * Values land in the charge table, while problems show in the failure flag and the recorded
 * messages.
 */
#include "config/tables/InitCharges.h"

#include "config/LoaderFixture.h"
#include "config/SmallInstrument.h"
#include "misc/Numbers.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::RecordedMessage;

class Charges : public ::testing::Test {
  protected:
    test::SmallInstrument in;

    Charges() {
        // Every element: one cation, no oxygen, unless a test says otherwise.
        for (int row = 1; row <= kElementRows; ++row) {
            in.setElement(row, "E" + std::to_string(row), "ka");
            setOxide(row, 1, 0);
        }
    }

    // Rows count from 1, as atomic numbers do, while the arrays count from 0.
    void setOxide(int row, std::int16_t cations, std::int16_t oxygens) {
        in.p.config.tables.elements.NumCations[row - 1] = cations;
        in.p.config.tables.elements.NumOxygens[row - 1] = oxygens;
    }

    // Writes the default file from the element table as it stands, so changes to oxides or symbols
    // have to be made before this call.
    std::vector<std::string> defaultLines() {
        in.writeWith("CHARGES.DAT", InitChargesCreate);
        return test::splitLines(in.dir.read("CHARGES.DAT"));
    }

    void load(const std::vector<std::string>& lines) {
        in.dir.write("CHARGES.DAT", test::joinLines(lines));
        in.readWith("CHARGES.DAT", InitCharges);
    }

    const ChargeTable& table() const { return in.p.config.tables.charges; }
};

TEST_F(Charges, DefaultChargeComesFromTheDefaultOxide) {
    struct Case {
        int row;
        std::int16_t cations, oxygens;
        int charge;
    };
    // The charge is twice the oxygens divided by the cations, rounded half to even: Al2O3 gives 2
    // * 3 / 2 = 3, and 4 cations with 1 oxygen give 0.5 and so 0. Without oxygen it is -1. Oxygen
    // and the noble gases are fixed by row: row 2 would get 1 from its oxide, yet must give 0.
    const std::vector<Case> cases = {
        {13, 2, 3, 3}, // Al2O3
        {26, 3, 4, 3}, // Fe3O4: 8/3 rounds to 3
        {14, 1, 2, 4}, // SiO2
        {1, 2, 1, 1},  // H2O
        {20, 4, 1, 0}, // 0.5 goes to the even 0
        {21, 4, 3, 2}, // 1.5 goes to the even 2
        {22, 4, 5, 2}, // 2.5 goes to the even 2
        {9, 1, 0, -1}, // no oxygen
        {8, 1, 0, -2}, // oxygen itself
        {2, 2, 1, 0},  // the noble gases, whatever their oxide
        {10, 1, 0, 0}, {18, 1, 0, 0}, {36, 1, 0, 0}, {54, 1, 0, 0}, {86, 1, 0, 0},
    };
    for (const Case& c : cases) {
        setOxide(c.row, c.cations, c.oxygens);
        EXPECT_EQ(DefaultElementCharge(in.p.config.tables.elements, c.row), c.charge)
            << "row " << c.row;
    }
}

TEST_F(Charges, DefaultFileHasOneLinePerElement) {
    setOxide(13, 2, 3);
    in.p.config.tables.elements.SymbolAlternate[12] = "AL";
    // The comma operator writes the file before it is read, which lets the text be const. The raw
    // text is kept because the next checks look at its line ends too.
    const std::string file =
        (in.writeWith("CHARGES.DAT", InitChargesCreate), in.dir.read("CHARGES.DAT"));
    const std::vector<std::string> lines = test::splitLines(file);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], R"(       1    "E1"      -1)");
    EXPECT_EQ(lines[7], R"(       8    "E8"      -2)");
    EXPECT_EQ(lines[12], R"(      13    "AL"       3)");
    EXPECT_EQ(lines[99], R"(     100  "E100"      -1)");
    EXPECT_TRUE(in.ui.messages.empty());
}

TEST_F(Charges, ALongSymbolStaysASeparateField) {
    // With its quotes this symbol takes ten characters and overflows its column of eight. A blank
    // must still part it from the number, or the line could not be read back.
    in.p.config.tables.elements.SymbolAlternate[0] = "Hydrogen";
    const std::vector<std::string> lines = defaultLines();
    EXPECT_EQ(lines[0], R"(       1 "Hydrogen"      -1)");
    load(lines);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_FLOAT_EQ(table().ElementCharges[0], -1.0f);
}

TEST_F(Charges, DefaultFileLoadsSilently) {
    setOxide(13, 2, 3);
    load(defaultLines());
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());
    EXPECT_FLOAT_EQ(table().ElementCharges[7], -2.0f);
    EXPECT_FLOAT_EQ(table().ElementCharges[12], 3.0f);
    // Index 9 is row 10, a noble gas, so its charge is 0 even though its oxide has no oxygen.
    EXPECT_FLOAT_EQ(table().ElementCharges[9], 0.0f);
}

TEST_F(Charges, ChargesMustLieFromMinusTenToTen) {
    struct Case {
        std::string charge;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"10", true}, {"-10", true}, {"2.5", true}, {"10.5", false}, {"-10.01", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        in.ui.messages.clear();
        // 99 lies outside the accepted range and so marks entries that the load has not touched.
        in.p.config.tables.charges.ElementCharges.fill(99.0f);
        std::vector<std::string> lines = defaultLines();
        // Index 6 is record 7, the line number named in the message. The record is separated by
        // commas here, which the loader takes as well as the aligned columns.
        lines[6] = "7,\"E7\"," + c.charge;
        load(lines);
        if (c.accepted) {
            EXPECT_FALSE(in.p.failure.ErrorFlag);
            EXPECT_TRUE(in.ui.messages.empty());
            // The last element has its charge, so reading went on to the hundredth record.
            EXPECT_FLOAT_EQ(table().ElementCharges[99], -1.0f);
        } else {
            EXPECT_TRUE(in.p.failure.ErrorFlag);
            EXPECT_EQ(in.ui.messages,
                      (std::vector<RecordedMessage>{
                          {MessageIcon::Warning,
                           "Invalid charge data in " + in.path("CHARGES.DAT") + " on line  7",
                           "InitCharges"}}));
            // The bad charge is stored, the records after it are not read.
            EXPECT_FLOAT_EQ(table().ElementCharges[6], ConvertTextToSingle(c.charge));
            EXPECT_FLOAT_EQ(table().ElementCharges[7], 99.0f);
        }
    }
}

TEST_F(Charges, NumberAndSymbolAreNotChecked) {
    std::vector<std::string> lines = defaultLines();
    // This is the fourteenth record although it says 15. The charge goes to the row given by its
    // position, not to the one it names.
    lines[13] = R"(15, "Xx", 4)";
    lines.push_back("anything after the hundredth record");
    load(lines);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_FLOAT_EQ(table().ElementCharges[13], 4.0f);
}

TEST_F(Charges, AShortFileIsARunTimeFailure) {
    std::vector<std::string> lines = defaultLines();
    // With 99 records left, the read of the hundredth meets the end of the file. That is reported
    // as a critical failure, unlike the warning for a charge out of range.
    lines.pop_back();
    load(lines);
    EXPECT_TRUE(in.p.failure.ErrorFlag);
    EXPECT_EQ(in.ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Critical, "Input past end of file", "InitCharges"}}));
}

} // namespace
} // namespace varnex
