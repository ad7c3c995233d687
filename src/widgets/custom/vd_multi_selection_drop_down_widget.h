#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class VDPopupBox;
class VDTextController;
namespace custom {
class VDTextField;
}

// Picks any number of texts from a list. Closed, a pill shows the title, a badge with the
// number chosen and an arrow; hovering it shows the choice as removable chips with "Clear
// All". A press turns the pill into a search box over a list of check-box rows. The ticking
// done during one opening is reported once, when the list closes; removals from the summary
// card are reported at once.
class VDMultiSelectionDropDownWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int listMaxHeight = 360;
    static constexpr int summaryWidth = 500;

    VDMultiSelectionDropDownWidget(const QString &title, const QStringList &items, const QStringList &selected,
                                   std::function<void(const QStringList &)> onChanged, int width = 400,
                                   QWidget *parent = nullptr);
    ~VDMultiSelectionDropDownWidget() override;

    // The owner's choice after it stored a reported one; taken over after the current event.
    void setSelected(const QStringList &selected);
    void setItems(const QStringList &items);

    [[nodiscard]] const QStringList &workingSelection() const { return m_working; }
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] VDPopupBox *list() const;
    [[nodiscard]] VDPopupBox *summaryCard() const;
    [[nodiscard]] custom::VDTextField *field() const { return m_field; }
    [[nodiscard]] QWidget *countBadge() const { return m_badge; }
    // The items the open list shows (filtered by the typed text).
    [[nodiscard]] QStringList shownItems() const;

    void openList();
    void closeList();
    void showSummary();
    void hideSummary();
    void removeItem(const QString &item);
    void clearAll();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyMode();
    // Hands the working selection to the owner and shows it; false when the owner deleted this
    // widget meanwhile.
    [[nodiscard]] bool publishWorking();
    void rebuildRows();
    void toggle(const QString &item);
    [[nodiscard]] QWidget *buildSuffix();
    [[nodiscard]] QWidget *buildSummaryChips(int width);

    QString m_title;
    QStringList m_items;
    QStringList m_selected;
    QStringList m_working;
    std::function<void(const QStringList &)> m_onChanged;
    int m_width = 400;
    QString m_searchText;
    custom::VDTextField *m_field = nullptr;
    VDTextController *m_controller = nullptr;
    QPointer<QWidget> m_badge;
    QPointer<VDPopupBox> m_list;
    QPointer<VDPopupBox> m_summary;
    bool m_open = false;
};
