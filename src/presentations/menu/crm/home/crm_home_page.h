#pragma once

#include "data/models/entities/crm/crm_tab_entities.h"

#include <QPointer>
#include <QProperty>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>

class CrmHomeTabBar;
class CRMResetFiltersButton;
class CustomerAnalysisPanelsHost;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;
class VDInPageSearchBarWidget;

// The first page of the CRM: the tool bar (title, refresh, settings, the running lead upload,
// the search bar with the CRM filters and the lead import), the main tab bar with its counts and
// Reset, and one list per main tab. Ctrl+K focuses the search, Ctrl+R reloads, Ctrl+1..9 pick a
// tab, Escape closes the customer panels, else the filters panel, else the open customer. The
// customer panels slide in over it when a row asks for a customer's quotes or orders.
class CRMHomePage final : public QWidget {
    Q_OBJECT
public:
    explicit CRMHomePage(QWidget *parent = nullptr);
    ~CRMHomePage() override;

    [[nodiscard]] const QList<CRMTabEntity> &tabs() const { return m_tabs; }
    [[nodiscard]] CrmHomeTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] QStackedWidget *bodies() const { return m_bodies; }
    [[nodiscard]] VDInPageSearchBarWidget *searchBar() const { return m_searchBar; }
    [[nodiscard]] QWidget *importButton() const { return m_importButton; }
    [[nodiscard]] QWidget *uploadProgress() const { return m_upload; }
    [[nodiscard]] CustomerAnalysisPanelsHost *panels() const { return m_panels; }
    [[nodiscard]] CRMResetFiltersButton *resetButton() const { return m_reset; }

    // Selects main tab `index` (a tap, Ctrl+1..9): the tab, and the sub-tab back to "All".
    void selectTab(int index);
    void handleReload();
    void handleEscape();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QWidget *buildToolBar(QWidget *parent);
    [[nodiscard]] QWidget *buildUploadProgress(QWidget *bar);
    void watchState();
    void bindKeys();
    void buildTabs();
    void showTab(int index);
    void updateUpload();

    QList<CRMTabEntity> m_tabs;
    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_tabRow = nullptr;
    CrmHomeTabBar *m_tabBar = nullptr;
    CRMResetFiltersButton *m_reset = nullptr;
    QStackedWidget *m_bodies = nullptr;
    VDInPageSearchBarWidget *m_searchBar = nullptr;
    QWidget *m_importButton = nullptr;
    QWidget *m_upload = nullptr;
    QLabel *m_uploadPercent = nullptr;
    QProgressBar *m_uploadBar = nullptr;
    CustomerAnalysisPanelsHost *m_panels = nullptr;
    std::function<void()> m_hideFilters;
    QProperty<bool> m_focusSearch{false};
    bool m_crmEdit = false;
    bool m_leadsImport = false;
    QList<QObject *> m_shortcuts;
};
