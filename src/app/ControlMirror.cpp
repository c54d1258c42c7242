/*
 * Ties core search controls to Qt widgets in both directions. A user's change goes through run
 * into the control, and the control's onUpdate writes its state back with the widget's signals
 * blocked, so that showing a value does not count as a new change. The callbacks hold references,
 * so a control and its widget must both exist as long as either can change.
 */
#include "app/ControlMirror.h"

#include "search/SearchControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace varnex::app {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

void show(const ComboBox& control, QComboBox& widget) {
    const QSignalBlocker block(widget);
    QStringList items;
    for (const std::string& item : control.list())
        items << qt(item);
    // The counts are compared first, so itemText is asked only for rows that exist; an unchanged
    // list is not rebuilt.
    bool same = widget.count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = widget.itemText(i) == items[i];
    if (!same) {
        widget.clear();
        widget.addItems(items);
    }
    // The index goes first because selecting an item also sets the edit text; the control's own
    // text then overrides it where the two differ.
    widget.setCurrentIndex(control.listIndex());
    if (widget.currentText() != qt(control.text()))
        widget.setEditText(qt(control.text()));
}

} // namespace

void mirror(ComboBox& control, QComboBox& widget, const HandlerRunner& run) {
    control.onUpdate = [&control, &widget] { show(control, widget); };
    show(control, widget);
    QObject::connect(&widget, &QComboBox::activated, &widget,
                     [&control, run](int index) { run([&] { control.setListIndex(index); }); });
    QObject::connect(&widget, &QComboBox::editTextChanged, &widget,
                     [&control, &widget, run](const QString& text) {
                         run([&] { control.setText(text.toStdString()); });
                         // Repeated here because run may skip the change, and the widget would
                         // then keep text the control never took.
                         show(control, widget);
                     });
}

void mirror(TextBox& control, QLineEdit& widget, const HandlerRunner& run) {
    const auto show = [&control, &widget] {
        // Setting equal text would still move the cursor to the end while the user types in the
        // middle.
        if (widget.text() != qt(control.text())) {
            const QSignalBlocker block(widget);
            widget.setText(qt(control.text()));
        }
    };
    control.onUpdate = show;
    show();
    QObject::connect(&widget, &QLineEdit::textChanged, &widget, [&control, run](const QString& t) {
        run([&] { control.setText(t.toStdString()); });
    });
}

void mirror(CheckBox& control, QCheckBox& widget, const HandlerRunner& run) {
    const auto show = [&control, &widget] {
        const QSignalBlocker block(widget);
        widget.setChecked(control.checked());
    };
    control.onUpdate = show;
    show();
    QObject::connect(&widget, &QCheckBox::toggled, &widget,
                     [&control, run](bool checked) { run([&] { control.setChecked(checked); }); });
}

} // namespace varnex::app
