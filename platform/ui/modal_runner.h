#pragma once
// Runs dialogs and popup menus modally; tests replace it to answer in the user's place.

class QAction;
class QDialog;
class QMenu;
class QPoint;

class ModalRunner {
  public:
    virtual ~ModalRunner() = default;
    /// Runs the dialog modally; returns its result (QDialog::Accepted or QDialog::Rejected).
    virtual int RunDialog(QDialog& dialog) = 0;
    /// Shows the popup with its top-left corner at a screen point; returns the chosen action or
    /// nullptr.
    virtual QAction* RunMenu(QMenu& menu, const QPoint& screenPoint) = 0;
};

class QtModalRunner final : public ModalRunner {
  public:
    int RunDialog(QDialog& dialog) override;
    QAction* RunMenu(QMenu& menu, const QPoint& screenPoint) override;
};
