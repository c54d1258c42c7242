#pragma once
// F1 help. The suite's help file is a Windows help file that this system
// cannot show, so a short help window of the program's own describes the
// window and its controls, naming the topic the suite's help file keeps for it.

#include <QString>

#include <functional>

class QWidget;

namespace varnex::app {

// Makes F1 in window show its help: the window key ("FormMAIN") chooses the
// description; helpContext gives the topic number when F1 is pressed.
void installHelpKey(QWidget& window, const QString& windowKey, std::function<int()> helpContext);

// The help window of windowKey ("Drift" and "Survey" for the Drift and Survey
// windows, which the suite does not have) for the topic number, 0 for none (object name
// "HelpWindow", its text in the label "HelpText"); shown modally.
void showHelp(QWidget* parent, const QString& windowKey, int topic);

} // namespace varnex::app
