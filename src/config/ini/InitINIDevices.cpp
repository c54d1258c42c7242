// [Image], [Faraday], [Counting], [PHA] and [Plot]: imaging interface,
// beam current measurement, count times, pulse height analysers, plots.

#include "config/ini/IniKeyTable.h"
#include "config/ini/IniSections.h"
#include "misc/Lookup.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cctype>

namespace varnex {

namespace {

using I = ImageSettings;
using F = FaradaySettings;
using C = CountingSettings;
using A = PhaSettings;
using P = PlotSettings;

// Rows that leave the outcome out get OnFailure::Default: the message is shown, the default is
// stored and reading goes on.
constexpr OnFailure Ends = OnFailure::Ends;
constexpr std::int16_t kPhaInterface = 1;
// Used as the readWhen of the device name, board and channel rows of the PHA table. With another
// interface type those keys are skipped altogether, so their settings keep the values they had and
// neither the default nor the test is applied.
constexpr Condition phaInterface = &interfaceTypeIs<kPhaInterface>;

// Accepted in any case and with blanks around it; held in lower case.
void checkAdRange(IniFile& f) {
    // A reference into the configuration, so the trimmed, lower-case form replaces the text as
    // read: " Bipolar5 " is held as "bipolar5", and later code can compare it exactly.
    std::string& range = f.config.settings.image.ImageInterfaceADRange;
    range = toLowerAscii(TrimBlanks(range));
    // Unlike a row with a default to fall back on, a wrong word here ends the program. An entry
    // with nothing after '=' leaves the earlier setting in place, and it is that text which is
    // tested.
    if (range != "unipolar5" && range != "bipolar5")
        endWithIniMessage(f, "Image Interface A/D Range String is not unipolar5 or bipolar5 in ");
}

// Values are positional: key, target, default, check, message, outcome, read condition. Real and
// text rows need a text default and whole-number or Boolean rows an integer one; the wrong kind
// throws when the row is read. The checkAdRange row has no key of its own and must stay after
// ImageInterfaceADRange, because it tests what that row stored. The gains use oneOf since an
// interval from 1 to 8 would let 3 through; a gain of 3 shows the message and becomes 1.
const KeyRow<I> kImageKeys[] = {
    {"ImageInterfacePresent", &I::ImageInterfacePresent, 0},
    {"ImageInterfaceType", &I::ImageInterfaceType, 0, between(0, 3),
     "Image Interface Type is out of range in "},
    {"ImageInterfaceNameChan1", &I::ImageInterfaceNameChan1, "Not Assigned", atMostCharacters(64),
     "Image Interface Name Chan1 string is too long in ", Ends},
    {"ImageInterfaceNameChan2", &I::ImageInterfaceNameChan2, "Not Assigned", atMostCharacters(64),
     "Image Interface Name Chan2 string is too long in ", Ends},
    {"ImageInterfacePolarityChan1", &I::ImageInterfacePolarityChan1, 0},
    {"ImageInterfacePolarityChan2", &I::ImageInterfacePolarityChan2, 0},
    {"ImageInterfaceImageIxIy", &I::ImageInterfaceImageIxIy, "1.0", between(0.5, 10),
     "Image Interface Image Ix/Iy out of range in "},
    {"ImageInterfaceCalKeV", &I::ImageInterfaceCalKeV, "15.0", between(5, 50),
     "Image Interface Cal KeV out of range in "},
    {"ImageInterfaceCalMag", &I::ImageInterfaceCalMag, "400.0", between(10, 10000),
     "Image Interface Cal Mag out of range in "},
    {"ImageInterfaceCalXMicrons", &I::ImageInterfaceCalXMicrons, "300.0", between(10, 10000),
     "Image Interface Cal X Microns out of range in "},
    {"ImageInterfaceCalYMicrons", &I::ImageInterfaceCalYMicrons, "200.0", between(10, 10000),
     "Image Interface Cal Y Microns out of range in "},
    {"ImageInterfaceADRange", &I::ImageInterfaceADRange, "bipolar5"},
    {"", &checkAdRange},
    {"ImageInterfaceBaseAddress", &I::ImageInterfaceBaseAddress, 576, between(512, 1024),
     "Image Interface Base Address is out of range in "},
    {"ImageInterfaceProgrammableGain1", &I::ImageInterfaceProgrammableGain1, 1, oneOf({1, 2, 4, 8}),
     "Image Interface Programmable Gain1 is out of range in "},
    {"ImageInterfaceProgrammableGain2", &I::ImageInterfaceProgrammableGain2, 1, oneOf({1, 2, 4, 8}),
     "Image Interface Programmable Gain2 is out of range in "},
    {"ImageInterfaceControlLogic", &I::ImageInterfaceControlLogic, 0},
    {"ImageInterfaceBeamXPolarity", &I::ImageInterfaceBeamXPolarity, 0},
    {"ImageInterfaceBeamYPolarity", &I::ImageInterfaceBeamYPolarity, 0},
    {"ImageInterfaceStageXPolarity", &I::ImageInterfaceStageXPolarity, 0},
    {"ImageInterfaceStageYPolarity", &I::ImageInterfaceStageYPolarity, 0},
};

// Interface 1 counts the Faraday cup with its own counter-timer: longer
// count times and more counts per unit of current.
std::string faradayCountTimeDefault(const Configuration& c) {
    // Chosen when the row is read, so InterfaceType must already hold its final value. Both texts
    // lie inside the row's range of 0.1 to 1000, which matters because a default used for an
    // absent key is tested like a typed value.
    return c.settings.hardware.InterfaceType == 1 ? "5.0" : "1";
}

std::string minimumFaradayCountsDefault(const Configuration& c) {
    return c.settings.hardware.InterfaceType == 1 ? "1.0" : "0.1";
}

std::string countsToCurrentFactorDefault(const Configuration& c) {
    const HardwareSettings& h = c.settings.hardware;
    // Both conditions are needed for the larger factor: InterfaceType 1 with CounterTimerType 0
    // gives 100, while InterfaceType 1 with CounterTimerType 1 gives 1. The value 1.0 is also the
    // lowest the row accepts, as the interval includes its ends.
    return h.InterfaceType == 1 && h.CounterTimerType == 0 ? "100.0" : "1.0";
}

// The Present flags do not gate the other rows: count times and stage positions are read and
// tested even when the cup or stage is marked absent. A default of -1 makes DefaultBlankBeamFlag
// true when the key is absent, as a nonzero number reads as true. A FaradayCupType of 2 is
// replaced by 0 after a message, but a tilt of 95 ends the program.
const KeyRow<F> kFaradayKeys[] = {
    {"FaradayCupPresent", &F::FaradayCupPresent, 0},
    {"FaradayCupType", &F::FaradayCupType, 0, between(0, 1),
     "Faraday Cup Type is out of range in "},
    {"FaradayCountTime", &F::FaradayCountTime, &faradayCountTimeDefault, between(0.1, 1000),
     "Faraday Count Time out of range in "},
    {"FaradayWaitInTime", &F::FaradayWaitInTime, "0.5", between(0, 100),
     "Faraday Wait In Time out of range in "},
    {"FaradayWaitOutTime", &F::FaradayWaitOutTime, "0.5", between(0, 100),
     "Faraday Wait Out Time out of range in "},
    {"DefaultBlankBeamFlag", &F::DefaultBlankBeamFlag, -1},
    {"AbsorbedCurrentPresent", &F::AbsorbedCurrentPresent, 0},
    {"AbsorbedCurrentType", &F::AbsorbedCurrentType, 0, between(0, 1),
     "Absorbed Current Type is out of range in "},
    {"MinimumFaradayCounts", &F::MinimumFaradayCounts, &minimumFaradayCountsDefault,
     between(0.001, 1000), "Minimum Faraday Counts out of range in "},
    {"FaradayCountsToCurrentFactor", &F::FaradayCountsToCurrentFactor,
     &countsToCurrentFactorDefault, between(1, 100000),
     "Faraday Counts To Current Factor out of range in "},
    {"FaradayBeamCurrentSafeThreshold", &F::FaradayBeamCurrentSafeThreshold, "500.0",
     between(1, 10000), "Faraday Beam Current Safe Threshold out of range in "},
    {"FaradayStagePresent", &F::FaradayStagePresent, 0},
    // X, Y, Z and W are tested against the stage motors' travel by the data load.
    {"FaradayStagePositionsX", &F::FaradayStagePositionsX, "0.0"},
    {"FaradayStagePositionsY", &F::FaradayStagePositionsY, "0.0"},
    {"FaradayStagePositionsZ", &F::FaradayStagePositionsZ, "0.0"},
    {"FaradayStagePositionsW", &F::FaradayStagePositionsW, "0.0"},
    {"FaradayStagePositionsT", &F::FaradayStagePositionsT, "0.0", between(0, 90),
     "Faraday Cup T (tilt) Stage Position out of range in ", Ends},
    {"FaradayStagePositionsR", &F::FaradayStagePositionsR, "0.0", between(0, 360),
     "Faraday Cup R (rotation) Stage Position out of range in ", Ends},
};

// The times share one inclusive range, so 0.01 is accepted and 0 is not: OnPeakCountTime=0 shows
// its message and becomes 10. No row here ends the program.
const KeyRow<C> kCountingKeys[] = {
    {"OnPeakCountTime", &C::OnPeakCountTime, "10.0", between(0.01, 1000),
     "Default On Peak Count Time out of range in "},
    {"OffPeakCountTime", &C::OffPeakCountTime, "5.0", between(0.01, 1000),
     "Default Off Peak Count Time out of range in "},
    {"PeakingCountTime", &C::PeakingCountTime, "8.0", between(0.01, 1000),
     "Default Peaking Count Time out of range in "},
    {"WavescanCountTime", &C::WavescanCountTime, "6.0", between(0.01, 1000),
     "Default Wavescan Count Time out of range in "},
    {"QuickscanCountTime", &C::QuickscanCountTime, "0.5", between(0.01, 1000),
     "Default Quickscan Count Time out of range in "},
};

// Turns a flag of the PHA settings into a Condition. That type is a plain function pointer and can
// carry no data, so the flag is a template argument and each flag gets its own function.
template <bool A::*Present> bool phaPresent(const Configuration& c) {
    return isTrue<&Settings::pha, Present>(c);
}

// Each device group has two gates. The interface type decides whether the name, board and channel
// keys are read at all; the group's Present flag decides only whether the board and channel counts
// are tested. With InterfaceType 1 and PHAHardwarePresent true, an absent board key yields 0,
// which fails 1 to 8 and ends the program; with the flag false, the same 0 is accepted. The
// Present row must therefore come before the counts. Device names are tested whatever the flag
// says.
const KeyRow<A> kPhaKeys[] = {
    {"PHAHardwarePresent", &A::PHAHardwarePresent, 0},
    {"PHAHardwareType", &A::PHAHardwareType, 0, between(0, 1),
     "PHA Hardware Type is out of range in "},
    {"PHAHardwareDeviceName", &A::PHAHardwareDeviceName, "IOMapper1", atMostCharacters(128),
     "PHA Hardware device name is too long in ", Ends, phaInterface},
    {"PHAHardwareNumberofBoards", &A::PHAHardwareNumberofBoards, 0,
     between(1, 8).onlyWhen(&phaPresent<&A::PHAHardwarePresent>),
     "PHA Hardware Number of Boards is out of range in ", Ends, phaInterface},
    {"PHAHardwareNumberofChannels", &A::PHAHardwareNumberofChannels, 0,
     oneOf({8, 16}).onlyWhen(&phaPresent<&A::PHAHardwarePresent>),
     "PHA Hardware Number of Channels is out of range (must be 8 or 16) in ", Ends, phaInterface},
    {"PHAGainBiasPresent", &A::PHAGainBiasPresent, 0},
    {"PHAGainBiasType", &A::PHAGainBiasType, 0, between(0, 1),
     "PHA Gain/Bias Type is out of range in "},
    {"PHAGainBiasDeviceName", &A::PHAGainBiasDeviceName, "IOMapper2", atMostCharacters(128),
     "PHA Gain/Bias device name is too long in ", Ends, phaInterface},
    {"PHAGainBiasNumberofBoards", &A::PHAGainBiasNumberofBoards, 0,
     between(1, 8).onlyWhen(&phaPresent<&A::PHAGainBiasPresent>),
     "PHA Gain/Bias Number of Boards is out of range in ", Ends, phaInterface},
    {"PHAGainBiasNumberofChannels", &A::PHAGainBiasNumberofChannels, 0,
     oneOf({8, 16}).onlyWhen(&phaPresent<&A::PHAGainBiasPresent>),
     "PHA Gain/Bias Number of Channels is out of range (must be 8 or 16) in ", Ends, phaInterface},
    {"PHAInteDiffPresent", &A::PHAInteDiffPresent, 0},
    {"PHAInteDiffType", &A::PHAInteDiffType, 0, between(0, 1),
     "PHA InteDiff Type is out of range in "},
    {"PHAInteDiffDeviceName", &A::PHAInteDiffDeviceName, "IOMapper3", atMostCharacters(128),
     "PHA InteDiff device name is too long in ", Ends, phaInterface},
    {"PHAInteDiffNumberofBoards", &A::PHAInteDiffNumberofBoards, 0,
     between(1, 8).onlyWhen(&phaPresent<&A::PHAInteDiffPresent>),
     "PHA InteDiff Number of Boards is out of range in ", Ends, phaInterface},
    {"PHAInteDiffNumberofChannels", &A::PHAInteDiffNumberofChannels, 0,
     oneOf({8, 16}).onlyWhen(&phaPresent<&A::PHAInteDiffPresent>),
     "PHA InteDiff Number of Channels is out of range (must be 8 or 16) in ", Ends, phaInterface},
    {"PHADeadtimePresent", &A::PHADeadtimePresent, 0},
    {"PHADeadtimeType", &A::PHADeadtimeType, 0, between(0, 1),
     "PHA Deadtime Type is out of range in "},
    {"PHADeadtimeDeviceName", &A::PHADeadtimeDeviceName, "IOMapper4", atMostCharacters(128),
     "PHA Deadtime device name is too long in ", Ends, phaInterface},
    {"PHADeadtimeNumberofBoards", &A::PHADeadtimeNumberofBoards, 0,
     between(1, 8).onlyWhen(&phaPresent<&A::PHADeadtimePresent>),
     "PHA Deadtime Number of Boards is out of range in ", Ends, phaInterface},
    {"PHADeadtimeNumberofChannels", &A::PHADeadtimeNumberofChannels, 0,
     oneOf({8, 16}).onlyWhen(&phaPresent<&A::PHADeadtimePresent>),
     "PHA Deadtime Number of Channels is out of range (must be 8 or 16) in ", Ends, phaInterface},
    {"PHACountTime", &A::PHACountTime, "0.5", between(0.1, 1000),
     "Default PHA Count Time out of range in "},
    {"PHAIntervals", &A::PHAIntervals, 20, between(5, 500),
     "PHA Intervals is out of range (must be between 5 and 500) in "},
};

// The leading blank in " .5" does no harm, since the conversion to a real skips blanks. Both rows
// fall back on a bad value: a GraphType of 4 shows the message and becomes 1.
const KeyRow<P> kPlotKeys[] = {
    // The default is 0.5 as the suite writes numbers into texts.
    {"MinimumKLMDisplay", &P::MinimumKLMDisplay, " .5", between(0.01, 10),
     "Default Minimum KLM Display is out of range in "},
    {"GraphType", &P::GraphType, 1, between(0, 3), "Default Graph Type is out of range in "},
};

} // namespace

// The section type is given explicitly because it cannot be deduced from a plain array where a
// span is expected; with it fixed, the array converts to the span by itself.
void readImageSection(IniFile& f) {
    readSection<I>(f, "Image", f.config.settings.image, kImageKeys);
}

// Needs the hardware section read first, as three of the defaults are computed from its settings.
void readFaradaySection(IniFile& f) {
    readSection<F>(f, "Faraday", f.config.settings.faraday, kFaradayKeys);
}

void readCountingSection(IniFile& f) {
    readSection<C>(f, "Counting", f.config.settings.counting, kCountingKeys);
}

// The object filled here is the same one the row conditions look at through f.config, which is why
// a Present flag stored by one row takes effect on the rows after it. The interface type must
// already have been read from the hardware section.
void readPhaSection(IniFile& f) {
    readSection<A>(f, "PHA", f.config.settings.pha, kPhaKeys);
}

// No row in this table has a condition or a computed default, so it does not depend on settings
// read earlier.
void readPlotSection(IniFile& f) {
    readSection<P>(f, "Plot", f.config.settings.plot, kPlotKeys);
}

} // namespace varnex
