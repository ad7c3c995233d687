#pragma once

#include "controllers/root_controller.h"

#include <QList>
#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <chrono>

class CoalescedChangeWatch;
class GlobalSearchResultSection;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class VDTextController;

// The results of the app-wide search: one area per page the user may search, fixed when the
// dialog opens, stacked in one scroll view whose height follows its content. The query reaches
// the areas 250 ms after the last change of the field, trimmed and without accents.
class AppSearchedDataWidget final : public QWidget {
    Q_OBJECT
public:
    AppSearchedDataWidget(VDTextController *query, qreal dialogWidth, QWidget *parent = nullptr);
    ~AppSearchedDataWidget() override;

    [[nodiscard]] QString searchText() const { return m_searchText.value(); }
    [[nodiscard]] QBindable<QString> bindableSearchText() { return &m_searchText; }
    [[nodiscard]] const QList<SideBarEnum> &pages() const { return m_pages; }
    [[nodiscard]] const QList<GlobalSearchResultSection *> &sections() const { return m_sections; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    // Whether a query is waiting for its pause to end.
    [[nodiscard]] bool isQueryPending() const;

    // The room the panel may take at most.
    void setMaximumPanelHeight(int height);

    // The pause after the last change of the field (250 ms; tests shorten it).
    [[nodiscard]] static std::chrono::milliseconds &queryPause();
    // The area of a page that has none: an empty, centred placeholder.
    [[nodiscard]] static QWidget *placeholderFor(QWidget *parent);

Q_SIGNALS:
    // The areas have shown the results of a new query.
    void searched(const QString &query);
    // The panel's content was refitted (it may have gained or lost every area).
    void contentFitted(bool hasContent);

private:
    void onQueryChanged();
    void applyQuery();
    void fitHeight();
    void pinHeaders();
    void addSectionsOf(SideBarEnum page);

    QPointer<VDTextController> m_query;
    QProperty<QString> m_searchText;
    QPropertyNotifier m_searchNotifier;
    QList<SideBarEnum> m_pages;
    QList<GlobalSearchResultSection *> m_sections;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QTimer *m_timer = nullptr;
    qreal m_dialogWidth = 0;
    int m_maximumHeight = QWIDGETSIZE_MAX;
    CoalescedChangeWatch *m_refit = nullptr;
};
