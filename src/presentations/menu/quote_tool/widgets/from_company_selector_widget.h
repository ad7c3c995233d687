#pragma once

#include "data/models/remote/quote_tool/from_company_branch_remote_model.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <exception>

class QuoteToolController;
class QuoteToolSuggestionList;
class VDTextController;
namespace textfields {
class VDTextField;
}

// The quote tool's sender-company field: lists the sender branches the manager keeps (one load
// shared by every user of it), filtered once the text differs from the text at opening; choosing
// one makes it the quote's sender branch and moves the ex-works to the branch's code.
class FromCompanySelectorWidget final : public QWidget {
    Q_OBJECT
public:
    FromCompanySelectorWidget(VDTextController *controller, std::function<void()> setHostState, bool isHorizontalLayout,
                              QWidget *parent = nullptr);
    ~FromCompanySelectorWidget() override;

    void setHorizontalLayout(bool horizontal);
    // The branch becomes the quote's sender; its code, when it names an ex-works, the quote's ex-works.
    static void onSuggestedCompanySelected(const FromCompanyBranchRemoteModel &branch,
                                           const std::function<void()> &setHostState);

    // The failed load's text: the connection sentence only for a lost connection.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);
    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] QuoteToolSuggestionList *list() const { return m_list; }

private:
    // Shows the kept branch load, and the list again once it is done.
    void showBranches(const QString &why);
    [[nodiscard]] QList<QWidget *> buildRows();
    void updateCompany(const std::optional<FromCompanyBranchRemoteModel> &branch);

    QPointer<VDTextController> m_controller;
    std::function<void()> m_setHostState;
    QPointer<QuoteToolController> m_quote;
    textfields::VDTextField *m_field = nullptr;
    QuoteToolSuggestionList *m_list = nullptr;
    std::optional<FromCompanyBranchRemoteModel> m_shown;
    QList<FromCompanyBranchRemoteModel> m_rows;
    bool m_textChanged = false;
};
