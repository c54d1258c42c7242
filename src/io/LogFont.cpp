/*
 * Lets the user pick the log font, tries it on the log control if there is one, and stores what
 * the control reports back in Log's font fields. Without a control, or when it reports no font,
 * the choice itself is stored.
 */
#include "io/LogFont.h"

#include "failure/FailureReporter.h"
#include "io/Log.h"

#include <cmath>
#include <limits>

namespace varnex {

namespace {

// Points as a whole number, a half going to the even neighbour.
std::int16_t wholePoints(double size) {
    // In the default rounding mode 10.5 gives 10 and 11.5 gives 12.
    const double rounded = std::nearbyint(size);
    // Written as a negated range test so that NaN, which fails both comparisons, also throws
    // instead of reaching the cast.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max()))
        throw RuntimeFailure("Overflow");
    return static_cast<std::int16_t>(rounded);
}

} // namespace

void IOLogFont(Log& log) {
    runRoutine(log.failure, "IOLogFont", [&] {
        const FontChoice current{log.LogWindowFontName,      double(log.LogWindowFontSize),
                                 log.LogWindowFontBold,      log.LogWindowFontItalic,
                                 log.LogWindowFontUnderline, log.LogWindowFontStrikethru};
        const std::optional<FontChoice> chosen = log.failure.ui.chooseFont(current);
        if (!chosen) {
            log.failure.ErrorFlag = true; // a cancel is not a failure to report
            return;
        }
        FontChoice applied = *chosen;
        if (log.control) {
            log.control->setSelectionFont(chosen->name, wholePoints(chosen->size), chosen->bold,
                                          chosen->italic, chosen->underline, chosen->strikethru);
            if (const std::optional<FontChoice> shown = log.control->selectionFont())
                applied = *shown;
        }
        // An empty name means the selection mixes fonts, so the previous name is kept while the
        // other attributes are still taken over.
        if (!applied.name.empty())
            log.LogWindowFontName = applied.name;
        log.LogWindowFontSize = wholePoints(applied.size);
        log.LogWindowFontBold = applied.bold;
        log.LogWindowFontItalic = applied.italic;
        log.LogWindowFontUnderline = applied.underline;
        log.LogWindowFontStrikethru = applied.strikethru;
    });
}

} // namespace varnex
