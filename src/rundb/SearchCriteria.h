#pragma once

#include <cstdint>
#include <string>

namespace varnex {

// The one record of search conditions, filled by VarnexSave.
struct SearchCriteria {
    std::string ElementSymbol;
    std::string XrayLine;
    std::string SpectrometerCrystal;
    std::int16_t MotorNumber = 0;
    std::int16_t SampleType = 0;
    std::int16_t StandardNumber = 0;
    float KeV = 0.0f;
};

} // namespace varnex
