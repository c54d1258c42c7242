/*
 * Shows a modal help window whose text is picked by a window key, and ties F1 in a window to it.
 * installHelpKey stores the key and a callback; each press asks the callback for the topic number
 * and passes both to showHelp. showHelp joins the text from description with a line naming the
 * topic, when there is one, and returns once the user has closed the window. Nothing is kept
 * between two openings.
 */
#include "app/HelpWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace varnex::app {

namespace {

// Returns HTML for the label in showHelp, so a literal ampersand or angle bracket in a text must
// be written as an entity. Keys are compared exactly, case included. Neighbouring literals join
// without a gap, which is why the space between two words stands inside the quotes at a line's
// end.
QString description(const QString& windowKey) {
    if (windowKey == QStringLiteral("FormSTATUS"))
        return QStringLiteral(
            "<p>The <b>Status</b> window stands over the main window while a search runs. Its "
            "text names the run database searched last and how many rows matched in it; the bar "
            "shows how many of the run databases found have been searched.</p>"
            "<p><b>Cancel</b>, the Escape key or closing the window stops the search after the "
            "run database being read, or at once if that database's reader hangs; the lines "
            "already written stay in the log.</p>");
    // The longest of the texts. The label sits in the layout without a scroll area, so whatever is
    // added here makes the help window taller.
    if (windowKey == QStringLiteral("Drift"))
        return QStringLiteral(
            "<p>The <b>Drift</b> window charts the last search's rows over time: above, the "
            "counts per beam unit (OnCount/Beam), each segment with its centre line, its "
            "&plusmn;2&sigma; warning and &plusmn;3&sigma; control limits; below, the peak "
            "position's offset from the calculated one, in motor units. Filled points lie "
            "beyond 2&sigma; or 3&sigma;; a ring marks a point of a run (Western Electric rules "
            "2 to 4). Hover a point to read it; click it to select its line in the log.</p>"
            "<p>A <b>break</b> (a detector replaced, a crystal changed) starts a new segment: "
            "type or pick its date, write why beside it if you like, and press <b>Add "
            "Break</b>; the chart labels the break with its date and note, and breaks are "
            "remembered for these criteria. <b>Suggest breaks</b> shows the dates where the "
            "data jump. The <b>Statistics</b> tab beside the charts gives each segment's "
            "statistics; the <b>Rows</b> tab lists the rows, sorted by a click on a heading. Rows "
            "selected there are marked in both charts, and a point clicked in a chart selects its "
            "row.</p>"
            "<p><b>Since</b> and <b>Until</b>, when ticked, limit the rows analysed to those "
            "dates, both days whole: the segments, their statistics and limits, the charts and "
            "everything saved cover only those rows, and the header, the chart title and the "
            "CSV files (their <i>since</i> and <i>until</i> columns) name the range. A "
            "date typed into one counts once you press Enter or leave the field.</p>"
            "<p>Drag across either chart to <b>zoom</b> both to those dates; <b>Reset Zoom</b> "
            "or a right click shows every row again. A zoom only changes the view: the "
            "statistics and limits stay those of the whole range, and a saved picture shows "
            "the charts as zoomed.</p>"
            "<p><b>Save PNG</b>, <b>Save SVG</b>, <b>Save Statistics CSV</b> and <b>Save Rows "
            "CSV</b> write the charts, the statistics or the rows; <b>Close</b> or the Escape key "
            "closes the window.</p>");
    if (windowKey == QStringLiteral("Survey"))
        return QStringLiteral(
            "<p>The <b>Survey</b> window lists every series of standard counts below the "
            "directory: one standard measured on one line, spectrometer, crystal and voltage. "
            "Its status says how its drift is judged on its latest session: <b>out</b>, "
            "<b>warn</b>, <b>unknown</b> (the installation does not know it), <b>too few</b> "
            "rows, or <b>ok</b>; the most worrying come first.</p>"
            "<p>Each count above the table shows or hides its series; the filter box keeps the "
            "series holding every word typed. A click on a heading sorts by that column. The "
            "line below the table gives the chosen series' reasons in full.</p>"
            "<p>A double-click (or Enter) on a series sets the search boxes to it and opens its "
            "<b>Drift</b> window. <b>Save CSV</b> writes the series the table shows; the Escape "
            "key closes the window.</p>");
    if (windowKey == QStringLiteral("FormABOUT"))
        return QStringLiteral(
            "<p>The <b>About</b> box names the program, its version and the platform it was "
            "built for, thanks those who helped, says where to get support and holds the "
            "disclaimer.</p><p><b>OK</b> or the Enter key closes it.</p>");
    // The main window's text is also the fallback: a key that matches no branch above, such as a
    // misspelt one, shows this instead of an error. A new window therefore needs its own branch
    // before this return.
    return QStringLiteral(
        "<p><b>Varnex</b> searches every run database (.MDB) below a directory for the on-peak "
        "counts of one standard and lists one line per measurement, so that the standard's "
        "intensity can be followed over time.</p>"
        "<p><b>Element</b>, <b>X-Ray Line</b>: the emission line measured. <b>Motor</b>: the "
        "spectrometer (choosing a fixed one sets its element, line and crystal). "
        "<b>Crystal</b>: the analysing crystal. <b>KeV</b>: the accelerating voltage. "
        "<b>Standard</b>: the standard's number.</p>"
        "<p>The drive and directory lists choose where to search; <b>Search Sub-Directories</b> "
        "searches below it too; <b>Use Deadtime Correction</b> corrects the counts for the "
        "detector's deadtime.</p>"
        "<p><b>Search</b> writes the report into the log box below: date and time, line and "
        "spectrometer, voltage, standard, counts, beam current, counts per beam current, the "
        "peak position and its offset from the calculated one.</p>"
        "<p>The <b>Edit</b> menu copies or clears the log; the <b>Output</b> menu chooses the "
        "log's font, keeps a copy of the log on disk and shows it in the file viewer.</p>");
}

} // namespace

// Call it once per window: two F1 shortcuts in the same window are ambiguous to Qt, and then
// activated is not emitted for either. helpContext must hold a callable, since it is called
// without a check.
void installHelpKey(QWidget& window, const QString& windowKey, std::function<int()> helpContext) {
    // The window owns the shortcut and is also the connection's context, so both end with it and
    // the reference captured below can't outlive the window.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    // F1 works whichever control inside the window has the focus, not only when the window itself
    // has it.
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window,
                     [&window, windowKey, helpContext = std::move(helpContext)] {
                         // The topic is asked for at each press and not when the key is installed,
                         // so it can follow the window's current state, such as the control in
                         // use.
                         showHelp(&window, windowKey, helpContext());
                     });
}

// A topic of 0 or below leaves out the closing line; 25 would add one that begins "Topic 25 of the
// suite's help file". The number is filled into that line alone, before it is joined to the
// description, so a percent sign in a description is left as it is.
void showHelp(QWidget* parent, const QString& windowKey, int topic) {
    // Lives on the stack and owns the label and buttons, so all of them are gone when this
    // function returns. Keep no pointer to them.
    QDialog help(parent);
    help.setObjectName(QStringLiteral("HelpWindow"));
    help.setWindowTitle(QStringLiteral("Varnex Help"));
    auto* text = new QLabel(&help);
    text->setObjectName(QStringLiteral("HelpText"));
    text->setWordWrap(true);
    // Set explicitly so that the tags and entities are rendered whatever the text looks like,
    // without Qt guessing the format.
    text->setTextFormat(Qt::RichText);
    // A window of this program's own has no topic in the suite's help file.
    text->setText(description(windowKey) +
                  (topic > 0 ? QStringLiteral("<p><i>Topic %1 of the suite's help file, which "
                                              "this system cannot show.</i></p>")
                                   .arg(topic)
                             : QString()));
    // Keeps the number readable on the label even when it is 0 and the text doesn't mention it.
    text->setProperty("helpContext", topic);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &help);
    // Close has the reject role in a button box, so pressing it emits rejected, not accepted.
    // Escape reaches the same reject through QDialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &help, &QDialog::reject);
    auto* layout = new QVBoxLayout(&help);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Comes after the label and buttons are in the layout, because the height is taken from what
    // they ask for. The width starts at 520 pixels, and the user can still resize the window.
    help.resize(520, help.sizeHint().height());
    // Runs an event loop of its own until the window is closed, so timers and queued calls of the
    // program still run while the caller waits here.
    help.exec();
}

} // namespace varnex::app
