#pragma once

#include "widgets/base/buttons/filters_glow_button.h"

#include <QPointer>

class QTimer;
class VDPopupBox;
class FiltersController;

// The filter button of a product list page's search bar. It follows the facet choices of the
// current page: idle, it is a muted icon with the tooltip "Filters"; with a facet chosen it turns
// red inside a pulsing glow, and hovering it shows a card that lists the chosen values per facet
// with a Reset that empties them.
class ProductsFiltersIconButton final : public FiltersGlowButton {
    Q_OBJECT
public:
    explicit ProductsFiltersIconButton(std::function<void()> onPressed, QWidget *parent = nullptr);
    ~ProductsFiltersIconButton() override;

    // The summary card, while shown.
    [[nodiscard]] VDPopupBox *summaryCard() const { return m_card; }
    void showSummary();
    void hideSummary();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] FiltersController &pageFilters() const;
    void followChoices(bool active);
    [[nodiscard]] QList<QWidget *> summaryRows();
    void scheduleHide();

    QPointer<VDPopupBox> m_card;
    QTimer *m_showTimer = nullptr;
    QTimer *m_hideTimer = nullptr;
};
