/*
 * Drives a QTextEdit by working on copies of its text cursor. A caller first sets a selection,
 * then replaces it or changes its font, and each call reads the cursor the one before left in the
 * box. The format for new text is kept here rather than read from the box, so moving the selection
 * does not change the font of the next insertion.
 */
#include "app/RichTextLogControl.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace varnex::app {

namespace {

// Clamped before the narrowing cast: 500 in a box of 120 characters becomes 120, and an oversized
// value cannot turn negative.
int position(std::size_t value, int limit) {
    return static_cast<int>(std::min(value, static_cast<std::size_t>(limit)));
}

// The families of every fragment of the selection, or one when they agree.
QString selectionFamily(const QTextCursor& cursor) {
    if (!cursor.hasSelection())
        return cursor.charFormat().font().family();
    QString family;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = cursor.document()->findBlock(start);
         block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment that only touches the selection is skipped: for 5 to 10, one ending at 5
            // or starting at 10 has no say.
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const QString name = fragment.charFormat().font().family();
            if (family.isEmpty())
                family = name;
            else if (family != name)
                return {};
        }
    return family;
}

} // namespace

std::size_t RichTextLogControl::textLength() const {
    // Qt counts the closing paragraph separator too, so an empty document has a count of 1 and a
    // length of 0.
    return static_cast<std::size_t>(std::max(0, edit_.document()->characterCount() - 1));
}

void RichTextLogControl::setSelection(std::size_t start, std::size_t length) {
    const int end = static_cast<int>(textLength());
    QTextCursor cursor(edit_.document());
    cursor.setPosition(position(start, end));
    cursor.setPosition(position(start + length, end), QTextCursor::KeepAnchor);
    edit_.setTextCursor(cursor);
}

void RichTextLogControl::replaceSelection(const std::string& text) {
    QTextCursor cursor = edit_.textCursor();
    QString inserted = QString::fromStdString(text);
    inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (cursor.hasSelection() || inserted.isEmpty())
        cursor.removeSelectedText();
    if (!inserted.isEmpty())
        cursor.insertText(inserted, insertFormat_);
    // textCursor() gave a copy, so the caret moves past the new text only once it is set back.
    edit_.setTextCursor(cursor);
}

void RichTextLogControl::setSelectionFont(const std::string& name, int size, bool bold, bool italic,
                                          bool underline, bool strikethru) {
    QTextCharFormat format;
    // An empty name or a size of 0 stays out of the format, so the merges below keep the family or
    // size already there; the four styles are always set.
    if (!name.empty())
        format.setFontFamilies({QString::fromStdString(name)});
    if (size > 0)
        format.setFontPointSize(size);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikethru);
    QTextCursor cursor = edit_.textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    insertFormat_.merge(format);
    edit_.mergeCurrentCharFormat(format);
}

std::optional<FontChoice> RichTextLogControl::selectionFont() const {
    const QTextCursor cursor = edit_.textCursor();
    // Size and styles come from the one character at the cursor, the family from the whole
    // selection: mixed families give an empty name.
    const QTextCharFormat format = cursor.hasSelection() ? cursor.charFormat() : insertFormat_;
    const QFont font = format.font();
    const QString family = cursor.hasSelection() ? selectionFamily(cursor) : font.family();
    return FontChoice{family.toStdString(), font.pointSizeF(), font.bold(),
                      font.italic(),        font.underline(),  font.strikeOut()};
}

QFont RichTextLogControl::insertionFont() const {
    // Attributes never set for insertion are filled in from the document's default font.
    return insertFormat_.font().resolve(edit_.document()->defaultFont());
}

} // namespace varnex::app
