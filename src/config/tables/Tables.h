#pragma once
// The instrument tables loaded from the suite's data files at start-up.
// Every table numbers its rows from 1 and stores row r at index r - 1.

#include "config/tables/CrystalTable.h"
#include "config/tables/ElementTable.h"
#include "config/tables/MotorTable.h"
#include "config/tables/ScalerTable.h"

#include "config/tables/CalibrationTable.h"
#include "config/tables/ChargeTable.h"
#include "config/tables/DetectorTable.h"

namespace varnex {

struct Tables {
    XraySymbolTable XraySymbols; // filled before any data file is read
    CrystalTable crystals;       // "CRYSTALS.DAT"
    ElementTable elements;       // "ELEMENTS.DAT"
    MotorTable motors;           // "MOTORS.DAT"
    ScalerTable scalers;         // "SCALERS.DAT"
    // Secondary tables, loaded only to validate the suite's files.
    ChargeTable charges;          // "CHARGES.DAT"
    DetectorTable detectors;      // "DETECTORS.DAT"
    CalibrationTable calibration; // CalibrationCoefficients of "KESTRUM-KA.CAL" to "-LA.CAL"
};

} // namespace varnex
