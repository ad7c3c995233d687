// Signed in as the partner against the sample back-end, in English and Arabic, through the quote
// tool's customer block. Picking: a sender branch, a customer found by the server search and the
// contact person chosen for the quote. Adding: a customer with two contact persons from the
// actions menu's "Add Customer", then edited from its "Edit Customer": one contact person changed,
// a cancelled change left out; the back-end holds what was saved and the block shows it. The
// bulk import: three customers pasted, opened as the block opens it, pass the back-end's checks
// and are saved; the working quote takes the first one. Pasted again, the same names come back
// as existing ones, and with the failure switch on the check reports it.
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "notification_recorder.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_view_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_textfield_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_dialog.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_user_widget.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"
#include "presentations/menu/quote_tool/widgets/country_state_city_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_more_action_icon_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_users_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/from_company_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "presentations/menu/quote_tool/widgets/user_selector_widget.h"
#include "presentations/quotes/customer_details_and_selector_widget.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/countries_load_source.h"
#include "widgets/shared/customer_validation_card.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QLabel>
#include <QtTest>

using TestSupport::await;

namespace {

// Every step below waits on the sample back-end; under the sanitizers on a loaded machine a round
// trip can take far longer than QTRY's default five seconds.
constexpr int kBulkWaitMs = 30000;

// The quote-tool switch of the sample back-end: "fail", "fail-contacts" or "heal".
void quoteToolSwitch(const QByteArray &what)
{
    QVERIFY(SampleBackendControl::action(QStringLiteral("quote-tool"), QString::fromLatin1(what)));
}

void bulkSwitchFailure(bool fail)
{
    quoteToolSwitch(fail ? "fail" : "heal");
}

// The visible widget of that type, wherever it sits (a dialog is a window of its own).
template<typename T>
T *shownWidget()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *found = qobject_cast<T *>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

AddMultiCustomersWidgetDialog *openBulkDialog()
{
    return shownWidget<AddMultiCustomersWidgetDialog>();
}

// Replaces a one-line field's text as the user does: focus, select all, type.
void typeInto(textfields::VDTextField *field, const QString &text)
{
    field->focusInput();
    QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    else
        QTest::keyClicks(field->lineEdit(), text);
}

// Presses the entry of an open menu with that title; false when it has none.
bool pressMenuEntry(VDDropdownWidget *dropdown, const QString &title)
{
    if (!dropdown->isOpen() || !dropdown->menuLayer()->box())
        return false;
    VDDropDownMenuBox *box = dropdown->menuLayer()->box();
    for (int i = 0; i < box->rowCount(); ++i)
        if (VDDropDownTile *tile = box->tile(i); tile && tile->entity().title == title) {
            QTest::mouseClick(tile, Qt::LeftButton);
            return true;
        }
    return false;
}

QString shotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Every walk runs in English and in Arabic (laid out right to left).
void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Arabic") << "ar";
}

QString personName(const CustomerUserRemoteModel &user)
{
    return (user.fname.value_or(QString()) + QLatin1Char(' ') + user.lname.value_or(QString())).trimmed();
}

} // namespace

class TestBulkCustomersSampleBackend final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void customerBlockPicksSenderCustomerAndContact_data();
    void customerBlockPicksSenderCustomerAndContact();
    void addsCustomerWithTwoContactsAndEditsOne_data();
    void addsCustomerWithTwoContactsAndEditsOne();
    void importsThreePastedCustomers_data();
    void importsThreePastedCustomers();

private:
    // Opens the block's actions menu and presses the entry: the customer form it opens, active.
    void openFromActionsMenu(CustomerDetailsAndSelectorWidget *block, const QString &entry,
                             QPointer<AddEditCustomerWidget> &form);
    // Presses "Add User" in the form (or the row's "Edit" for a person already listed, found by
    // the table's search) and waits for the contact person dialog.
    void openContactDialog(AddEditCustomerWidget *form, const QString &editedName,
                           QPointer<AddEditCustomerUserWidget> &contact);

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

void TestBulkCustomersSampleBackend::cleanup()
{
    // Every walk starts from a new quote and a healed back-end, which keeps what the walks before
    // it saved.
    quoteToolSwitch("heal");
    QuoteToolController::deleteCurrent();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void TestBulkCustomersSampleBackend::openFromActionsMenu(CustomerDetailsAndSelectorWidget *block, const QString &entry,
                                                         QPointer<AddEditCustomerWidget> &form)
{
    QTRY_VERIFY_WITH_TIMEOUT(block->moreActions() && block->moreActions()->isVisible(), kBulkWaitMs);
    CustomerMoreActionIconWidget *more = block->moreActions();
    QTest::mouseClick(more->button(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(more->dropdown()->isOpen(), kBulkWaitMs);
    QVERIFY(pressMenuEntry(more->dropdown(), entry));
    QTRY_VERIFY_WITH_TIMEOUT((form = shownWidget<AddEditCustomerWidget>()) && form->isFormShown(), kBulkWaitMs);
    // Typing goes to the dialog once it is the active window (a turn after it shows).
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form->window(), kBulkWaitMs);
}

void TestBulkCustomersSampleBackend::openContactDialog(AddEditCustomerWidget *form, const QString &editedName,
                                                       QPointer<AddEditCustomerUserWidget> &contact)
{
    CustomerUsersWidget *users = form->usersTable();
    if (editedName.isEmpty()) {
        QTest::mouseClick(users->addButton(), Qt::LeftButton);
    } else {
        typeInto(users->searchField(), editedName);
        QTRY_VERIFY_WITH_TIMEOUT(users->shownUsers().size() == 1 && users->switchOf(0), kBulkWaitMs);
        QCOMPARE(CustomerUsersWidget::nameText(users->shownUsers().first()), editedName);
        // The row's actions button sits beside its switch.
        QWidget *cell = users->switchOf(0);
        while (cell && !cell->findChild<VDDropdownWidget *>())
            cell = cell->parentWidget();
        QVERIFY(cell);
        QTest::mouseClick(cell->findChild<QWidget *>(QStringLiteral("customerUserActions")), Qt::LeftButton);
        VDDropdownWidget *menu = cell->findChild<VDDropdownWidget *>();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isOpen(), kBulkWaitMs);
        QVERIFY(pressMenuEntry(menu, Tr::constantEdit()));
    }
    QTRY_VERIFY_WITH_TIMEOUT((contact = shownWidget<AddEditCustomerUserWidget>()), kBulkWaitMs);
    QCOMPARE(contact->isEdit(), !editedName.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), contact->window(), kBulkWaitMs);
}

void TestBulkCustomersSampleBackend::customerBlockPicksSenderCustomerAndContact_data()
{
    addLanguageRows();
}

void TestBulkCustomersSampleBackend::customerBlockPicksSenderCustomerAndContact()
{
    QFETCH(QString, language);
    AppLocalizations::setCurrentLanguage(language);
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
    // chosen becomes the active one on the back-end (so each language starts from the other one).
    const auto activeOnServer = [](const QString &customerId) {
        const CustomerDetailsRemoteModel details =
            await(QuoteToolManagerController::instance().fetchCustomerDetails(customerId));
        QStringList active;
        for (const CustomerUserRemoteModel &user : details.cusUserList)
            if (user.isActive)
                active << personName(user);
        return active;
    };
    const QStringList before = activeOnServer(QStringLiteral("C-101"));
    QCOMPARE(before.size(), 1);
    const QString other =
        before.first() == QLatin1String("Ravi Kumar") ? QStringLiteral("Asha Rao") : QStringLiteral("Ravi Kumar");
    CustomerSelectorWidget *customers = block->customerSelector();
    customers->field()->focusInput();
    QTest::keyClicks(customers->field()->lineEdit(), QStringLiteral("Mumbai Net"));
    QTRY_VERIFY_WITH_TIMEOUT(customers->list()->rowCount() == 1
                                 && customers->shownSuggestions().first().id == std::optional<QString>("C-101"),
                             kBulkWaitMs);
    QTest::keyClick(customers->field()->lineEdit(), Qt::Key_Return);
    QCOMPARE(quote.customer()->id, std::optional<QString>("C-101"));
    UserSelectorWidget *contacts = block->userSelector();
    QTRY_COMPARE_WITH_TIMEOUT(contacts->field()->text(), before.first(), kBulkWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(contacts->field()->isFieldEnabled(), kBulkWaitMs);
    typeInto(contacts->field(), other.section(QLatin1Char(' '), 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(contacts->list()->rowCount(), 1, kBulkWaitMs);
    QTest::keyClick(contacts->field()->lineEdit(), Qt::Key_Down);
    QTest::keyClick(contacts->field()->lineEdit(), Qt::Key_Return);
    QCOMPARE(contacts->field()->text(), other);
    QTRY_COMPARE_WITH_TIMEOUT(activeOnServer(QStringLiteral("C-101")), QStringList{other}, kBulkWaitMs);
}

void TestBulkCustomersSampleBackend::addsCustomerWithTwoContactsAndEditsOne_data()
{
    addLanguageRows();
}

void TestBulkCustomersSampleBackend::addsCustomerWithTwoContactsAndEditsOne()
{
    QFETCH(QString, language);
    AppLocalizations::setCurrentLanguage(language);
    NotificationRecorder notes;
    QuoteToolController &quote = QuoteToolController::instance();
    const QString tag = language.toUpper();
    const QString company = QStringLiteral("HARBOUR OPTICS ") + tag;
    const QString domain = QStringLiteral("@harbour-%1.test").arg(language);

    QWidget host;
    host.resize(1400, 900);
    auto *block = new CustomerDetailsAndSelectorWidget(false, &host);
    block->setGeometry(0, 0, 290, 420);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Narrowed until the customer buttons have no room beside the label: they move into the
    // actions menu, which is there while a customer is on the quote.
    const auto squeeze = [block] {
        for (int width = 290; width > 100 && block->shownToolbar().addCustomer; width -= 10) {
            block->setGeometry(0, 0, width, 420);
            QCoreApplication::processEvents();
        }
    };

    CustomerSelectorWidget *customers = block->customerSelector();
    customers->field()->focusInput();
    QTest::keyClicks(customers->field()->lineEdit(), QStringLiteral("Berlin Netz"));
    QTRY_COMPARE_WITH_TIMEOUT(customers->list()->rowCount(), 1, kBulkWaitMs);
    QTest::keyClick(customers->field()->lineEdit(), Qt::Key_Return);
    QCOMPARE(quote.customer()->id, std::optional<QString>("C-105"));
    squeeze();
    QVERIFY(!block->shownToolbar().addCustomer && !block->shownToolbar().editCustomer);

    // Added: the company typed in capitals, India from the picker, then two contact persons.
    QPointer<AddEditCustomerWidget> form;
    openFromActionsMenu(block, Tr::constantAddCustomer(), form);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!form->isEditMode());
    typeInto(form->companyNameField(), QStringLiteral("Harbour Optics ") + tag);
    QCOMPARE(form->companyNameField()->text(), company);
    typeInto(form->primaryEmailField(), QStringLiteral("desk") + domain);
    typeInto(form->pickers()->countryField()->field(), QStringLiteral("India"));
    typeInto(form->telephoneField(), QStringLiteral("9820012345"));
    QTRY_VERIFY_WITH_TIMEOUT(form->pickers()->selectedCountry()
                                 && form->pickers()->selectedCountry()->countryName == QLatin1String("India"),
                             kBulkWaitMs);
    QCOMPARE(form->currencyField()->field()->text(), QStringLiteral("INR - ₹"));
    QCOMPARE(form->billingField()->text(), QStringLiteral("INDIA"));

    const QString validName = Tr::constantPleaseProvideTheValidName();
    const QList<QStringList> people{
        {QStringLiteral("Priya Shah"), QStringLiteral("priya"), QStringLiteral("Buyer")},
        {QStringLiteral("Kiran Patil"), QStringLiteral("kiran"), QStringLiteral("Director")}};
    for (const QStringList &person : people) {
        QPointer<AddEditCustomerUserWidget> contact;
        openContactDialog(form, QString(), contact);
        if (QTest::currentTestFailed())
            return;
        // The customer's e-mail and telephone are proposed; a one-letter name is refused.
        QCOMPARE(contact->emailField()->text(), QStringLiteral("desk") + domain);
        notes.clear();
        typeInto(contact->nameField(), person.at(0).left(1));
        QTest::mouseClick(contact->findChild<QWidget *>(QStringLiteral("userDialogSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::error), validName, kBulkWaitMs);
        QVERIFY(contact);
        typeInto(contact->nameField(), person.at(0));
        typeInto(contact->emailField(), person.at(1) + domain);
        typeInto(contact->designationField(), person.at(2));
        if (person == people.last())
            QVERIFY(contact->grab().save(shotPath(QStringLiteral("customer_walk_contact_") + language)));
        QTest::mouseClick(contact->findChild<QWidget *>(QStringLiteral("userDialogSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!contact, kBulkWaitMs);
    }
    // The newest person is the active one, at the top.
    QCOMPARE(form->usersTable()->shownUsers().size(), 2);
    QCOMPARE(CustomerUsersWidget::nameText(form->details()->users().at(0)), QStringLiteral("Kiran Patil"));
    QVERIFY(form->details()->users().at(0).isActive && !form->details()->users().at(1).isActive);
    // The table grows to its two rows once the form's layout has run again.
    QTRY_VERIFY_WITH_TIMEOUT(form->usersTable()->height() >= form->usersTable()->sizeHint().height(), kBulkWaitMs);
    QVERIFY(form->grab().save(shotPath(QStringLiteral("customer_walk_dialog_") + language)));

    // The contact persons are refused once the customer is stored: the form keeps the new id and
    // goes on as its edit form, so the second Submit adds no second customer.
    quoteToolSwitch("fail-contacts");
    QWidget *submit = form->findChild<QWidget *>(QStringLiteral("customerDialogSubmit"));
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::error),
                              QStringLiteral("The sample back-end was told to refuse contact persons"), kBulkWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(form && !form->isSaving(), kBulkWaitMs);
    QVERIFY(form->isEditMode() && form->customerId());
    const QString id = *form->customerId();
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("customerDialogTitle"))->text(),
             Tr::constantEdit() + QLatin1Char(' ') + Tr::constantCustomer());
    QCOMPARE(quote.customer()->id, std::optional<QString>("C-105")); // the quote waits for the whole save
    quoteToolSwitch("heal");
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form, kBulkWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::success),
                              CustomerFormTexts::sentence(Tr::constantCustomerAddedSuccessfully()), kBulkWaitMs);
    QCOMPARE(await(QuoteToolManagerController::instance().loadCustomerAndPartners(company)).size(), 1);

    // The block shows the new customer with its active contact person.
    QTRY_COMPARE_WITH_TIMEOUT(quote.customer() ? quote.customer()->id : std::nullopt, std::optional<QString>(id),
                              kBulkWaitMs);
    QCOMPARE(customers->field()->text(), company);
    UserSelectorWidget *contacts = block->userSelector();
    QTRY_COMPARE_WITH_TIMEOUT(contacts->field()->text(), QStringLiteral("Kiran Patil"), kBulkWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(quote.customerDetails() && quote.customerDetails()->cusUserList.size() == 2, kBulkWaitMs);
    block->setGeometry(0, 0, 290, 420);
    QTRY_VERIFY_WITH_TIMEOUT(block->findChild<QWidget *>(QStringLiteral("editCustomerButton"))
                                 && block->findChild<QWidget *>(QStringLiteral("editCustomerButton"))->isVisible(),
                             kBulkWaitMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the narrow toolbar's buttons
    QTRY_VERIFY_WITH_TIMEOUT(!block->userOverlay(), kBulkWaitMs);        // the details are in
    QVERIFY(block->grab().save(shotPath(QStringLiteral("customer_walk_block_") + language)));

    // Edited, with a change cancelled first: a third person added, then Cancel puts the opening
    // copy back.
    squeeze();
    openFromActionsMenu(block, Tr::constantEditCustomer(), form);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(form->customerId(), std::optional<QString>(id));
    QCOMPARE(form->companyNameField()->text(), company);
    QCOMPARE(form->telephoneField()->text(), QStringLiteral("9820012345"));
    QTRY_COMPARE_WITH_TIMEOUT(form->details()->users().size(), 2, kBulkWaitMs);
    {
        QPointer<AddEditCustomerUserWidget> contact;
        openContactDialog(form, QString(), contact);
        if (QTest::currentTestFailed())
            return;
        typeInto(contact->nameField(), QStringLiteral("Temp Person"));
        typeInto(contact->emailField(), QStringLiteral("temp") + domain);
        QTest::mouseClick(contact->findChild<QWidget *>(QStringLiteral("userDialogSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!contact, kBulkWaitMs);
    }
    QCOMPARE(form->details()->users().size(), 3);
    QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("customerDialogCancel")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form, kBulkWaitMs);
    QCOMPARE(quote.customerDetails()->cusUserList.size(), 2);
    QCOMPARE(contacts->field()->text(), QStringLiteral("Kiran Patil"));

    openFromActionsMenu(block, Tr::constantEditCustomer(), form);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(form->details()->users().size(), 2, kBulkWaitMs);
    {
        QPointer<AddEditCustomerUserWidget> contact;
        openContactDialog(form, QStringLiteral("Priya Shah"), contact);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(contact->emailField()->text(), QStringLiteral("priya") + domain);
        typeInto(contact->emailField(), QStringLiteral("priya.shah") + domain);
        QTest::mouseClick(contact->findChild<QWidget *>(QStringLiteral("userDialogSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!contact, kBulkWaitMs);
    }
    QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("customerDialogSubmit")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form, kBulkWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::success),
                              CustomerFormTexts::sentence(Tr::constantCustomerUpdatedSuccessfully()), kBulkWaitMs);

    // The back-end holds both persons, the edited address and the same active one; so does the quote.
    const auto byName = [](const QList<CustomerUserRemoteModel> &users) {
        QStringList out;
        for (const CustomerUserRemoteModel &user : users)
            out << personName(user) + QLatin1Char(' ') + user.email.value_or(QString())
                       + (user.isActive ? QStringLiteral(" *") : QString());
        out.sort();
        return out;
    };
    const QStringList expected{QStringLiteral("Kiran Patil kiran") + domain + QStringLiteral(" *"),
                               QStringLiteral("Priya Shah priya.shah") + domain};
    const CustomerDetailsRemoteModel stored = await(QuoteToolManagerController::instance().fetchCustomerDetails(id));
    QCOMPARE(byName(stored.cusUserList), expected);
    QTRY_COMPARE_WITH_TIMEOUT(quote.customerDetails() ? byName(quote.customerDetails()->cusUserList) : QStringList(),
                              expected, kBulkWaitMs);
    QCOMPARE(quote.customer()->id, std::optional<QString>(id));
    QCOMPARE(customers->field()->text(), company);
    QTRY_COMPARE_WITH_TIMEOUT(contacts->field()->text(), QStringLiteral("Kiran Patil"), kBulkWaitMs);
}

void TestBulkCustomersSampleBackend::importsThreePastedCustomers_data()
{
    addLanguageRows();
}

void TestBulkCustomersSampleBackend::importsThreePastedCustomers()
{
    QFETCH(QString, language);
    AppLocalizations::setCurrentLanguage(language);
    NotificationRecorder notes;
    QuoteToolController &quote = QuoteToolController::instance();
    const QString tag = language.toUpper();
    const QString text =
        QStringLiteral("Andheri Optics %1\nbuy@andheri-%2.test\nIndia\nPriya Shah\nBuyer\n\n"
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
        CustomerDetailsAndSelectorWidget::openers().bulkImport(
            &host, QString::number(QDateTime::currentMSecsSinceEpoch() * 1000));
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
            QCOMPARE(dialog->controller()->customers().at(1).country->countryName,
                     QStringLiteral("United Arab Emirates"));
            QVERIFY(table->signalForReq().isEmpty());
            QTest::mouseClick(table->findChild<QWidget *>(QStringLiteral("bulkSubmitButton")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!alive, kBulkWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(quote.customer() ? quote.customer()->companyName : std::nullopt,
                                      std::optional<QString>(QStringLiteral("Andheri Optics ") + tag), kBulkWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::success),
                                      Tr::constantCustomersAddedSuccessfully(), kBulkWaitMs);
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
                     Tr::constantCompanyNameAlreadyExistsInCustom(QStringLiteral("\"India\"")));
            // A known address shows the existing account's card, headed by the message.
            QVERIFY(table->model()
                        ->index(2, int(CustomerColumnEnum::primaryEmail))
                        .data(AddMultiCustomersTableModel::hasExistingAccountRole)
                        .toBool());
            std::unique_ptr<QWidget> card(table->buildAccountCard(2, nullptr));
            QVERIFY(qobject_cast<CustomerValidationCard *>(card.get()));
            QCOMPARE(qobject_cast<CustomerValidationCard *>(card.get())->messageLabel()->text(),
                     Tr::constantEmailAlreadyExists());
            // The check's own run reports after the server's answer is in: a turn or more later.
            QTRY_COMPARE_WITH_TIMEOUT(notes.lastBody(NotificationType::error),
                                      Tr::constantKindlyProvideTheRequiredInformation(), kBulkWaitMs);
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
