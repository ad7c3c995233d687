#pragma once

#include "data/models/entities/app_access_level_entity.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class VDDropdownWidget;
class VDTertiaryTextButton;

// The actions of one quote in the customer quotes panel: its status (for its owner with quote
// tool or administrator rights), Edit in the quote tool (quote tool users), Delete (its owner:
// an administrator or its creator) and the spreadsheet and PDF downloads (everyone). Deleting
// takes the panel away while it asks and brings it back for the same customer; afterwards the
// quote matrix, the quote tool and the panel's list follow. The controls follow a change of
// the user's rights.
class CustomerQuoteActionsRowWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Control { status, edit, deleteQuote, download };

    [[nodiscard]] static QList<Control> controlsFor(const AppAccessLevelEntity &access,
                                                    const std::optional<QString> &userId,
                                                    const QuoteMatrixQuoteRemoteModel &quote);

    CustomerQuoteActionsRowWidget(QuoteMatrixQuoteRef quote, std::function<void()> onStatusChanged,
                                  QWidget *parent = nullptr);

    [[nodiscard]] QWidget *control(Control which) const { return m_controls.value(which); }
    [[nodiscard]] VDDropdownWidget *downloadMenu() const { return m_downloads; }

    void edit();
    void remove();
    void download(bool pdf);

private:
    // Lays the controls out anew for the user's rights.
    void rebuild(const AppAccessLevelEntity &access);

    QuoteMatrixQuoteRef m_quote;
    std::function<void()> m_onStatusChanged;
    QHash<Control, QWidget *> m_controls;
    VDDropdownWidget *m_downloads = nullptr;
};
