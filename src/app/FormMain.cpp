/*
 * Builds the main window over the core's search controls and keeps its buttons, menus and log in
 * step with the state of the core. Input widgets are mirrored to the core's controls; Search and
 * Survey call the core, whose signals come back to setSearching() and the hooks. Start-up is
 * queued by the first show and repeated at activation while it fails; Survey and the report's tab
 * stops wait for it to complete. A close during a search only asks for cancellation, and the
 * window closes once the search has finished.
 */
#include "app/FormMain.h"

#include "app/ControlMirror.h"
#include "app/CoreBridge.h"
#include "app/DirectoryViews.h"
#include "app/FormAbout.h"
#include "app/FormStatus.h"
#include "app/HelpWindow.h"
#include "app/ProgramIcons.h"
#include "app/ReportTabStops.h"
#include "app/RichTextLogControl.h"
#include "app/StatusWindowFeed.h"
#include "app/Twips.h"
#include "search/SearchReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace varnex::app {

namespace {

// Used both to place the log and to compute its height in fitLog(). The directory list, the lowest
// control above it, ends at 2115.
constexpr int kLogTop = 2160; // twips: the log box's top edge
constexpr int kLogFlushMilliseconds = 500;

QLabel* titleLabel(QWidget* parent, const char* name, const char* caption, bool centred) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignBottom);
    return label;
}

QComboBox* comboBox(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // Text typed into the editable box is not added to its entries when Enter is pressed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(16);
    return combo;
}

QAction* menuItem(QMenu* menu, const char* name, const char* caption,
                  const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    // A standard key where the window gives the item none; a focused box
    // keeps its own Copy and Select All.
    action->setShortcut(shortcut);
    return action;
}

} // namespace

FormMain::FormMain(CoreBridge& core, QWidget* parent) : QMainWindow(parent), core_(core) {
    setObjectName(QStringLiteral("FormMAIN"));
    setWindowTitle(
        QStringLiteral("Varnex (Search All Run Databases For Standard Count Intensities)"));
    setWindowIcon(varnexIcon());
    useBoldDesktopFont(*this);
    // The controls come before the menus, because the menu items connect to the log and to the
    // Drift and Survey buttons, and updateDrift() and updateSurvey() enable a button and its item
    // together.
    buildControls();
    buildMenus();

    // The load: the log's timer, then the help context number of the window.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("TimerLogWindow"));
    timer_->setInterval(kLogFlushMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] { core_.dumpLog(); });
    timer_->start();
    // The number is read once here, and the help key's handler returns this stored copy.
    const int helpContext = core_.helpContext("FormMAIN");
    installHelpKey(*this, QStringLiteral("FormMAIN"), [helpContext] { return helpContext; });

    status_ = new FormStatus(this, false);
    connect(status_, &FormStatus::cancelRequested, this, [this] { core_.requestCancel(); });
    statusFeed_ = new StatusWindowFeed(this);
    // The status window listens to the same feed that search() and the Survey button hand to the
    // core, so progress of both reaches it.
    status_->follow(*statusFeed_);
    connect(&core_, &CoreBridge::searchStarted, this, [this] { setSearching(true); });
    connect(&core_, &CoreBridge::searchFinished, this, [this] { setSearching(false); });
    connect(&core_, &CoreBridge::surveyFinished, this, [this] {
        if (surveyHook_ && !closeAfterSearch_) // closed during the survey: nothing to show
            surveyHook_(core_.sharedLastSurvey());
    });
    const Twips twips(*this);
    // The design height of 6210 covers the client area only, so the menu bar's height is added for
    // the whole window.
    resize(twips(13455), twips(6210) + menuBar()->sizeHint().height());
    centerOnScreen(*this);
}

FormMain::~FormMain() {
    // The search writes into this window's log and status window.
    core_.abandonSearch();
    // The controls' handlers must not run while QWidget tears the children
    // down: by then this is no longer a FormMain.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
    log_->removeEventFilter(this);
    // The core was given a bare pointer to the log control this window owns, so it is withdrawn
    // before the member is destroyed.
    core_.setLogControl(nullptr);
}

void FormMain::buildControls() {
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormMAINClient"));
    setCentralWidget(form);
    const Twips twips(*this);
    SearchControls& c = core_.controls();
    // Wraps the handlers of the mirrored controls so that each body runs inside the core's
    // statement(). It captures this window, which must outlive the widgets' signals.
    const HandlerRunner run = [this](const std::function<void()>& body) { core_.statement(body); };
    std::vector<QLineEdit*> searchFields; // Enter in one presses Search

    twips.place(*titleLabel(form, "Label1", "Element", true), 120, 120, 1095, 255);
    twips.place(*titleLabel(form, "Label2", "X-Ray Line", true), 1200, 120, 975, 255);
    twips.place(*titleLabel(form, "Label3", "Motor", true), 120, 840, 975, 255);
    twips.place(*titleLabel(form, "Label5", "Crystal", true), 1200, 840, 1095, 255);
    twips.place(*titleLabel(form, "Label4", "KeV", false), 120, 1560, 975, 255);
    twips.place(*titleLabel(form, "Label6", "Standard", false), 1200, 1560, 975, 255);

    const struct {
        const char* name;
        ComboBox& control;
        int left, top;
    } combos[] = {{"ComboElement", c.ComboElement, 120, 360},
                  {"ComboXRay", c.ComboXRay, 1200, 360},
                  {"ComboMotor", c.ComboMotor, 120, 1080},
                  {"ComboCrystal", c.ComboCrystal, 1200, 1080}};
    for (const auto& combo : combos) {
        QComboBox* widget = comboBox(form, combo.name);
        twips.place(*widget, combo.left, combo.top, 975, 315);
        mirror(combo.control, *widget, run);
        searchInputs_.push_back(widget);
        // lineEdit() exists because comboBox() made the box editable; a box that is not editable
        // would give null here.
        searchFields.push_back(widget->lineEdit());
    }

    auto* kev = new QLineEdit(form);
    kev->setObjectName(QStringLiteral("TextKeV"));
    twips.place(*kev, 120, 1800, 975, 285);
    mirror(c.TextKeV, *kev, run);
    kev->installEventFilter(this); // its whole text is selected when it gets the focus
    auto* standard = new QLineEdit(form);
    standard->setObjectName(QStringLiteral("TextStandard"));
    twips.place(*standard, 1200, 1800, 975, 285);
    mirror(c.TextStandard, *standard, run);
    searchFields.insert(searchFields.end(), {kev, standard});

    auto* dirs = new DirectoryListView(c.Dir1, run, form);
    twips.place(*dirs, 5040, 0, 2775, 2115);
    drives_ = new DriveListView(c.Dir1, core_.ui(), run, form);
    twips.place(*drives_, 2400, 0, 2535, 315);
    // Replaces the handler that DirectoryListView's constructor set, so it must come after that
    // constructor and must refresh the list itself as well as the drive box.
    c.Dir1.onUpdate = [this, dirs] {
        dirs->refresh();
        drives_->followDirectory();
    };

    auto* recurse = new QCheckBox(QStringLiteral("Search Sub-Directories"), form);
    recurse->setObjectName(QStringLiteral("CheckRecurse"));
    twips.place(*recurse, 2400, 480, 2415, 255);
    mirror(c.CheckRecurse, *recurse, run);
    auto* deadtime = new QCheckBox(QStringLiteral("Use Deadtime Correction"), form);
    deadtime->setObjectName(QStringLiteral("CheckUseDeadtimeCorrection"));
    twips.place(*deadtime, 2400, 840, 2535, 255);
    mirror(c.CheckUseDeadtimeCorrection, *deadtime, run);
    // A desktop font wider than the design's pushes the directory list right
    // rather than cutting the check boxes' captions.
    for (QCheckBox* box : {recurse, deadtime})
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    const int checksRight = std::max(recurse->geometry().right(), deadtime->geometry().right());
    // At the design's widths the wider check box ends at 2400 + 2535 = 4935 and the list starts at
    // 5040, a gap of 105, so nothing moves. The list shifts only when the gap would be 60 or less.
    if (dirs->x() <= checksRight + twips(60))
        dirs->move(checksRight + twips(60), dirs->y());
    // With the four combo boxes added above, these are the inputs setSearching() disables while a
    // search runs. A new search input belongs in this list too.
    searchInputs_.insert(searchInputs_.end(), {kev, standard, dirs, drives_, recurse, deadtime});

    searchButton_ = new QPushButton(QStringLiteral("Search"), form);
    searchButton_->setObjectName(QStringLiteral("CommandSearch"));
    twips.place(*searchButton_, 9240, 600, 2055, 735);
    connect(searchButton_, &QPushButton::clicked, this, [this] { search(); });
    // Enter goes through the button's click(), which does nothing while the button is disabled, so
    // Enter cannot start a second search during a running one.
    for (QLineEdit* field : searchFields)
        connect(field, &QLineEdit::returnPressed, searchButton_, &QPushButton::click);
    driftButton_ = new QPushButton(QStringLiteral("&Drift"), form);
    driftButton_->setObjectName(QStringLiteral("CommandDrift"));
    driftButton_->setToolTip(QStringLiteral("Plot the last search's intensities over time"));
    twips.place(*driftButton_, 9240, 1440, 2055, 495);
    connect(driftButton_, &QPushButton::clicked, this, [this] {
        // The rows are fetched at the click, so the hook gets those of the latest search.
        if (driftHook_)
            driftHook_(core_.lastRows());
    });
    // Beside Drift: every standard of the directory at once.
    surveyButton_ = new QPushButton(QStringLiteral("S&urvey"), form);
    surveyButton_->setObjectName(QStringLiteral("CommandSurvey"));
    surveyButton_->setToolTip(
        QStringLiteral("Judge the drift of every standard in the directory at once"));
    twips.place(*surveyButton_, 11400, 1440, 1815, 495);
    connect(surveyButton_, &QPushButton::clicked, this, [this] {
        // A survey's result goes nowhere but to the hook, so without one it is not started.
        if (surveyHook_)
            core_.survey(*statusFeed_, statusFeed_);
    });

    log_ = new QTextEdit(form);
    log_->setObjectName(QStringLiteral("TextLog"));
    log_->setAcceptRichText(true);
    log_->setLineWrapMode(QTextEdit::NoWrap);
    // Default stops, eight spaces apart, for the time before fitReportColumns() sets the report's
    // own.
    log_->setTabStopDistance(QFontMetricsF(log_->font()).horizontalAdvance(QLatin1Char(' ')) * 8);
    log_->installEventFilter(this); // typed keys go to the disk log too
    twips.place(*log_, 0, kLogTop, 11055, 2175);
    // An emptied box (Clear All) starts a paragraph without the report's tab stops.
    connect(log_->document(), &QTextDocument::blockCountChanged, this, [this] {
        // Looking at the first block is enough to notice an emptied box. reportTabs_ is empty
        // until start-up has completed, so nothing is applied before then. Applying the stops
        // leaves the number of blocks as it is and does not set this handler off again.
        if (!reportTabs_.isEmpty() &&
            log_->document()->firstBlock().blockFormat().tabPositions() != reportTabs_)
            applyReportColumns();
    });
    // The log control refers to the text box, so the box is made first; the core then writes its
    // log through this object.
    logControl_ = std::make_unique<RichTextLogControl>(*log_);
    core_.setLogControl(logControl_.get());
}

void FormMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    connect(menuItem(file, "menuExit", "E&xit", Qt::CTRL | Qt::Key_Q), &QAction::triggered, this,
            &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    connect(menuItem(edit, "menuEditCut", "Cu&t"), &QAction::triggered, this,
            [this] { core_.statement([&] { log_->cut(); }); });
    connect(menuItem(edit, "menuEditCopy", "&Copy", QKeySequence::Copy), &QAction::triggered, this,
            [this] { core_.statement([&] { log_->copy(); }); });
    connect(menuItem(edit, "menuEditPaste", "&Paste"), &QAction::triggered, this, [this] {
        // Inserts the clipboard's plain text instead of calling paste(), because the box accepts
        // rich text and would take over foreign formatting.
        core_.statement([&] { log_->insertPlainText(QApplication::clipboard()->text()); });
    });
    edit->addSeparator()->setObjectName(QStringLiteral("menuEditSeparator1"));
    connect(menuItem(edit, "menuEditSelectAll", "&Select All", QKeySequence::SelectAll),
            &QAction::triggered, this, [this] {
                core_.statement([&] {
                    // The focus moves to the log so that the selection shows as active and the
                    // next key acts on it.
                    log_->setFocus();
                    log_->selectAll();
                });
            });
    connect(menuItem(edit, "menuClearAll", "Clear &All"), &QAction::triggered, this,
            [this] { core_.statement([&] { log_->clear(); }); });

    QMenu* output = menuBar()->addMenu(QStringLiteral("&Output"));
    output->setObjectName(QStringLiteral("menuOutput"));
    QAction* logFont = menuItem(output, "menuOutputLogWindow", "Log &Window Font");
    connect(logFont, &QAction::triggered, this, [this] {
        // The tab stops are measured in the log's font, so a changed font needs them computed
        // again.
        core_.logFont();
        fitReportColumns();
    });
    debugMode_ = menuItem(output, "menuOutputDebugMode", "&Debug Mode");
    debugMode_->setCheckable(true);
    // toggled also fires when the mark is set from code, which is why updateMarks() blocks the
    // signals of this item and of Extended Format.
    connect(debugMode_, &QAction::toggled, this, [this](bool on) { core_.setDebugMode(on); });
    extendedFormat_ = menuItem(output, "menuOutputExtendedFormat", "&Extended Format");
    extendedFormat_->setCheckable(true);
    connect(extendedFormat_, &QAction::toggled, this,
            [this](bool on) { core_.setExtendedFormat(on); });
    saveToDiskLog_ = menuItem(output, "menuOutputSaveToDiskLog", "&Save To Disk Log");
    saveToDiskLog_->setCheckable(true);
    // Uses triggered, which setChecked() does not emit, so updateMarks() can set this mark without
    // toggling the log again. The click has already flipped the mark by itself; updateMarks() then
    // sets it to whether the log is really open.
    connect(saveToDiskLog_, &QAction::triggered, this, [this] {
        core_.toggleDiskLog();
        updateMarks(); // the routines decide the mark
    });
    QAction* viewDiskLog = menuItem(output, "menuOutputViewDiskLog", "&View Disk Log");
    connect(viewDiskLog, &QAction::triggered, this, [this] {
        core_.viewDiskLog();
        updateMarks();
    });
    // setSearching() disables these items while a search runs. Extended Format is not among them
    // and stays available.
    logItems_ = {logFont, debugMode_, saveToDiskLog_, viewDiskLog};
    output->addSeparator();
    drift_ = menuItem(output, "menuOutputDrift", "&Drift");
    // The menu item presses the button, so both share one handler and one rule for being enabled.
    connect(drift_, &QAction::triggered, driftButton_, &QPushButton::click);
    survey_ = menuItem(output, "menuOutputSurvey", "S&urvey...");
    connect(survey_, &QAction::triggered, surveyButton_, &QPushButton::click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    connect(menuItem(help, "menuHelpAbout", "&About Varnex"), &QAction::triggered, this, [this] {
        // exec() keeps the dialog on the stack until OK is pressed, so each choice of the item
        // builds a new one.
        FormAbout about(core_, this);
        about.exec();
    });
    // No hook is set yet, so both calls start the buttons and items off disabled.
    updateDrift();
    updateSurvey();
}

void FormMain::setDriftHook(DriftHook hook) {
    // Setting an empty hook is allowed and turns the button and the menu item off.
    driftHook_ = std::move(hook);
    updateDrift();
}

void FormMain::setSurveyHook(SurveyHook hook) {
    surveyHook_ = std::move(hook);
    updateSurvey();
}

FormStatus& FormMain::statusWindow() {
    return *status_;
}

DriveListView& FormMain::driveList() {
    return *drives_;
}

void FormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once the window is on the screen, where the start-up's messages stand over it.
    if (!startUpTried_) {
        // Set before the call is queued, so hiding and showing the window again does not queue
        // another. The zero timer runs once the event loop has control again, after the show has
        // been dealt with.
        startUpTried_ = true;
        QTimer::singleShot(0, this, [this] { startUp(); });
    }
}

void FormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A start-up whose search boxes could not be filled is tried again at
    // each activation of the window until it completes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && startUpFailed_)
        startUp();
}

void FormMain::startUp() {
    // A message box of the start-up takes the activation and gives it back:
    // the sequence must not start again inside itself.
    if (starting_ || core_.startupComplete() || core_.ended())
        return;
    starting_ = true;
    // startUpFailed_ is still false during the first attempt, so an activation before it does not
    // start one early. On a later attempt it is already true, and starting_ is what stops the
    // activation that returns when a message box closes.
    const bool complete = core_.startUp();
    starting_ = false;
    startUpFailed_ = !complete;
    if (complete) {
        // Survey depends on startupComplete(), which has only just become true, so it is enabled
        // here.
        updateSurvey();
        updateMarks();
        fitReportColumns(); // in the log font start-up set
    }
}

void FormMain::updateMarks() {
    // Setting the marks from the core's state would otherwise emit toggled and send the same
    // values straight back to the core.
    const QSignalBlocker debug(debugMode_);
    const QSignalBlocker extended(extendedFormat_);
    debugMode_->setChecked(core_.debugMode());
    extendedFormat_->setChecked(core_.extendedFormat());
    saveToDiskLog_->setChecked(core_.diskLogOpen());
    // Qt hides a visible window when one of its flags changes, until it is shown again; setting
    // the value it already has changes nothing.
    status_->setWindowFlag(Qt::WindowStaysOnTopHint, core_.statusAlwaysOnTop());
}

bool FormMain::selectReportLine(std::size_t index) {
    if (core_.searching())
        return false; // the rows and the log are the search's until it ends
    // The index is a position in these rows, so it is meaningful only for the search that reported
    // them last.
    const std::vector<SearchReportRow>& rows = core_.lastRows();
    if (index >= rows.size())
        return false;
    // The report follows the last search's heading; a line may repeat there,
    // so count the earlier report lines of the same text.
    const QString line = QString::fromStdString(rows[index].reportLine);
    // For rows A, B, A and index 2, one earlier row has the same text, so the loop below runs
    // twice and stops at the second A.
    std::size_t earlier = 0;
    for (std::size_t i = 0; i < index; ++i)
        earlier += rows[i].reportLine == rows[index].reportLine ? 1 : 0;
    QTextDocument* document = log_->document();
    // Searches backwards from the end, so the heading nearest the end, the last search's, is
    // found. If it has been deleted, the count starts at the top of the document instead.
    QTextCursor heading = document->find(QStringLiteral("DateTime"), document->characterCount(),
                                         QTextDocument::FindBackward);
    QTextCursor found = heading.isNull() ? QTextCursor(document) : heading;
    for (std::size_t match = 0; match <= earlier; ++match) {
        // Whole lines only: from a block's start to its end.
        do {
            // Each search goes on from the end of the previous match. A block's length includes
            // its separator, hence the - 1: 20 characters at position 100 give a length of 21, and
            // the match must run from 100 to 120. A match inside a longer line is passed over.
            found = document->find(line, found);
        } while (!found.isNull() &&
                 (found.selectionStart() != found.block().position() ||
                  found.selectionEnd() != found.block().position() + found.block().length() - 1));
        // The user may have edited or cleared the log, so a reported line can be gone; the cursor
        // is then left where it was.
        if (found.isNull())
            return false;
    }
    // The found cursor carries the match as its selection, which highlights the line. Activating
    // the window brings the focus over from the Drift window that was clicked.
    log_->setTextCursor(found);
    log_->ensureCursorVisible();
    activateWindow();
    return true;
}

void FormMain::updateDrift() {
    // Needs a hook, at least one row from the last search and no search running. It is worked out
    // again whenever a hook is set or a search starts or ends.
    const bool enabled = driftHook_ && !core_.lastRows().empty() && !searching_;
    driftButton_->setEnabled(enabled);
    drift_->setEnabled(enabled);
}

void FormMain::updateSurvey() {
    // The installation and a directory are all a survey needs.
    const bool enabled = surveyHook_ && core_.startupComplete() && !searching_;
    surveyButton_->setEnabled(enabled);
    survey_->setEnabled(enabled);
}

void FormMain::search() {
    core_.search(*statusFeed_, statusFeed_);
}

void FormMain::setSearching(bool searching) {
    // Stored first, because updateDrift() and updateSurvey() below read it.
    searching_ = searching;
    searchButton_->setEnabled(!searching);
    for (QWidget* input : searchInputs_)
        input->setEnabled(!searching);
    for (QAction* item : logItems_)
        item->setEnabled(!searching);
    updateDrift();
    updateSurvey();
    // Completes a close that closeEvent() put off. This comes last, after the controls have been
    // enabled again.
    if (!searching && closeAfterSearch_)
        close();
}

void FormMain::closeEvent(QCloseEvent* event) {
    // The search ends first, after its current database.
    if (core_.searching()) {
        // The event is ignored now, and setSearching(false) calls close() again when the core
        // reports the end of the search.
        closeAfterSearch_ = true;
        core_.requestCancel();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void FormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitLog();
}

void FormMain::fitLog() {
    // A resize can arrive before buildControls() has made the log.
    if (!log_)
        return;
    const QWidget* inner = centralWidget();
    const Twips twips(*this);
    QRect box = log_->geometry();
    // The log runs from its left edge to the right side of the client area. A width of 1 or less
    // is not applied, so a tiny window keeps the former one.
    const int width = inner->width() - box.left();
    if (width > 1)
        box.setWidth(width);
    // What is left below the log's top edge: at 15 twips to the pixel, a client height of 414
    // gives 414 - 144 = 270. A height of zero or less, or above 32767, leaves the old one.
    const int height = inner->height() - twips(kLogTop);
    if (height > 0 && height <= std::numeric_limits<std::int16_t>::max())
        box.setHeight(height);
    log_->setGeometry(box);
}

void FormMain::fitReportColumns() {
    // The heading depends on the configuration's files and its width on the font at the insertion
    // point, so the stops hold only for the pair measured here. They are kept in reportTabs_ to be
    // applied again after the box is emptied.
    const QString heading = QString::fromStdString(SearchHeadingLine(core_.config().files));
    reportTabs_ = reportTabStops(heading, logControl_->insertionFont());
    applyReportColumns();
}

void FormMain::applyReportColumns() {
    // The box lays each paragraph out with the paragraph's own tab stops, not
    // the document's; a new paragraph takes those of the one it is split from.
    QTextBlockFormat format;
    format.setTabPositions(reportTabs_);
    // A cursor of its own on the document, so the user's caret and selection stay as they are.
    // Merging changes just the tab positions and keeps the paragraphs' other formatting.
    QTextCursor all(log_->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == log_ && event->type() == QEvent::KeyPress) {
        // Keys that produce no text, such as Shift alone, are skipped. For the others the first
        // UTF-16 unit is sent, and the event still goes on to the box, which handles the key as
        // usual.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty())
            core_.sendKey(text.front().unicode());
    } else if (watched->objectName() == QLatin1String("TextKeV") &&
               event->type() == QEvent::FocusIn) {
        auto* kev = static_cast<QLineEdit*>(watched);
        // Deferred because the mouse press that gives the focus is handled after this event and
        // would clear the selection. With the field as the timer's context, the call is dropped if
        // the field is destroyed first.
        QTimer::singleShot(0, kev, [kev] { kev->selectAll(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace varnex::app
