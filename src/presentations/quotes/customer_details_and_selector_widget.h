#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QuoteToolController;

// The customer, contact-person and sender-company choices of the working quote, over the
// manager's cached customer and sender-branch lists and the quote's customer record. Each
// selector takes the focus when a request names it; the form requests are answered by
// lowering their flags.
class CustomerDetailsAndSelectorWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerDetailsAndSelectorWidget(bool narrow, QWidget *parent = nullptr);

    void setNarrow(bool narrow) { m_narrow = narrow; }
    [[nodiscard]] bool isNarrow() const { return m_narrow; }
    [[nodiscard]] QComboBox *customerSelector() const { return m_customer; }
    [[nodiscard]] QComboBox *userSelector() const { return m_user; }
    [[nodiscard]] QComboBox *fromCompanySelector() const { return m_fromCompany; }
    // Reads the lists again once their loads have finished.
    void reloadLists();

private:
    void fillCustomers();
    void fillUsers();
    void fillFromCompanies();

    QPointer<QuoteToolController> m_quote;
    bool m_narrow = false;
    QComboBox *m_customer = nullptr;
    QComboBox *m_user = nullptr;
    QComboBox *m_fromCompany = nullptr;
    QLabel *m_userCaption = nullptr;
    quint64 m_loads = 0;
};
