#include "search/Corrections.h"

#include "state/Failure.h"
#include "xray/SinglePrecision.h"
#include "xray/SpectrometerPosition.h"
#include "xray/XrayLine.h"

#include <optional>

namespace varnex {

namespace {

// The live fraction of counting time for count rate c and deadtime tau:
// type 1 is the linear (non-paralysable) model, type 2 adds the quadratic term.
std::optional<float> liveFraction(std::int16_t type, double c, double tau) {
    switch (type) {
    case 1:
        return toSingle(1.0 - c * tau);
    case 2:
        return toSingle(1.0 - (c * tau + (c * c * tau * tau) / 2.0));
    default:
        return std::nullopt;
    }
}

} // namespace

void VarnexCorrectDataDeadTime(Program& p, float& c, float tau) {
    runRoutine(p, "VarnexCorrectDataDeadTime", [&] {
        if (!p.UseDeadtimeCorrection || tau == 0.0f)
            return;
        const std::optional<float> t =
            liveFraction(p.settings.software.DeadtimeCorrectionType, c, tau);
        // A live fraction of exactly 0 cannot be corrected: the count stays as it is.
        if (t && *t != 0.0f)
            c = toSingle(static_cast<double>(c) / *t);
    });
}

float VarnexGetTheoreticalPosition(Program& p, const std::string& element, const std::string& xray,
                                   const std::string& crystal, std::int16_t motor) {
    p.ErrorFlag = false;
    try {
        std::string line = xray;
        float keV = 0.0f;
        float lambda = 0.0f;
        XrayGetKevLambda(p, element, line, keV, lambda);
        if (p.ErrorFlag)
            return 0.0f;
        float twoD = 0.0f;
        float k = 0.0f;
        std::string text;
        std::string crystalXray;
        MiscGetCrystalParameters(p, crystal, twoD, k, text, crystalXray);
        if (p.ErrorFlag)
            return 0.0f;
        const float position = XrayCalculatePositions(p, 0, motor, 1, twoD, k, lambda);
        return p.ErrorFlag ? 0.0f : position;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& failure) {
        p.ui.setBusyPointer(false);
        reportRuntimeFailure(p, failure, "VarnexGetTheoreticalPosition");
        return 0.0f;
    }
}

} // namespace varnex
