#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QWidget;
class VDPrimaryTextButton;

// The end of a dialog or a form: Cancel as a secondary button, then the primary action, added to
// `row` in that order, each named for tests when a name is given.
namespace DialogActions {

struct Action {
    QString title;
    std::function<void()> onPressed;
    QString name;
};

// Adds both and gives the primary button, for a form that restyles, disables or keeps it.
VDPrimaryTextButton *addCancelAnd(QBoxLayout *row, QWidget *parent, std::function<void()> onCancel,
                                  const QString &cancelName, Action action);

} // namespace DialogActions
