/*
 * Copies the SVG token by token and holds each text element back until what follows shows whether
 * it goes on. A matching run is appended to the held one; anything but blanks flushes it first, so
 * the order of the drawing is kept.
 */
#include "driftview/SvgTextRuns.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace varnex::driftview {

namespace {

// A <text> read but not yet written, and the blanks read after it.
struct PendingText {
    QXmlStreamAttributes attributes;
    QString content;
    double x = 0;
    QString blanksAfter;
};

QXmlStreamAttributes withoutX(const QXmlStreamAttributes& attributes) {
    QXmlStreamAttributes others;
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.qualifiedName() != QLatin1String("x"))
            others.append(attribute);
    return others;
}

// The held x stays that of the first run, so a third run is measured against the first as well.
// With equal other attributes, "Beyond 2" at x 10 and "σ" at x 60 become "Beyond 2σ" at x 10.
bool continues(const PendingText& run, const QXmlStreamAttributes& next, double nextX) {
    return nextX > run.x && withoutX(run.attributes) == withoutX(next);
}

void write(QXmlStreamWriter& out, const PendingText& text) {
    out.writeStartElement(QStringLiteral("text"));
    out.writeAttributes(text.attributes);
    out.writeCharacters(text.content);
    out.writeEndElement();
    out.writeCharacters(text.blanksAfter);
}

} // namespace

QByteArray joinedTextRuns(const QByteArray& svg) {
    QXmlStreamReader in(svg);
    in.setNamespaceProcessing(false); // the names as written, prefixes and all
    QByteArray joined;
    QXmlStreamWriter out(&joined);
    std::optional<PendingText> pending;
    const auto flush = [&] {
        if (pending)
            write(out, *pending);
        pending.reset();
    };
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.qualifiedName() == QLatin1String("text")) {
            const QXmlStreamAttributes attributes = in.attributes();
            const double x = attributes.value(QLatin1String("x")).toDouble();
            // Reads past the closing tag, so the next token is whatever follows the element; text
            // inside child elements is kept without their tags.
            const QString content = in.readElementText(QXmlStreamReader::IncludeChildElements);
            if (pending && pending->blanksAfter.trimmed().isEmpty() &&
                continues(*pending, attributes, x)) {
                pending->content += content;
                // Blanks between joined runs are layout of the file, not part of the line of text.
                pending->blanksAfter.clear();
                continue;
            }
            flush();
            pending = PendingText{attributes, content, x, {}};
            continue;
        }
        if (pending && in.isCharacters() && in.isWhitespace()) {
            pending->blanksAfter += in.text();
            continue;
        }
        // The held text must go out before this token, or the two would change places.
        flush();
        out.writeCurrentToken(in);
    }
    if (in.hasError())
        return svg; // not what QSvgGenerator writes: left as it is
    return joined;
}

} // namespace varnex::driftview
