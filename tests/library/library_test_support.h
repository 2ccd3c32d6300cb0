#pragma once
// Driving the library's dialogs in a fake modal run.

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <functional>

#include "platform/ui/gesture_list_ctrl.h"
#include "platform/ui/qt_text.h"

template <typename Widget>
Widget& Child(QWidget& parent, const char* name) {
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) {
        throw std::runtime_error(std::string("no child ") + name);
    }
    return *widget;
}

/// A script that types text into an edit box and presses a button, as the user would; the run
/// ends with the dialog's result (a refused OK leaves it rejected).
inline std::function<int(QDialog&)> TypeAndPress(const char* edit, std::u16string text,
                                                 const char* button = "button1") {
    return [=](QDialog& dialog) {
        Child<QLineEdit>(dialog, edit).setText(ToQString(text));
        Child<QAbstractButton>(dialog, button).click();
        return dialog.result();
    };
}

/// The row showing text in column 0; -1 when none does.
inline int RowNamed(const GestureListCtrl& list, std::u16string_view text) {
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.Text(row, 0) == text) {
            return row;
        }
    }
    return -1;
}

inline std::vector<std::u16string> Column(const GestureListCtrl& list, int column) {
    std::vector<std::u16string> texts;
    for (int row = 0; row < list.RowCount(); ++row) {
        texts.push_back(list.Text(row, column));
    }
    return texts;
}
