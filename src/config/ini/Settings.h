#pragma once
// Settings of the main INI file, one member struct per section; members are
// named exactly as the INI keys (settings.general.KiloVolts). InitINI fills
// them at start-up; afterwards they are only read.
//
// Kinds: real = float, integer = std::int16_t, long integer = std::int32_t,
// Boolean = bool, text = std::string. Lists are fixed-size arrays whose
// element 0 holds item 1. Every setting starts at zero, empty or false: a real
// key present with an empty value keeps that starting value.

#include <array>
#include <cstdint>
#include <string>

namespace varnex {

inline constexpr int kMaxCounterTimerDevices = 5; // [Hardware] CounterTimerDeviceName list
inline constexpr int kMaxStageBitMaps = 12;       // [Standards] StageBitMapCount upper bound
inline constexpr int kMaxStandardPositions = 99;  // [Standards] STDPOS1 .. STDPOS99
inline constexpr int kStageAxes = 4;              // X, Y, Z, W

struct GeneralSettings {
    float KiloVolts = 0;
    float Takeoff = 0;
    float BeamCurrent = 0;
    float BeamSize = 0;
    float Magnification = 0;
    std::int16_t OxideOrElemental = 0;
    std::int16_t PeakCenterMethod = 0; // may be reset to 1 by the ROM peaking cross-test
    bool DebugMode = false;
    std::string UserName;
    std::string Title;
    std::string Description;
    std::string FileViewer;
    std::string CustomLabel1;
    std::string CustomLabel2;
    std::string CustomLabel3;
    std::string CustomText1;
    std::string CustomText2;
    std::string CustomText3;
    std::string SMTPServerAddress;
    std::string SMTPAddressFrom;
    std::string SMTPAddressTo;
    std::string UseWavFileAfterAutomationString;
};

struct SoftwareSettings {
    // The values read; the log window's own font and size live in LogState.
    std::string LogWindowFontName;
    std::int16_t LogWindowFontSize = 0;
    bool LogWindowFontBold = false;
    std::int16_t AcquirePositionFontSize = 0;
    std::int16_t AcquireCountFontSize = 0;
    float LogWindowInterval = 0;
    float RealTimeInterval = 0;
    float AutomateConfirmDelay = 0;
    bool EnterPositionsRelative = false;
    bool UpdatePeakWaveScanPositions = false;
    std::int16_t MaxMenuFileArray = 0; // held as the value read plus one
    bool ExtendedFormat = false;
    std::int16_t MACTypeFlag = 0;
    std::int16_t PositionImportExportFileType = 0;
    std::int16_t DeadtimeCorrectionType = 0;
    std::int16_t AutoFocusStyle = 0;
    std::int16_t AutoFocusInterval = 0;
    float BiasChangeDelay = 0;
    bool UseEmpiricalPHADefaults = false;
    float KilovoltChangeDelay = 0;
    float BeamCurrentChangeDelay = 0;
    float BeamSizeChangeDelay = 0;
    std::int32_t LogWindowBufferSize = 0;
    std::int16_t CommandPacingInterval = 0;
    bool PeakOnAssignedStandards = false;
    bool PrintAnalyzedAndSpecifiedOnSameLine = false;
    bool NoMotorPositionLimitsChecking = false;
    std::string UserDataDirectory; // never ends in '/'
    bool ExtendedMenu = false;
    bool AutoAnalyze = false;
    bool StatusAlwaysOnTop = false;
    bool FaradayAlwaysOnTop = false;
    float ColumnConditionChangeDelay = 0;
    std::int16_t SurferOutputVersionNumber = 0;
    bool SelPrintStartDoc = false;
    bool UseMultiplePeakCalibrationOffset = false;
};

struct HardwareSettings {
    std::int16_t InterfaceType = 0;
    std::int16_t NumberOfFixedSpecs = 0;   // F
    std::int16_t NumberOfTunableSpecs = 0; // T
    std::int16_t NumberOfStageMotors = 0;  // S
    // Motor numbers of the stage axes: T + 1 .. T + 4 (derived, not keys).
    std::int16_t StageMotorX = 0;
    std::int16_t StageMotorY = 0;
    std::int16_t StageMotorZ = 0;
    std::int16_t StageMotorW = 0;

    // Scalers 1 to F are the fixed spectrometers, F + 1 to F + T the tunable ones.
    int scalerCount() const { return NumberOfFixedSpecs + NumberOfTunableSpecs; }
    // Motors 1 to T drive the tunable spectrometers, T + 1 to T + S the stage.
    int motorCount() const { return NumberOfTunableSpecs + NumberOfStageMotors; }

    bool JoyStickPresent = false;
    std::int16_t JoyStickType = 0;
    std::int16_t JoyStickXDeadBand = 0;
    std::int16_t JoyStickYDeadBand = 0;
    std::int16_t JoyStickZDeadBand = 0;
    bool JoyStickXPolarity = false;
    bool JoyStickYPolarity = false;
    bool JoyStickZPolarity = false;
    std::int16_t JoyStickXBufferSize = 0;
    std::int16_t JoyStickYBufferSize = 0;
    std::int16_t JoyStickZBufferSize = 0;
    std::int16_t RotationMotorIndexNumber = 0; // only values above 0 are stored
    std::int16_t RotationMotorDirectionType = 0;
    bool SpecBacklashFlag = false;
    std::array<bool, kStageAxes> StageBacklashFlag{}; // one key, stored for X, Y, Z and W
    std::int16_t SpecBacklashType = 0;
    std::int16_t StageBacklashType = 0;
    bool FilamentStandbyPresent = false;
    std::int16_t FilamentStandbyType = 0;

    bool EDSInterfacePresent = false;
    std::int16_t EDSInterfaceType = 0;
    bool EDSThinWindowPresent = false;
    std::string EDS_IPAddress;
    std::string EDS_ServicePort;
    std::string WDS_IPAddress;
    std::string WDS_ServicePort;
    std::string Rlogin_IPAddress;
    std::string Rlogin_Login;
    std::string Rlogin_Password; // held in memory only: never logged, shown or written

    bool OperatingVoltagePresent = false;
    std::int16_t OperatingVoltageType = 0;
    float OperatingVoltageTolerance = 0;
    bool BeamCurrentPresent = false;
    std::int16_t BeamCurrentType = 0;
    float BeamCurrentTolerance = 0;
    bool BeamSizePresent = false;
    std::int16_t BeamSizeType = 0;
    bool MagnificationPresent = false;
    std::int16_t MagnificationType = 0;
    bool AutoFocusPresent = false;
    std::int16_t AutoFocusType = 0;
    bool ROMPeakingPresent = false;
    std::int16_t ROMPeakingType = 0;

    std::int16_t CounterTimerType = 0;
    std::array<std::string, kMaxCounterTimerDevices> CounterTimerDeviceName;
    std::int16_t CounterTimerbeamChannel = 0;
    bool ReadOnlySpecPositions = false;
    bool ReadOnlyStagePositions = false;
    bool WriteOnlyPHAHardware = false;
    bool StageMotorsAlwaysOn = false;

    std::int16_t SX50InterfaceBoardType = 0;
    std::string SX50SEMDeviceName;
    std::string SX50WDSDeviceName;
    std::string SX50PreAcquireString;
    std::string SX50PostAcquireString;
    std::int16_t SX50nPacing = 0;
    bool SX50UseTripleRedundancyMotor = false;
    bool SX50UseTripleRedundancyCounter = false;
    bool SX50UseDriverLocking = false;

    bool ColumnConditionPresent = false;
    std::int16_t ColumnConditionType = 0;
    std::int16_t ColumnConditionMethod = 0;
    std::string ColumnConditionString;
    bool ScanRotationPresent = false;
    float ScanRotation = 0;
    bool DetectorSlitSizePresent = false;
    std::int16_t DetectorSlitSizeType = 0;
    bool DetectorSlitPositionPresent = false;
    std::int16_t DetectorSlitPositionType = 0;
    bool DetectorModePresent = false;
    std::int16_t DetectorModeType = 0;
    bool EdaxStagePresent = false;
    std::int16_t EdaxStageType = 0;
    bool TiltRotationPresent = false;
    std::int16_t TiltRotationType = 0;
    bool MoveAllStageMotorsHardwarePresent = false;

    std::string Jeol8900PreAcquireString;
    std::string Jeol8900PostAcquireString;
};

struct ImageSettings {
    bool ImageInterfacePresent = false;
    std::int16_t ImageInterfaceType = 0;
    std::string ImageInterfaceNameChan1;
    std::string ImageInterfaceNameChan2;
    bool ImageInterfacePolarityChan1 = false;
    bool ImageInterfacePolarityChan2 = false;
    float ImageInterfaceImageIxIy = 0;
    float ImageInterfaceCalKeV = 0;
    float ImageInterfaceCalMag = 0;
    float ImageInterfaceCalXMicrons = 0;
    float ImageInterfaceCalYMicrons = 0;
    std::string ImageInterfaceADRange; // "unipolar5" or "bipolar5", lower case
    std::int16_t ImageInterfaceBaseAddress = 0;
    std::int16_t ImageInterfaceProgrammableGain1 = 0;
    std::int16_t ImageInterfaceProgrammableGain2 = 0;
    bool ImageInterfaceControlLogic = false;
    bool ImageInterfaceBeamXPolarity = false;
    bool ImageInterfaceBeamYPolarity = false;
    bool ImageInterfaceStageXPolarity = false;
    bool ImageInterfaceStageYPolarity = false;
};

struct FaradaySettings {
    bool FaradayCupPresent = false;
    std::int16_t FaradayCupType = 0;
    float FaradayCountTime = 0;
    float FaradayWaitInTime = 0;
    float FaradayWaitOutTime = 0;
    bool DefaultBlankBeamFlag = false;
    bool AbsorbedCurrentPresent = false;
    std::int16_t AbsorbedCurrentType = 0;
    float MinimumFaradayCounts = 0;
    float FaradayCountsToCurrentFactor = 0;
    float FaradayBeamCurrentSafeThreshold = 0;
    bool FaradayStagePresent = false;
    // The Faraday cup's stage position: X, Y, Z, W, T (tilt), R (rotation).
    float FaradayStagePositionsX = 0;
    float FaradayStagePositionsY = 0;
    float FaradayStagePositionsZ = 0;
    float FaradayStagePositionsW = 0;
    float FaradayStagePositionsT = 0;
    float FaradayStagePositionsR = 0;
};

struct CountingSettings {
    float OnPeakCountTime = 0;
    float OffPeakCountTime = 0;
    float PeakingCountTime = 0;
    float WavescanCountTime = 0;
    float QuickscanCountTime = 0;
};

struct PhaSettings {
    bool PHAHardwarePresent = false;
    std::int16_t PHAHardwareType = 0;
    std::string PHAHardwareDeviceName;
    std::int16_t PHAHardwareNumberofBoards = 0;
    std::int16_t PHAHardwareNumberofChannels = 0;
    bool PHAGainBiasPresent = false;
    std::int16_t PHAGainBiasType = 0;
    std::string PHAGainBiasDeviceName;
    std::int16_t PHAGainBiasNumberofBoards = 0;
    std::int16_t PHAGainBiasNumberofChannels = 0;
    bool PHAInteDiffPresent = false;
    std::int16_t PHAInteDiffType = 0;
    std::string PHAInteDiffDeviceName;
    std::int16_t PHAInteDiffNumberofBoards = 0;
    std::int16_t PHAInteDiffNumberofChannels = 0;
    bool PHADeadtimePresent = false;
    std::int16_t PHADeadtimeType = 0;
    std::string PHADeadtimeDeviceName;
    std::int16_t PHADeadtimeNumberofBoards = 0;
    std::int16_t PHADeadtimeNumberofChannels = 0;
    float PHACountTime = 0;
    std::int16_t PHAIntervals = 0;
};

struct PlotSettings {
    float MinimumKLMDisplay = 0;
    std::int16_t GraphType = 0;
};

struct StandardsSettings {
    std::int16_t IncrementXForAdditionalPoints = 0;
    std::int16_t IncrementYForReStandardizations = 0;
    std::int16_t StandardPointsToAcquire = 0;
    std::int16_t StageBitMapCount = 0;
    // Entries 0 .. StageBitMapCount - 1 belong to bitmaps 1 .. StageBitMapCount.
    std::array<std::string, kMaxStageBitMaps> StageBitMapFile;
    std::array<float, kMaxStageBitMaps> StageBitMapXmin{};
    std::array<float, kMaxStageBitMaps> StageBitMapXmax{};
    std::array<float, kMaxStageBitMaps> StageBitMapYmin{};
    std::array<float, kMaxStageBitMaps> StageBitMapYmax{};
    // STDPOS[n - 1] holds key STDPOSn.
    std::array<std::string, kMaxStandardPositions> STDPOS;
};

struct SerialSettings {
    std::int16_t Port = 0;
    std::int16_t HandShaking = 0;
    std::int16_t Baud = 0;
    std::string Parity;
    std::int16_t DataBits = 0;
    std::int16_t StopBits = 0;
};

struct Settings {
    GeneralSettings general;
    SoftwareSettings software;
    HardwareSettings hardware;
    ImageSettings image;
    FaradaySettings faraday;
    CountingSettings counting;
    PhaSettings pha;
    PlotSettings plot;
    StandardsSettings standards;
    SerialSettings serial;
};

} // namespace varnex
