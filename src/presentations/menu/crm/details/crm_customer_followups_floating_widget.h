#pragma once

#include "data/models/entities/crm/crm_route_entities.h"

#include <QWidget>

class QVariantAnimation;
class CRMAddLabelsButton;
class CRMCustomerFollowupsWidget;

// One customer's follow-ups over the window: a panel the window's height at its right edge (at
// the left when opened from the quote tool; mirrored right to left), 42.5 % of the window wide
// within 470 to 500, sliding in and fading. Its title bar carries the customer's add-label
// button. Escape and the close button slide it out and close it.
class CrmCustomerFollowupsFloatingWidget final : public QWidget {
    Q_OBJECT
public:
    CrmCustomerFollowupsFloatingWidget(CrmCustomerDetailPageArgumentsEntity arguments, QWidget *window);

    // 42.5 % of the window's width, at least 470 and at most 500.
    [[nodiscard]] static int panelWidth(int windowWidth);
    [[nodiscard]] bool atLeadingEdge() const { return m_openedFromQuoteTool; }
    [[nodiscard]] QWidget *panel() const { return m_panel; }
    [[nodiscard]] CRMCustomerFollowupsWidget *followups() const { return m_followups; }
    [[nodiscard]] CRMAddLabelsButton *addLabelsButton() const { return m_addLabel; }

    // Slides out, then closes.
    void dismiss();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();

    CrmCustomerDetailPageArgumentsEntity m_arguments;
    bool m_openedFromQuoteTool = false;
    bool m_closing = false;
    qreal m_progress = 0;
    QWidget *m_panel = nullptr;
    CRMCustomerFollowupsWidget *m_followups = nullptr;
    CRMAddLabelsButton *m_addLabel = nullptr;
    QVariantAnimation *m_animation = nullptr;
};
