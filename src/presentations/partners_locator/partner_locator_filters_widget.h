#pragma once

#include "controllers/partner_locator/partner_locator_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class VDMultiSelectionDropDownWidget;
class WidgetGlow;

// The filter button of the partner search field: plain while no filter value is chosen, drawn
// in the error colour, outlined, with a pulsing glow and the chosen values as its tooltip
// otherwise.
class PartnersFiltersIconButton final : public QToolButton {
    Q_OBJECT
public:
    explicit PartnersFiltersIconButton(QWidget *parent = nullptr);
    // The tooltip for the chosen values: one line per group that has some, partnership first.
    [[nodiscard]] static QString tooltipText();
    // Puts the button inside its glow and the glow in a holder with room for its rings; the
    // holder is the widget to place.
    [[nodiscard]] QWidget *wrapInGlow();
    [[nodiscard]] WidgetGlow *glow() const;

private:
    void refresh();

    QPointer<WidgetGlow> m_glow;
};

// The side panel of the partner filters: five groups of choices from the partner list
// (countries, regions, partnership, expertise, specializations) written into the controller's
// filters as they change, Reset (search text and filters cleared) and Close.
class PartnerLocatorFiltersWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PartnerLocatorFiltersWidget(std::function<void()> onHide, QWidget *parent = nullptr);

    // Places the panel along the parent's trailing edge, as tall as the parent.
    void place();
    void reset();
    [[nodiscard]] QList<VDMultiSelectionDropDownWidget *> dropDowns() const { return m_dropDowns; }

private:
    void rebuildBody();
    static QCoro::Task<void> rebuildWhenLoaded(QPointer<PartnerLocatorFiltersWidget> self, quint64 generation,
                                               PartnerLocatorController::PartnersFuture future);

    std::function<void()> m_onHide;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QList<VDMultiSelectionDropDownWidget *> m_dropDowns;
    quint64 m_generation = 0;
};
