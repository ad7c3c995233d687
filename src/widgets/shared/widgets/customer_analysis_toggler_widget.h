#pragma once

#include <QWidget>

class VDPrimaryTextButton;

// The switch in a customer panel's header between the customer's orders analysis and its quotes
// analysis: moves the customer to the other analysis controller, records the kind in the root
// controller and fetches the other analysis at once with that controller's own filters.
class CustomerAnalysisTogglerWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerAnalysisTogglerWidget(QWidget *parent = nullptr);

    // "Quote Analysis" while the orders show, "Order Analysis" while the quotes show.
    [[nodiscard]] QString label() const;
    void toggle();

private:
    void refresh();

    VDPrimaryTextButton *m_button = nullptr;
};
