#pragma once

#include "data/models/remote/profile/profile_partner_user_remote_model.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppTabBarWidget;
class QToolButton;
class QVBoxLayout;
class VDPrimaryTextButton;
class VDTabController;
namespace textfields {
class VDTextField;
}

// Users & Permissions: the company's team, one tab per department with its count, filtered by
// the search text and the date range; each row edits, opens the access levels, deletes behind a
// confirmation, and switches the member on or off (undone when the server refuses).
class ProfileUsersAndPermissionsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileUsersAndPermissionsPage(QWidget *parent = nullptr);
    ~ProfileUsersAndPermissionsPage() override;

    // The members of the selected tab that pass the filters, in the list's order.
    [[nodiscard]] QList<ProfilePartnerUserRemoteModel> shownUsers() const;
    // How many members each tab lists.
    [[nodiscard]] QList<int> tabCounts() const;
    [[nodiscard]] QString addButtonText() const;
    [[nodiscard]] textfields::VDTextField *searchField() const { return m_search; }
    // The search field's overlay over the title bar; hidden while the search is closed.
    [[nodiscard]] QWidget *searchOverlay() const { return m_searchOverlay; }
    [[nodiscard]] QToolButton *searchButton() const { return m_searchButton; }
    [[nodiscard]] bool isSearchShown() const;
    // Opens the search field over the search button and puts the focus into it; nothing while
    // it is open. A press anywhere else in the window closes it again.
    void showSearch();
    // Closes the search field (the text and the filters stay) and gives the focus back to the page.
    void hideSearch();
    // First and last day, both kept; none clears the filter.
    void setDateRange(std::optional<std::pair<QDate, QDate>> range);
    [[nodiscard]] std::optional<std::pair<QDate, QDate>> dateRange() const { return m_range; }
    // The date-range picker: "Apply" sets the range, "Reset" clears it.
    void showDateTimePicker();

    QCoro::Task<void> reload();
    // Shows the new state at once and puts the old one back when the server refuses.
    QCoro::Task<void> setStatus(QString userId, bool active);
    // Asks first; `confirmed` skips the question (tests).
    QCoro::Task<void> deleteUser(ProfilePartnerUserRemoteModel user, bool confirmed = false);
    void openForm(std::optional<ProfilePartnerUserRemoteModel> user);
    void openAccessLevels(const ProfilePartnerUserRemoteModel &user);

Q_SIGNALS:
    void listRebuilt();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSearchOverlay();
    void updateDateButton();
    void updateSearchButton();
    void placeSearchOverlay();
    void rebuildTabs();
    void rebuildList();
    [[nodiscard]] QWidget *row(const ProfilePartnerUserRemoteModel &user, QWidget *parent);
    [[nodiscard]] static QString partnerIdOfRecord();
    [[nodiscard]] static QString tokenOfRecord();

    QString m_searchValue;
    std::optional<std::pair<QDate, QDate>> m_range;
    VDTabController *m_tabs = nullptr;
    QPointer<AppTabBarWidget> m_tabBar;
    QVBoxLayout *m_tabHolder = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_listContent = nullptr;
    VDPrimaryTextButton *m_add = nullptr;
    textfields::VDTextField *m_search = nullptr;
    QList<int> m_shownCounts;
    QToolButton *m_dateButton = nullptr;
    QToolButton *m_searchButton = nullptr;
    QWidget *m_searchOverlay = nullptr;
};
