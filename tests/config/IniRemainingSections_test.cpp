// The steps of [Image], [Faraday], [PHA], [Standards] and [Serial].

#include "IniSuiteFixture.h"

#include <string>
#include <vector>

namespace varnex {
namespace {

using test::RecordedMessage;
using Messages = std::vector<RecordedMessage>;

// Adds nothing to IniSuite beyond the name the tests are grouped under. Each test starts with its
// own temporary copy of the suite; set and remove change only the text in memory, and run writes
// it out, so an edit counts only if it comes before run.
class RemainingSections : public test::IniSuite {};

// The value is written with quotes, inner blanks and a capital: " Unipolar5 " must lose all three
// and be stored as unipolar5, without a message.
TEST_F(RemainingSections, AdRangeIsAcceptedInAnyCaseAndHeldInLowerCase) {
    set("Image", "ImageInterfaceADRange", "\" Unipolar5 \"");
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.config.settings.image.ImageInterfaceADRange, "unipolar5");
}

// One row: the two [Hardware] values as INI text, then the three numbers expected when the
// [Faraday] keys are absent.
struct FaradayDefaults {
    const char* interfaceType;
    const char* counterTimerType;
    float countTime;
    float minimumCounts;
    float factor;
};

// Interface 1 gives a count time of 5 and a minimum of 1, and there the counter timer type decides
// the factor: 100 for type 0, 1 for type 1. Interface 0 gives 1, 0.1 and 1.
TEST_F(RemainingSections, FaradayDefaultsDependOnTheInterface) {
    const std::vector<FaradayDefaults> cases = {
        {"1", "0", 5, 1, 100},
        {"1", "1", 5, 1, 1},
        {"0", "0", 1, 0.1f, 1},
    };
    for (const FaradayDefaults& c : cases) {
        SCOPED_TRACE(std::string(c.interfaceType) + "/" + c.counterTimerType);
        // Has to come before the edits, because it puts the original INI text back. It also resets
        // the settings, so a number left by the previous row cannot satisfy this one.
        restart();
        for (const char* key :
             {"FaradayCountTime", "MinimumFaradayCounts", "FaradayCountsToCurrentFactor"})
            remove(key);
        set("Hardware", "InterfaceType", c.interfaceType);
        set("Hardware", "CounterTimerType", c.counterTimerType);
        ASSERT_TRUE(run());
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(p.config.settings.faraday.FaradayCountTime, c.countTime);
        EXPECT_EQ(p.config.settings.faraday.MinimumFaradayCounts, c.minimumCounts);
        EXPECT_EQ(p.config.settings.faraday.FaradayCountsToCurrentFactor, c.factor);
    }
}

// On interface 1 the name written under [PHA] reaches its setting, while the two names the test
// does not touch come out as IOMapper1 and IOMapper4.
TEST_F(RemainingSections, PhaDeviceNamesAreReadOnlyOnInterfaceOne) {
    set("Hardware", "InterfaceType", "1");
    set("PHA", "PHAGainBiasDeviceName", "Gains");
    ASSERT_TRUE(run());
    EXPECT_EQ(p.config.settings.pha.PHAHardwareDeviceName, "IOMapper1");
    EXPECT_EQ(p.config.settings.pha.PHAGainBiasDeviceName, "Gains");
    EXPECT_EQ(p.config.settings.pha.PHADeadtimeDeviceName, "IOMapper4");
}

TEST_F(RemainingSections, MinimumKlmDisplayDefaultsToOneHalf) {
    remove("MinimumKLMDisplay");
    ASSERT_TRUE(run());
    EXPECT_EQ(p.config.settings.plot.MinimumKLMDisplay, 0.5f);
}

// One failing [Standards] setup and the single message it must produce. The last two members have
// defaults, so most rows stop after the message; a row that lists removed keys must spell out the
// title too, since the values are matched by position.
struct BitmapCase {
    const char* rule;
    std::vector<std::pair<const char*, const char*>> keys; // [Standards] keys written
    std::string message;                                   // with "{ini}" and "{dir}" to fill
    const char* title = "InitINI";
    std::vector<const char*> removed = {}; // keys taken out of the file
};

// Works on its own copy of the text, so the table row keeps its marks. Each search starts again at
// the front, so a value that contained its own mark would never let the loop end.
std::string filled(std::string text, const std::string& ini, const std::string& dir) {
    for (const auto& [mark, value] : {std::pair{"{ini}", ini}, std::pair{"{dir}", dir}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, std::string(mark).size(), value);
    return text;
}

// The messages show how names and numbers are taken. In "ROUND25.WMF, THIN4X1.WMF" the blank after
// the comma stays part of the second name, so that file is not found and the message has two
// blanks. With one name for two bitmaps the second is empty, which also leaves two blanks. Bitmaps
// are numbered from 1.
TEST_F(RemainingSections, EachStageBitmapTestEndsTheProgram) {
    // The equal-limit rows rewrite just one list and rely on the opposite limit in the suite's INI
    // file. An empty limit list fails while its numbers are parsed, hence the other title and a
    // message without a file name.
    const std::vector<BitmapCase> cases = {
        {"empty file list",
         {{"StageBitMapFile", "  "}},
         "Stage Bit Map File string is empty in {ini}"},
        {"fewer names than bitmaps",
         {{"StageBitMapFile", "ROUND25.WMF"}},
         "Stage Bit Map File  in {ini} is not a Windows MetaFile (.WMF)"},
        {"not a metafile",
         {{"StageBitMapFile", "ROUND25.WMF,THIN4X1.BMP"}},
         "Stage Bit Map File THIN4X1.BMP in {ini} is not a Windows MetaFile (.WMF)"},
        {"a directory part",
         {{"StageBitMapFile", "maps/ROUND25.WMF,THIN4X1.WMF"}},
         "Stage Bit Map File string maps/ROUND25.WMF in {ini}, specifies a full path. Please "
         "move the file to the {dir} directory and edit the INI entry so that only the actual "
         "file name is specified."},
        {"a Windows directory part",
         {{"StageBitMapFile", "C:\\maps\\ROUND25.WMF,THIN4X1.WMF"}},
         "Stage Bit Map File string C:\\maps\\ROUND25.WMF in {ini}, specifies a full path. "
         "Please move the file to the {dir} directory and edit the INI entry so that only the "
         "actual file name is specified."},
        {"a missing file",
         {{"StageBitMapFile", "ROUND25.WMF, THIN4X1.WMF"}},
         "Stage Bit Map File  THIN4X1.WMF in {ini} was not found"},
        {"equal x limits",
         {{"StageBitMapXmax", "0,90"}},
         "Stage Bit Map  1 X or Y min and max values are equal for ROUND25.WMF in {ini}"},
        {"equal y limits",
         {{"StageBitMapYmin", "0,70"}},
         "Stage Bit Map  2 X or Y min and max values are equal for THIN4X1.WMF in {ini}"},
        {"limits absent",
         {},
         "Stage Bit Map  1 X or Y min and max values are equal for ROUND25.WMF in {ini}",
         "InitINI",
         {"StageBitMapXmin", "StageBitMapXmax"}},
        {"empty limits", {{"StageBitMapYmax", ""}}, "Empty string", "InitParseStringToReal"},
    };
    for (const BitmapCase& c : cases) {
        SCOPED_TRACE(c.rule);
        restart();
        for (const char* key : c.removed)
            remove(key);
        for (const auto& [key, value] : c.keys)
            set("Standards", key, value);
        EXPECT_FALSE(run());
        // The marks are filled here because the directory is known only at run time. Comparing the
        // whole list also proves that no second message follows the first.
        EXPECT_EQ(
            ui.messages,
            (Messages{{MessageIcon::Warning,
                       filled(c.message, path(), p.config.files.ProgramDirectory), c.title}}));
    }
}

// The files on disk have upper-case names. They are found all the same, and the setting keeps the
// spelling of the INI file.
TEST_F(RemainingSections, StageBitmapFileNamesMatchInAnyCase) {
    set("Standards", "StageBitMapFile", "round25.wmf,Thin4x1.Wmf");
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.config.settings.standards.StageBitMapFile[0], "round25.wmf");
}

// The same empty file list ends the program when bitmaps are expected; a count of 0 makes it
// harmless.
TEST_F(RemainingSections, NoBitmapsMeansNoBitmapKeysAreRead) {
    set("Standards", "StageBitMapCount", "0");
    set("Standards", "StageBitMapFile", "");
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.config.settings.standards.StageBitMapFile[0], "");
}

// STDPOSn lands at index n - 1, so STDPOS1 fills entry 0 and STDPOS99 entry 98. The text is kept
// whole, comma included, and a STDPOS100 line does not stop the run.
TEST_F(RemainingSections, StandardPositionsFillTheirOwnEntries) {
    set("Standards", "STDPOS1", "12.5, 40.1");
    set("Standards", "STDPOS99", "last");
    set("Standards", "STDPOS100", "beyond");
    set("Standards", "STDPOS2", "");
    ASSERT_TRUE(run());
    const auto& positions = p.config.settings.standards.STDPOS;
    EXPECT_EQ(positions[0], "12.5, 40.1");
    EXPECT_EQ(positions[1], "");
    EXPECT_EQ(positions[98], "last");
}

// On interface 4 a missing HandShaking key is not taken as zero: the program ends with a warning.
TEST_F(RemainingSections, TracorNeedsHandShakingWrittenAsZero) {
    set("Hardware", "InterfaceType", "4");
    remove("HandShaking");
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.messages,
              (Messages{warning("TRACOR interface requires no serial port handshaking in ")}));
}

// A bad parity is not fatal: it is replaced by N with a warning and the run goes on. Lower-case n
// is refused although N is then stored, and None is not shortened to its first letter.
TEST_F(RemainingSections, ParityIsOneOfFiveUpperCaseLetters) {
    struct Case {
        const char* value;
        const char* stored;
        bool message;
    };
    for (const Case& c : {Case{"E", "E", false}, Case{"S", "S", false}, Case{"n", "N", true},
                          Case{"None", "N", true}}) {
        SCOPED_TRACE(c.value);
        restart();
        set("Serial", "Parity", c.value);
        ASSERT_TRUE(run());
        EXPECT_EQ(p.config.settings.serial.Parity, c.stored);
        EXPECT_EQ(ui.messages,
                  c.message ? Messages{warning("Serial Parity out of range in ")} : Messages{});
    }
}

} // namespace
} // namespace varnex
