#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "presentations/menu/crm/settings/crm_lock_limit_widget.h"
class QStackedWidget;
class VDTabController;

// The CRM's settings pages.
enum class CRMSettingsPageEnum { lockLimit, manageLabels };

// The "CRM Settings" dialog over the CRM home: one tab per page ("Lock Limit" for administrators,
// then "Manage Labels"), 92.5 % of the window wide up to 1,450 and 95 % high up to 900. Closing
// it with lock limits or labels edited but not sent asks first.
class CRMSettingsWidget final : public QDialog {
    Q_OBJECT
public:
    explicit CRMSettingsWidget(QWidget *window);

    [[nodiscard]] const QList<CRMSettingsPageEnum> &pages() const { return m_pages; }
    [[nodiscard]] CrmLockLimitWidget *lockLimit() const { return m_lockLimit; }
    [[nodiscard]] CrmLabelsManagerWidget *labelsManager() const { return m_labels; }
    // The dialog's size for a window of `window`.
    [[nodiscard]] static QSize sizeFor(const QSize &window);

    // The tab bar's switch of the page.
    void showPage(int index);
    // Closes, after a confirmation when lock limits were edited and not sent.
    void reject() override;

private:
    void buildLabelsManager();

    QList<CRMSettingsPageEnum> m_pages;
    VDTabController *m_tabs = nullptr;
    QStackedWidget *m_bodies = nullptr;
    QPointer<CrmLockLimitWidget> m_lockLimit;
    QWidget *m_labelsPage = nullptr;
    QPointer<CrmLabelsManagerWidget> m_labels;
    bool m_confirming = false;
};
