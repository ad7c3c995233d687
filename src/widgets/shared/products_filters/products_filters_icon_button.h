#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QTimer;
class VDPopupBox;
class FiltersController;
class FiltersGlyphButton;
class WidgetGlow;

// The filter button of a product list page's search bar. It follows the facet choices of the
// current page: idle, it is a muted icon with the tooltip "Filters"; with a facet chosen it turns
// red inside a pulsing glow, and hovering it shows a card that lists the chosen values per facet
// with a Reset that empties them.
class ProductsFiltersIconButton final : public QWidget {
    Q_OBJECT
public:
    explicit ProductsFiltersIconButton(std::function<void()> onPressed, QWidget *parent = nullptr);
    ~ProductsFiltersIconButton() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    // The plain tooltip: "Filters" while idle, empty while active (the card stands for it).
    [[nodiscard]] QString tooltipText() const;
    [[nodiscard]] QWidget *button() const;
    // The summary card, while shown.
    [[nodiscard]] VDPopupBox *summaryCard() const { return m_card; }
    void showSummary();
    void hideSummary();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] FiltersController &pageFilters() const;
    void setActive(bool active);
    [[nodiscard]] QList<QWidget *> summaryRows();
    void scheduleHide();

    std::function<void()> m_onPressed;
    bool m_active = false;
    QHBoxLayout *m_box = nullptr;
    FiltersGlyphButton *m_button = nullptr;
    QPointer<WidgetGlow> m_glow;
    QPointer<VDPopupBox> m_card;
    QTimer *m_showTimer = nullptr;
    QTimer *m_hideTimer = nullptr;
};
