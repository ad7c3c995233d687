#pragma once

#include "data/models/remote/settings/change_group_partner_remote_model.h"

#include <QProperty>
#include <QWidget>

#include <optional>
#include <exception>

class QuoteToolSuggestionList;
class VDTextController;
namespace textfields {
class VDTextField;
}

// The PO's partner field: the CHANGE-group partners the settings hold, all listed whatever is
// typed (the text is only highlighted). A failed or emptied load shows the error view with
// Retry, which loads again. Editing a saved PO with a partner set disables it.
class OrderMatrixPOFromCompanySelectorWidget final : public QWidget {
    Q_OBJECT
public:
    OrderMatrixPOFromCompanySelectorWidget(bool isEdit,
                                           QProperty<std::optional<ChangeGroupPartnerRemoteModel>> *company,
                                           QWidget *parent = nullptr);
    ~OrderMatrixPOFromCompanySelectorWidget() override;

    // The failed load's text: the connection sentence only for a lost connection.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);
    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] QuoteToolSuggestionList *list() const { return m_list; }
    [[nodiscard]] int shownEntries() const { return static_cast<int>(m_rows.size()); }

private:
    QList<QWidget *> buildRows();
    // Shows the load just started, and the list again once it is done.
    void showLoad(const QString &why);
    void followCompany();

    bool m_isEdit;
    QProperty<std::optional<ChangeGroupPartnerRemoteModel>> *m_company;
    VDTextController *m_controller;
    textfields::VDTextField *m_field = nullptr;
    QuoteToolSuggestionList *m_list = nullptr;
    QList<ChangeGroupPartnerRemoteModel> m_rows;
};
