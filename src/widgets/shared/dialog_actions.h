#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QWidget;
class VDPrimaryTextButton;

// The end of a dialog or a form: Cancel (or Reset) as a secondary button, then the primary action,
// added to `row` in that order, each named for tests when a name is given.
namespace DialogActions {

struct Action {
    QString title;
    std::function<void()> onPressed;
    QString name;
};

// Adds both and gives the primary button, for a form that restyles, disables or keeps it.
VDPrimaryTextButton *addCancelAnd(QBoxLayout *row, QWidget *parent, std::function<void()> onCancel,
                                  const QString &cancelName, Action action);

// A filter panel's end: Reset in the error colour on a tint of it (`resetTint` its opacity), then
// the action as a primary button in the success colour.
void addResetAnd(QBoxLayout *row, QWidget *parent, std::function<void()> onReset, qreal resetTint, Action action);

} // namespace DialogActions
