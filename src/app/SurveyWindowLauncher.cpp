/*
 * Installs a hook on the main window that takes each survey result, closes the survey window still
 * open and shows a new one. Choosing a series there fills the search boxes and, if the series has
 * rows, passes them to the Drift window opener with a note on what they may lack. The hook keeps
 * references to the main window and the core, so both must outlive it.
 */
#include "app/SurveyWindowLauncher.h"

#include "app/CoreBridge.h"
#include "app/FormMain.h"
#include "app/HelpWindow.h"
#include "app/SearchEndNotes.h"
#include "commandline/CliOptions.h"
#include "survey/SeriesInstallation.h"
#include "survey/SeriesKey.h"
#include "survey/SurveyReportRows.h"
#include "surveyview/SurveyWindow.h"

#include <memory>

namespace varnex::app {

namespace {

// The search boxes set to the series, as the survey checked it with the installation.
cli::CliOptions seriesBoxes(const survey::SurveySeries& series) {
    // Only these six options are filled in; the others keep the defaults of CliOptions.
    const CriteriaInput input = survey::seriesCriteriaInput(series.key, series.spectrometer);
    cli::CliOptions boxes;
    boxes.element = input.element;
    boxes.spectrometer = input.spectrometer;
    boxes.xray = input.xrayLine;
    boxes.crystal = input.crystal;
    boxes.kev = input.kilovolts;
    boxes.standard = input.standard;
    return boxes;
}

// What the series' rows may lack, as the Drift window's header says it of a search.
std::string surveyIncompleteness(const survey::SurveyResult& result) {
    // Borrows the search's wording by recasting the survey as a search, then adds the unreadable
    // databases, which that wording does not count. With 10 files, 4 not searched and 1
    // unreadable, a cancelled survey gives "incomplete: cancelled after 6 of 10 files; 1 database
    // not read".
    SearchReach reach;
    reach.files = result.files.size();
    std::size_t unreadable = 0;
    for (const survey::SurveyFile& file : result.files) {
        reach.filesFinished += file.status != SearchFileStatus::NotSearched ? 1 : 0;
        unreadable += file.status == SearchFileStatus::Unreadable ? 1 : 0;
    }
    reach.outcome = result.outcome == survey::SurveyOutcome::Cancelled ? SearchOutcome::Cancelled
                                                                       : SearchOutcome::Completed;
    reach.unreadableDirectories = result.unreadableDirectories;
    std::string text = incompletenessText(reach);
    if (unreadable > 0)
        text += (text.empty() ? "incomplete: " : "; ") + std::to_string(unreadable) +
                (unreadable == 1 ? " database" : " databases") + " not read";
    return text;
}

} // namespace

void installSurveyWindow(FormMain& window, CoreBridge& core, const DriftWindowOpener& openDrift) {
    window.setSurveyHook(
        [&window, &core, openDrift](const std::shared_ptr<const survey::SurveyResult>& result) {
            // Null for the first survey, or once the user has closed the window.
            if (auto* before = window.findChild<surveyview::SurveyWindow*>(
                    QStringLiteral("surveyWindow"), Qt::FindDirectChildrenOnly))
                before->close();
            surveyview::SurveyWindowSetup setup;
            setup.directory = QString::fromStdString(core.controls().Dir1.path());
            setup.settings = core.lastSurveySettings();
            setup.origin = survey::reportOrigin(core.config());
            auto* surveyWindow = new surveyview::SurveyWindow(result, setup, &window);
            // The main window is its parent and would otherwise show it embedded; the flag makes
            // it a window of its own, still destroyed with the parent.
            surveyWindow->setWindowFlag(Qt::Window);
            surveyWindow->setAttribute(Qt::WA_DeleteOnClose);
            // The handler holds its own share of the result, so the series it refers to stays
            // valid for as long as the connection exists.
            QObject::connect(surveyWindow, &surveyview::SurveyWindow::seriesChosen, &window,
                             [&core, openDrift, result](int index) {
                                 if (core.searching())
                                     return; // the boxes are the search's
                                 const survey::SurveySeries& series =
                                     result->series.at(static_cast<std::size_t>(index));
                                 // Set before the check for rows, so a series without any still
                                 // fills the boxes.
                                 core.setSearchBoxes(seriesBoxes(series));
                                 if (series.rows.empty())
                                     return; // not reported: the Search button tells why
                                 openDrift({survey::seriesCriteria(series.key),
                                            survey::reportRows(*result, series),
                                            static_cast<std::size_t>(series.zeroBeamRows),
                                            surveyIncompleteness(*result), false});
                             });
            installHelpKey(*surveyWindow, QStringLiteral("Survey"), [] { return 0; });
            surveyWindow->show();
        });
}

} // namespace varnex::app
