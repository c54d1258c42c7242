/*
 * Builds calibration files from text records and checks which slots of the calibration table
 * InitCoefficients fills from them. The loader goes through the motors and their crystals in a
 * fixed order and takes one record per slot, so the order of records in the file matters. A record
 * that does not fit its slot leaves zeros, whereas a read failure is reported under the name of
 * the record reader. The last test calls that reader directly.
 */
#include "config/tables/InitCoefficients.h"

#include "config/SmallInstrument.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::RecordedMessage;

// One calibration record: the points come before the motor number and the
// three coefficients.
std::string record(int motor, const std::string& crystal, float c0, int points = 2) {
    // The leading 0 stands where the first motor number is read. It matches no motor here, so a
    // loader that used it in place of the second one would fill no slot.
    std::string text = "0, \"" + crystal + "\", " + std::to_string(points) + "\r\n";
    for (int i = 1; i <= points; ++i)
        text += "\"Si\", \"ka\", " + std::to_string(20000 + i) + ".5, 0.25, " + std::to_string(i) +
                "\r\n";
    return text + std::to_string(motor) + ", " + std::to_string(c0) + ", 0.5, -0.001\r\n";
}

// The records the spectrometer table expects: motor 1 (TAP, LIF), motor 2
// (PET, LIF, TAP), each with its own constant coefficient.
std::string fullFile() {
    // Each constant differs from the others, so a value in the wrong slot shows at once: 22 is the
    // second crystal of motor 2.
    return record(1, "TAP", 11) + record(1, "LIF", 12) + record(2, "PET", 21) +
           record(2, "LIF", 22) + record(2, "TAP", 23);
}

class Coefficients : public ::testing::Test {
  protected:
    test::SmallInstrument in;

    // With this setting off the loader reads nothing, so the other tests depend on it.
    Coefficients() { in.p.config.settings.software.UseMultiplePeakCalibrationOffset = true; }

    // Motors and crystals count from 1 and files from 0. Element 0 of the coefficients is the
    // constant term.
    float constant(int m, int c, int k) const {
        return in.p.config.tables.calibration.at(m, c, k)[0];
    }

    // The constant coefficients of the five slots of file k, in file order.
    std::vector<float> constants(int k) const {
        return {constant(1, 1, k), constant(1, 2, k), constant(2, 1, k), constant(2, 2, k),
                constant(2, 3, k)};
    }
};

TEST_F(Coefficients, LoadsEachSlotFromItsRecord) {
    in.dir.write("KESTRUM-KB.CAL", fullFile() + "anything after the last record");
    // The index chooses the file: 0 reads KESTRUM-KA.CAL, 1 reads KESTRUM-KB.CAL and 2 reads
    // KESTRUM-LA.CAL. The text after the fifth record is not a valid record and must not be
    // reached.
    InitCoefficients(in.p.startup, 1);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());
    EXPECT_EQ(constants(1), (std::vector<float>{11, 12, 21, 22, 23}));
    EXPECT_EQ(in.p.config.tables.calibration.at(2, 3, 1),
              (CalibrationQuadratic{23.0f, 0.5f, -0.001f}));
    EXPECT_EQ(constants(0), (std::vector<float>{0, 0, 0, 0, 0}));
}

TEST_F(Coefficients, NothingIsReadWhenTheSettingIsOff) {
    in.p.config.settings.software.UseMultiplePeakCalibrationOffset = false;
    // If this file were read at all, the load would fail, so a clear failure flag proves that it
    // was left alone.
    in.dir.write("KESTRUM-KA.CAL", "malformed");
    InitCoefficients(in.p.startup, 0);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());
    EXPECT_EQ(constants(0), (std::vector<float>{0, 0, 0, 0, 0}));
}

TEST_F(Coefficients, AMissingFileLeavesZeros) {
    for (std::int16_t k = 0; k < 6; ++k)
        InitCoefficients(in.p.startup, k);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());
}

TEST_F(Coefficients, CrystalNamesMatchWhateverTheirCaseAndBlanks) {
    // The file name is in lower case too, and it must be found just like the crystal names.
    in.dir.write("kestrum-ka.cal", record(1, " tap ", 11) + record(1, "Lif", 12) +
                                       record(2, "PET", 21) + record(2, "LIF", 22) +
                                       record(2, "TAP", 23));
    InitCoefficients(in.p.startup, 0);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_EQ(constants(0), (std::vector<float>{11, 12, 21, 22, 23}));
}

TEST_F(Coefficients, ARecordOutOfStepGivesZerosUntilTheFileEnds) {
    // Motor 1's second crystal is missing: every later record meets the slot
    // before its own and matches none of them.
    in.dir.write("KESTRUM-KA.CAL", record(1, "TAP", 11) + record(2, "PET", 21) +
                                       record(2, "LIF", 22) + record(2, "TAP", 23) +
                                       record(9, "XXX", 99));
    // A slot uses up its record whether or not they match. The second slot, motor 1 with LIF,
    // meets PET of motor 2, the third meets LIF, the fourth TAP and the fifth the record of motor
    // 9. That last record is needed so that the fifth slot has something to read; without it the
    // load would end in a failure.
    InitCoefficients(in.p.startup, 0);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_EQ(constants(0), (std::vector<float>{11, 0, 0, 0, 0}));
}

TEST_F(Coefficients, ReadFailuresAreReportedByTheRecordReader) {
    struct Case {
        std::string file, failure;
    };
    // The first file ends after two of the five records. In the second, six points are more than a
    // record can hold. The third has a record of five points, which still fits, so the failure
    // comes from the count 40000, which is beyond a signed 16-bit number.
    const std::vector<Case> cases = {
        {record(1, "TAP", 11) + record(1, "LIF", 12), "Input past end of file"},
        {record(1, "TAP", 11, 6) + fullFile(), "Subscript out of range"},
        {record(1, "TAP", 11, 5) + record(1, "LIF", 12) + "0, \"PET\", 40000\r\n" + fullFile(),
         "Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        in.ui.messages.clear();
        in.dir.write("KESTRUM-LA.CAL", c.file);
        InitCoefficients(in.p.startup, 2);
        EXPECT_TRUE(in.p.failure.ErrorFlag);
        EXPECT_EQ(in.ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Critical, c.failure,
                                                                 "WaveCalibrateReadWrite2"}}));
    }
}

TEST(CalibrationRecordReader, ReadsThePointsAndKeepsTheSecondMotorNumber) {
    test::SmallInstrument in;
    in.dir.write("ONE.CAL", "7, \"TAP\", 2\r\n\"a\", \"b\", 1.5, 2.5, 3\r\n"
                            "\"c\", \"d\", 4.5, 5.5, 6\r\n1, 0.1, 0.2, 0.3\r\n");
    DataFile file;
    file.openForReading(in.path("ONE.CAL"));
    CalibrationRecord r;
    // The record opens with motor 7 and gives 1 after its points. The later number replaces the
    // earlier one.
    WaveCalibrateReadWrite2(in.p.failure, file, r);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_EQ(r.motor, 1);
    EXPECT_EQ(r.crystal, "TAP");
    EXPECT_EQ(r.numPoints, 2);
    EXPECT_EQ(r.pointText1[1], "c");
    EXPECT_EQ(r.pointText2[0], "b");
    EXPECT_FLOAT_EQ(r.pointReal1[1], 4.5f);
    EXPECT_FLOAT_EQ(r.pointReal2[0], 2.5f);
    EXPECT_EQ(r.pointInteger[1], 6);
    EXPECT_EQ(r.coefficients, (CalibrationQuadratic{0.1f, 0.2f, 0.3f}));

    // The file is closed when a read fails.
    WaveCalibrateReadWrite2(in.p.failure, file, r);
    EXPECT_TRUE(in.p.failure.ErrorFlag);
    EXPECT_FALSE(file.isOpen());
}

} // namespace
} // namespace varnex
