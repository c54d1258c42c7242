#pragma once
// Qt lays a line of text out in runs of one script each and draws each run as
// an SVG <text> of its own, placed where Qt's metrics end the run before:
// "Beyond 2" and "σ" apart. Another renderer with other metrics shows them
// apart ("Beyond 2   σ") or over each other. This joins such runs again.

#include <QByteArray>

namespace varnex::driftview {

// The drawing with each <text> that follows another in the same group, on the
// same baseline and further right, with nothing but blanks between them and
// the same attributes but x, joined to that one: one <text> per line drawn.
QByteArray joinedTextRuns(const QByteArray& svg);

} // namespace varnex::driftview
