#pragma once

#include <QString>

#include <functional>
#include <optional>

class QStackedWidget;
class QWidget;

// The stack of a CRM panel's states (loading, failed, shown), filling the panel edge to edge.
[[nodiscard]] QStackedWidget *crmStatesStack(QWidget *panel);

// What a CRM panel shows when its data failed to load: the no-result picture with a message,
// and a Retry button under it, both centred.
struct CrmRetryPageOptions {
    QString objectName;
    QString retryObjectName;
    // Unset: the picture's own size.
    std::optional<double> imageSize;
    QString message;
    // The room between the message and the button.
    int gap = 0;
    std::function<void()> onRetry;
};

[[nodiscard]] QWidget *crmRetryPage(const CrmRetryPageOptions &options, QWidget *parent);

// The failure page of a panel of a customer's details (the details card, the analysis tab):
// "Failed to load the customer details" and Retry, added to `stack`.
QWidget *crmCustomerDetailsRetryPage(const QString &objectName, const QString &retryObjectName,
                                     std::function<void()> onRetry, QStackedWidget *stack);
