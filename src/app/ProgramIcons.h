#pragma once
// The icons drawn for the program and for the suite.

#include <QIcon>

namespace varnex::app {

QIcon varnexIcon();
QIcon suiteIcon();
// Image number of the suite's icon list (AboutText.h): the program's own or the suite's.
QIcon iconNumber(int number);

} // namespace varnex::app
