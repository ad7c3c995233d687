#pragma once

#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"

#include <QDialog>
#include <QPointer>

// The label manager in a dialog of its own, as the label chooser opens it: "Manage Labels" with a
// close button over the manager, min(95 % of the window, 1,500) wide and 92.5 % of its height.
// A save closes it; closing it otherwise (Escape, the close button, "Cancel") with label edits
// not yet sent asks first, as the settings dialog's manager does.
class CrmLabelsManagerDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CrmLabelsManagerDialog(QWidget *window);

    [[nodiscard]] CrmLabelsManagerWidget *manager() const { return m_manager; }
    // The dialog's size for a window of `window`.
    [[nodiscard]] static QSize sizeFor(const QSize &window);

    // Closes, after a confirmation when labels were edited and not sent.
    void reject() override;

private:
    QPointer<CrmLabelsManagerWidget> m_manager;
    bool m_confirming = false;
};
