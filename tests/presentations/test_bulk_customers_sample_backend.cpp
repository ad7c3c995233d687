// Signed in as the partner against the sample back-end. The quote tool's customer block: a sender
// branch, a customer found by the server search and the contact person chosen for the quote. Then,
// in English and Arabic: three customers pasted into the bulk import, opened as the quote tool's customer block opens it, pass the
// back-end's checks and are saved; the working quote takes the first one. Pasted again, the
// same names come back as existing ones, and with the failure switch on the check reports it.
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "l10n/app_localizations.h"
#include "notification_recorder.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_view_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_textfield_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_texts.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_dialog.h"
#include "presentations/menu/quote_tool/widgets/customer_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/from_company_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "presentations/menu/quote_tool/widgets/user_selector_widget.h"
#include "presentations/quotes/customer_details_and_selector_widget.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/countries_load_source.h"
#include "widgets/shared/customer_validation_card.h"

#include <QApplication>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QLabel>
#include <QtTest>

using TestSupport::await;

namespace {

// Every step below waits on the sample back-end; under the sanitizers on a loaded machine a round
// trip can take far longer than QTRY's default five seconds.
constexpr int kBulkWaitMs = 30000;

void bulkSwitchFailure(bool fail)
{
    QUrl control(Env::value(QStringLiteral("CUSTOMER_BULK_VALIDATION_API_URL")));
    control.setPath(QStringLiteral("/sample-control/quote-tool"));
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart action;
    action.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"action\""));
    action.setBody(fail ? "fail" : "heal");
    form->append(action);
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(QNetworkRequest(control), form);
    form->setParent(reply);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();
}

AddMultiCustomersWidgetDialog *openBulkDialog()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *dialog = qobject_cast<AddMultiCustomersWidgetDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

class TestBulkCustomersSampleBackend final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void customerBlockPicksSenderCustomerAndContact();
    void importsThreePastedCustomers_data();
    void importsThreePastedCustomers();

private:
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestBulkCustomersSampleBackend::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    CountriesLoadSource::install();
    AuthLoginParamsModel login;
    login.email = QStringLiteral("partner@demo.vantorix.test");
    login.password = QStringLiteral("Partner#2025");
    await(AuthController::instance().login(login));
    QVERIFY(AuthController::instance().isLoggedIn());
}

void TestBulkCustomersSampleBackend::cleanupTestCase()
{
    await(AuthController::instance().signOut());
    ControllerRegistry::clear();
}

void TestBulkCustomersSampleBackend::customerBlockPicksSenderCustomerAndContact()
{
    QuoteToolController &quote = QuoteToolController::instance();
    QWidget host;
    host.resize(1400, 900);
    auto *block = new CustomerDetailsAndSelectorWidget(false, &host);
    block->setGeometry(0, 0, 290, 420);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // The partner's second branch: the quote leaves from India.
    FromCompanySelectorWidget *sender = block->fromCompanySelector();
    sender->field()->focusInput();
    QTRY_COMPARE_WITH_TIMEOUT(sender->list()->rowCount(), 2, kBulkWaitMs);
    QTest::keyClick(sender->field()->lineEdit(), Qt::Key_Down);
    QTest::keyClick(sender->field()->lineEdit(), Qt::Key_Return);
    QVERIFY(quote.fromCompany());
    QCOMPARE(quote.fromCompany()->branchCompanyId, std::optional<QString>("B-3"));
    QCOMPARE(quote.exwork().code, QStringLiteral("india"));

    // A customer found by the server search, with its active contact person; the other person
    // chosen becomes the active one on the back-end.
    CustomerSelectorWidget *customers = block->customerSelector();
    customers->field()->focusInput();
    QTest::keyClicks(customers->field()->lineEdit(), QStringLiteral("Mumbai Net"));
    QTRY_VERIFY_WITH_TIMEOUT(customers->list()->rowCount() == 1 &&
                                 customers->shownSuggestions().first().id == std::optional<QString>("C-101"),
                             kBulkWaitMs);
    QTest::keyClick(customers->field()->lineEdit(), Qt::Key_Return);
    QCOMPARE(quote.customer()->id, std::optional<QString>("C-101"));
    UserSelectorWidget *contacts = block->userSelector();
    QTRY_COMPARE_WITH_TIMEOUT(contacts->field()->text(), QStringLiteral("Ravi Kumar"), kBulkWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(contacts->field()->isFieldEnabled(), kBulkWaitMs);
    contacts->field()->focusInput();
    QTRY_COMPARE_WITH_TIMEOUT(contacts->list()->rowCount(), 2, kBulkWaitMs);
    QTest::keyClick(contacts->field()->lineEdit(), Qt::Key_Down);
    QTest::keyClick(contacts->field()->lineEdit(), Qt::Key_Return);
    QCOMPARE(contacts->field()->text(), QStringLiteral("Asha Rao"));
    const auto activeOnServer = [](const QString &customerId) {
        const CustomerDetailsRemoteModel details = await(QuoteToolManagerController::instance().fetchCustomerDetails(customerId));
        QStringList active;
        for (const CustomerUserRemoteModel &user : details.cusUserList)
            if (user.isActive)
                active << user.fname.value_or(QString());
        return active;
    };
    QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(QStringLiteral("C-101")), QStringList{QStringLiteral("Asha")}, kBulkWaitMs);
}

void TestBulkCustomersSampleBackend::importsThreePastedCustomers_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Arabic") << "ar";
}

void TestBulkCustomersSampleBackend::importsThreePastedCustomers()
{
    QFETCH(QString, language);
    AppLocalizations::setCurrentLanguage(language);
    NotificationRecorder notes;
    QuoteToolController &quote = QuoteToolController::instance();
    const QString tag = language.toUpper();
    const QString text = QStringLiteral("Andheri Optics %1\nbuy@andheri-%2.test\nIndia\nPriya Shah\nBuyer\n\n"
                                        "Dubai Cables %1\nsales@dubaicables-%2.test\n+971 50 765 4321\nHassan Ali\n\n"
                                        "Nairobi Wireless %1\nit@nairobi-%2.test\nKenya\nGrace Wanjiru\nCTO\nMombasa Road 12")
                             .arg(tag, language);

    QWidget host;
    host.resize(1400, 900);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (int round = 0; round < 3; ++round) {
        if (round == 2)
            bulkSwitchFailure(true);
        CustomerDetailsAndSelectorWidget::openers().bulkImport(&host, QString::number(QDateTime::currentMSecsSinceEpoch() * 1000));
        QTRY_VERIFY_WITH_TIMEOUT(openBulkDialog(), kBulkWaitMs);
        AddMultiCustomersWidgetDialog *dialog = openBulkDialog();
        QPointer<AddMultiCustomersWidgetDialog> alive(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->pasteView(), kBulkWaitMs);
        dialog->pasteView()->field()->setText(text);
        QTest::mouseClick(dialog->pasteView()->findChild<QWidget *>(QStringLiteral("bulkAddButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->tableView(), kBulkWaitMs);
        AddMultiCustomersTableViewWidget *table = dialog->tableView();
        QTRY_VERIFY_WITH_TIMEOUT(table->hasChecked(), kBulkWaitMs);
        QCOMPARE(dialog->controller()->customers().size(), 3);
        if (round == 0) {
            // The second customer's country comes from its phone code.
            QCOMPARE(dialog->controller()->customers().at(1).country->countryName, QStringLiteral("United Arab Emirates"));
            QVERIFY(table->signalForReq().isEmpty());
            QTest::mouseClick(table->findChild<QWidget *>(QStringLiteral("bulkSubmitButton")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!alive, kBulkWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(quote.customer() ? quote.customer()->companyName : std::nullopt,
                                      std::optional<QString>(QStringLiteral("Andheri Optics ") + tag), kBulkWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::success), AddMultiCustomersTexts::customersAdded(), kBulkWaitMs);
            for (const QString &name : {QStringLiteral("Andheri Optics "), QStringLiteral("Dubai Cables "),
                                        QStringLiteral("Nairobi Wireless ")}) {
                const QList<CustomerRemoteModel> found =
                    await(QuoteToolManagerController::instance().loadCustomerAndPartners(name + tag));
                QCOMPARE(found.size(), 1);
                QCOMPARE(found.first().type, std::optional<QString>("customer"));
            }
        } else if (round == 1) {
            // The same rows again: the back-end knows the names and the addresses now.
            QCOMPARE(table->model()->index(0, int(CustomerColumnEnum::companyName)).data(Qt::ToolTipRole).toString(),
                     CustomerFormTexts::companyNameExistsIn(QStringLiteral("\"India\"")));
            // A known address shows the existing account's card, headed by the message.
            QVERIFY(table->model()->index(2, int(CustomerColumnEnum::primaryEmail))
                        .data(AddMultiCustomersTableModel::hasExistingAccountRole)
                        .toBool());
            std::unique_ptr<QWidget> card(table->buildAccountCard(2, nullptr));
            QVERIFY(qobject_cast<CustomerValidationCard *>(card.get()));
            QCOMPARE(qobject_cast<CustomerValidationCard *>(card.get())->messageLabel()->text(),
                     CustomerFormTexts::emailAlreadyExists());
            // The check's own run reports after the server's answer is in: a turn or more later.
            QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::error), CustomerFormTexts::kindlyProvideRequired(),
                                      kBulkWaitMs);
            dialog->close();
            QTRY_VERIFY_WITH_TIMEOUT(!alive, kBulkWaitMs);
        } else {
            // The failure switch: the check reports the refusal, and Submit sends nothing.
            QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::error),
                                      QStringLiteral("The sample back-end was told to fail"), kBulkWaitMs);
            QVERIFY(table->signalForReq().isEmpty());
            bulkSwitchFailure(false);
            QTest::mouseClick(table->findChild<QWidget *>(QStringLiteral("bulkSubmitButton")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kBulkWaitMs);
            QVERIFY(alive);
            dialog->close();
            QTRY_VERIFY_WITH_TIMEOUT(!alive, kBulkWaitMs);
        }
    }
}

QTEST_MAIN(TestBulkCustomersSampleBackend)
#include "test_bulk_customers_sample_backend.moc"
