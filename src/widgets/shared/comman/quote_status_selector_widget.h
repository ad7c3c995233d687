#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class VDDropdownWidget;
class VDSecondaryTextButton;

// The stand-alone status control of a saved quote: a button in the status colour (or "Select")
// opening the five statuses; a pick is handed to the host at once and sent to the server; on a
// failure the record's former status goes back to the host (an absent one is not handed on).
// The host decides who may use it and changes its record through `onChanged`.
class QuoteStatusSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    QuoteStatusSelectorWidget(std::optional<QString> status, QuoteMatrixQuoteRef quote,
                              std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    // The host's status; shown when it differs from the previous one.
    void setStatus(const std::optional<QString> &status);
    [[nodiscard]] std::optional<QString> shownStatus() const { return m_status; }
    [[nodiscard]] VDSecondaryTextButton *button() const { return m_button; }
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }
    // Picks a status as the menu does.
    QCoro::Task<void> pick(QString status);

private:
    void refresh();

    std::optional<QString> m_status;
    QuoteMatrixQuoteRef m_quote;
    std::function<void(const QString &)> m_onChanged;
    VDSecondaryTextButton *m_button = nullptr;
    VDDropdownWidget *m_menu = nullptr;
};
